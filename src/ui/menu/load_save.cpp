// The load page and the save page.

#include "client/client.h"
#include "foundation/command.h"
#include "foundation/filesystem.h"
#include "foundation/text.h"
#include "host/saved_games.h"
#include "models/draw.h"
#include "os/files.h"
#include "server/server.h"
#include "ui/key_numbers.h"
#include "ui/menu/pages.h"
#include "ui/menu/widgets.h"
#include "ui/screen.h"

#include <algorithm>
#include <iterator>

namespace {

// The slots' files are s0.sav to s11.sav, numbered like the rows.
constexpr int SLOTS = 12;
constexpr int TOP = 32;

// A file that opens makes the slot loadable, even if no comment could be read from it; the name is
// then blank.
struct Slot {
    char name[SAVEGAME_COMMENT_LENGTH + 1];
    bool loadable;
};

Slot slots[SLOTS];
// Shared by both pages, so the slot last chosen for saving is already marked on the load page.
int cursor;

// A saved game begins with its version and a comment of one word.
Slot ReadSlot(int number)
{
    const os::File file = os::OpenForReading(COM_FormatTemp("%s/s%i.sav", com_gamedir, number));
    if (!file)
        return {"--- UNUSED SLOT ---", false};

    Slot slot{"", true};
    char comment[80];
    // The version is skipped and not counted, so 1 means that the comment was read. The width of
    // 79 leaves room for the terminator in the 80 bytes.
    if (std::fscanf(file.get(), "%*s %79s", comment) == 1)
        COM_CopyString(slot.name, comment);
    // Reading stops at white space, so the comment has underscores for its spaces: "The_Foundry"
    // is shown as "The Foundry".
    std::replace(std::begin(slot.name), std::end(slot.name), '_', ' ');
    return slot;
}

void Open(MenuState page)
{
    Menu_Open(page);
    // The files are read once per opening; drawing uses only these copies.
    for (int number = 0; number < SLOTS; number++)
        slots[number] = ReadSlot(number);
}

void DrawSlots(const char* title)
{
    Menu_DrawTitle(title);
    for (int number = 0; number < SLOTS; number++)
        Menu_PrintAlt(16, TOP + number * CHARACTER_SIZE, slots[number].name);
    Menu_DrawCursor(8, TOP + cursor * CHARACTER_SIZE);
}

void Load()
{
    Menu_PlayEnterSound();
    // An unused slot makes the sound but leaves the page open.
    if (!slots[cursor].loadable)
        return;

    Menu_Close();
    SCR_BeginLoadingPlaque();
    Cbuf_AddText(COM_FormatTemp("load s%i\n", cursor));
}

// Doesn't look at `loadable`, since an unused slot can be saved to as well.
void Save()
{
    Menu_Close();
    Cbuf_AddText(COM_FormatTemp("save s%i\n", cursor));
}

void SlotKey(int key, MenuAction choose)
{
    if (key == KEY_ESCAPE)
        Menu_SinglePlayer_f();
    else if (key == KEY_ENTER)
        choose();
    else
        Menu_MoveListCursor(key, cursor, SLOTS);
}

} // namespace

constexpr MenuPage LOAD_PAGE{[] { DrawSlots("gfx/p_load.lmp"); }, [](int key, int) { SlotKey(key, Load); }};
constexpr MenuPage SAVE_PAGE{[] { DrawSlots("gfx/p_save.lmp"); }, [](int key, int) { SlotKey(key, Save); }};

void Menu_Load_f()
{
    Open(MENU_LOAD);
}

void Menu_Save_f()
{
    // Saving needs a running local game for one player that is not at an intermission. Otherwise
    // the page that was open stays.
    if (sv.active && !cl.intermission && svs.maxclients == 1)
        Open(MENU_SAVE);
}
