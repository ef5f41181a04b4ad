/*
 * Fills the client's list of demos from a command's words, and starts, resumes or ends their
 * playback; cls.demonum holds the place in the list, and -1 there means that no loop runs.
 */
#include "host/demo_loop.h"

#include "client/client.h"
#include "client/demo.h"
#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/text.h"
#include "host/host.h"
#include "server/server.h"

#include <algorithm>

void Host_Startdemos_f()
{
    if (host_cmdlinedemo)
        return;
    if (sys_dedicated) {
        if (!sv.active)
            Cbuf_AddText("map start\n");
        return;
    }

    const int count = Cmd_Argc() - 1;
    if (count > MAX_DEMOS)
        Con_Printf("Max %i demos in demoloop\n", MAX_DEMOS);
    if (count == 0)
        Con_Printf("Demo queue cleared\n");
    else
        Con_DevPrintf("%i demo(s) in loop\n", std::min(count, MAX_DEMOS));
    // Every slot is written, so that a shorter list leaves no name of an earlier one behind.
    for (int i = 0; i < MAX_DEMOS; i++)
        COM_CopyString(cls.demos[i], Cmd_Argv(i + 1));

    const bool start = count > 0 && !sv.active && cls.demonum != -1 && !cls.demoplayback;
    cls.demonum = start ? 0 : -1;
    if (start)
        CL_NextDemo();
}

void Host_Demos_f()
{
    if (sys_dedicated)
        return;

    if (cls.demonum == -1)
        cls.demonum = 1;
    CL_Disconnect_f();
    CL_NextDemo();
}

void Host_Stopdemo_f()
{
    if (!cls.demoplayback)
        return;

    CL_StopPlayback();
    CL_Disconnect();
}
