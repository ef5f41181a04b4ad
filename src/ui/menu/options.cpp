// The options page: the common settings, and the way to the other settings pages.

#include "client/variables.h"
#include "client/view_color.h"
#include "foundation/command.h"
#include "models/draw.h"
#include "platform/gamma.h"
#include "platform/video.h"
#include "sound/sound.h"
#include "ui/console_view.h"
#include "ui/key_numbers.h"
#include "ui/menu/pages.h"
#include "ui/menu/widgets.h"
#include "ui/screen.h"

#include <algorithm>
#include <iterator>

namespace {

// A variable that is set with a slider. It runs from `left` to `right`, whichever is larger.
struct Slider {
    // Refers to the variable itself, so a value changed elsewhere, as from the console, shows at
    // the next draw.
    const Cvar& variable;
    // `step` is signed and leads from `left` towards `right`, so it must be negative when `right`
    // is the smaller one.
    float left, right, step;
};

constexpr Slider SCREEN_SIZE{viewsize, VIEWSIZE_MIN, VIEWSIZE_MAX, VIEWSIZE_STEP};
constexpr Slider FIELD_OF_VIEW{fov, 90, 110, 1};
// Runs downwards: a step to the right lowers v_gamma by 0.05, from 1 at the left end to 0.5 at the
// right.
constexpr Slider BRIGHTNESS{v_gamma, 1, 0.5f, -0.05f};
constexpr Slider MOUSE_SPEED{sensitivity, 1, 21, 1};
constexpr Slider SOUND_VOLUME{volume, 0, 1, 0.1f};

// A row is blank, or has one of: an action, a slider, a worded value with its change.
struct Row {
    // Enter runs `action` if there is one; otherwise Enter and the sideways keys both go to
    // Change, which looks for a slider first and then for `change`.
    const char* label = "";
    MenuAction action = nullptr;
    const Slider* slider = nullptr;
    const char* (*value)() = nullptr;
    MenuAction change = nullptr;
};

struct RunSpeeds {
    const char* name;
    float forward, side, up;
};

constexpr float WALKING_SPEED = 200;
constexpr RunSpeeds RUN_SPEEDS[] = {{"off", 200, 350, 200}, {"on", 400, 350, 200}, {"maximum", 999, 999, 999}};

// Works the setting out from the speeds instead of storing it, so speeds set by hand are sorted
// too. Only "maximum" has an up speed above 200, so that is tested first; then a forward speed of
// 400 means "on", and anything else counts as "off".
int RunSetting()
{
    return cl_upspeed.value > WALKING_SPEED ? 2 : cl_forwardspeed.value > WALKING_SPEED ? 1 : 0;
}

// Goes forward whichever key was pressed, since a row's `change` takes no direction: off, on,
// maximum, and off again. The backward speed has no column of its own and takes the forward one.
void CycleRunSetting()
{
    const RunSpeeds& next = RUN_SPEEDS[Menu_Wrap(RunSetting(), 1, std::size(RUN_SPEEDS))];
    Cvar_SetValue(cl_forwardspeed, next.forward);
    Cvar_SetValue(cl_backspeed, next.forward);
    Cvar_SetValue(cl_sidespeed, next.side);
    Cvar_SetValue(cl_upspeed, next.up);
}

void GoToConsole()
{
    Menu_Close();
    Con_ToggleConsole_f();
}

void ResetToDefaults()
{
    if (!SCR_ModalMessage("Are you sure you want to reset\nall keys and settings?", 0))
        return;

    // Both commands are queued and run in this order, so default.cfg is applied on top of the
    // reset variables.
    Cbuf_AddText("resetall\n");
    Cbuf_AddText("exec default.cfg\n");
    Cmd_AddExtendedAliases();
}

// The variable is a template argument because the lambdas must capture nothing to become the plain
// function pointers that Row holds. Any value but 0 reads as on, and a change writes 1 over 0 and
// 0 over everything else.
template <const Cvar& VARIABLE>
constexpr Row Switch(const char* label)
{
    return {.label = label,
            .value = [] { return Menu_OnOff(VARIABLE.value != 0); },
            .change = [] { Cvar_SetValue(VARIABLE, VARIABLE.value == 0); }};
}

// The order is the order on the screen. The "Use Mouse" row has to stay last, because VisibleRows
// hides it by shortening the count. The cursor can rest on a blank row, where Enter and the
// sideways keys only make a sound.
constexpr Row ROWS[] = {
    {.label = "    Customize controls", .action = Menu_Keys_f},
    {.label = "         Go to console", .action = GoToConsole},
    {.label = "     Reset to defaults", .action = ResetToDefaults},
    {.label = "           Screen size", .slider = &SCREEN_SIZE},
    {.label = "         Field of view", .slider = &FIELD_OF_VIEW},
    {.label = "            Brightness", .slider = &BRIGHTNESS},
    {.label = "           Mouse Speed", .slider = &MOUSE_SPEED},
    {.label = "          Sound Volume", .slider = &SOUND_VOLUME},
    {},
    {.label = "            Always Run",
     .value = [] { return RUN_SPEEDS[RunSetting()].name; },
     .change = CycleRunSetting},
    Switch<freelook>("            Mouse Look"),
    {.label = "          Invert Mouse",
     .value = [] { return Menu_OnOff(m_pitch.value < 0); },
     .change = [] { Cvar_SetValue(m_pitch, -m_pitch.value); }},
    Switch<lookspring>("            Lookspring"),
    {},
    {.label = "     Advanced Settings", .action = Menu_Preferences_f},
    {.label = "         Video Options", .action = Menu_Video_f},
    Switch<_windowed_mouse>("             Use Mouse"),
};

int cursor;

// The last row is only for a window.
int VisibleRows()
{
    // The comparison counts as 1 outside a window: of the 17 rows, 16 remain, with indices 0 to
    // 15.
    return int(std::size(ROWS)) - (vid_modestate != MODE_WINDOWED);
}

// The video mode may change between two visits or through a key on this page, and so hide the row
// the cursor is on. That is why this runs both on opening and after every key.
void KeepCursorVisible()
{
    if (cursor >= VisibleRows())
        cursor = 0;
}

bool IsLocked(const Slider& slider)
{
    // Compares addresses, so it holds for the BRIGHTNESS object itself and not for a slider with
    // equal contents.
    return &slider == &BRIGHTNESS && !vid_hwgamma_allowed;
}

// Gives 0 at the left end and 1 at the right, also for a slider that runs downwards: v_gamma at
// 0.75 is (0.75 - 1) / (0.5 - 1) = 0.5. A locked slider is shown at the right end whatever its
// value.
float Position(const Slider& slider)
{
    return IsLocked(slider) ? 1 : (slider.variable.value - slider.left) / (slider.right - slider.left);
}

void Slide(const Slider& slider, int step)
{
    if (IsLocked(slider)) {
        SCR_ModalMessage(
            "Brightness adjustment cannot\nbe done in-game if using the\n-gamma command line parameter.\n\n\n"
            "Remove -gamma from your command\nline to use in-game brightness.\n\nPress Y or N to continue.",
            0);
        return;
    }

    // std::clamp needs its lower bound first, and for brightness that is `right`. The pair holds
    // references into `slider`, which outlives it. A volume of 0.95 stepped up by 0.1 would be
    // 1.05 and is set to 1.
    const auto [least, most] = std::minmax(slider.left, slider.right);
    Cvar_SetValue(slider.variable, std::clamp(slider.variable.value + float(step) * slider.step, least, most));
}

// Only a slider makes use of `step`; a worded value has a single way to change.
void Change(const Row& row, int step)
{
    Menu_PlayChangeSound();
    if (row.slider)
        Slide(*row.slider, step);
    else if (row.change)
        row.change();
}

int RowY(int index)
{
    return 32 + index * CHARACTER_SIZE;
}

void Draw()
{
    constexpr int VALUE_X = 220;

    Menu_DrawPlaqueAndTitle("gfx/p_option.lmp");
    for (int index = 0; index < VisibleRows(); index++) {
        const Row& row = ROWS[index];
        Menu_PrintAlt(16, RowY(index), row.label);
        if (row.slider)
            Menu_DrawSlider(VALUE_X, RowY(index), Position(*row.slider));
        else if (row.value)
            Menu_PrintAlt(VALUE_X, RowY(index), row.value());
    }
    Menu_DrawCursor(200, RowY(cursor));
}

void Key(int key, int)
{
    const Row& row = ROWS[cursor];
    if (key == KEY_ESCAPE) {
        Menu_Main_f();
    } else if (key == KEY_ENTER) {
        menu_entersound = true;
        if (row.action)
            row.action();
        else
            Change(row, 1);
    } else if (const int step = Menu_SidewaysStep(key)) {
        Change(row, step);
    } else {
        Menu_MoveCursor(key, cursor, VisibleRows());
    }
    KeepCursorVisible();
}

} // namespace

constexpr MenuPage OPTIONS_PAGE{Draw, Key};

void Menu_Options_f()
{
    Menu_Open(MENU_OPTIONS);
    KeepCursorVisible();
}
