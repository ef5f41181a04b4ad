// The crosshair: the font's plus sign, or one of five patterns in any colour and size.

#include "client/view.h"
#include "foundation/command.h"
#include "foundation/text.h"
#include "models/draw_parts.h"
#include "models/gl_scopes.h"
#include "models/texture_upload.h"
#include "models/textures.h"
#include "platform/palette.h"
#include "platform/video.h"
#include "ui/screen.h"

#include <algorithm>

// Turns five text patterns into textures at start-up, then draws one of them, or a plus sign from
// the font, at the middle of the view. Draw_InitCrosshair has to run first, since it registers the
// variables and fills crosshairtextures. Draw_Crosshair works out the position and lets the value
// of `crosshair` choose the branch. DrawPattern reads colour, opacity and size anew at each draw,
// so a change shows at once; the plus sign ignores all three.
Cvar crosshairalpha{.name = "crosshairalpha", .string = "1", .archive = true};
Cvar crosshaircolor{.name = "crosshaircolor", .string = "15", .archive = true};
Cvar crosshairsize{.name = "crosshairsize", .string = "1", .archive = true};

namespace {

constexpr int FIRST_PATTERN = 2; // the value of `crosshair` that selects it
constexpr int NUM_PATTERNS = 5;
constexpr int PATTERN_SIZE = 8;
constexpr float PATTERN_CENTRE = 3.5f; // the middle of the fourth texel
constexpr uint8_t PATTERN_INDEX = 0xfe;
constexpr float MAX_CROSSHAIR_SIZE = 20;
constexpr int UNSCALED_SCREEN_WIDTH = 320;

// clang-format off
constexpr const char* PATTERN_ROWS[PATTERN_SIZE][NUM_PATTERNS] = {
    {"...#....", "........", "........", "#......#", "..###..."},
    {"........", "........", "........", ".#....#.", "........"},
    {"...#....", "...#....", "........", "..#..#..", "#.....#."},
    {"#.#.#.#.", "..###...", "...#....", "........", "#..#..#."},
    {"...#....", "...#....", "........", "........", "#.....#."},
    {"........", "........", "........", "..#..#..", "........"},
    {"...#....", "........", "........", ".#....#.", "..###..."},
    {"........", "........", "........", "#......#", "........"},
};
// clang-format on

int crosshairtextures[NUM_PATTERNS];

// The table sets the patterns side by side, so row y of a pattern is PATTERN_ROWS[y][pattern], and
// the texel order is row by row from the top.
int UploadPattern(int pattern)
{
    uint8_t pixels[PATTERN_SIZE * PATTERN_SIZE];
    for (int y = 0; y < PATTERN_SIZE; y++) {
        for (int x = 0; x < PATTERN_SIZE; x++)
            pixels[y * PATTERN_SIZE + x] = PATTERN_ROWS[y][pattern][x] == '#' ? PATTERN_INDEX : TRANSPARENT_INDEX;
    }
    const int texnum = GL_CacheTexture("", PATTERN_SIZE, PATTERN_SIZE, pixels, TF_ALPHA);
    // Nearest filtering keeps the texels hard-edged when the 8 x 8 pattern is magnified.
    GL_SetFilters(GL_NEAREST, GL_NEAREST);
    return texnum;
}

// Three words are red, green and blue; anything else is a palette index.
std::array<uint8_t, 4> Draw_CrosshairColor()
{
    char red[32], green[32], blue[32];
    const std::span<char> words[] = {red, green, blue};
    // Each component keeps only its low byte, so 256 becomes 0 and not 255. The palette index
    // below wraps in the same way.
    if (Cmd_SplitLine(crosshaircolor.string, words) == 3)
        return {uint8_t(COM_ParseInt(red)), uint8_t(COM_ParseInt(green)), uint8_t(COM_ParseInt(blue)), 255};
    return TexelChannels(palette_rgba[uint8_t(COM_ParseInt(crosshaircolor.string))]);
}

void DrawPattern(int pattern, float x, float y)
{
    if (crosshairalpha.value == 0)
        return;

    const auto rgb = Draw_CrosshairColor();
    const int alpha = FloatToInt(std::clamp(crosshairalpha.value, 0.0f, 1.0f) * 255);
    // Whole steps only: a width of 640 and one of 800 both give 2, so texels stay equally large.
    const int screen_scale = vid.width / UNSCALED_SCREEN_WIDTH;
    const float scale = screen_scale * std::clamp(crosshairsize.value, 0.0f, MAX_CROSSHAIR_SIZE);

    // The usual replace mode would ignore the colour set on the next line.
    const GLModulated modulated;
    const GLColor color(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, alpha / 255.0f);
    const GLDisabled any_alpha(GL_ALPHA_TEST);
    const GLEnabled blending(GL_BLEND);
    GL_Bind(crosshairtextures[pattern]);
    // Texture point (3.5, 3.5) lands on x, y. At scale 2 the quad is 16 wide and starts 7 to the
    // left of x.
    Draw_Quad(ScreenRect::At(x - PATTERN_CENTRE * scale, y - PATTERN_CENTRE * scale, PATTERN_SIZE * scale,
                             PATTERN_SIZE * scale));
}

} // namespace

void Draw_InitCrosshair()
{
    for (Cvar* variable : {&crosshairalpha, &crosshaircolor, &crosshairsize})
        Cvar_RegisterVariable(*variable);
    for (int pattern = 0; pattern < NUM_PATTERNS; pattern++)
        crosshairtextures[pattern] = UploadPattern(pattern);
}

void Draw_Crosshair()
{
    const int centre_x = scr_vrect.x + scr_vrect.width / 2, centre_y = scr_vrect.y + scr_vrect.height / 2;
    const float x = centre_x + cl_crossx.value, y = centre_y + cl_crossy.value;

    // A `crosshair` of 2 gives pattern 0 and 6 gives pattern 4. A fraction such as 2.7 is cut to
    // pattern 0, while 1 or 6.5 falls outside the range and draws the plus sign.
    const float pattern = crosshair.value - FIRST_PATTERN;
    if (pattern >= 0 && pattern <= NUM_PATTERNS - 1) {
        DrawPattern(int(pattern), x, y);
    } else if (crosshair.value != 0) {
        // Draw_Character takes the top left corner of the cell, so half a cell, 4 pixels, puts the
        // cell's middle on the point.
        const int shift = cl_crosshaircentered.value != 0 ? CHARACTER_SIZE / 2 : 0;
        Draw_Character(FloatToInt(x - shift), FloatToInt(y - shift), '+');
    }
}
