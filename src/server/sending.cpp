// The end of a server frame: a datagram for each player, and whatever waits in each client's reliable stream.

#include "host/clients.h"
#include "host/host.h"
#include "net/net.h"
#include "progs/edict.h"
#include "server/broadcast.h"
#include "server/entity_updates.h"
#include "server/server.h"

namespace {

constexpr double KEEP_ALIVE_SECONDS = 5;

// All of these serve host_client, and drop it when its connection has failed.

bool SendUnreliable(Client& client, const Sizebuf& message)
{
    if (NET_SendUnreliableMessage(client.netconnection, message) != Sent::Error)
        return true;
    Host_DropClient(true);
    return false;
}

bool SV_SendClientDatagram(Client& client)
{
    uint8_t storage[MAX_DATAGRAM];
    Sizebuf message = SZ_Over(storage);
    MSG_WriteByte(message, svc_time);
    MSG_WriteFloat(message, float(sv.time));
    SV_WriteClientData(*client.edict, message);
    SV_WriteEntityUpdates(*client.edict, message);

    // After an overflow the broadcast starts in the middle of some message.
    if (!sv.datagram.overflowed && sv.datagram.cursize < message.room())
        SZ_Write(message, sv.datagram.contents());
    return SendUnreliable(client, message);
}

void SV_SendNop(Client& client)
{
    uint8_t storage[1];
    Sizebuf message = SZ_Over(storage);
    MSG_WriteByte(message, svc_nop);
    SendUnreliable(client, message);
    client.last_message = realtime;
}

void SendReliableStream(Client& client)
{
    if (client.message.overflowed) {
        Host_DropClient(true);
        client.message.overflowed = false;
        return;
    }
    if ((client.message.cursize == 0 && !client.dropasap) || !NET_CanSendMessage(client.netconnection))
        return;
    if (client.dropasap) {
        Host_DropClient(false);
        return;
    }

    if (NET_SendMessage(client.netconnection, client.message) == Sent::Error)
        Host_DropClient(true);
    SZ_Clear(client.message);
    client.last_message = realtime;
    client.sendsignon = false;
}

void Serve(Client& client)
{
    if (client.spawned) {
        if (SV_SendClientDatagram(client))
            SendReliableStream(client);
    } else if (client.sendsignon) {
        SendReliableStream(client);
    } else if (realtime - client.last_message > KEEP_ALIVE_SECONDS) {
        SV_SendNop(client);
    }
}

// A muzzle flash lasts for one frame.
void SV_ClearEffectsBit()
{
    for (int number = 1; number < sv.num_edicts; number++) {
        float& effects = EDICT_NUM(number).fields.effects;
        effects = float(FloatToInt(effects) & ~EF_MUZZLEFLASH);
    }
}

} // namespace

void SV_SendClientMessages()
{
    SV_UpdateToReliableMessages();
    for (Client& client : SV_Clients()) {
        host_client = &client;
        if (client.active)
            Serve(client);
    }
    SV_ClearEffectsBit();
}
