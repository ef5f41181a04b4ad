// The preferences page: settings of other modules as named choices. One choice may set several variables.

#include "client/variables.h"
#include "client/view.h"
#include "client/view_color.h"
#include "foundation/arguments.h"
#include "host/variables.h"
#include "models/draw.h"
#include "platform/input.h"
#include "platform/video.h"
#include "render/variables.h"
#include "sound/sound.h"
#include "ui/keys.h"
#include "ui/menu/pages.h"
#include "ui/menu/widgets.h"
#include "ui/screen.h"

#include <iterator>

namespace {

struct Setting {
    const char* variable;
    const char* text;
};

struct Choice {
    const char* name;
    // An entry left out of a table has a null variable, which Choose passes over. NO_BOBBING_RING
    // fills all seven.
    Setting settings[7]; // up to the first without a variable
};

// A ring of choices, and the way to tell from the variables which of them holds.
struct Choices {
    std::span<const Choice> ring;
    // Returns an index into `ring`, so the numbers in each lambda depend on the order of its table
    // and must change along with it.
    int (*current)();
};

constexpr Choice CROSSHAIR_RING[] = {
    {"off", {{"crosshair", "0"}, {"cl_crosshaircentered", "0"}}},
    {"on", {{"crosshair", "1"}, {"cl_crosshaircentered", "0"}}},
    {"centered", {{"crosshair", "1"}, {"cl_crosshaircentered", "1"}}},
};
// With crosshair at 0 the choice is "off", whatever cl_crosshaircentered says.
constexpr Choices CROSSHAIR{CROSSHAIR_RING, [] {
                                return crosshair.value == 0 ? 0 : cl_crosshaircentered.value == 0 ? 1 : 2;
                            }};

constexpr Choice WEAPON_RING[] = {
    {"off", {{"r_ringalpha", "1"}, {"r_drawviewmodel", "0"}}},
    {"always", {{"r_drawviewmodel", "1"}, {"r_ringalpha", "0.4"}}},
    {"on", {{"r_ringalpha", "1"}, {"r_drawviewmodel", "1"}}},
};
constexpr Choices WEAPON{WEAPON_RING, [] { return r_drawviewmodel.value == 0 ? 0 : r_ringalpha.value < 1 ? 1 : 2; }};

constexpr Choice WEAPON_STYLE_RING[] = {
    {"classic", {{"r_truegunangle", "0"}}},
    {"fendrell", {{"r_truegunangle", "1"}}},
};
constexpr Choices WEAPON_STYLE{WEAPON_STYLE_RING, [] { return int(r_truegunangle.value != 0); }};

// clang-format off
constexpr Choice BLENDS_RING[] = {
    {"deathmatch", {{"r_waterwarp", "0"}, {"hv_ringblend", "0"}, {"hv_quadblend", "0.3"}, {"hv_pentblend", "0.3"},
                    {"hv_suitblend", "0.3"}, {"hv_waterblend", "0.3"}}},
    {"classic", {{"r_waterwarp", "1"}, {"hv_ringblend", "1"}, {"hv_quadblend", "1"}, {"hv_pentblend", "1"},
                 {"hv_suitblend", "1"}, {"hv_waterblend", "1"}}},
};
// One variable stands for all six: hv_suitblend at 0.3 reads as "deathmatch" and at 1 as
// "classic". Changing one of the others by hand does not alter the name shown, and the next change
// of this row overwrites it.
constexpr Choices BLENDS{BLENDS_RING, [] { return int(hv_suitblend.value >= 1); }};

constexpr Choice NO_BOBBING_RING[] = {
    {"off", {{"v_kickpitch", "0.6"}, {"v_kickroll", "0.6"}, {"v_kicktime", "0.5"}, {"cl_bob", "0.02"},
             {"cl_bobcycle", "0.6"}, {"cl_bobup", "0.5"}, {"cl_rollangle", "2"}}},
    {"on", {{"v_kickpitch", "0"}, {"v_kickroll", "0"}, {"v_kicktime", "0"}, {"cl_bob", "0"},
            {"cl_bobcycle", "0"}, {"cl_bobup", "0"}, {"cl_rollangle", "0"}}},
};
// Judged by cl_rollangle alone. The row is worded as a negative, so "on" means that everything is
// zero. Going back to "off" sets the numbers of the table, not those the user had before.
constexpr Choices NO_BOBBING{NO_BOBBING_RING, [] { return int(cl_rollangle.value == 0); }};
// clang-format on

constexpr Choice AMBIENT_RING[] = {
    {"off", {{"ambient_level", "0"}}},
    {"on", {{"ambient_level", "0.3"}}},
};
constexpr Choices AMBIENT{AMBIENT_RING, [] { return int(ambient_level.value != 0); }};

// Sets the variables by name, in table order. Variables that a choice does not list keep their
// values, so each choice of a ring must list every variable that its neighbours set.
void Choose(const Choice& choice)
{
    for (const Setting& setting : choice.settings) {
        if (setting.variable)
            Cvar_Set(setting.variable, setting.text);
    }
}

// Any value but 0 counts as on and becomes "0", so a number such as 3 is not restored by toggling
// twice; it ends as 1.
void Toggle(const Cvar& variable)
{
    Cvar_Set(variable, variable.value == 0 ? "1" : "0");
}

// Must be in ascending order for the search in FrameRateIndex. `rate` and `text` must be the same
// number, or a rate set from `text` would be shown as "custom".
constexpr struct {
    float rate;
    const char* text;
    const char* name;
} FRAME_RATES[] = {{72, "72", "72 fps"}, {120, "120", "120 fps"}, {200, "200", "200 fps"}, {250, "250", "250 fps"}};

// A rate of the user's own counts as the next higher one.
int FrameRateIndex()
{
    // Stops at the first rate that is not below the variable, or at the last one. 100 is above 72
    // but not above 120, so it gives index 1; 300 is above them all and gives index 3.
    int index = 0;
    while (index + 1 < int(std::size(FRAME_RATES)) && hv_maxfps.value > FRAME_RATES[index].rate)
        index++;
    return index;
}

// The index alone cannot tell 100 from 120, so the value is compared again, and 100 is shown as
// "custom".
const char* FrameRateName()
{
    const auto& nearest = FRAME_RATES[FrameRateIndex()];
    return hv_maxfps.value == nearest.rate ? nearest.name : "custom";
}

// A custom rate steps from the entry it counts as: from 100, which counts as 120, one step forward
// gives 200 and one step back gives 72.
void ChangeFrameRate(int dir)
{
    Cvar_Set(hv_maxfps, FRAME_RATES[Menu_Wrap(FrameRateIndex(), dir, std::size(FRAME_RATES))].text);
}

// The sizes are consecutive whole numbers, and a name is found by subtracting the first: -1 gives
// index 0, "auto", and 2 gives index 3, "640 width". A new size needs its name at the matching
// place.
constexpr int FIRST_CONSOLE_SIZE = -1;
constexpr int LAST_CONSOLE_SIZE = 2;
constexpr const char* CONSOLE_SIZE_NAMES[] = {"auto", "100%", "50%", "640 width"};

const char* ConsoleSizeName()
{
    for (int size = FIRST_CONSOLE_SIZE; size <= LAST_CONSOLE_SIZE; size++) {
        if (vid_consize.value == float(size))
            return CONSOLE_SIZE_NAMES[size - FIRST_CONSOLE_SIZE];
    }
    return "custom";
}

// Past either end it goes on at the other: 2 + 1 gives -1, and -1 - 1 gives 2. A custom value far
// above the range, such as 640, goes to -1 in either direction.
void ChangeConsoleSize(int dir)
{
    int size = FloatToInt(vid_consize.value + float(dir));
    if (size > LAST_CONSOLE_SIZE)
        size = FIRST_CONSOLE_SIZE;
    else if (size < FIRST_CONSOLE_SIZE)
        size = LAST_CONSOLE_SIZE;
    Cvar_SetValue(vid_consize, float(size));
}

// The state of the device, which may differ from what the variable asks for.
const char* DirectInputState()
{
    // With the parameter given, the device should be on, so a device that is not acquired is
    // reported as an error instead of "off".
    if (COM_CheckParm("-dinput"))
        return IN_DirectInputAcquired() ? "[locked: on]" : "[locked: err]";
    return Menu_OnOff(IN_DirectInputAcquired());
}

// The direction does not matter for a switch. When locked, the answer to the message is ignored,
// so either key just dismisses it.
void ChangeDirectInput(int)
{
    if (in_dinput_forced)
        SCR_ModalMessage("DirectInput is locked because the\n-dinput command line parameter\nwas used.\n\n"
                         "Press Y or N to continue.",
                         0);
    else
        Toggle(m_directinput);
}

struct Row {
    int line;
    const char* label;
    const char* (*value)();
    void (*change)(int dir);
};

// The ring is a template argument so that the lambdas capture nothing and fit the function
// pointers of Row. The current choice is worked out again at each draw and each change, so nothing
// here can fall out of step with the variables.
template <const Choices& CHOICES>
constexpr Row ChoiceRow(int line, const char* label)
{
    return {line, label, [] { return CHOICES.ring[CHOICES.current()].name; },
            [](int dir) { Choose(CHOICES.ring[Menu_Wrap(CHOICES.current(), dir, CHOICES.ring.size())]); }};
}

template <const Cvar& VARIABLE>
constexpr Row SwitchRow(int line, const char* label)
{
    return {line, label, [] { return Menu_OnOff(VARIABLE.value != 0); }, [](int) { Toggle(VARIABLE); }};
}

// The cursor goes through the rows in this order, so the line numbers must ascend for it to move
// evenly down the screen. The last row shows what Key_IsInternational reports, while its change
// toggles in_keymap.
constexpr Row ROWS[] = {
    ChoiceRow<CROSSHAIR>(2, "     crosshair      "),
    ChoiceRow<WEAPON>(3, "     draw weapon    "),
    ChoiceRow<WEAPON_STYLE>(4, "     weapon style   "),
    ChoiceRow<BLENDS>(5, "     view blends    "),
    ChoiceRow<NO_BOBBING>(6, "     disable bobbing"),
    SwitchRow<cl_keypad>(10, "     keypad binding "),
    SwitchRow<hv_moveup>(11, "     jump is moveup "),
    ChoiceRow<AMBIENT>(12, "     ambient sound  "),
    SwitchRow<vid_vsync>(13, "     vsync          "),
    {14, "     max frames/sec ", FrameRateName, ChangeFrameRate},
    SwitchRow<hv_drawfps>(15, "     show framerate "),
    {16, "     console width  ", ConsoleSizeName, ChangeConsoleSize},
    {18, "     directinput mouse ", DirectInputState, ChangeDirectInput},
    {19, "     keyboard automap", [] { return Menu_OnOff(Key_IsInternational()); }, [](int) { Toggle(in_keymap); }},
};

int preferences_cursor; // an index of ROWS

int LineY(int line)
{
    return 32 + line * CHARACTER_SIZE;
}

void Menu_Preferences_Draw()
{
    Menu_DrawPlaqueAndTitle("gfx/p_option.lmp");
    Menu_PrintCentered(LineY(0), "view setup");
    Menu_PrintCentered(LineY(8), "interface");
    for (const Row& row : ROWS) {
        Menu_PrintAlt(16, LineY(row.line), row.label);
        Menu_PrintAlt(220, LineY(row.line), row.value());
    }
    Menu_DrawCursor(200, LineY(ROWS[preferences_cursor].line));
}

void Menu_Preferences_Change(int dir)
{
    Menu_PlayChangeSound();
    ROWS[preferences_cursor].change(dir);
}

void Menu_Preferences_Key(int key, int)
{
    if (key == KEY_ESCAPE) {
        Menu_Options_f();
    } else if (key == KEY_ENTER) {
        // The enter sound waits for the end of the next draw, whereas the change sound is asked
        // for at once.
        menu_entersound = true;
        Menu_Preferences_Change(1);
    } else if (const int dir = Menu_SidewaysStep(key)) {
        Menu_Preferences_Change(dir);
    } else {
        Menu_MoveCursor(key, preferences_cursor, std::size(ROWS));
    }
}

} // namespace

constexpr MenuPage PREFERENCES_PAGE{Menu_Preferences_Draw, Menu_Preferences_Key};

void Menu_Preferences_f()
{
    Menu_Open(MENU_PREFERENCES);
}
