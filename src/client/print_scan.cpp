#include "client/print_scan.h"

#include "client/client.h"
#include "client/match_clock.h"
#include "foundation/command.h"
#include "foundation/text.h"
#include "host/host.h"
#include "host/ip_log.h"
#include "sys/version.h"
#include "ui/status_bar.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

constexpr int NONE = -1;
constexpr int MAX_PING = 9999;
constexpr size_t SIGNIFICANT_NAME_LENGTH = 15;
constexpr double VERSION_REPLY_INTERVAL = 20;

// The slot that the next line of a ping list should be about.
int ping_list_slot = NONE;

// A status reply is a header, then two lines for each player: the slot and name, and the address.
bool status_in_header;
bool status_hide; // the header's lines
int status_players_left;
int status_slot = NONE; // whose address comes next

double version_reply_time = -VERSION_REPLY_INTERVAL;

struct PingLine {
    int ping;
    std::string_view rest; // the name and a newline
};

std::optional<PingLine> SplitPingLine(const char* text)
{
    const std::string_view line = text;
    const size_t number = line.find_first_not_of(' ');
    const size_t gap = line.find_first_not_of("0123456789", number);
    if (gap == number || gap == line.npos || line[gap] != ' ' || line.find('\n', gap) == line.npos)
        return std::nullopt;
    return PingLine{std::min(COM_ParseInt(text), MAX_PING), line.substr(gap + 1)};
}

// A name may itself hold newlines, so the line ends at the first one beyond those.
bool NamesPlayer(std::string_view rest, std::string_view name)
{
    size_t end = rest.find('\n');
    for (auto inner = std::ranges::count(name, '\n'); inner > 0 && end != rest.npos; inner--)
        end = rest.find('\n', end + 1);
    return rest.substr(0, std::min(end, SIGNIFICANT_NAME_LENGTH)) == name.substr(0, SIGNIFICANT_NAME_LENGTH);
}

int NextPlayerFrom(int slot)
{
    while (slot < cl.maxclients && !cl.scores[slot].name[0])
        slot++;
    return slot;
}

void EndPingList()
{
    ping_list_slot = NONE;
    cl.ping_requested = false;
}

// Each scanner returns whether the text may be shown.
bool ScanPingList(const char* text)
{
    const bool requested = cl.ping_requested;
    if (std::string_view(text) == "Client ping times:\n" && hv_scoreboard_pings.value) {
        cl.last_ping_request = cl.time;
        const int first = NextPlayerFrom(0);
        ping_list_slot = first < cl.maxclients ? first : 0;
        return requested;
    }
    if (ping_list_slot == NONE)
        return true;

    const std::optional<PingLine> line = SplitPingLine(text);
    if (!line) {
        EndPingList();
        return true;
    }
    Scoreboard& player = cl.scores[ping_list_slot];
    if (NamesPlayer(line->rest, player.name)) {
        player.ping = line->ping;
        ping_list_slot = NextPlayerFrom(ping_list_slot + 1);
    }
    if (ping_list_slot >= cl.maxclients)
        EndPingList();
    return requested;
}

void LogAddress(const char* text)
{
    if (const auto key = IPLog_KeyOfAddress(text)) {
        Scoreboard& player = cl.scores[status_slot];
        player.addr = *key;
        IPLog_Add(*key, player.name);
    }
    status_slot = NONE;
    status_hide = false;
    status_players_left = std::max(status_players_left - 1, 0);
    if (status_players_left == 0)
        cl.status_requested = false;
}

// As the C library reads a number: after any blanks, with an optional sign.
bool StartsWithNumber(const char* text)
{
    char* end = nullptr;
    std::strtol(text, &end, 10);
    return end != text;
}

bool ScanStatusReply(const char* text)
{
    constexpr std::string_view PLAYER_COUNT = "players: ";
    const std::string_view line = text;
    const bool requested = cl.status_requested;

    if (line.starts_with("host:    ")) {
        status_in_header = true;
        if (!requested)
            status_hide = true;
    }
    if (status_in_header && line.starts_with(PLAYER_COUNT)) {
        status_in_header = status_hide = false;
        const char* count = text + PLAYER_COUNT.size();
        status_players_left = std::max(COM_ParseInt(count), 0);
        return requested || !StartsWithNumber(count);
    }
    if (status_players_left > 0 && line.starts_with('#')) {
        const int number = COM_ParseInt(text + 1);
        status_slot = number >= 1 && number <= cl.maxclients ? number - 1 : NONE;
        status_hide = false;
        return requested;
    }
    if (status_slot == NONE) {
        status_players_left = 0;
        return !status_hide;
    }
    LogAddress(text);
    return requested;
}

void CL_VersionReply(std::string_view text)
{
    if (realtime - version_reply_time < VERSION_REPLY_INTERVAL || text.find(": k_versi", 1) == text.npos)
        return;
    version_reply_time = realtime;

    // Not by way of the buffer: what else is waiting there could end the level in the middle of this message.
    Cmd_ExecuteString(COM_FormatTemp("say %s version %s", ENGINE_NAME, Sys_VersionString()), src_command);
}

} // namespace

bool CL_ParsePrint(const char* text)
{
    if (!ScanPingList(text))
        return false;
    CL_ScanMatchClock(text, ping_list_slot != NONE);
    if (IPLog_IsOn() && !ScanStatusReply(text))
        return false;
    CL_VersionReply(text);
    return true;
}
