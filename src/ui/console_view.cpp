/*
 * Draws the console, the notify lines and the chat prompt, and switches the keys between console,
 * game and chat. The text comes from the console's rows, where con_current is the newest and
 * con_backscroll counts how far the view has moved back. The input and chat lines are read from
 * the buffers that the key handlers fill.
 */
#include "ui/console_view.h"

#include "client/client.h"
#include "foundation/command.h"
#include "foundation/console.h"
#include "host/host.h"
#include "models/draw.h"
#include "ui/chat_line.h"
#include "ui/console_line.h"
#include "ui/keys.h"
#include "ui/menu/menu.h"
#include "ui/screen.h"
#include "ui/text.h"

#include <algorithm>

bool con_toggled;
bool con_forcedup;

namespace {

constexpr int MARGIN = CHARACTER_SIZE;
constexpr int INPUT_HEIGHT = 2 * CHARACTER_SIZE; // the input line and a blank one under it

void BeginChat(bool team)
{
    key_dest = KEYDEST_MESSAGE;
    chat_team = team;
}

void Con_MessageMode_f()
{
    BeginChat(false);
}

void Con_MessageMode2_f()
{
    BeginChat(true);
}

void DrawRow(int y, int count)
{
    const std::span<const char> row = Con_Row(count);
    Draw_String(MARGIN, y, {row.data(), row.size()});
}

void DrawWithCursor(int x, int y, std::string_view text)
{
    Draw_String(x, y, text);
    Draw_Character(x + UI_TextWidth(text), y, UI_Blink(GLYPH_TEXT_CURSOR));
}

void Con_DrawInput(int y)
{
    if (key_dest != KEYDEST_CONSOLE && !con_forcedup)
        return;

    // A long line scrolls to the left, so that the cursor stays in sight.
    const std::string_view line(key_lines[key_editline], key_linepos);
    // With a width of 38 and 50 characters, 50 + 1 - 38 = 13 are dropped; the 37 left and the
    // cursor fill the width.
    DrawWithCursor(MARGIN, y, line.substr(std::max(0, key_linepos + 1 - con_linewidth)));
}

bool IsRecent(int count)
{
    // The times form a ring indexed by row number, and 0 marks a row that has no time to show.
    const float printed = con_times[count % NUM_CON_TIMES];
    return printed != 0 && realtime - printed <= con_notifytime.value;
}

void DrawChatLine(int y)
{
    const std::string_view prompt = chat_team ? "(say team):" : "say:";
    Draw_String(MARGIN, y, prompt);

    const int x = MARGIN + UI_TextWidth(prompt);
    // At least 1, since a row length of 0 would keep the loop below from ending.
    const size_t row_length = std::max(1, con_linewidth - int(prompt.size()));
    std::string_view text(chat_buffer, chat_bufferlen);
    // A text that exactly fills a row is drawn here, and the cursor starts the next row.
    for (; text.size() >= row_length; text.remove_prefix(row_length), y += CHARACTER_SIZE)
        Draw_String(x, y, text.substr(0, row_length));
    DrawWithCursor(x, y, text);
}

} // namespace

void Con_InitView()
{
    Cmd_AddCommand("toggleconsole", Con_ToggleConsole_f);
    Cmd_AddCommand("messagemode", Con_MessageMode_f);
    Cmd_AddCommand("messagemode2", Con_MessageMode2_f);
}

void Con_ToggleConsole_f()
{
    con_toggled = key_dest != KEYDEST_CONSOLE;
    if (con_toggled) {
        key_dest = KEYDEST_CONSOLE;
        con_backscroll = 0;
    } else if (cls.state == CLIENT_CONNECTED) {
        key_dest = KEYDEST_GAME;
        Key_ClearEditLine();
    } else {
        Menu_Main_f();
    }

    SCR_EndLoadingPlaque();
}

void Con_DrawConsole(int lines, bool input)
{
    if (lines <= 0)
        return;

    Draw_ConsoleBackground(lines);

    const int rows = (lines - INPUT_HEIGHT) / CHARACTER_SIZE;
    // With 10 rows, con_current at 100 and no backscroll, rows 91 to 100 are drawn. The odd pixels
    // go to the top, so the text ends right above the input line.
    const int first = con_current - con_backscroll - rows + 1;
    for (int row = 0; row < rows; row++)
        DrawRow(lines % CHARACTER_SIZE + row * CHARACTER_SIZE, std::max(0, first + row));

    if (input)
        Con_DrawInput(lines - INPUT_HEIGHT);
}

void Con_DrawNotify()
{
    // More lines than NUM_CON_TIMES would read the same time slot for two rows.
    const int lines = std::clamp(FloatToInt(con_notifylines.value), 0, NUM_CON_TIMES);
    int y = 0;
    for (int count = std::max(0, con_current - lines + 1); count <= con_current; count++) {
        if (IsRecent(count)) {
            DrawRow(y, count);
            y += CHARACTER_SIZE;
        }
    }

    if (key_dest == KEYDEST_MESSAGE)
        DrawChatLine(y);
}
