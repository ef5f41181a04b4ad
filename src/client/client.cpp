/*
 * Takes the client from start-up through connecting and the signon to the traffic of each frame,
 * and back out again. CL_EstablishConnection opens the connection and resets the signon, and
 * CL_SignonReply then answers each stage. In a frame, CL_ReadFromServer advances the clocks,
 * parses what is waiting and places the entities, while CL_WriteToServer sends movement and
 * flushes cls.message. Demo playback goes the same way in state CLIENT_CONNECTED, but what gathers
 * in cls.message is dropped instead of sent.
 */
#include "client/client.h"

#include "client/beams.h"
#include "client/commands.h"
#include "client/demo.h"
#include "client/demo_record.h"
#include "client/download.h"
#include "client/forward.h"
#include "client/input.h"
#include "client/messages.h"
#include "client/move.h"
#include "client/parse.h"
#include "client/relink.h"
#include "client/temp_entities.h"
#include "client/variables.h"
#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/memory.h"
#include "foundation/text.h"
#include "host/clients.h"
#include "host/errors.h"
#include "host/host.h"
#include "net/net.h"
#include "platform/input.h"
#include "server/server.h"
#include "sound/sound.h"
#include "ui/screen.h"

ClientStatic cls;
ClientState cl;

namespace {

constexpr int RELIABLE_MESSAGE_SIZE = 1024;

void LeaveServer()
{
    CL_StopRecording();

    Con_DevPrintf("Sending clc_disconnect\n");
    // The reliable buffer is borrowed for the farewell, so whatever was still pending in it is
    // lost.
    SZ_Clear(cls.message);
    MSG_WriteByte(cls.message, clc_disconnect);
    NET_SendUnreliableMessage(cls.netcon, cls.message);
    SZ_Clear(cls.message);
    NET_Close(cls.netcon);
    cls.netcon = nullptr;

    cls.state = CLIENT_DISCONNECTED;
    if (sv.active)
        Host_ShutdownServer(false);
}

void IntroducePlayer()
{
    const int colors = FloatToInt(cl_color.value);
    CL_SendStringCommand(COM_FormatTemp("name \"%s\"\n", cl_name.string));
    // Both colours are packed in one number: 77 gives 77 >> 4 = 4 and 77 & 15 = 13, so "color 4
    // 13" is sent.
    CL_SendStringCommand(COM_FormatTemp("color %i %i\n", colors >> 4, colors & 15));
    CL_SendStringCommand(COM_FormatTemp("spawn %s", cls.spawnparms));
}

void ParseWaitingMessages()
{
    // The state is tested again before each message, because reading or parsing one can end the
    // connection or the demo.
    while (cls.state == CLIENT_CONNECTED) {
        const Received result = CL_GetMessage();
        if (result == Received::Error)
            Host_Error("CL_ReadFromServer: lost server connection");
        if (result == Received::Nothing)
            return;
        cl.last_received_message = float(realtime);
        CL_ParseServerMessage();
    }
}

void SendReliableMessage()
{
    // A message that can't go out yet stays in cls.message, which is cleared only after a send, so
    // it is tried again next frame.
    if (!NET_CanSendMessage(cls.netcon)) {
        Con_DevPrintf("CL_WriteToServer: can't send\n");
        return;
    }
    if (NET_SendMessage(cls.netcon, cls.message) == Sent::Error)
        Host_Error("CL_WriteToServer: lost server connection");
    SZ_Clear(cls.message);
}

} // namespace

void CL_Init()
{
    SZ_Alloc(cls.message, RELIABLE_MESSAGE_SIZE);
    CL_InitInput();
    CL_InitMoves();
    CL_InitTEnts();
    CL_RegisterVariables();
    CL_RegisterCommands();
}

void CL_ClearState()
{
    // A local server has cleared the memory already, and its level now lies there.
    if (!sv.active)
        Host_ClearMemory();

    cl = {};
    SZ_Clear(cls.message);
    CL_ClearEntities();
    CL_ClearBeams();
}

