/*
 * Marks the grid cells under the given rectangles as bare, then keeps taking the bare block of
 * largest area as one tile until none is left. Retile runs that loop, while Grid holds the marks
 * that its constructor sets and CoverLargest clears. Each choice is greedy, so the tiles are few
 * but not always the fewest possible.
 */
#include "gamedata/map/retile.h"

#include <optional>
#include <set>

namespace gamedata {
namespace {

// Cells of the grid, from the first up to but not including the last.
struct Block {
    int left, right, top, bottom;
};

// The plane, ruled along every side of every rectangle.
class Grid {
public:
    // Needs at least one rectangle, since the first supplies the plane's place on the flat axis.
    // The members are initialised in the order of their declaration, which the rulings and the
    // marks rely on.
    Grid(std::span<const Box> rectangles, int flat_axis)
        : plane(rectangles[0]), across((flat_axis + 1) % 3), down((flat_axis + 2) % 3),
          columns(Rulings(rectangles, across)), rows(Rulings(rectangles, down)),
          bare(rows.size(), std::vector<char>(columns.size()))
    {
        // Every side is itself a ruling, so the search finds its exact index.
        const auto place = [](const std::vector<float>& rulings, float at) {
            return int(std::lower_bound(rulings.begin(), rulings.end(), at) - rulings.begin());
        };
        for (const auto& [mins, maxs] : rectangles)
            Set({place(columns, mins[across]), place(columns, maxs[across]), place(rows, mins[down]),
                 place(rows, maxs[down])},
                true);
    }

    std::optional<Box> CoverLargest()
    {
        const std::optional<Block> block = LargestBareBlock();
        if (!block)
            return std::nullopt;
        // Clearing the cells keeps later tiles off this one and brings the caller's loop to an
        // end.
        Set(*block, false);

        Box tile = plane;
        tile.mins[across] = columns[block->left];
        tile.maxs[across] = columns[block->right];
        tile.mins[down] = rows[block->top];
        tile.maxs[down] = rows[block->bottom];
        return tile;
    }

private:
    static std::vector<float> Rulings(std::span<const Box> rectangles, int axis)
    {
        // The set sorts the sides and drops repeats: spans 0 to 64 and 64 to 128 give 0, 64, 128,
        // where index 2 only closes the last column.
        std::set<float> rulings;
        for (const Box& rectangle : rectangles)
            rulings.insert({rectangle.mins[axis], rectangle.maxs[axis]});
        return {rulings.begin(), rulings.end()};
    }

    void Set(const Block& block, bool to_cover)
    {
        for (int row = block.top; row < block.bottom; ++row)
            std::fill(&bare[row][block.left], &bare[row][block.right], to_cover);
    }

    // Tries each cell as a top left corner and grows downwards. With rulings 0, 64, 128 both ways
    // and only the bottom right cell covered, the top row gives 128 * 64 = 8192. Adding the second
    // row narrows the block to 64 * 128, also 8192, so the first one stays.
    std::optional<Block> LargestBareBlock() const
    {
        std::optional<Block> largest;
        float largest_area = 0;
        for (int top = 0; top < std::ssize(rows); ++top) {
            for (int left = 0; left < std::ssize(columns); ++left) {
                // Each further row can only narrow the block.
                int right = int(columns.size());
                for (int row = top; bare[row][left]; ++row) {
                    const auto cells = bare[row].begin();
                    // The search stops at the previous right edge, so the block is bare in all its
                    // rows.
                    right = int(std::find(cells + left, cells + right, false) - cells);
                    const float area = (columns[right] - columns[left]) * (rows[row + 1] - rows[top]);
                    if (area > largest_area) {
                        largest_area = area;
                        largest = {left, right, top, row + 1};
                    }
                }
            }
        }
        return largest;
    }

    Box plane;
    int across, down; // the axes
    std::vector<float> columns, rows;
    std::vector<std::vector<char>> bare; // still to be covered; never the last row or column, which ends every search
};

} // namespace

std::vector<Box> Retile(std::span<const Box> rectangles, int flat_axis)
{
    Grid grid(rectangles, flat_axis);
    std::vector<Box> tiles;
    while (const std::optional<Box> tile = grid.CoverLargest())
        tiles.push_back(*tile);
    return tiles;
}

} // namespace gamedata
