// The picture behind the console, stamped with the version.

#include "foundation/text.h"
#include "models/draw_parts.h"
#include "models/textures.h"
#include "platform/video.h"
#include "sys/version.h"

#include <cstdlib>
#include <vector>

namespace {

// Where the stamp lies, from the picture's right and bottom edges.
constexpr int STAMP_RIGHT = 11;
constexpr int STAMP_TOP = 14;
constexpr int STAMP_COLOR_SHIFT = 0x60;

int conback_texture;

// Transparent pixels are skipped, so the picture shows through around the glyph. `stride` is the
// width of the picture, not of the glyph.
void Draw_CharToConback(uint8_t code, uint8_t* destination, int stride)
{
    for (int y = 0; y < CHARACTER_SIZE; y++) {
        for (int x = 0; x < CHARACTER_SIZE; x++) {
            const uint8_t pixel = Draw_GlyphPixel(code, x, y);
            if (pixel != TRANSPARENT_INDEX)
                destination[y * stride + x] = pixel + STAMP_COLOR_SHIFT;
        }
    }
}

void StampVersion(std::span<uint8_t> pixels, const PicHeader& size)
{
    const std::string_view stamp = COM_FormatTemp("(%s) %4.2f", ENGINE_NAME, std::atof(ENGINE_VERSION));
    // The stamp ends STAMP_RIGHT pixels before the right edge. With characters of 8 pixels, a
    // stamp of 10 on a picture 320 wide starts at 320 - 11 - 80 = 229.
    int x = size.width - STAMP_RIGHT - CHARACTER_SIZE * int(stamp.size());
    const int y = size.height - STAMP_TOP;
    // A picture too small for the stamp goes without it; drawing would start outside the pixels.
    if (x < 0 || y < 0)
        return;
    for (const char code : stamp) {
        Draw_CharToConback(code, &pixels[y * size.width + x], size.width);
        x += CHARACTER_SIZE;
    }
}

} // namespace

void Draw_InitConback()
{
    const auto picture = Draw_LoadPictureFile("gfx/conback.lmp");
    if (!picture)
        Sys_Error("Couldn't load gfx/conback.lmp");

    // The stamp is drawn on a copy, so the loaded picture stays unchanged.
    std::vector<uint8_t> pixels(picture->pixels.begin(), picture->pixels.end());
    StampVersion(pixels, *picture);
    conback_texture = GL_CacheTexture("conback", picture->width, picture->height, pixels.data(), 0);
}

void Draw_ConsoleBackground(int lines)
{
    const Pic conback = {vid.width, vid.height, conback_texture, 0, 0, 1, 1};
    // On a screen 480 high this is 360. With 240 lines down, the picture is drawn from -240 with
    // an alpha of 1.2 * 240 / 360 = 0.8; beyond 360 lines it is drawn without blending by alpha.
    const int opaque_from = vid.height * 3 / 4;
    if (lines > opaque_from)
        Draw_Pic(0, lines - vid.height, &conback);
    else
        Draw_AlphaPic(0, lines - vid.height, &conback, 1.2f * lines / opaque_from);
}
