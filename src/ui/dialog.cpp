#include "ui/dialog.h"

#include "client/client.h"
#include "platform/window_events.h"
#include "sound/sound.h"
#include "sys/clock.h"
#include "ui/center_print.h"
#include "ui/keys.h"
#include "ui/screen.h"

#include <climits>

bool scr_drawdialog;

namespace {

constexpr int WAIT_MILLISECONDS = 50; // how late a time-out may be noticed

const char* scr_notifystring;

// Holds the screen and the keyboard for as long as it lives.
class OpenDialog {
public:
    explicit OpenDialog(const char* text)
    {
        scr_notifystring = text;
        scr_drawdialog = true;
        key_count = INT_MIN; // however many events arrive together, none runs a binding
        key_lastpress = KEY_NONE;
    }

    ~OpenDialog()
    {
        scr_drawdialog = false;
        key_count = 0;
    }

    OpenDialog(const OpenDialog&) = delete;
    OpenDialog& operator=(const OpenDialog&) = delete;
};

bool IsAnswer(int key)
{
    return key == 'y' || key == 'n' || key == KEY_ESCAPE;
}

} // namespace

void SCR_DrawNotifyString()
{
    SCR_DrawCenteredLines(SCR_CenterTextTop(), scr_notifystring);
}

bool SCR_ModalMessage(const char* text, float timeout)
{
    if (cls.state == CLIENT_DEDICATED)
        return true;

    const OpenDialog dialog(text);
    SCR_UpdateScreen();
    S_ClearBuffer(); // or the last moment of sound would loop

    const double deadline = Sys_Seconds() + timeout;
    while (!IsAnswer(key_lastpress)) {
        Sys_WaitForInput(WAIT_MILLISECONDS);
        Sys_PumpMessages();
        if (timeout != 0 && Sys_Seconds() > deadline)
            return false;
    }
    return key_lastpress == 'y';
}
