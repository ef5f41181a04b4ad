// How many pixels of the window make one unit of the 2-D screen.
#include "foundation/console.h"
#include "foundation/math.h"
#include "models/draw.h"
#include "platform/video.h"
#include "platform/video_modes.h"

#include <algorithm>

Cvar vid_consize{.name = "vid_consize", .string = "-1", .archive = true};

namespace {

// Any other value of vid_consize means CONSIZE_640.
enum { CONSIZE_AUTO = -1, CONSIZE_FULL, CONSIZE_HALF, CONSIZE_640, CONSIZE_320 };

constexpr int AUTO_HALF_FROM_WIDTH = 1024;

struct ConsoleWidth {
    int width;
    const char* unavailable = nullptr; // the size that was asked for in vain
};

ConsoleWidth ChooseWidth(int mode_width)
{
    const bool roomy = mode_width >= 640;
    switch (FloatToInt(vid_consize.value)) {
    case CONSIZE_AUTO: return {mode_width >= AUTO_HALF_FROM_WIDTH ? mode_width / 2 : mode_width};
    case CONSIZE_FULL: return {mode_width};
    case CONSIZE_HALF: return roomy ? ConsoleWidth{mode_width / 2} : ConsoleWidth{mode_width, "50%"};
    case CONSIZE_320: return {320};
    default: return roomy ? ConsoleWidth{640} : ConsoleWidth{mode_width, "640"};
    }
}

int WholeCharacters(int size)
{
    return std::max(size / CHARACTER_SIZE, 1) * CHARACTER_SIZE;
}

} // namespace

void VID_Consize_f()
{
    const VidMode& mode = VID_Mode(vid_modenum);
    const ConsoleWidth choice = ChooseWidth(mode.width);

    vid.width = vid.conwidth = WholeCharacters(std::max(choice.width, MIN_MODE_WIDTH));
    vid.height = vid.conheight = WholeCharacters(vid.width * mode.height / mode.width);
    vid.recalc_refdef = true;
    Draw_SetSmoothFont(mode.width % vid.width != 0);

    // Last, since printing may draw.
    if (choice.unavailable)
        Con_Printf("VID_Consize_f: %s console size unavailable, using 100%% for this resolution.\n",
                   choice.unavailable);
}