void CL_EstablishConnection(const char* host)
{
    if (cls.state == CLIENT_DEDICATED || cls.demoplayback)
        return;

    // The old connection has to be closed before cls.netcon is overwritten.
    CL_Disconnect();
    cls.netcon = NET_Connect(host);
    if (!cls.netcon) {
        Con_Printf("\nsyntax: connect server:port (port is optional)\n");
        if (host_port != NET_STANDARD_PORT)
            Con_Printf("\nTry using port %i\n", NET_STANDARD_PORT);
        Host_Error("connect failed");
    }

    Con_DevPrintf("CL_EstablishConnection: connected to %s\n", host);
    if (CL_IsHolvarinServer())
        Con_Printf("%c\35Connected to Holvarin server\37\n", CON_MARK_CHAT);

    // -1 turns the demo loop off, so CL_NextDemo does nothing while the player is on a server.
    cls.demonum = -1;
    cls.state = CLIENT_CONNECTED;
    cls.signon = 0;

    // Something to send at once, from which the server learns that the connection works.
    SZ_Clear(cls.message);
    MSG_WriteByte(cls.message, clc_nop);
}

bool CL_IsHolvarinServer()
{
    return cls.netcon && cls.netcon->peer_kind == PEER_HOLVARIN;
}

void CL_SignonReply()
{
    Con_DevPrintf("CL_SignonReply: %i\n", cls.signon);
    // Stages 1 to 3 each send the request that moves the server on; the last sends nothing and
    // only takes the loading plaque away.
    switch (cls.signon) {
    case 1: CL_SendStringCommand("prespawn"); break;
    case 2: IntroducePlayer(); break;
    case 3:
        CL_SendStringCommand("begin");
        Cache_Report();
        break;
    case SIGNONS: SCR_EndLoadingPlaque(); break;
    }
}

void CL_Disconnect()
{
    S_StopAllSounds(true);
    cl.worldmodel = nullptr;
    CL_AbortDownload();

    // Playback must be tested first: its state is CLIENT_CONNECTED too, and LeaveServer would
    // treat the demo as a server connection.
    if (cls.demoplayback)
        CL_StopPlayback();
    else if (cls.state == CLIENT_CONNECTED)
        LeaveServer();

    cls.timedemo = false;
    cls.signon = 0;
    cl.paused = 0;
    cl.intermission = INTERMISSION_NONE;
    SCR_EndLoadingPlaque();
}

void CL_Disconnect_f()
{
    // Only the flag is set here; the download loop sees it, and EndDownload calls this function
    // again once cls.webdownload is false.
    if (cls.webdownload) {
        cls.disconnect_requested = true;
        return;
    }
    CL_Disconnect();
    if (sv.active)
        Host_ShutdownServer(false);
}

void CL_NextDemo()
{
    if (cls.demonum == -1)
        return;

    SCR_BeginLoadingPlaque();
    // The bound is tested before the slot is read. With three demos listed, slot 3 is empty and
    // the loop goes back to 0.
    if (cls.demonum == MAX_DEMOS || !cls.demos[cls.demonum][0])
        cls.demonum = 0;

    if (!cls.demos[cls.demonum][0]) {
        if (!host_cmdlinedemo)
            Con_DevPrintf("No demos listed with startdemos\n");
        host_cmdlinedemo = false;
        CL_Disconnect();
        cls.demonum = -1;
        return;
    }
    Cbuf_InsertText(COM_FormatTemp("playdemo \"%s\"\n", cls.demos[cls.demonum++]));
}

void CL_ReadFromServer()
{
    // This frame runs inside the parser, which waits for a download: its messages come later.
    if (CL_InDownloadFrame())
        return;

    cl.oldtime = cl.time;
    cl.time += host_frametime;
    cl.streamtime += CL_IsRewinding() ? -host_frametime : host_frametime;

    ParseWaitingMessages();
    if (cl_shownet.value)
        Con_Printf("\n");

    CL_RelinkEntities();
    CL_UpdateTEnts();
}

void CL_WriteToServer()
{
    if (cls.state != CLIENT_CONNECTED)
        return;

    // Movement is built only once the signon is complete.
    if (cls.signon == SIGNONS) {
        UserCmd cmd;
        CL_BaseMove(cmd);
        IN_Move(cmd);
        CL_BuildMove(cmd);
    }

    if (cls.demoplayback)
        SZ_Clear(cls.message);
    else if (cls.message.cursize > 0)
        SendReliableMessage();
}
