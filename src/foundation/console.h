// The console's text: printing, the scroll-back ring and the log file. Drawing it is in ui/console_view.h.
#pragma once

#include "foundation/cvar.h"
#include "foundation/system.h"

#include <span>

// A print that begins with one of these bytes is shown in the alternate half of the font.
constexpr char CON_MARK_CHAT = 1; // with the talk sound and the match-clock stamp
constexpr char CON_MARK_COLOURED = 2;

constexpr int NUM_CON_TIMES = 4;

extern bool con_initialized;
extern int con_linewidth;
extern int con_totallines;
extern int con_current;                // the count of the row being written
extern int con_backscroll;             // rows scrolled back from the newest
extern float con_times[NUM_CON_TIMES]; // when the last rows began, by their count; 0: not a notify line

extern Cvar developer; // registered by the host
extern Cvar con_notifytime;
extern Cvar con_notifylines;
extern Cvar con_nocenterprint;
extern Cvar hv_timestamp;
extern Cvar hv_removecr;

struct ConsoleHooks {
    double (*now)() = nullptr;
    void (*play_talk_sound)() = nullptr;
    const char* (*chat_stamp)(const char* text) = nullptr; // the match clock to put before a chat text, or null
    void (*refresh_screen)() = nullptr;                    // so that loading messages appear at once
    void (*copy_to_clipboard)(const char* text) = nullptr;
};
extern ConsoleHooks con_hooks;

// While one lives, no print redraws the screen.
class HoldRefresh {
public:
    HoldRefresh();
    ~HoldRefresh();
    HoldRefresh(const HoldRefresh&) = delete;
    HoldRefresh& operator=(const HoldRefresh&) = delete;

private:
    bool was_held_;
};

void Con_Init();

void Con_Printf(const char* format, ...) PRINTF_FORMAT(1);
void Con_PrintfNoUpdate(const char* format, ...) PRINTF_FORMAT(1); // never redraws the screen
void Con_DevPrintf(const char* format, ...) PRINTF_FORMAT(1);      // only while `developer` is set
void Con_Success(const char* format, ...) PRINTF_FORMAT(1);
void Con_Warning(const char* format, ...) PRINTF_FORMAT(1);
void Con_CenteredPrintf(int width, const char* format, ...) PRINTF_FORMAT(2);
const char* Con_MakeBarLine(int length);
void Con_LogCenterPrint(const char* text, bool deathmatch);

// The `con_linewidth` glyphs of the row with that count.
std::span<const char> Con_Row(int count);
// Fits the ring to the 2-D screen's width in pixels.
void Con_CheckResize(int screen_width);
void Con_ClearNotify();
