/*
 * Supplies the drawing and key handling that menu pages share. The character, text and picture
 * helpers add Menu_Left to x once, so the widgets built on them, such as boxes, sliders and whole
 * picture pages, must pass on unshifted menu coordinates. For movement, a key becomes a step, and
 * Menu_StepCursor applies it through Menu_Wrap to a cursor that the calling page owns.
 */
#include "ui/menu/widgets.h"

#include "foundation/math.h"
#include "foundation/text.h"
#include "host/host.h"
#include "models/draw.h"
#include "platform/video.h"
#include "sound/sound.h"
#include "ui/key_numbers.h"
#include "ui/menu/menu.h"
#include "ui/text.h"

#include <algorithm>

namespace {

constexpr int SLIDER_CELLS = 10;
constexpr int BOX_PIECE_WIDTH = 2 * CHARACTER_SIZE; // of the pieces between the left and the right edge

// The pictures of one vertical strip of a box. The first text line has its own entry because the
// middle strip uses a different picture there; the two edges repeat theirs.
struct BoxColumn {
    const char* top;
    const char* first_line;
    const char* other_lines;
    const char* bottom;
};

constexpr BoxColumn BOX_LEFT{"gfx/box_tl.lmp", "gfx/box_ml.lmp", "gfx/box_ml.lmp", "gfx/box_bl.lmp"};
constexpr BoxColumn BOX_MIDDLE{"gfx/box_tm.lmp", "gfx/box_mm.lmp", "gfx/box_mm2.lmp", "gfx/box_bm.lmp"};
constexpr BoxColumn BOX_RIGHT{"gfx/box_tr.lmp", "gfx/box_mr.lmp", "gfx/box_mr.lmp", "gfx/box_br.lmp"};

// Draws lines + 2 pieces: the top at y, one piece per text line, then the bottom. With 3 lines the
// bottom piece starts 4 character heights below y.
void DrawBoxColumn(int x, int y, int lines, const BoxColumn& column)
{
    Menu_DrawTransPic(x, y, column.top);
    for (int line = 1; line <= lines; line++)
        Menu_DrawTransPic(x, y + line * CHARACTER_SIZE, line == 1 ? column.first_line : column.other_lines);
    Menu_DrawTransPic(x, y + (lines + 1) * CHARACTER_SIZE, column.bottom);
}

} // namespace

int Menu_Left()
{
    // A screen 640 wide leaves a margin of (640 - 320) / 2 = 160 on each side.
    return (vid.width - MENU_WIDTH) / 2;
}

void Menu_DrawCharacter(int x, int y, int num)
{
    Draw_Character(Menu_Left() + x, y, num);
}

void Menu_PrintPlain(int x, int y, std::string_view text)
{
    Draw_String(Menu_Left() + x, y, text);
}

void Menu_PrintAlt(int x, int y, std::string_view text)
{
    UI_DrawAltString(Menu_Left() + x, y, text);
}

void Menu_PrintCentered(int y, std::string_view text)
{
    Menu_PrintPlain((MENU_WIDTH - UI_TextWidth(text)) / 2, y, text);
}

void Menu_DrawPic(int x, int y, const char* path)
{
    Draw_Pic(Menu_Left() + x, y, Draw_CachePic(path));
}

void Menu_DrawTransPic(int x, int y, const char* path)
{
    Draw_TransPic(Menu_Left() + x, y, Draw_CachePic(path));
}

int Menu_DrawTitle(const char* path, int y)
{
    const int x = (MENU_WIDTH - Draw_CachePic(path)->width) / 2;
    Menu_DrawPic(x, y, path);
    // Still relative to the menu area, so callers can hand it to the other helpers as it is.
    return x;
}

int Menu_DrawPlaqueAndTitle(const char* path)
{
    Menu_DrawTransPic(16, 4, "gfx/kplaque.lmp");
    return Menu_DrawTitle(path);
}

void Menu_DrawTextBox(int x, int y, int width, int lines)
{
    DrawBoxColumn(x, y, lines, BOX_LEFT);
    x += CHARACTER_SIZE;
    // Middle pieces are two characters wide, so an odd width is rounded up: a width of 5 takes 3
    // pieces and leaves room for 6 characters. x advances with the loop, which puts the right edge
    // directly after the last piece.
    for (int piece = 0; piece < (width + 1) / 2; piece++, x += BOX_PIECE_WIDTH)
        DrawBoxColumn(x, y, lines, BOX_MIDDLE);
    DrawBoxColumn(x, y, lines, BOX_RIGHT);
}

