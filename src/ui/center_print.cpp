/*
 * Keeps one centre print and draws it until its time runs out. SCR_CenterPrint copies the text,
 * counts its lines and restarts both the countdown and the typing; SCR_CheckDrawCenterString must
 * then run each frame to age and draw it. SCR_DrawCenteredLines holds no state of its own, so
 * dialogs can share it.
 */
#include "ui/center_print.h"

#include "client/client.h"
#include "foundation/text.h"
#include "host/host.h"
#include "models/draw.h"
#include "platform/video.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/status_bar.h"
#include "ui/text.h"

#include <algorithm>

float scr_centertime_off;

namespace {

constexpr size_t MAX_LINE_LENGTH = 40;
constexpr int MAX_SHORT_TEXT_LINES = 4; // a longer text starts higher up
constexpr int LONG_TEXT_TOP = 48;

char scr_centerstring[1024];
float scr_centertime_start;
int scr_center_lines;

// During an intermission the text is typed out; its first character shows at once.
int VisibleCharacters()
{
    // At 8 characters a second, half a second gives 4, and so 5 characters; the INT_MAX test keeps
    // the added one from overflowing.
    const int typed = FloatToInt((cl.time - scr_centertime_start) * scr_printspeed.value);
    return cl.intermission && typed >= 0 && typed < INT_MAX ? typed + 1 : INT_MAX;
}

void SCR_DrawCenterString()
{
    const int top = scr_center_lines > MAX_SHORT_TEXT_LINES ? LONG_TEXT_TOP : SCR_CenterTextTop();
    SCR_DrawCenteredLines(top, scr_centerstring, VisibleCharacters());
}

} // namespace

void SCR_CenterPrint(const char* text)
{
    COM_CopyString(scr_centerstring, text);
    scr_centertime_off = scr_centertime.value;
    scr_centertime_start = float(cl.time);

    const std::string_view whole = text;
    scr_center_lines = 1 + int(std::count(whole.begin(), whole.end(), '\n'));
}

void SCR_CheckDrawCenterString()
{
    // The time runs on while another key destination or the scores hide the text.
    scr_centertime_off -= float(host_frametime);

    const bool lasts = scr_centertime_off > 0 || cl.intermission;
    const bool hidden_by_scores = sbar_showscores && cl_scoreboard_clean.value != 0;
    if (lasts && key_dest == KEYDEST_GAME && !hidden_by_scores)
        SCR_DrawCenterString();
}

int SCR_CenterTextTop()
{
    return int(vid.height * 0.35);
}

void SCR_DrawCenteredLines(int y, std::string_view text, int characters)
{
    for (size_t start = 0; start < text.size() && characters > 0; y += CHARACTER_SIZE) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, std::min(end - start, MAX_LINE_LENGTH));
        // The whole line sets x, so a line does not shift while it is typed out.
        Draw_String((vid.width - UI_TextWidth(line)) / 2, y, line.substr(0, characters));
        characters -= int(line.size());
        start = end + 1;
    }
}
