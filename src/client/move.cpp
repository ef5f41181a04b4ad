/*
 * Writes each movement command into a ring of messages, where it waits until its send time.
 * CL_BuildMove fills a slot, and CL_SendMove sends what is due, oldest first, once the signon is
 * complete. A failed send empties the ring and disconnects.
 */
#include "client/move.h"

#include "client/client.h"
#include "client/input.h"
#include "foundation/console.h"
#include "host/host.h"
#include "net/net.h"

Cvar hv_lag{"hv_lag", "0"};

namespace {

constexpr unsigned QUEUE_SLOTS = 32;

struct QueuedMove {
    uint8_t storage[128];
    Sizebuf message;
    double send_time;
};

QueuedMove queue[QUEUE_SLOTS];
unsigned move_queued; // counts; modulo QUEUE_SLOTS they are the next slot to fill and the next to send
unsigned move_sent;

void EmptyQueue()
{
    move_queued = move_sent = 0;
}

void SendOldestMove()
{
    // The counts may wrap round: 32 divides the range of unsigned, so the slots still follow on.
    const QueuedMove& move = queue[move_sent++ % QUEUE_SLOTS];
    // The first two moves counted in cl.movemessages are dropped, with all else that is queued;
    // the third is sent.
    if (++cl.movemessages <= DISCARDED_MOVES) {
        EmptyQueue();
    } else if (NET_SendUnreliableMessage(cls.netcon, move.message) == Sent::Error) {
        Con_Printf("CL_SendMove: lost server connection\n");
        EmptyQueue();
        CL_Disconnect();
    }
}

void WriteMove(Sizebuf& message, const UserCmd& cmd, int buttons, int impulse)
{
    MSG_WriteByte(message, clc_move);
    MSG_WriteFloat(message, float(cl.mtime[0])); // comes back to the server as the measure of the ping
    const auto write_angle = CL_IsHolvarinServer() ? MSG_WriteAngle16 : MSG_WriteAngle;
    for (int axis = 0; axis < 3; axis++)
        write_angle(message, cl.viewangles[axis]);
    MSG_WriteShort(message, FloatToInt(cmd.forwardmove));
    MSG_WriteShort(message, FloatToInt(cmd.sidemove));
    MSG_WriteShort(message, FloatToInt(cmd.upmove));
    MSG_WriteByte(message, buttons);
    MSG_WriteByte(message, impulse);
}

} // namespace

void CL_InitMoves()
{
    Cvar_RegisterVariable(hv_lag);
}

void CL_BuildMove(const UserCmd& cmd)
{
    cl.cmd = cmd;
    // Buttons and impulse are taken before the demo test, so this happens during playback too.
    const int buttons = CL_TakeButtons();
    const int impulse = CL_TakeImpulse();
    if (cls.demoplayback)
        return;

    // Better early than lost.
    if (move_queued - move_sent == QUEUE_SLOTS)
        SendOldestMove();

    QueuedMove& move = queue[move_queued++ % QUEUE_SLOTS];
    move.message = SZ_Over(move.storage);
    move.send_time = realtime + hv_lag.value * 0.001;
    WriteMove(move.message, cmd, buttons, impulse);
    CL_SendMove();
}

void CL_SendMove()
{
    if (cls.demoplayback || cls.state != CLIENT_CONNECTED || cls.signon != SIGNONS)
        return;
    // Only the oldest move is looked at, so after hv_lag is lowered a newer one cannot overtake
    // it. Emptying the queue makes the counts equal, which ends the loop too.
    while (move_sent != move_queued && queue[move_sent % QUEUE_SLOTS].send_time <= realtime)
        SendOldestMove();
}
