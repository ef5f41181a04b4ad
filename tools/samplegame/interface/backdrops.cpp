/*
 * Computes two pictures pixel by pixel from formulas. For the console, Landscape colours a pixel
 * as near ridge, far ridge or, failing both, Sky; the towers and the ground are then painted over
 * it. BorderTile is a single brick formula.
 */
#include "samplegame/interface/backdrops.h"

#include <cmath>

namespace art {

namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 200;
constexpr Point MOON{268, 112};

struct Tower {
    int x, width, top;
};

// Each tower starts where the one before it ends, as 10 + 22 = 32, so together they form one wall
// up to the right edge at 320.
constexpr Tower TOWERS[] = {{10, 22, 142},  {32, 50, 168},  {82, 27, 134},  {109, 42, 152},
                            {151, 27, 134}, {178, 72, 170}, {250, 17, 126}, {267, 53, 164}};

std::uint8_t Sky(int x, int y)
{
    const float from_moon = std::hypot(float(x) - MOON.x, float(y) - MOON.y);
    if (from_moon < 23)
        return Dithered(Ramp::Teal, 0.42f + 0.03f * std::sin(x * 0.31f) * std::sin(y * 0.27f + x * 0.1f), x, y);
    // Swapping the coordinates gives a second value for the brightness, since Speckle(x, y) is
    // above 0.997 for every star and would make them all alike.
    if (y < 120 && Speckle(x, y) > 0.997f)
        return Tone(Ramp::Slate, 0.25f + 0.25f * Speckle(y, x));

    const float height = float(y) / HEIGHT;
    return Dithered(Ramp::Teal, 0.26f * height * height + 0.2f * std::exp(-from_moon / 40), x, y);
}

std::uint8_t Landscape(int x, int y)
{
    const float far_ridge = 150 + 10 * std::sin(x * 0.023f + 1) + 4 * std::sin(x * 0.083f);
    const float near_ridge = 168 + 7 * std::sin(x * 0.031f + 4) + 2 * std::sin(x * 0.13f);
    if (y > near_ridge)
        return Shade(Ramp::Teal, 1);
    return y > far_ridge ? Shade(Ramp::Teal, 2) : Sky(x, y);
}

void DrawTower(Image& image, const Tower& tower)
{
    const std::uint8_t stone = Shade(Ramp::Slate, 0);
    image.Fill(tower.x, tower.top, tower.width, HEIGHT, stone);
    // Battlements, stopped before one sticks out: on a width of 22 the last covers 20 to 22.
    for (int x = 0; x + 2 <= tower.width; x += 5)
        image.Fill(tower.x + x, tower.top - 3, 2, 3, stone);

    for (int y = tower.top + 7; y < 176; y += 12) {
        for (int x = tower.x + 5; x < tower.x + tower.width - 4; x += 8) {
            if (Speckle(x, y) > 0.55f)
                image.Fill(x, y, 1, 3, Shade(Ramp::Amber, 5));
        }
    }
}

} // namespace

Image ConsoleBackground()
{
    Image image = Image::Paint(WIDTH, HEIGHT, Landscape);
    for (const Tower& tower : TOWERS)
        DrawTower(image, tower);
    image.Fill(0, 184, WIDTH, HEIGHT, Shade(Ramp::Slate, 0));

    // Marks the console's lower edge while it hangs over the game.
    image.Fill(0, HEIGHT - 2, WIDTH, 1, Shade(Ramp::Brass, 7));
    return image;
}

Image BorderTile()
{
    constexpr int SIZE = 64, BLOCK_WIDTH = 32, BLOCK_HEIGHT = 16;
    return Image::Paint(SIZE, SIZE, [](int x, int y) {
        // Shifts every other row by half a block: row 1 by 16 pixels, row 2 by 32, which is none.
        // The tile holds two blocks by four rows, so it repeats without a seam.
        const int along = (x + y / BLOCK_HEIGHT * BLOCK_WIDTH / 2) % BLOCK_WIDTH;
        const int down = y % BLOCK_HEIGHT;
        if (along == 0 || down == 0)
            return Shade(Ramp::Slate, 0);
        return Tone(Ramp::Slate, (along == 1 || down == 1 ? 0.17f : 0.09f) + 0.04f * Speckle(x, y));
    });
}

} // namespace art
