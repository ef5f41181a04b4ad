/*
 * Chooses the video variables for the first mode from one source: -current, else the size and
 * depth switches, else config.cfg. The config file is searched as plain text, since no script has
 * run yet. The depth lock is worked out last, from the resulting variables and vid_desktop, which
 * must be known by then.
 */
#include "platform/video_settings.h"

#include "foundation/arguments.h"
#include "foundation/filesystem.h"
#include "foundation/text.h"
#include "platform/video.h"
#include "platform/video_modes.h"

#include <algorithm>

namespace {

constexpr int MAX_CONFIG_READ = 8000;

std::string_view Skip(std::string_view text, std::string_view characters)
{
    // When nothing is left, the search yields npos; limiting it to the size gives an empty view
    // where substr would otherwise throw.
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

// Only a line that begins with the name counts: it also turns up in bindings and in the header's command line.
std::optional<int> ValueInLine(std::string_view line, std::string_view name)
{
    line = Skip(line, " \t");
    if (!line.starts_with(name))
        return std::nullopt;

    const std::string_view value = Skip(line.substr(name.size()), " \t\"");
    // The lengths add up only if no separator was skipped, which means a longer name. For
    // vid_width, the line `vid_widths 5` gives 9 + 3 = 12, its full length, and is refused;
    // `vid_width "800"` gives 9 + 4 against 15 and passes.
    if (value.empty() || name.size() + value.size() == line.size())
        return std::nullopt;

    char digits[32];
    COM_CopyString(digits, value);
    return COM_ParseInt(digits);
}

void Set(const Cvar& variable, int value)
{
    Cvar_SetValue(variable, static_cast<float>(value));
}

void VID_ReadConfigVideoCvars()
{
    FileReader file;
    if (COM_FOpenFile("config.cfg", file) < 0)
        return;

    // Settings beyond the first 8000 bytes are not seen.
    char text[MAX_CONFIG_READ];
    const std::string_view script(text, file.Read(text, sizeof text));
    for (const Cvar* variable : {&vid_fullscreen, &vid_width, &vid_height, &vid_bpp, &vid_refreshrate}) {
        if (const std::optional<int> value = VID_ConfigFindValue(script, variable->name))
            Set(*variable, *value);
    }
}

void UseDesktopMode()
{
    VID_SetModeCvars(vid_desktop, true);
    // VID_SetModeCvars leaves the depth alone, so it is set here; otherwise it could differ from
    // the desktop's and lock the game to fullscreen.
    Set(vid_bpp, vid_desktop.bpp);
}

void ReadSwitch(const char* name, const Cvar& variable)
{
    const char* text = COM_ParmValue(name);
    // A missing switch and a value of 0 both leave the variable as it was.
    if (const int value = text ? COM_ParseInt(text) : 0)
        Set(variable, value);
}

} // namespace

void VID_ReadStartupSettings()
{
    const bool sized = COM_CheckParm("-window") || COM_CheckParm("-width") || COM_CheckParm("-height");

    if (COM_CheckParm("-current")) {
        UseDesktopMode();
    } else if (sized || COM_CheckParm("-bpp")) {
        if (COM_CheckParm("-window"))
            Set(vid_fullscreen, 0);
        ReadSwitch("-width", vid_width);
        ReadSwitch("-height", vid_height);
        ReadSwitch("-bpp", vid_bpp);
    } else {
        VID_ReadConfigVideoCvars();
    }
    // On a 32-bit desktop, -bpp 16 alone sets the lock, while -bpp 16 with -width 800 does not.
    vid_depthlocked = !sized && VID_WantedMode().bpp != vid_desktop.bpp;
}

std::optional<int> VID_ConfigFindValue(std::string_view script, std::string_view name)
{
    for (size_t end = script.find_first_of("\r\n"); end != script.npos;) {
        const size_t start = end + 1;
        end = script.find_first_of("\r\n", start);
        // On the last line end is npos, and substr cuts the huge length to what remains. A CR LF
        // pair merely produces an empty line, which is refused.
        if (const std::optional<int> value = ValueInLine(script.substr(start, end - start), name))
            return value;
    }
    return std::nullopt;
}
