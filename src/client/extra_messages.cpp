/*
 * Decodes team, clock and ping updates whose numbers are sent as biased bytes, four bits at a
 * time. CL_ParseHolvarinMessage skips the marker, picks a reader by the next byte, and the readers
 * build larger numbers from ReadNibble and store them in cl. A code that the switch does not know
 * consumes nothing further.
 */
#include "client/extra_messages.h"

#include "client/client.h"
#include "client/match_clock.h"
#include "client/messages.h"
#include "host/errors.h"

#include <algorithm>

namespace {

// Added to every small number, so that none is the 0 that would end the text.
constexpr int NIBBLE_BIAS = 16;
constexpr int PING_RANGE = 4096; // slot and ping share a short: slot * PING_RANGE + ping

int ReadNibble()
{
    const int byte = MSG_ReadByte();
    CL_CheckRead();
    return byte - NIBBLE_BIAS;
}

int CL_ReadNibbleByte()
{
    // The high half is read in its own statement, since C++ does not fix the order of reads within
    // one sum. Bytes 18 and 21 give 2 and 5, hence 37.
    const int high = ReadNibble();
    return high * 16 + ReadNibble();
}

int CL_ReadNibbleShort()
{
    const int high = CL_ReadNibbleByte();
    return high * 256 + CL_ReadNibbleByte();
}

int ReadTeam(const char* message_name)
{
    const int team = ReadNibble();
    if (team < 0 || team >= MAX_TEAMS)
        Host_Error("CL_ParseHolvarinMessage: %s invalid team", message_name);
    return team;
}

// A team's number is its bottom colour.
void ParseNewTeam()
{
    const int team = ReadTeam("hvc_new_team");
    // Top colour 4 for team 13 gives 4 * 16 + 13 = 77.
    cl.teamscores[team].colors = (ReadNibble() & 15) * 16 + team;
    cl.teamgame = true;
}

void ParseTeamFrags()
{
    const int team = ReadTeam("hvc_team_frags");
    // The cast restores negative scores: 65535 becomes -1.
    cl.teamscores[team].frags = int16_t(CL_ReadNibbleShort());
}

void ParseMatchTime()
{
    const int minutes = CL_ReadNibbleByte();
    CL_SetMatchClock(minutes, CL_ReadNibbleByte());
}

void ParsePingTimes()
{
    // A zero ends the list. The value 8292 is slot 2 with a ping of 100.
    while (const int packed = CL_ReadNibbleShort()) {
        if (packed < 0 || packed / PING_RANGE >= cl.maxclients)
            Host_Error("CL_ParseHolvarinMessage: hvc_ping_times > MAX_SCOREBOARD");
        cl.scores[packed / PING_RANGE].ping = packed % PING_RANGE;
    }
    cl.last_ping_request = cl.time;
}

} // namespace

void CL_ParseHolvarinMessage()
{
    MSG_ReadByte(); // the marker
    switch (MSG_ReadByte()) {
    case hvc_new_team: ParseNewTeam(); break;
    case hvc_erase_team: cl.teamscores[ReadTeam("hvc_erase_team")] = {}; break;
    case hvc_team_frags: ParseTeamFrags(); break;
    case hvc_match_time: ParseMatchTime(); break;
    case hvc_reset_teams: std::ranges::fill(cl.teamscores, TeamScore{}); break;
    case hvc_ping_times: ParsePingTimes(); break;
    }
}
