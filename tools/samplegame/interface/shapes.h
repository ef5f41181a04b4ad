// Drawing with shapes: each is its distance field, which gives bevels and outlines for free.
#pragma once

#include "gamedata/image.h"
#include "gamedata/pack.h"
#include "samplegame/palette.h"

#include <functional>
#include <vector>

namespace art {

using gamedata::Image;

struct Point {
    float x, y;
};

// How far a point is outside the shape, in pixels; negative inside.
using Shape = std::function<float(Point)>;

Shape Box(float x, float y, float width, float height, float rounding = 0);
Shape Disc(float x, float y, float radius);
Shape Stroke(const std::vector<Point>& points, float thickness);
Shape Polygon(std::vector<Point> corners);
Shape operator+(const Shape& first, const Shape& second);
Shape operator-(const Shape& whole, const Shape& hole);

// One piece of a picture, in one colour, raised and lit from the top left.
struct Piece {
    Shape shape;
    Ramp ramp;
    float brightness = 0.6f;
};
using Pieces = std::vector<Piece>;

Image Blank(int width, int height);
void Raise(Image& image, const Piece& piece);
void Sink(Image& image, const Piece& piece);

// The pieces, later ones on top, with a dark line around them all. `light` is added to their brightness.
Image Figure(int width, int height, const Pieces& pieces, float light = 0);

// The colour for a brightness between two of a ramp's, chosen by a fixed pattern so that gradients show no bands.
std::uint8_t Dithered(Ramp ramp, float brightness, int x, int y);

// From 0 to 1, always the same for one position.
float Speckle(int x, int y);

// The engine stretches a picture to sides that are powers of two, which blurs it. These add a clear margin instead.
Image PadRightAndBelow(const Image& image);
Image PadSidesAndBelow(const Image& image);

// As gfx/<name>.lmp.
void AddPicture(gamedata::Pack& pack, const std::string& name, const Image& image);

} // namespace art
