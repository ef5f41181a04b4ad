/*
 * Edits the console's input line inside a ring of 64 lines, where the entries before key_editline
 * are the history. Key_Console sends each key to an action, and changes to the text end in
 * MoveCursor, which keeps the cursor at the end. Submit queues the line as a command and steps to
 * the next slot, while the arrow keys copy earlier entries into the edit line and leave the
 * entries themselves unchanged.
 */
#include "ui/console_line.h"

#include "client/client.h"
#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/text.h"
#include "models/draw.h"
#include "platform/video.h"
#include "ui/keys.h"
#include "ui/paste.h"
#include "ui/screen.h"

#include <algorithm>
#include <cstring>
#include <span>

char key_lines[MAX_KEY_LINES][MAX_KEY_LINE];
int key_editline;
int key_linepos = 1;

namespace {

constexpr char PROMPT = ']';
constexpr int SCROLL_ROWS = 2;
constexpr int ALTERNATE_FONT = 0x80;

int key_historyline; // the line that the arrow keys have reached

struct KeyCharacter {
    int key;
    int character;
};

constexpr KeyCharacter KEYPAD_CHARACTERS[] = {
    {KEY_KP_SLASH, '/'}, {KEY_KP_STAR, '*'}, {KEY_KP_MINUS, '-'},     {KEY_KP_PLUS, '+'},
    {KEY_KP_DEL, '.'},   {KEY_KP_INS, '0'},  {KEY_KP_END, '1'},       {KEY_KP_DOWNARROW, '2'},
    {KEY_KP_PGDN, '3'},  {KEY_KP_5, '5'},    {KEY_KP_LEFTARROW, '4'}, {KEY_KP_RIGHTARROW, '6'},
    {KEY_KP_HOME, '7'},  {KEY_KP_PGUP, '9'}, {KEY_KP_UPARROW, '8'},
};

// With Ctrl, these keys type glyphs of the font that no keyboard has.
constexpr KeyCharacter CONTROL_GLYPHS[] = {
    {'0', 18},  {'1', 19},  {'2', 20},  {'3', 21}, {'4', 22},  {'5', 23},  {'6', 24},  {'7', 25},  {'8', 26},
    {'9', 27},  {'(', 128}, {')', 130}, {',', 28}, {'-', 30},  {'.', 156}, {'<', 29},  {'=', 129}, {'>', 31},
    {'B', 139}, {'C', 141}, {'[', 16},  {']', 17}, {'a', 131}, {'b', 137}, {'g', 134}, {'r', 135}, {'y', 136},
};

int LookUp(std::span<const KeyCharacter> table, int key, int otherwise)
{
    for (const KeyCharacter& row : table) {
        if (row.key == key)
            return row.character;
    }
    return otherwise;
}

// Cuts the line off at the cursor, so Backspace and the left arrow both erase the last character.
void MoveCursor(int position)
{
    key_linepos = position;
    key_lines[key_editline][position] = '\0';
}

void Append(std::string_view text)
{
    // The copy adds no NUL and returns what fitted: after the prompt there is room for 256 - 1 - 1
    // = 254 characters, and the last byte is left for MoveCursor.
    const size_t count = text.copy(&key_lines[key_editline][key_linepos], MAX_KEY_LINE - 1 - key_linepos);
    MoveCursor(key_linepos + static_cast<int>(count));
}

// The text must not point into the edit line, which is cleared first.
void SetEditLine(std::string_view text)
{
    Key_ClearEditLine();
    Append(text);
}

void StartNextLine()
{
    // Once the ring has gone round, this slot holds the oldest entry, which is overwritten.
    key_editline = Key_LineAfter(key_editline, 1);
    key_historyline = key_editline;
    Key_ClearEditLine();
}

void Submit()
{
    con_backscroll = 0;
    // The line is queued and echoed before StartNextLine moves key_editline off it.
    Cbuf_AddText(COM_FormatTemp("%s\n", Key_LineText(key_editline)));
    Con_Printf("%s\n", key_lines[key_editline]);
    StartNextLine();

    // The command may take its time.
    if (cls.state == CLIENT_DISCONNECTED)
        SCR_UpdateScreen();
}

// Stops at the next entry that is not empty, or at the edit line.
void StepHistory(int direction)
{
    do
        key_historyline = Key_LineAfter(key_historyline, direction);
    while (key_historyline != key_editline && !*Key_LineText(key_historyline));
}

void ShowOlderLine()
{
    StepHistory(-1);
    // With nothing older left, the search has come round to the edit line; it then settles on the
    // slot after it, the oldest in the ring, which may be empty.
    if (key_historyline == key_editline)
        key_historyline = Key_LineAfter(key_editline, 1);
    SetEditLine(Key_LineText(key_historyline));
}

void ShowNewerLine()
{
    if (key_historyline == key_editline)
        return;
    StepHistory(1);
    SetEditLine(key_historyline == key_editline ? "" : Key_LineText(key_historyline));
}

// The first command, alias or variable that sorts at or after the text, or null.
const char* NameAtOrAfter(const char* text)
{
    const Cvar* variable = cvar_vars;
    // Stops at the first name not below the text, so the variables must be linked in sorted order.
    while (variable && std::strcmp(variable->name, text) < 0)
        variable = variable->next;

    const char* command = Cmd_CompleteCommand(text);
    if (command && std::strcmp(command, text) >= 0 && (!variable || std::strcmp(command, variable->name) < 0))
        return command;
    return variable ? variable->name : nullptr;
}

// The blank after the name sorts the line just past it, so another Tab goes on to the next name.
void Complete()
{
    const char* typed = Key_LineText(key_editline);
    // A line such as "map " may still be completed, but "map start" has an argument that would be
    // lost.
    if (const char* blank = std::strchr(typed, ' '); blank && blank[1])
        return;

    const char* name = NameAtOrAfter(typed);
    if (!name)
        name = NameAtOrAfter(" ");
    if (name) {
        SetEditLine(name);
        Append(" ");
    }
}

void ScrollTo(int rows_back)
{
    // With 1000 lines and 30 rows on the screen, the limit is 969; the outer max turns a negative
    // limit into 0.
    const int oldest = con_totallines - vid.height / CHARACTER_SIZE - 1;
    con_backscroll = std::max(std::min(rows_back, oldest), 0);
}

void Type(int key, int ch)
{
    if (!Key_IsInternational())
        ch = IsCharacterKey(key) ? key : 0;

    const int glyph = key_ctrldown ? LookUp(CONTROL_GLYPHS, key, 0) : 0;
    if (glyph)
        ch = glyph;

    // Alt sets the high bit, so 'a' goes from 97 to 225, and skips the printable test.
    if (key_altdown && ch != 0)
        ch |= ALTERNATE_FONT;
    else if (!glyph && !IsPrintable(ch))
        return;

    const char character = static_cast<char>(ch);
    Append({&character, 1});
}

} // namespace

