/*
 * Turns distance fields into palette pictures. The shape makers return closures that measure how
 * far a point is from an edge, and + and - combine two of them through the smaller or larger
 * distance. PaintBevelled needs only the sign at pixel centres and finds edges by asking about the
 * neighbours. Figure stacks pieces on a clear image and outlines the result, which the padding
 * helpers and AddPicture then make ready for the pack.
 */
#include "samplegame/interface/shapes.h"

#include "foundation/random.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace art {

namespace {

constexpr float BEVEL = 0.2f; // how much brighter a lit edge is

float DistanceToSegment(Point point, Point from, Point to)
{
    const Point along{to.x - from.x, to.y - from.y};
    const Point offset{point.x - from.x, point.y - from.y};
    // The floor prevents a division by zero when both ends are one point, which is how
    // DistanceToPath starts.
    const float length_squared = std::max(along.x * along.x + along.y * along.y, 1e-6f);
    const float t = std::clamp((offset.x * along.x + offset.y * along.y) / length_squared, 0.0f, 1.0f);
    return std::hypot(offset.x - t * along.x, offset.y - t * along.y);
}

float DistanceToPath(Point point, const std::vector<Point>& path)
{
    // Needs at least one point. A path of exactly one is a round dot, which Disc builds on.
    float distance = DistanceToSegment(point, path[0], path[0]);
    for (size_t end = 1; end < path.size(); ++end)
        distance = std::min(distance, DistanceToSegment(point, path[end - 1], path[end]));
    return distance;
}

// By the number of edges that a ray to the right crosses.
bool IsInsideLoop(Point point, const std::vector<Point>& loop)
{
    bool inside = false;
    for (size_t end = 1; end < loop.size(); ++end) {
        const Point a = loop[end - 1], b = loop[end];
        // Using > for both ends skips level edges, so b.y - a.y is never 0 in the division. The
        // loop must end on its first point, as Polygon arranges.
        if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

void PaintBevelled(Image& image, const Piece& piece, float bevel)
{
    const auto covers = [&](int x, int y) { return piece.shape({x + 0.5f, y + 0.5f}) < 0; };
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (!covers(x, y))
                continue;
            // Asks the shape and not the image, so pieces painted earlier do not affect the bevel.
            // At brightness 0.6 a raised piece gets 0.8 on its top and left edges and 0.4
            // opposite; a pixel that is both keeps 0.6.
            const int lit = !covers(x, y - 1) || !covers(x - 1, y);
            const int shaded = !covers(x, y + 1) || !covers(x + 1, y);
            image.Set(x, y, Tone(piece.ramp, piece.brightness + bevel * float(lit - shaded)));
        }
    }
}

Image Outlined(const Image& image)
{
    const auto solid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < image.width && y < image.height && image.At(x, y) != gamedata::TRANSPARENT_INDEX;
    };
    // Reads the old image while painting a new one, so the line stays one pixel wide. The picture
    // does not grow: a shape that touches the border has no line there.
    return Image::Paint(image.width, image.height, [&](int x, int y) {
        const bool beside = solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1);
        return beside && !solid(x, y) ? COLOR_BLACK : image.At(x, y);
    });
}

Image PowerOfTwoCanvas(const Image& image)
{
    return Blank(int(std::bit_ceil(unsigned(image.width))), int(std::bit_ceil(unsigned(image.height))));
}

} // namespace

Shape Box(float x, float y, float width, float height, float rounding)
{
    return [=](Point point) {
        // Measures from a core shrunk by `rounding`, which is taken off again at the end. For a
        // plain 10 by 10 box at (0, 0), the point (13, 14) is 3 and 4 beyond, so 5 outside; the
        // centre gives -5.
        const float beyond_x = std::abs(point.x - x - width / 2) - width / 2 + rounding;
        const float beyond_y = std::abs(point.y - y - height / 2) - height / 2 + rounding;
        const float outside = std::hypot(std::max(beyond_x, 0.0f), std::max(beyond_y, 0.0f));
        return outside + std::min(std::max(beyond_x, beyond_y), 0.0f) - rounding;
    };
}

Shape Disc(float x, float y, float radius)
{
    return Stroke({{x, y}}, 2 * radius);
}

Shape Stroke(const std::vector<Point>& points, float thickness)
{
    // Copies the points, so the shape can outlive the caller's list.
    return [=](Point point) { return DistanceToPath(point, points) - thickness / 2; };
}

Shape Polygon(std::vector<Point> corners)
{
    // Closes the loop; `corners` must not be empty.
    corners.push_back(corners.front());
    return [=](Point point) { return DistanceToPath(point, corners) * (IsInsideLoop(point, corners) ? -1 : 1); };
}

Shape operator+(const Shape& first, const Shape& second)
{
    return [=](Point point) { return std::min(first(point), second(point)); };
}

Shape operator-(const Shape& whole, const Shape& hole)
{
    return [=](Point point) { return std::max(whole(point), -hole(point)); };
}

Image Blank(int width, int height)
{
    return Image(width, height, gamedata::TRANSPARENT_INDEX);
}

void Raise(Image& image, const Piece& piece)
{
    PaintBevelled(image, piece, BEVEL);
}

void Sink(Image& image, const Piece& piece)
{
    PaintBevelled(image, piece, -BEVEL);
}

Image Figure(int width, int height, const Pieces& pieces, float light)
{
    Image image = Blank(width, height);
    for (const Piece& piece : pieces)
        Raise(image, {piece.shape, piece.ramp, piece.brightness + light});
    return Outlined(image);
}

std::uint8_t Dithered(Ramp ramp, float brightness, int x, int y)
{
    // The four offsets add up to 0, so an even area keeps its average brightness.
    constexpr float OFFSETS[2][2] = {{-0.375f, 0.125f}, {0.375f, -0.125f}};
    return Tone(ramp, brightness + OFFSETS[y & 1][x & 1] / 15);
}

float Speckle(int x, int y)
{
    // A new generator for each call, seeded by the position, so the order of calls does not
    // matter. Seeds stay distinct while x is from 0 to 4095.
    return float(RandomGenerator(std::uint32_t(y * 4096 + x)).Next()) / RANDOM_MAX;
}

Image PadRightAndBelow(const Image& image)
{
    Image padded = PowerOfTwoCanvas(image);
    padded.Draw(0, 0, image);
    return padded;
}

Image PadSidesAndBelow(const Image& image)
{
    Image padded = PowerOfTwoCanvas(image);
    padded.Draw((padded.width - image.width) / 2, 0, image);
    return padded;
}

void AddPicture(gamedata::Pack& pack, const std::string& name, const Image& image)
{
    pack.Add("gfx/" + name + ".lmp", gamedata::WritePicture(image));
}

} // namespace art
