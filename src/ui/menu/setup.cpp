// The player setup page: host name, player name and colours.

#include "client/variables.h"
#include "foundation/command.h"
#include "foundation/math.h"
#include "foundation/text.h"
#include "models/draw.h"
#include "net/net.h"
#include "ui/key_numbers.h"
#include "ui/menu/name_field.h"
#include "ui/menu/pages.h"
#include "ui/menu/widgets.h"

#include <array>
#include <numeric>

namespace {

// The order is that of the cursor and also indexes LINE_Y; LINES is the count.
enum Line { HOST_NAME, PLAYER_NAME, NAME_MAKER, SHIRT, PANTS, ACCEPT, LINES };
constexpr int LINE_Y[LINES] = {40, 56, 80, 104, 128, 152};
constexpr int LABEL_X = 64;
constexpr int FIELD_X = 168;

// A player colour is a row of the palette. Skins and the player's picture are painted in two of the rows.
constexpr int COLORS = 16;
constexpr int ROW_LENGTH = 16;
constexpr int SHIRT_ROW = 1;
constexpr int PANTS_ROW = 6;
constexpr int FIRST_REVERSED_ROW = 8; // from here on, rows run from light to dark

using Translation = std::array<uint8_t, 256>;

int cursor = ACCEPT;
// This name and the two colours are drafts: they reach the game only through Accept, and are
// loaded again whenever Menu_Setup_f opens the page.
NameField host_name;
int top_color;
int bottom_color;

// Maps the 16 shades of `row` to those of `color`. For the shirt, colour 4 turns entries 16 to 31
// into 64 to 79. Colour 13 is a reversed row, so 16 becomes 223 and 31 becomes 208, which keeps
// dark shades dark and light ones light.
void TranslateRow(Translation& table, int row, int color)
{
    for (int shade = 0; shade < ROW_LENGTH; shade++) {
        const int source = color < FIRST_REVERSED_ROW ? shade : ROW_LENGTH - 1 - shade;
        table[row * ROW_LENGTH + shade] = uint8_t(color * ROW_LENGTH + source);
    }
}

Translation Menu_BuildTranslationTable(int top, int bottom)
{
    Translation table;
    // Every entry first maps to itself, so pixels outside the two painted rows keep their colour.
    std::iota(table.begin(), table.end(), uint8_t(0));
    TranslateRow(table, SHIRT_ROW, top);
    TranslateRow(table, PANTS_ROW, bottom);
    return table;
}

void Menu_DrawTransPicTranslate(int x, int y, const char* path)
{
    const Translation table = Menu_BuildTranslationTable(top_color, bottom_color);
    Draw_TransPicTranslate(Menu_Left() + x, y, Draw_CachePic(path), table);
}

// Null on a line without text. Draw, Change and Key all use this to tell the text lines from the
// rest.
NameField* FieldAtCursor()
{
    return cursor == HOST_NAME ? &host_name : cursor == PLAYER_NAME ? &setup_name : nullptr;
}

void Draw()
{
    Menu_DrawPlaqueAndTitle("gfx/p_multi.lmp");

    Menu_PrintAlt(LABEL_X, LINE_Y[HOST_NAME], "Hostname");
    Menu_DrawTextBox(160, 32, 16, 1);
    Menu_PrintAlt(FIELD_X, LINE_Y[HOST_NAME], host_name.text());

    Menu_PrintAlt(LABEL_X, LINE_Y[PLAYER_NAME], "Your name");
    Menu_DrawTextBox(160, 48, 16, 1);
    Menu_PrintPlain(FIELD_X, LINE_Y[PLAYER_NAME], setup_name.text());

    Menu_PrintAlt(LABEL_X, LINE_Y[NAME_MAKER], "Name Maker");
    Menu_PrintAlt(LABEL_X, LINE_Y[SHIRT], "Shirt color");
    Menu_PrintAlt(LABEL_X, LINE_Y[PANTS], "Pants color");

    Menu_DrawTextBox(64, 144, 14, 1);
    Menu_PrintAlt(72, LINE_Y[ACCEPT], "Accept Changes");

    Menu_DrawTextBox(160, 64, 8, 8);
    Menu_DrawTransPicTranslate(176, 76, "gfx/menuplyr.lmp");

    Menu_DrawCursor(56, LINE_Y[cursor]);
    if (const NameField* field = FieldAtCursor())
        Menu_DrawTextCursor(FIELD_X, LINE_Y[cursor], field->text());
}

void Change(int step)
{
    // On a text line, Enter, Space and the sideways keys do nothing, not even make a sound.
    if (FieldAtCursor())
        return;

    Menu_PlayChangeSound();
    if (cursor == SHIRT)
        top_color = Menu_Wrap(top_color, step, COLORS);
    else if (cursor == PANTS)
        bottom_color = Menu_Wrap(bottom_color, step, COLORS);
}

// The name and colours are queued as commands, while the host name is set directly and so changes
// first.
void Accept()
{
    Menu_SendName();
    Cvar_Set(hostname, host_name.text());
    Cbuf_AddText(COM_FormatTemp("color %i %i\n", top_color, bottom_color));
    Menu_MultiPlayer_Enter();
}

void Activate()
{
    if (cursor == NAME_MAKER)
        Menu_NameMaker_f();
    else if (cursor == ACCEPT)
        Accept();
    else
        Change(1);
}

void Key(int key, int ch)
{
    switch (key) {
    case KEY_ENTER:
    // Space is taken here on every line, so it never reaches a text field as a character.
    case KEY_SPACE: Activate(); break;
    case KEY_ESCAPE:
        // The name is shared with the name maker and survives closing the page, so giving up the
        // edit has to restore it here.
        setup_name.Assign(cl_name.string);
        Menu_MultiPlayer_Enter();
        break;
    case KEY_UPARROW:
    case KEY_DOWNARROW: Menu_MoveCursor(key, cursor, LINES); break;
    case KEY_HOME:
    case KEY_END:
        Menu_PlayCursorSound();
        cursor = key == KEY_HOME ? HOST_NAME : ACCEPT;
        break;
    case KEY_LEFTARROW:
    case KEY_RIGHTARROW: Change(Menu_SidewaysStep(key)); break;
    default:
        if (NameField* field = FieldAtCursor())
            field->Type(key, ch);
    }
}

} // namespace

constexpr MenuPage SETUP_PAGE{Draw, Key};

void Menu_Setup_f()
{
    Menu_Open(MENU_SETUP);
    host_name.Assign(hostname.string);
    // A name already in the field is kept, so it is loaded only when there is none.
    if (setup_name.empty())
        setup_name.Assign(cl_name.string);

    // Both colours are packed into one number as top * 16 + bottom: 77 gives 4 for the shirt and
    // 13 for the pants. The remainders keep both within 0 to 15, whatever the variable holds.
    const unsigned colors = FloatToInt(cl_color.value);
    top_color = colors / COLORS % COLORS;
    bottom_color = colors % COLORS;
}
