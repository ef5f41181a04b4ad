#include "client/demo.h"

#include "capture/capture.h"
#include "client/client.h"
#include "client/demo_record.h"
#include "client/variables.h"
#include "foundation/byte_reader.h"
#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/file_handles.h"
#include "foundation/filesystem.h"
#include "foundation/text.h"
#include "host/errors.h"
#include "host/host.h"

#include <vector>

namespace {

constexpr float MAX_DEMO_ANGLE = 1e6f; // keeps NaN and the infinities out of the view

FileReader demofile;

// Where each record that was played forward in this level begins. Room for every record that the file can hold is
// taken when the demo opens, so that no frame of the playback allocates; a large reservation costs only address space
// until it is used.
std::vector<int> rewind_stack;
bool rewind_at_start;

void CL_PushRewindPos(int offset)
{
    rewind_at_start = false;
    rewind_stack.push_back(offset);
}

// Goes back to the record on top of the stack.
void CL_PopRewindPos()
{
    if (!rewind_stack.empty()) {
        demofile.Seek(rewind_stack.back());
        rewind_stack.pop_back();
    }
    rewind_at_start = rewind_stack.empty();
}

// One record a frame, however long the frame takes.
bool TimedRecordIsDue()
{
    if (host_framecount == cls.td_lastframe)
        return false;
    cls.td_lastframe = host_framecount;

    // The first frame loaded the level, and does not count.
    if (host_framecount == cls.td_startframe + 1)
        cls.td_starttime = float(realtime);
    return true;
}

bool RecordIsDue()
{
    if (cls.timedemo)
        return TimedRecordIsDue();
    return CL_IsRewinding() ? cl.streamtime < cl.mtime[0] : cl.streamtime > cl.mtime[0];
}

// False at the end of the file.
bool ReadRecord()
{
    uint8_t bytes[DEMO_RECORD_HEADER_SIZE];
    if (demofile.Read(bytes, sizeof bytes) != sizeof bytes)
        return false;
    ByteReader header(bytes);
    const int length = header.I32();
    const Vector3 angles = header.Vector();

    if (length > MAX_MSGLEN)
        Sys_Error("Demo message > MAX_MSGLEN");
    if (length < 0)
        Host_Error("CL_GetMessage: demo message of negative length");
    if (!(VectorLength(angles) < MAX_DEMO_ANGLE))
        Host_Error("CL_GetMessage: bad view angles in demo");

    cl.mviewangles[1] = cl.mviewangles[0];
    cl.mviewangles[0] = angles;
    net_message.cursize = demofile.Read(net_message.data, length);
    return net_message.cursize == length;
}

void CL_ReadDemoHeader()
{
    bool negative = false;
    unsigned track = 0;
    for (int c = demofile.ReadByte(); c != '\n' && c != -1; c = demofile.ReadByte()) {
        if (c == '-')
            negative = true;
        else
            track = track * 10 + unsigned(c - '0');
    }
    cls.forcetrack = int(negative ? -track : track);
}

// Among the game's data, or else anywhere on this machine.
bool OpenDemo(const char* name)
{
    if (COM_FOpenFile(name, demofile) >= 0)
        return true;
    os::File file = os::OpenForReading(name);
    if (!file)
        return false;
    const int length = Sys_FileLength(file.get());
    demofile = FileReader(std::move(file), 0, length);
    return true;
}

void CL_FinishTimeDemo()
{
    cls.timedemo = false;
    const int frames = host_framecount - cls.td_startframe - 1;
    const float elapsed = float(realtime) - cls.td_starttime;
    const float seconds = elapsed != 0 ? elapsed : 1;
    Con_Printf("%i frames %5.1f seconds %5.1f fps\n", frames, seconds, float(frames) / seconds);
}

} // namespace

void CL_Playdemo_f()
{
    if (cmd_source != src_command)
        return;
    if (Cmd_Argc() != 2) {
        Con_Printf("playdemo <demoname> : plays a demo\n");
        return;
    }
    char name[MAX_OSPATH];
    COM_CopyString(name, Cmd_Argv(1));
    COM_DefaultExtension(name, ".dem");

    CL_Disconnect();
    if (cl_demorewind.value) {
        Con_Printf("ERROR: rewind is on\n");
        cls.demonum = -1;
        return;
    }
    if (!OpenDemo(name)) {
        Con_Printf("ERROR: couldn't open %s\n", name);
        cls.demonum = -1;
        return;
    }

    Con_Printf("Playing demo from %s\n", COM_SkipPath(name));
    // The stack never holds a record twice, and every record is at least its header long.
    rewind_stack.reserve(size_t(demofile.Length() / DEMO_RECORD_HEADER_SIZE));
    CL_ReadDemoHeader();
    cls.demoplayback = true;
    cls.state = CLIENT_CONNECTED;
}

void CL_TimeDemo_f()
{
    if (cmd_source != src_command)
        return;
    if (Cmd_Argc() != 2) {
        Con_Printf("timedemo <demoname> : gets demo speeds\n");
        return;
    }
    CL_Playdemo_f();
    cls.timedemo = cls.demoplayback;
    cls.td_startframe = host_framecount;
    cls.td_starttime = float(realtime);
    cls.td_lastframe = -1;
}

void CL_StopPlayback()
{
    if (!cls.demoplayback)
        return;

    demofile.Close();
    cls.demoplayback = false;
    cls.state = CLIENT_DISCONNECTED;
    Con_DevPrintf("Demo playback has ended\n");
    if (cls.timedemo)
        CL_FinishTimeDemo();
    Capture_StopDemo();
}

bool CL_IsRewinding()
{
    return cls.demoplayback && cl_demorewind.value;
}

bool CL_ReadDemoMessage()
{
    const bool rewinding = CL_IsRewinding();
    if (rewinding && rewind_at_start)
        return false;

    // The signon is read without a pause, and is never rewound.
    if (cls.signon < SIGNONS)
        rewind_stack.clear();
    else if (!RecordIsDue())
        return false;
    else if (!rewinding)
        CL_PushRewindPos(demofile.Tell());

    if (!ReadRecord()) {
        CL_Disconnect();
        return false;
    }
    if (rewinding)
        CL_PopRewindPos();
    return true;
}
