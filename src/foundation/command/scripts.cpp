// Console text that comes in bulk: script files, the command line's "+" commands and the built-in aliases.

#include "foundation/arguments.h"
#include "foundation/command.h"
#include "foundation/command/internal.h"
#include "foundation/console.h"
#include "foundation/filesystem.h"
#include "foundation/memory.h"
#include "foundation/text.h"

#include <cstring>
#include <string>

namespace {

// Feeds text in bulk to the command buffer and leaves the running of it to Cbuf_Execute. Scripts
// and the "+" commands go in front of the pending text, so they run before whatever followed the
// line that asked for them. The built-in aliases and key bindings are appended behind it, so the
// "+" commands of the same start-up run before those. Text that is inserted must end in a newline,
// or its last line would join the pending text.
constexpr const char* WEAPON_ALIASES = R"(alias +quickgrenade "-attack;wait;impulse 6;wait;+attack"
alias -quickgrenade "-attack;wait;bestweapon 7 8 5 3 4 2 1"
alias +quickrocket "-attack;wait;impulse 7;wait;+attack"
alias -quickrocket "-attack;wait;bestweapon 8 5 3 4 2 7 1"
alias +quickshaft "-attack;wait;impulse 8;wait;+attack"
alias -quickshaft "-attack;wait;bestweapon 7 5 8 3 4 2 1"
alias +quickshot "-attack;wait;impulse 2;wait;+attack"
alias -quickshot "-attack;wait;bestweapon 7 8 5 3 4 2 1"
alias bestsafe "bestweapon 8 5 3 4 2 1"
alias teamloc "say_team I am at %l with %h health/%a armor"
)";

constexpr const char* SOUND_KEYS = R"(bind "-" "volumedown"
bind "=" "volumeup"
)";

// Each "wait" ends the run of the buffer, so the steps are spread over successive runs: +zoom goes
// from 70 through 58, 45 and 32 to 20. The inner quotes keep the semicolons from cutting the alias
// line itself.
constexpr const char* ZOOM_ALIASES =
    "alias +zoom \"savefov; savesensitivity; fov 70; sensitivity 4; wait; fov 58; sensitivity 3.25; wait; "
    "fov 45; sensitivity 2.50; wait; fov 32; sensitivity 1.74; wait; fov 20; sensitivity 14.0\"\n"
    "alias -zoom \"fov 32; sensitivity 1.75; wait; fov 45; sensitivity 2.50; wait; fov 58; sensitivity 3.25; wait; "
    "sensitivity 4; wait; restoresensitivity; restorefov\"\n";

std::string JoinedArguments()
{
    std::string joined;
    // Starts at 1 to leave out the program's own name. Null entries are passed over and add no
    // blank.
    for (int i = 1; i < com_argc; i++) {
        if (com_argv[i])
            joined.append(joined.empty() ? "" : " ").append(com_argv[i]);
    }
    return joined;
}

// Each '+' starts a line that runs to the next '+' or '-'.
std::string PlusCommands(std::string_view arguments)
{
    std::string lines;
    // For "+map e1m1 -nosound +skill 2" the lines are "map e1m1 " and "skill 2". A '-' inside a
    // word also ends the line there.
    for (size_t plus = arguments.find('+'); plus != arguments.npos; plus = arguments.find('+', plus + 1)) {
        const std::string_view rest = arguments.substr(plus + 1);
        lines.append(rest.substr(0, rest.find_first_of("+-"))).append("\n");
    }
    return lines;
}

} // namespace

void Cmd_AddExtendedAliases()
{
    // Returns before the sound keys, so this switch leaves them out as well.
    if (COM_CheckParm("-noinjectaliases")) {
        Con_Printf("Automatic aliases disabled\n");
        return;
    }
    Cbuf_AddText(WEAPON_ALIASES);
    if (COM_CheckParm("-nosoundkeys"))
        Con_Printf("Automatic sound keys disabled\n");
    else
        Cbuf_AddText(SOUND_KEYS);
    Cbuf_AddText(ZOOM_ALIASES);
    Con_Printf("Extended aliases initialized\n");
}

void Cmd_Exec_f()
{
    if (Cmd_Argc() != 2) {
        Con_Printf("exec <filename> : execute a script file\n");
        return;
    }
    char name[128];
    COM_CopyString(name, Cmd_Argv(1));

    const int mark = Hunk_LowMark();
    const uint8_t* file = COM_LoadHunkFile(name);
    // Only a name without a dot is tried again: "autoexec" becomes "autoexec.cfg", while
    // "my.script" is not retried. Skipping the path keeps a dot in a folder's name from counting.
    if (!file && !std::strchr(COM_SkipPath(name), '.')) {
        COM_AppendString(name, ".cfg");
        file = COM_LoadHunkFile(name);
    }
    if (!file) {
        Con_Printf("couldn't exec %s\n", name);
        return;
    }

    // Printing can redraw the screen, which must not find the script above the mark.
    std::string script = reinterpret_cast<const char*>(file);
    Hunk_FreeToLowMark(mark);
    // Without it the last line of the script would run on into the pending text. An empty script
    // becomes a single newline.
    if (!script.ends_with('\n'))
        script += '\n';

    Con_Printf("execing %s\n", name);
    // When the script does not fit, the buffer reports it and takes none of it, so a script is
    // never inserted in part.
    Cbuf_InsertText(script);
}

void Cmd_StuffCmds_f()
{
    if (Cmd_Argc() != 1) {
        Con_Printf("stuffcmds : execute command line parameters\n");
        return;
    }
    if (!sys_dedicated)
        Cmd_AddExtendedAliases();
    Cbuf_InsertText(PlusCommands(JoinedArguments()));
}
