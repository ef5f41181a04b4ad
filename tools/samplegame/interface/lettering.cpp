/*
 * Draws text from distance fields. A character's entry in the table becomes strokes scaled to the
 * lettering's size, the strokes are joined into one shape, and its distance at a pixel's centre
 * decides between fill, outline and untouched background. Draw and WidthOf both step by Advance,
 * so drawn and measured widths agree, which centring depends on.
 */
#include "samplegame/interface/lettering.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace art {

namespace {

constexpr float GRID_WIDTH = 4;
constexpr float GRID_HEIGHT = 6;
constexpr int GAP = 2;          // pixels between letters
constexpr float OUTLINE = 1.3f; // pixels

// Paths, separated by blanks. Each two digits are a point's x and y on the grid.
const std::map<char, std::string_view> LETTERS = {
    {'A', "060110304146 0444"},
    {'B', "03334445360600304142 4233"},
    {'C', "401001051646"},
    {'D', "00304145360600"},
    {'E', "40000646 0333"},
    {'F', "400006 0333"},
    {'G', "401001051646 464323"},
    {'H', "0006 4046 0343"},
    {'I', "0006"},
    {'J', "404536160504"},
    {'K', "0006 402303 2346"},
    {'L', "000646"},
    {'M', "0600234046"},
    {'N', "06004640"},
    {'O', "103041453616050110"},
    {'P', "06003041433404"},
    {'Q', "103041453616050110 2446"},
    {'R', "06003041423303 2346"},
    {'S', "40100102133344453606"},
    {'T', "0040 2026"},
    {'U', "000516364540"},
    {'V', "0003264340"},
    {'W', "0006234640"},
    {'X', "0046 4006"},
    {'Y', "00012341 4140 2326"},
    {'Z', "00400646"},
    {'0', "103041453616050110"},
    {'1', "112026 1636"},
    {'2', "01103041423313040646"},
    {'3', "0030414233 1333 3344453606"},
    {'4', "000444 3236"},
    {'5', "4000033344453606"},
    {'6', "30100105163645443303"},
    {'7', "0040412426"},
    {'8', "13020110304142331304051636454433"},
    {'9', "16364541301001021343"},
    {'-', "1333"},
    {'/', "1630"},
    {':', "22 25"},
    {' ', ""},
};

} // namespace

int Lettering::Advance(char letter) const
{
    const float body = letter == 'I' ? 0 : letter == ' ' ? width / 4 : width;
    return int(std::ceil(body + thickness)) + GAP;
}

int Lettering::WidthOf(std::string_view text) const
{
    // Takes back the gap after the last letter.
    int total = -GAP;
    for (const char letter : text)
        total += Advance(letter);
    return total;
}

void Lettering::DrawLetter(Image& image, int x, int y, char letter) const
{
    const Point origin{x + thickness / 2, y - height / 2};
    // Starts as a constant that the test against OUTLINE below rejects, so a blank, which has no
    // strokes, paints nothing.
    Shape shape = [](Point) { return OUTLINE; };
    // at() throws for a character without an entry, lower case included.
    for (std::string_view paths = LETTERS.at(letter); !paths.empty();) {
        std::vector<Point> path;
        for (; !paths.empty() && paths[0] != ' '; paths.remove_prefix(2)) {
            path.push_back({origin.x + float(paths[0] - '0') * width / GRID_WIDTH,
                            origin.y + float(paths[1] - '0') * height / GRID_HEIGHT});
        }
        // Skips the blank between two paths, or nothing at the end.
        paths.remove_prefix(!paths.empty());
        shape = shape + Stroke(path, thickness);
    }

    // The edge fades into the outline, which smooths the diagonals.
    const int reach = int(height / 2 + thickness + OUTLINE);
    for (int row = y - reach; row <= y + reach; ++row) {
        const float tone = brightness * (1 - 0.4f * (float(row) - origin.y) / height);
        for (int column = x - GAP; column < x + Advance(letter); ++column) {
            const float distance = shape({column + 0.5f, row + 0.5f});
            // Half a pixel inside the edge the tone is full, on the edge it is half, and from 0.5
            // to 1.3 pixels outside it is 0, which gives the outline.
            if (distance < OUTLINE)
                image.Set(column, row, Tone(ramp, tone * std::clamp(0.5f - distance, 0.0f, 1.0f)));
        }
    }
}

void Lettering::Draw(Image& image, int x, int y, std::string_view text) const
{
    for (const char letter : text) {
        DrawLetter(image, x, y, letter);
        x += Advance(letter);
    }
}

void Lettering::DrawCentered(Image& image, int y, std::string_view text) const
{
    Draw(image, (image.width - WidthOf(text)) / 2, y, text);
}

} // namespace art
