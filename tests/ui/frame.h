// Draws a frame and reads it back as a player would: texts by their glyphs, pictures by their pixels.
#pragma once

#include "client/view.h"
#include "support/engine.h"

#include <cstdint>
#include <string>
#include <vector>

// Starts a client whose 2-D screen is its window, pixel for pixel, with the menu closed.
void BootScreen(int width = 640, int height = 480, support::Arguments arguments = {});

// Plays the first level until it is on screen and its pickups have stopped flashing.
void EnterLevel();

// The same text in the alternate colour, and a number in the small digits.
std::string Alt(std::string text);
std::string Small(std::string digits);

class Frame {
public:
    // Composes the frame without running the game, so that a test's changes to `cl` are shown.
    Frame();

    // `length` cells from (x, y); one that holds no glyph reads as a blank.
    std::string Text(int x, int y, size_t length) const;
    bool Reads(int x, int y, const std::string& text) const { return Text(x, y, text.size()) == text; }

    // `name` is a lump of the WAD or the path of a picture file. Only its opaque pixels count.
    bool Shows(int x, int y, const std::string& name) const;

    // The big digits in three places from (x, y), with a '!' after them if they have the warning colour.
    std::string Number(int x, int y) const;

    bool HasColor(int x, int y, int palette_index) const;

    // The back buffer is filled with a marker colour first; this counts what is left of it outside the 3-D view.
    int UndrawnPixels(const VRect& view = {}) const;

private:
    uint32_t Pixel(int x, int y) const { return pixels_[(height_ - 1 - y) * width_ + x]; }
    int GlyphAt(int x, int y) const;

    int width_, height_;
    std::vector<uint32_t> pixels_; // from the bottom row up
};
