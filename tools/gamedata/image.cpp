/*
 * Draws on pictures of palette indices and writes them out as width, height and raw pixels. Fill
 * and Draw put down each pixel through Set, whose bounds test does the clipping, so they accept
 * positions partly or wholly outside the image, negative ones included.
 */
#include "gamedata/image.h"

namespace gamedata {

Image::Image(int width, int height, std::uint8_t color)
    : width(width), height(height), pixels(std::size_t(width) * height, color)
{
}

void Image::Set(int x, int y, std::uint8_t color)
{
    if (x >= 0 && x < width && y >= 0 && y < height)
        pixels[y * width + x] = color;
}

void Image::Fill(int x, int y, int fill_width, int fill_height, std::uint8_t color)
{
    for (int row = 0; row < fill_height; ++row)
        for (int column = 0; column < fill_width; ++column)
            Set(x + column, y + row, color);
}

void Image::Draw(int x, int y, const Image& source)
{
    for (int row = 0; row < source.height; ++row)
        for (int column = 0; column < source.width; ++column)
            if (const std::uint8_t color = source.At(column, row); color != TRANSPARENT_INDEX)
                Set(x + column, y + row, color);
}

Image Checkerboard(int width, int height, int square, std::uint8_t first, std::uint8_t second)
{
    // With squares of 8, pixel (8, 0) gives 1 + 0, which is odd and takes the second color.
    return Image::Paint(width, height, [&](int x, int y) { return (x / square + y / square) % 2 ? second : first; });
}

Bytes WritePicture(const Image& image)
{
    return ByteWriter().Long(image.width).Long(image.height).Append(image.pixels).bytes;
}

} // namespace gamedata
