// The name maker: builds a name from any of the font's glyphs, picked by keys or with the mouse.

#include "client/variables.h"
#include "foundation/text.h"
#include "models/draw.h"
#include "platform/video.h"
#include "ui/key_numbers.h"
#include "ui/menu/name_field.h"
#include "ui/menu/pages.h"
#include "ui/menu/widgets.h"

namespace {

constexpr int GRID_SIZE = 16; // rows, and columns
constexpr int GRID_LEFT = 32;
constexpr int GRID_TOP = 40;
constexpr int COLUMN_WIDTH = 2 * CHARACTER_SIZE; // a glyph, and room for the cursor

int column;
int row;
bool direct; // opened on its own, not from the setup page

void Draw()
{
    Menu_PrintAlt(48, 16, "Your name");
    Menu_DrawTextBox(120, 8, 16, 1);
    Menu_PrintPlain(128, 16, setup_name.text());

    for (int glyph = 0; glyph < GRID_SIZE * GRID_SIZE; glyph++) {
        Menu_DrawCharacter(GRID_LEFT + glyph % GRID_SIZE * COLUMN_WIDTH, GRID_TOP + glyph / GRID_SIZE * CHARACTER_SIZE,
                           glyph);
    }
    Menu_DrawCursor(GRID_LEFT - CHARACTER_SIZE + column * COLUMN_WIDTH, GRID_TOP + row * CHARACTER_SIZE);

    Menu_PrintAlt(144, 184, "Press ESC to exit");
}

void Pick()
{
    setup_name.Append(char(row * GRID_SIZE + column));
}

void Click()
{
    VID_SetCaption(COM_FormatTemp("Mouse click %d %d", menu_mousex, menu_mousey));

    const int x = menu_mousex - Menu_Left() - GRID_LEFT;
    const int y = menu_mousey - GRID_TOP;
    const bool in_grid = x >= 0 && x < GRID_SIZE * COLUMN_WIDTH && y >= 0 && y < GRID_SIZE * CHARACTER_SIZE;
    if (!in_grid || x % COLUMN_WIDTH >= CHARACTER_SIZE)
        return;

    column = x / COLUMN_WIDTH;
    row = y / CHARACTER_SIZE;
    Pick();
}

void Jump(int& coordinate, int place)
{
    Menu_PlayCursorSound();
    coordinate = place;
}

void Leave()
{
    if (direct) {
        Menu_Close();
        Menu_SendName();
    } else {
        Menu_Open(MENU_SETUP); // as it was left, with its host name and colours still being edited
    }
}

void Key(int key, int ch)
{
    switch (key) {
    case KEY_ESCAPE: Leave(); break;
    case KEY_ENTER:
    case KEY_SPACE: Pick(); break;
    case KEY_MENU_LBUTTON: Click(); break;
    case KEY_UPARROW:
    case KEY_DOWNARROW: Menu_StepCursor(Menu_VerticalStep(key), row, GRID_SIZE); break;
    case KEY_LEFTARROW:
    case KEY_RIGHTARROW: Menu_StepCursor(Menu_SidewaysStep(key), column, GRID_SIZE); break;
    case KEY_PGUP: Jump(row, 0); break;
    case KEY_PGDN: Jump(row, GRID_SIZE - 1); break;
    case KEY_HOME: Jump(column, 0); break;
    case KEY_END: Jump(column, GRID_SIZE - 1); break;
    default: setup_name.Type(key, ch);
    }
}

} // namespace

constexpr MenuPage NAME_MAKER_PAGE{Draw, Key, MENU_MOUSE_CLICKS};

void Menu_NameMaker_f()
{
    Menu_Open(MENU_NAMEMAKER);
    direct = false;
}

void Menu_NameMakerDirect_f()
{
    Menu_Open(MENU_NAMEMAKER);
    direct = true;
    setup_name.Assign(cl_name.string);
    column = row = 0;
}
