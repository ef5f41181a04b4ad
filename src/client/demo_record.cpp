/*
 * Writes the messages from the server to a demo file, each behind its length and the view angles
 * of the moment. CL_KeepSignonMessage stores the first two signon messages even while nothing is
 * recorded, so that CL_Record_f can start in mid-game: it replays those two into the file and
 * builds the third stage from the present state. The messages pass through CL_WriteDemoMessage,
 * and a failed write clears cls.demorecording, after which further calls do nothing.
 */
#include "client/demo_record.h"

#include "client/client.h"
#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/filesystem.h"
#include "foundation/text.h"
#include "net/socket.h"
#include "os/files.h"
#include "sys/version.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Also the lowest signon stage at which a recording can start in mid-game, since both messages
// must have been kept by then.
constexpr int KEPT_STAGES = 2;

os::File demofile;

// The messages that led to signon stages 1 and 2: the greeting, and the baselines and static entities.
std::string demo_signon[KEPT_STAGES];

// The view points into the string and holds only as long as the string is neither changed nor
// destroyed.
std::span<const uint8_t> Bytes(const std::string& message)
{
    return {reinterpret_cast<const uint8_t*>(message.data()), message.size()};
}

// Playback must not change the viewer's own coop setting, so that command becomes a harmless one of the same length.
void CL_SwapDemoStufftext(std::span<uint8_t> message)
{
    constexpr std::string_view LIVE = "coop 0";
    constexpr std::string_view RECORDED = "cmd xs";

    // Only the run of stufftext commands at the start of the message is searched. The inner loop
    // stops on a text's terminating zero, and the step then moves to the next command byte.
    for (size_t at = 0; at < message.size() && message[at] == svc_stufftext; at++) {
        size_t matched = 0;
        while (++at < message.size() && message[at] != 0) {
            matched = char(message[at]) == LIVE[matched] ? matched + 1 : 0;
            if (matched == LIVE.size()) {
                // `at` is on the last matched character. With the command byte at 0 and "coop 0"
                // at 1 to 6, the match ends at 6 and the copy begins at 6 + 1 - 6 = 1.
                std::ranges::copy(RECORDED, &message[at + 1 - matched]);
                matched = 0;
            }
        }
    }
}

void AbandonRecording()
{
    // Clearing the flag matters as much as closing the file: it keeps later messages from being
    // written to a null handle.
    demofile.reset();
    cls.demorecording = false;
    Con_Printf("ERROR: couldn't write to the demo; recording stopped.\n");
}

// Flushed at once, so that a crash loses no more than one message.
void Write(const void* data, size_t size)
{
    if (std::fwrite(data, 1, size, demofile.get()) != size || std::fflush(demofile.get()) != 0)
        AbandonRecording();
}

// Tells the viewer of a mid-game demo what recorded it: in the server's own banner, or else in a new one.
void AddDemoBanner(std::string& greeting)
{
    const std::string title = COM_FormatTemp("Holvarin \217Demo\217 Version %4.2f", ENGINE_VERSION_NUMBER);

    // The search covers only the text between the first and the second zero byte. Without a first
    // zero, npos + 1 wraps to 0 and the search begins at the start.
    const size_t second = greeting.find('\0') + 1;
    const size_t found = greeting.find("Holvarin Server Version", second);
    const size_t second_end = std::min(greeting.find('\0', second), greeting.size());
    // A failed search gives npos, which is never below second_end. The title must also fit before
    // the terminator, as it overwrites just as many bytes as it has and leaves the length
    // unchanged.
    if (found < second_end && title.size() <= second_end - found) {
        greeting.replace(found, title.size(), title);
        return;
    }

    const auto print = [](const std::string& text) { return char(svc_print) + text + '\0'; };
    const std::string rule = '\35' + std::string(35, '\36') + "\37\n\n";
    const std::string banner =
        print('\n' + rule + "   \1" + std::string(title.size(), '\2') + '\3') +
        print("\2\n   \4" + title + "\6\n   \7" + std::string(title.size(), '\10') + "\11\n\n" + rule);
    // Playback stops with an error on a record longer than MAX_MSGLEN, so a banner that does not
    // fit is left out.
    if (greeting.size() + banner.size() <= MAX_MSGLEN)
        greeting += banner;
}

// What the server sent at the third signon stage, as it stands now.
void WriteCurrentState()
{
    uint8_t demo_scratch[MAX_MSGLEN];
    Sizebuf message = SZ_Over(demo_scratch);
    const auto begin = [&](ServerMessage code, int index) {
        MSG_WriteByte(message, code);
        MSG_WriteByte(message, index);
    };

    for (int slot = 0; slot < cl.maxclients; slot++) {
        begin(svc_updatename, slot);
        MSG_WriteString(message, cl.scores[slot].name);
        begin(svc_updatefrags, slot);
        MSG_WriteShort(message, cl.scores[slot].frags);
        begin(svc_updatecolors, slot);
        MSG_WriteByte(message, cl.scores[slot].colors);
    }
    for (int style = 0; style < MAX_LIGHTSTYLES; style++) {
        begin(svc_lightstyle, style);
        MSG_WriteString(message, cl_lightstyle[style].map);
    }
    MSG_WriteByte(message, svc_setview);
    MSG_WriteShort(message, cl.viewentity);
    // The stage number, 3, comes last, so that names, scores, light styles and the view are in
    // place when playback reaches that stage.
    begin(svc_signonnum, KEPT_STAGES + 1);
    CL_WriteDemoMessage(message.contents());
}

