// The multiplayer page, and the two pages on the way to hosting a game: the kind of network, and the port.

#include "foundation/command.h"
#include "foundation/text.h"
#include "net/net.h"
#include "net/udp_driver.h"
#include "ui/key_numbers.h"
#include "ui/menu/pages.h"
#include "ui/menu/widgets.h"

namespace {

constexpr const char* TITLE = "gfx/p_multi.lmp";

// Without TCP/IP the item stays on the page and can be chosen, but choosing it does nothing;
// DrawMultiplayer prints the reason.
void HostGame()
{
    if (tcpip_available)
        Menu_Net_Enter();
}

// The page's cursor and this array go together to Menu_PicturePageKey, so the order here has to
// match the lines of the menu picture.
constexpr MenuAction MULTIPLAYER_ITEMS[] = {Menu_MultiPlayer_f, HostGame, Menu_Setup_f};

int multiplayer_cursor;

void DrawMultiplayer()
{
    Menu_DrawPicturePage(TITLE, "gfx/mp_menu.lmp", multiplayer_cursor);
    if (!tcpip_available)
        Menu_PrintCentered(148, "No Communications Available");
}

void MultiplayerKey(int key, int)
{
    Menu_PicturePageKey(key, multiplayer_cursor, MULTIPLAYER_ITEMS, Menu_Main_f);
}

enum LanLine { LAN_PORT, LAN_OK, LAN_LINES };

constexpr unsigned MAX_PORT = 65535;

// Starts on OK, so that Enter alone accepts the default port. The position is kept from one visit
// to the next.
int lan_cursor = LAN_OK;
unsigned lan_port;

// Loads the port afresh on every entry, so an edit abandoned with Escape is forgotten.
void Menu_LanConfig_Enter()
{
    Menu_Open(MENU_LANCONFIG);
    lan_port = default_host_port;
}

// The stopdemo command is only queued and runs when the command buffer is next executed, while
// host_port changes at once.
void Menu_ConfigureNet()
{
    Cbuf_AddText("stopdemo\n");
    host_port = int(lan_port);
}

void DrawLanConfig()
{
    const int x = Menu_DrawPlaqueAndTitle(TITLE);
    const char* port = COM_FormatTemp("%u", lan_port);

    Menu_PrintAlt(x, 32, "New Game - TCP/IP");
    Menu_PrintAlt(x + 8, 52, "Address:");
    Menu_PrintAlt(x + 80, 52, local_tcpip_address);

    Menu_PrintAlt(x + 8, 72, "Port");
    Menu_DrawTextBox(x + 72, 64, 6, 1);
    Menu_PrintAlt(x + 80, 72, port);
    if (lan_cursor == LAN_PORT)
        Menu_DrawTextCursor(x + 80, 72, port);

    Menu_DrawTextBox(x + 8, 84, 2, 1);
    Menu_PrintAlt(x + 16, 92, "OK");

    Menu_DrawCursor(x, lan_cursor == LAN_PORT ? 72 : 92);
}

// The port is edited as a number, not as text: Backspace turns 26000 into 2600, and an emptied
// field reads 0. A digit is tested before it is added, so lan_port cannot pass MAX_PORT. With 6553
// in the field, 5 is accepted because (65535 - 5) / 10 is 6553, but 6 is refused because (65535 -
// 6) / 10 is 6552.
void EditPort(int key, int ch)
{
    if (key == KEY_BACKSPACE)
        lan_port /= 10;
    else if (ch >= '0' && ch <= '9' && lan_port <= (MAX_PORT - (ch - '0')) / 10)
        lan_port = lan_port * 10 + (ch - '0');
}

void LanConfigKey(int key, int ch)
{
    // The cursor moves first, so the tests below already see the new line. Enter goes on to the
    // game options from the OK line only.
    Menu_MoveCursor(key, lan_cursor, LAN_LINES);

    if (key == KEY_ESCAPE) {
        Menu_Net_Enter();
    } else if (lan_cursor == LAN_PORT) {
        EditPort(key, ch);
    } else if (key == KEY_ENTER) {
        // host_port is written only here, so leaving with Escape keeps the old port.
        Menu_ConfigureNet();
        Menu_GameOptions_Enter();
    }
}

// TCP/IP is the only network that has a driver, so the cursor never leaves it.
constexpr int TCPIP_ITEM = 3;
constexpr std::string_view TCPIP_HELP[] = {
    " Commonly used to play  ",
    " over the Internet, but ",
    " also used on a Local   ",
    " Area Network.          ",
};

void DrawNet()
{
    Menu_DrawPlaqueAndTitle(TITLE);
    Menu_DrawTransPic(72, 70, "gfx/dim_ipx.lmp");
    Menu_DrawTransPic(72, 89, tcpip_available ? "gfx/netmen4.lmp" : "gfx/dim_tcp.lmp");
    Menu_DrawNote(56, 134, TCPIP_HELP);
    Menu_DrawItemSpinner(TCPIP_ITEM);
}

// There is one network to choose, so up and down make the sound but move nothing.
void NetKey(int key, int)
{
    if (key == KEY_ESCAPE)
        Menu_MultiPlayer_Enter();
    else if (key == KEY_ENTER)
        Menu_LanConfig_Enter();
    else if (Menu_VerticalStep(key))
        Menu_PlayCursorSound();
}

} // namespace

constexpr MenuPage MULTIPLAYER_PAGE{DrawMultiplayer, MultiplayerKey};
constexpr MenuPage NET_PAGE{DrawNet, NetKey};
constexpr MenuPage LAN_CONFIG_PAGE{DrawLanConfig, LanConfigKey};

void Menu_MultiPlayer_Enter()
{
    Menu_Open(MENU_MULTIPLAYER);
}

void Menu_Net_Enter()
{
    Menu_Open(MENU_NET);
    Menu_PlayCursorSound();
}
