// The help pages: the program's version, then the game's own pictures.

#include "foundation/math.h"
#include "foundation/text.h"
#include "host/host.h"
#include "sys/version.h"
#include "ui/key_numbers.h"
#include "ui/menu/pages.h"
#include "ui/menu/widgets.h"

namespace {

// The version page, numbered 0, and six pictures.
constexpr int PAGES = 7;

int page;

void DrawVersion()
{
    Menu_DrawTextBox(16, 16, 34, 16);

    // First, since the version reaches over the right one.
    const int frame = FloatToInt(realtime * 8);
    // The frame number grows by eight a second; the right spinner gets it negated and so runs
    // through its frames backwards.
    Menu_DrawSpinner(48, 40, frame);
    Menu_DrawSpinner(248, 40, -frame);

    Menu_PrintPlain(32, 48, COM_FormatTemp("     %s version %s", ENGINE_NAME, ENGINE_VERSION));
    Menu_PrintAlt(32, 72, "   An engine for Kerfu games:");
    Menu_PrintAlt(32, 82, " client, server and demo player");
    Menu_PrintAlt(32, 92, "        in one program.");
    Menu_PrintCentered(112, "The arrow keys turn the pages.");
    Menu_PrintAlt(32, 136, "<-- Previous            Next -->");
}

void Draw()
{
    // Page 0 has no picture, so the file numbers lag by one: page 1 shows help0.lmp and page 6
    // shows help5.lmp.
    if (page == 0)
        DrawVersion();
    else
        Menu_DrawPic(0, 0, COM_FormatTemp("gfx/help%i.lmp", page - 1));
}

// The vertical step is subtracted, so a vertical step of -1 turns the page forward just as a
// sideways step of 1 does. Keys that give 0 leave page and sound alone.
void Key(int key, int)
{
    if (key == KEY_ESCAPE) {
        Menu_Main_f();
    } else if (const int step = Menu_SidewaysStep(key) - Menu_VerticalStep(key)) {
        menu_entersound = true;
        page = Menu_Wrap(page, step, PAGES);
    }
}

} // namespace

constexpr MenuPage HELP_PAGE{Draw, Key};

void Menu_Help_f()
{
    Menu_Open(MENU_HELP);
    // Each opening starts at the version again.
    page = 0;
}
