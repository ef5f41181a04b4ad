/*
 * Keeps a countdown in cl from what the server prints: a time left, and the cl.time at which it
 * was set. CL_ScanMatchClock sets, pauses and ends it, and the time remaining is worked out afresh
 * whenever asked for. CL_ChatStamp uses that to choose a stamp for a chat line.
 */
#include "client/match_clock.h"

#include "client/client.h"
#include "foundation/console.h"
#include "foundation/text.h"

#include <cstdlib>
#include <string_view>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The first time in a chat text that is written as m:ss or mm:ss, in seconds. Without one it is -10, which only a
// clock that has run well past its end comes near.
int QuotedTime(std::string_view text)
{
    constexpr int NOT_QUOTED = -10;

    // Starting at 3 keeps the digit two places before the colon clear of the marker byte at index
    // 0.
    for (size_t colon = 3; colon + 2 < text.size(); colon++) {
        if (text[colon] != ':' || !IsDigit(text[colon - 1]) || !IsDigit(text[colon + 1]) || !IsDigit(text[colon + 2]))
            continue;
        // The tens of minutes may be missing and then count as 0: " 4:30" gives 270, "12:05" gives
        // 725.
        const auto digit = [&](size_t index) { return IsDigit(text[index]) ? text[index] - '0' : 0; };
        return 600 * digit(colon - 2) + 60 * digit(colon - 1) + 10 * digit(colon + 1) + digit(colon + 2);
    }
    return NOT_QUOTED;
}

} // namespace

void CL_SetMatchClock(int minutes, int seconds)
{
    cl.match_minutes = minutes;
    cl.match_seconds = seconds;
    cl.match_start_time = cl.time;
}

int CL_MatchTimeRemaining()
{
    // During a pause the time stands still at the moment it began.
    const double now = cl.match_pause_time != 0 ? cl.match_pause_time : cl.time;
    return FloatToInt(std::ceil(60.0 * cl.match_minutes + cl.match_seconds - (now - cl.match_start_time)));
}

bool CL_HasMatchClock()
{
    return (cl.match_minutes != 0 || cl.match_seconds != 0) && cl.match_minutes != NO_MATCH_CLOCK &&
           cl.match_seconds < MATCH_COUNTDOWN;
}

void CL_ScanMatchClock(const char* text, bool in_ping_list)
{
    constexpr std::string_view ENDS_IN = "Match ends in ";
    const std::string_view line = text;

    if (line.starts_with(ENDS_IN)) {
        // Minutes only: the last seconds are announced too, partly in words.
        const std::string_view rest = line.substr(ENDS_IN.size());
        if (!rest.starts_with('T') && rest.find('m') != rest.npos)
            CL_SetMatchClock(COM_ParseInt(text + ENDS_IN.size()), 0);
    } else if (line == "Match paused\n") {
        cl.match_pause_time = cl.time;
    } else if (line == "Match unpaused\n") {
        // Moving the start by the length of the pause leaves the time remaining unchanged. Five
        // minutes set at 100, paused at 130 and resumed at 150: the start becomes 120, and 270
        // seconds remain, as at 130.
        cl.match_start_time += cl.time - cl.match_pause_time;
        cl.match_pause_time = 0;
    } else if (line == "The match is over\n" || line.starts_with("Match begins in")) {
        cl.match_minutes = NO_MATCH_CLOCK;
    } else if (!in_ping_list && IsDigit(text[0])) {
        const size_t words = line.find_first_not_of("0123456789");
        if (words != line.npos && line.substr(words) == " minutes remaining\n")
            CL_SetMatchClock(COM_ParseInt(text), 0);
    }
}

const char* CL_ChatStamp(const char* text)
{
    constexpr char STAMP_COLON = char(216);
    constexpr int QUOTE_TOLERANCE = 2;

    const bool team_chat = text[1] == '(';
    if (cls.demoplayback || !CL_HasMatchClock() || (CL_IsHolvarinServer() && !team_chat))
        return nullptr;

    const int remaining = CL_MatchTimeRemaining();
    // No stamp when the text itself quotes the time: with 272 seconds left, "4:30" is 270 and
    // close enough.
    if (std::abs(double(QuotedTime(text)) - remaining) <= QUOTE_TOLERANCE)
        return nullptr;

    static char stamp[16];
    if (hv_timestamp.value == 1)
        COM_FormatString(stamp, "%d%c%02d", remaining / 60, STAMP_COLON, remaining % 60);
    else
        COM_FormatString(stamp, "%02d", remaining % 60);
    return stamp;
}
