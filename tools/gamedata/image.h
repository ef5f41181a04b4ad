// Pictures of palette indices, and their file form.
#pragma once

#include "gamedata/bytes.h"

namespace gamedata {

constexpr std::uint8_t TRANSPARENT_INDEX = 255;

struct Image {
    Image(int width = 0, int height = 0, std::uint8_t color = 0);

    // An image whose pixel at (x, y) is color_at(x, y).
    static Image Paint(int width, int height, auto color_at)
    {
        Image image(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.Set(x, y, std::uint8_t(color_at(x, y)));
        return image;
    }

    std::uint8_t At(int x, int y) const { return pixels.at(y * width + x); }

    // Drawing is clipped to the image.
    void Set(int x, int y, std::uint8_t color);
    void Fill(int x, int y, int fill_width, int fill_height, std::uint8_t color);
    void Draw(int x, int y, const Image& source); // skips the source's transparent pixels

    int width, height;
    Bytes pixels; // row by row, from the top
};

Image Checkerboard(int width, int height, int square, std::uint8_t first, std::uint8_t second);

// A ".lmp" file, which is also the form of a WAD's picture lumps.
Bytes WritePicture(const Image& image);

} // namespace gamedata