void WriteMissedSignon()
{
    for (const std::string& message : demo_signon)
        CL_WriteDemoMessage(Bytes(message));

    // Otherwise the real one is still to come.
    if (cls.signon > KEPT_STAGES)
        WriteCurrentState();
}

void StartRecording(const char* path, int track)
{
    Con_Printf("recording to %s.\n", path);
    demofile = os::OpenForWriting(path);
    if (!demofile) {
        Con_Printf("ERROR: couldn't open demo for writing.\n");
        return;
    }
    cls.forcetrack = track;
    // Set before the first write, because a failure there clears the flag again.
    cls.demorecording = true;
    const char* header = COM_FormatTemp("%i\n", track);
    Write(header, std::strlen(header));
}

// Null when the command may go ahead.
const char* RecordRefusal()
{
    if (cls.demoplayback)
        return "Can't record during demo playback";
    if (Cmd_Argc() < 2 || Cmd_Argc() > 4)
        return "record <demoname> [<map> [cd track]]";
    // The name is appended to the game folder, and ".." could lead out of it.
    if (std::strstr(Cmd_Argv(1), ".."))
        return "Relative pathnames are not allowed.";
    return nullptr;
}

} // namespace

void CL_Record_f()
{
    if (cmd_source != src_command)
        return;
    if (const char* refusal = RecordRefusal()) {
        Con_Printf("%s\n", refusal);
        return;
    }
    CL_StopRecording();

    const bool names_map = Cmd_Argc() > 2;
    const bool mid_game = !names_map && cls.state == CLIENT_CONNECTED;
    // Below stage 2 the kept messages are not both there yet, and the demo would lack its
    // beginning.
    if (mid_game && cls.signon < KEPT_STAGES) {
        Con_Printf("Can't record - try again when connected\n");
        return;
    }

    int track = -1;
    if (Cmd_Argc() == 4) {
        track = COM_ParseInt(Cmd_Argv(3));
        Con_Printf("Forcing CD track to %i\n", track);
    }

    char path[MAX_OSPATH];
    COM_FormatString(path, "%s/%s", com_gamedir, Cmd_Argv(1));
    COM_ForceExtension(path, ".dem");

    // The map is started before the file is opened, because leaving a server on the way would stop
    // a recording that had already begun.
    if (names_map) {
        Cmd_ExecuteString(COM_FormatTemp("map %s", Cmd_Argv(2)), src_command);
        if (cls.state != CLIENT_CONNECTED)
            return;
    }
    StartRecording(path, track);
    if (mid_game)
        WriteMissedSignon();
}

void CL_Stop_f()
{
    if (cmd_source != src_command)
        return;
    if (!cls.demorecording)
        Con_Printf("Not recording a demo\n");
    CL_StopRecording();
}

void CL_WriteDemoMessage(std::span<const uint8_t> message)
{
    if (!cls.demorecording)
        return;

    uint8_t storage[DEMO_RECORD_HEADER_SIZE + NET_MAXMESSAGE];
    Sizebuf record = SZ_Over(storage);
    MSG_WriteLong(record, int(message.size()));
    for (int axis = 0; axis < 3; axis++)
        MSG_WriteFloat(record, cl.viewangles[axis]);
    SZ_Write(record, message);
    // The swap is made in the copy, so the client itself still parses the command as the server
    // sent it.
    CL_SwapDemoStufftext({storage + DEMO_RECORD_HEADER_SIZE, message.size()});
    Write(record.data, size_t(record.cursize));
}

void CL_StopRecording()
{
    constexpr uint8_t FAREWELL[] = {svc_disconnect};
    CL_WriteDemoMessage(FAREWELL);
    // Tested after the farewell, so that this also covers a recording that the farewell's own
    // failed write has just abandoned.
    if (!cls.demorecording)
        return;

    if (!os::FinishWriting(std::move(demofile))) {
        AbandonRecording();
        return;
    }
    cls.demorecording = false;
    Con_Printf("Completed demo\n");
}

void CL_KeepSignonMessage()
{
    if (cls.demoplayback || cls.signon > KEPT_STAGES)
        return;
    // The stage must be at least 1 here: stage 1 goes to entry 0 and stage 2 to entry 1.
    std::string& kept = demo_signon[cls.signon - 1];
    kept.assign(net_message.data, net_message.data + net_message.cursize);
    if (cls.signon == 1)
        AddDemoBanner(kept);
}
