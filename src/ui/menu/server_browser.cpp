// The internet server browser.

#include "client/server_list.h"
#include "foundation/command.h"
#include "foundation/math.h"
#include "foundation/text.h"
#include "models/draw.h"
#include "sys/clock.h"
#include "sys/version.h"
#include "ui/key_numbers.h"
#include "ui/menu/pages.h"
#include "ui/menu/widgets.h"

#include <algorithm>

namespace {

constexpr double LIST_LIFETIME = 80; // seconds for which a fetched list is good enough
constexpr int VISIBLE_ENTRIES = 15;
// One less than a screenful, so that one entry stays in sight when paging.
constexpr int PAGE_STEP = VISIBLE_ENTRIES - 1;
constexpr int LIST_TOP = 40;

int serverbrowser_cursor;
int serverbrowser_first; // the first entry in sight

// Keeps the cursor on the list, which may have become shorter, and in sight. The list must not be empty.
void PlaceCursor(int index)
{
    serverbrowser_cursor = std::clamp(index, 0, SList_Count() - 1);
    // Scrolls no further than needed. With the first entry at 0 and the cursor moved to 20, the
    // limits are 6 and 20, so entries 6 to 20 are shown. With the first at 6 and the cursor moved
    // up to 3, the first becomes 3.
    serverbrowser_first = std::clamp(serverbrowser_first, serverbrowser_cursor - PAGE_STEP, serverbrowser_cursor);
}

void DrawFrame()
{
    Menu_PrintAlt(0, 8, COM_FormatTemp(" %s Server List  (%i servers)", ENGINE_NAME, SList_Count()));
    Menu_PrintAlt(0, 24, " Geo Server Name         Plyrs Map   Mod");
    Menu_PrintAlt(8, 32, COM_MakeBar(39));
    Menu_PrintAlt(8, 160, COM_MakeBar(39));
}

void DrawProgress()
{
    // The bar grows by three steps a second and starts over after eight: at 2 seconds it is (6 &
    // 7) + 1 = 7 long, and at 3 seconds (9 & 7) + 1 = 2.
    const int length = (FloatToInt((Sys_Seconds() - slist_fetch.start_time) * 3) & 7) + 1;
    Menu_PrintPlain(64, 72, COM_FormatTemp("Status: %s", COM_MakeBar(length)));
}

void DrawEmptyList()
{
    Menu_PrintPlain(64, 64, "No servers found");
    Menu_PrintPlain(64, 80, "Firewall or internet issue?");
    Menu_PrintPlain(64, 96, "See the list's web site for help");
}

int EntryY(int index)
{
    return LIST_TOP + (index - serverbrowser_first) * CHARACTER_SIZE;
}

void DrawList()
{
    // The list may have changed since the last key, so the cursor is put right before it is used
    // as an index.
    PlaceCursor(serverbrowser_cursor);

    const int end = std::min(serverbrowser_first + VISIBLE_ENTRIES, SList_Count());
    for (int index = serverbrowser_first; index < end; index++)
        Menu_PrintPlain(16, EntryY(index), COM_FormatTemp("%1.38s", slist_table[index].description));

    Menu_PrintAlt(16, 168, COM_FormatTemp("Address: %1.35s", slist_table[serverbrowser_cursor].host));
    Menu_PrintPlain(16, 184, "Press F5 for quick access to this page");
    Menu_DrawCursor(0, EntryY(serverbrowser_cursor));
}

void Menu_ServerBrowser_Draw()
{
    DrawFrame();
    SList_Load();

    // Drawing also polls the fetch, so its result appears without a key being pressed.
    if (slist_fetch.active) {
        SList_PollFetch();
        DrawProgress();
    } else if (SList_Count() == 0) {
        DrawEmptyList();
    } else {
        DrawList();
    }
}

void MoveTo(int index)
{
    Menu_PlayCursorSound();
    PlaceCursor(index);
}

void Connect()
{
    // A key can arrive after the list has shrunk and before the next draw, so the index is checked
    // here too.
    PlaceCursor(serverbrowser_cursor);
    Menu_Close();
    Cbuf_AddText(COM_FormatTemp("connect \"%s\"\n", slist_table[serverbrowser_cursor].host));
}

void Menu_ServerBrowser_Key(int key, int)
{
    // PlaceCursor needs at least one entry: on an empty list its upper limit would be -1, below
    // the lower one. Only Escape, which does not use the list, is let through.
    if (SList_Count() == 0 && key != KEY_ESCAPE)
        return;

    switch (key) {
    case KEY_ESCAPE: Menu_MultiPlayer_Enter(); break;
    case KEY_ENTER: Connect(); break;
    case KEY_UPARROW: MoveTo(serverbrowser_cursor - 1); break;
    case KEY_DOWNARROW: MoveTo(serverbrowser_cursor + 1); break;
    case KEY_PGUP: MoveTo(serverbrowser_cursor - PAGE_STEP); break;
    case KEY_PGDN: MoveTo(serverbrowser_cursor + PAGE_STEP); break;
    case KEY_HOME: MoveTo(0); break;
    // Deliberately past the end; PlaceCursor brings it back to the last entry.
    case KEY_END: MoveTo(MAX_SERVERLIST); break;
    }
}

} // namespace

constexpr MenuPage SERVER_BROWSER_PAGE{Menu_ServerBrowser_Draw, Menu_ServerBrowser_Key};

void Menu_MultiPlayer_f()
{
    // A completion time of 0 means that no fetch has finished, and is tested separately because
    // the clock itself may still be below LIST_LIFETIME. A list 30 seconds old is shown again, one
    // 81 seconds old is fetched anew, and a running fetch is left to finish.
    const bool stale = slist_fetch.completion_time == 0 || Sys_Seconds() - slist_fetch.completion_time > LIST_LIFETIME;
    if (!slist_fetch.active && stale)
        SList_StartFetch();
    Menu_Open(MENU_SERVERBROWSER);
}