void Key_Console(int key, int ch)
{
    // Keypad keys become plain characters before the switch, so they reach Type and not the cursor
    // or scroll cases.
    key = LookUp(KEYPAD_CHARACTERS, key, key);

    switch (key) {
    case KEY_ENTER:
    case KEY_KP_ENTER: Submit(); break;
    case KEY_TAB: Complete(); break;
    case KEY_BACKSPACE:
    case KEY_LEFTARROW: MoveCursor(std::max(key_linepos - 1, 1)); break;
    case KEY_UPARROW: ShowOlderLine(); break;
    case KEY_DOWNARROW: ShowNewerLine(); break;
    case KEY_PGUP:
    case KEY_MWHEELUP: ScrollTo(con_backscroll + SCROLL_ROWS); break;
    case KEY_PGDN:
    case KEY_MWHEELDOWN: ScrollTo(con_backscroll - SCROLL_ROWS); break;
    case KEY_HOME: ScrollTo(con_totallines); break;
    case KEY_END: ScrollTo(0); break;
    default:
        if (const auto pasted = Key_PastedText(key))
            Append(*pasted);
        else
            Type(key, ch);
    }
}

void Key_ClearEditLine()
{
    key_lines[key_editline][0] = PROMPT;
    MoveCursor(1);
}

void Key_AddHistory(std::string_view text)
{
    SetEditLine(text);
    StartNextLine();
}

int Key_LineAfter(int line, int steps)
{
    return (line + steps + MAX_KEY_LINES) % MAX_KEY_LINES;
}

const char* Key_LineText(int line)
{
    return &key_lines[line][1];
}
