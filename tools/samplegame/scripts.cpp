// The start-up script and the default settings.
#include "samplegame/contents.h"

namespace {

// The order matters, since later settings win: first the defaults, then the player's saved
// configuration, then the commands given on the command line.
constexpr std::string_view STARTUP = R"(exec default.cfg
exec config.cfg
stuffcmds

// There are no demos to show, but this is also what makes an idle dedicated server open its first map.
startdemos
)";

// Clearing all keys first means that only the bindings listed here are left when config.cfg is
// run.
constexpr std::string_view DEFAULTS = R"(unbindall

bind w +forward
bind s +back
bind a +moveleft
bind d +moveright
bind UPARROW +forward
bind DOWNARROW +back
bind LEFTARROW +left
bind RIGHTARROW +right
bind PGUP +lookup
bind PGDN +lookdown
bind END centerview
bind SPACE +jump
bind e +moveup
bind c +movedown
bind SHIFT +speed

bind MOUSE1 +attack
bind CTRL +attack
bind MOUSE2 +jump
bind 1 "impulse 1"
bind 2 "impulse 2"
bind q "impulse 10"
bind MWHEELUP "impulse 10"
bind MWHEELDOWN "impulse 10"

bind TAB +showscores
bind t messagemode
bind y messagemode2
bind ESCAPE togglemenu
bind ` toggleconsole
bind ~ toggleconsole
bind PAUSE pause
bind = sizeup
bind - sizedown

bind F1 help
bind F2 menu_save
bind F3 menu_load
bind F4 menu_options
bind F5 menu_multiplayer
bind F6 "save quick"
bind F9 "load quick"
bind F10 quit
bind F12 screenshot

// The look that the maps and models are made for. A dedicated server does not know these.
gl_fullbright 1
gl_flashblend 0
r_mirroralpha 0.2
r_interpolate_animation 1
r_interpolate_transform 1
)";

} // namespace

void AddScripts(gamedata::Pack& pack)
{
    // STARTUP runs default.cfg by this name, so the two must agree.
    pack.Add("kerfu.rc", STARTUP).Add("default.cfg", DEFAULTS);
}