void Menu_DrawNote(int x, int y, std::span<const std::string_view> lines)
{
    // The first line alone sets the width, and there must be one: front() on an empty span is
    // undefined.
    Menu_DrawTextBox(x, y, int(lines.front().size()), int(lines.size()));
    // y moves down before each line is drawn, so the first one lands just below the top edge of
    // the frame.
    for (const std::string_view line : lines)
        Menu_PrintAlt(x + CHARACTER_SIZE, y += CHARACTER_SIZE, line);
}

void Menu_DrawSlider(int x, int y, float range)
{
    Menu_DrawCharacter(x - CHARACTER_SIZE, y, GLYPH_SLIDER_LEFT);
    for (int cell = 0; cell < SLIDER_CELLS; cell++)
        Menu_DrawCharacter(x + cell * CHARACTER_SIZE, y, GLYPH_SLIDER_TRACK);
    Menu_DrawCharacter(x + SLIDER_CELLS * CHARACTER_SIZE, y, GLYPH_SLIDER_RIGHT);

    // The knob's left edge runs from the first cell to the last, hence one cell less than the
    // track: 9 * 8 = 72 units, with a range of 0.5 at 36. The clamp keeps the knob on the track
    // when the range lies outside 0 to 1.
    constexpr int TRAVEL = (SLIDER_CELLS - 1) * CHARACTER_SIZE;
    Menu_DrawCharacter(x + std::clamp(FloatToInt(TRAVEL * range), 0, TRAVEL), y, GLYPH_SLIDER_KNOB);
}

const char* Menu_OnOff(bool on)
{
    return on ? "on" : "off";
}

void Menu_DrawOnOff(int x, int y, bool on)
{
    Menu_PrintAlt(x, y, Menu_OnOff(on));
}

void Menu_DrawCursor(int x, int y)
{
    Menu_DrawCharacter(x, y, UI_Blink(GLYPH_MENU_CURSOR));
}

void Menu_DrawTextCursor(int x, int y, std::string_view text)
{
    Menu_DrawCharacter(x + UI_TextWidth(text), y, UI_Blink(GLYPH_TEXT_CURSOR));
}

void Menu_DrawSpinner(int x, int y, int frame)
{
    constexpr int FRAMES = 6;
    // The picture files are numbered from 1. Frame 7 wraps to 1 and so picks menudot2.
    Menu_DrawTransPic(x, y, COM_FormatTemp("gfx/menudot%i.lmp", Menu_Wrap(0, frame, FRAMES) + 1));
}

void Menu_DrawItemSpinner(int item)
{
    // Ten pictures a second, so the six repeat every 0.6 seconds. Items are 20 units apart from y
    // 32, where Menu_DrawPicturePage places their picture.
    Menu_DrawSpinner(54, 32 + 20 * item, FloatToInt(realtime * 10));
}

void Menu_DrawPicturePage(const char* title, const char* items, int cursor)
{
    Menu_DrawPlaqueAndTitle(title);
    Menu_DrawTransPic(72, 32, items);
    Menu_DrawItemSpinner(cursor);
}

void Menu_PicturePageKey(int key, int& cursor, std::span<const MenuAction> items, MenuAction escape)
{
    if (key == KEY_ESCAPE) {
        escape();
    } else if (key == KEY_ENTER) {
        menu_entersound = true;
        // The cursor is used as an index unchecked, so it must stay below the number of items.
        items[cursor]();
    } else {
        Menu_MoveCursor(key, cursor, int(items.size()));
    }
}

void Menu_PlayCursorSound()
{
    S_LocalSound("misc/menu1.wav");
}

void Menu_PlayEnterSound()
{
    S_LocalSound("misc/menu2.wav");
}

void Menu_PlayChangeSound()
{
    S_LocalSound("misc/menu3.wav");
}

int Menu_Wrap(int index, int step, int count)
{
    // In C++ the remainder of a negative number is negative, so count is added before the last
    // division: index 0, step -1 and count 5 give 4. The index must already be on the ring, and
    // count must not be 0.
    return (index + step % count + count) % count;
}

int Menu_SidewaysStep(int key)
{
    return (key == KEY_RIGHTARROW) - (key == KEY_LEFTARROW);
}

int Menu_VerticalStep(int key)
{
    return (key == KEY_DOWNARROW) - (key == KEY_UPARROW);
}

void Menu_StepCursor(int step, int& cursor, int count)
{
    if (step == 0)
        return;

    Menu_PlayCursorSound();
    cursor = Menu_Wrap(cursor, step, count);
}

void Menu_MoveCursor(int key, int& cursor, int count)
{
    Menu_StepCursor(Menu_VerticalStep(key), cursor, count);
}

void Menu_MoveListCursor(int key, int& cursor, int count)
{
    // One key sets at most one of the two terms, so the sum is still -1, 0 or 1.
    Menu_StepCursor(Menu_VerticalStep(key) + Menu_SidewaysStep(key), cursor, count);
}
