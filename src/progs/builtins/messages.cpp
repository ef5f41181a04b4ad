// Builtins that send something to clients: sounds, effects, text and raw protocol fields.

#include "foundation/console.h"
#include "host/clients.h"
#include "progs/builtins/functions.h"
#include "progs/execute.h"
#include "server/server.h"

#include <utility>

namespace {

// Full volume, 1, becomes 255, the largest value a byte of the protocol can hold.
constexpr int VOLUME_SCALE = 255;

// The program passes these numbers as its first argument, so their order is fixed: 0 is the
// datagram and 3 the signon buffer.
enum Destination {
    TO_ALL_UNRELIABLE,
    TO_TARGET, // the client in msg_target
    TO_ALL_RELIABLE,
    TO_SIGNON,
};

// Covers the destinations that are a single buffer. TO_ALL_RELIABLE is not one and would end in
// the error below, so WriteField has to deal with it before calling here.
Sizebuf& WriteDest()
{
    switch (PF_Int(0)) {
    case TO_ALL_UNRELIABLE: return sv.datagram;
    case TO_SIGNON: return sv.signon;
    case TO_TARGET:
        // msg_target is looked up again for each field, so the program must set it before the
        // first write and leave it alone until the message is complete.
        if (Client* client = PF_Client(pr_globals->msg_target))
            return client->message;
        PR_RunError("WriteDest: not a client");
    default: PR_RunError("WriteDest: bad destination");
    }
}

// Writes one field to the destination in the first argument.
template <typename Value>
void WriteField(void (*write)(Sizebuf&, Value), Value value)
{
    // A reliable write to all clients has no single buffer to go to. The field is encoded by
    // itself first, and SV_AppendReliable then takes the finished bytes.
    if (PF_Int(0) != TO_ALL_RELIABLE) {
        write(WriteDest(), value);
        return;
    }
    uint8_t storage[MAX_DATAGRAM];
    Sizebuf field = SZ_Over(storage);
    write(field, value);
    SV_AppendReliable(field);
}

// The client is argument 0 and the text starts at argument 1. A wrong client costs only a console
// line and the program runs on, whereas PF_client_command stops it.
void PrintToClient(ServerMessage code)
{
    Client* client = PF_Client(PF_Word(0));
    if (!client) {
        Con_PrintfNoUpdate("tried to sprint to a non-client\n");
        return;
    }
    SV_WriteText(client->message, code, PF_VarString(1));
}

} // namespace

void PF_sound()
{
    // The attenuation is passed on unscaled. PF_ambient_sound writes its own message and so has to
    // scale it to a byte itself.
    SV_StartSound(PF_Edict(0), PF_Int(1), PF_String(2), FloatToInt(PF_Float(3) * VOLUME_SCALE), PF_Float(4));
}

void PF_ambient_sound()
{
    const int index = SV_FindPrecached(sv.sound_precache, PF_String(1));
    // Only the index is sent, so the sample must be precached. The check stands before the first
    // write, because a message broken off halfway would garble whatever follows it in the signon
    // buffer.
    if (index < 0) {
        Con_PrintfNoUpdate("no precache: %s\n", PF_String(1));
        return;
    }
    MSG_WriteByte(sv.signon, svc_spawnstaticsound);
    MSG_WritePosition(sv.signon, PF_Vector(0));
    MSG_WriteByte(sv.signon, index);
    MSG_WriteByte(sv.signon, FloatToInt(PF_Float(2) * VOLUME_SCALE));
    MSG_WriteByte(sv.signon, FloatToInt(PF_Float(3) * SOUND_ATTENUATION_SCALE));
}

void PF_particle()
{
    SV_StartParticle(PF_Vector(0), PF_Vector(1), PF_Int(2), PF_Int(3));
}

void PF_light_style()
{
    const int style = PF_Int(0);
    // The style indexes sv.lightstyles, so the range 0 to MAX_LIGHTSTYLES - 1 is enforced before
    // the store.
    if (style < 0 || style >= MAX_LIGHTSTYLES)
        PR_RunError("bad light style %i", style);
    sv.lightstyles[style] = PF_String(1);

    // Clients that join later get all styles as they sign on.
    if (sv.state != ServerPhase::active)
        return;
    for (Client& client : SV_Clients()) {
        if (client.active || client.spawned) {
            MSG_WriteByte(client.message, svc_lightstyle);
            MSG_WriteByte(client.message, style);
            MSG_WriteString(client.message, sv.lightstyles[style]);
        }
    }
}

// Hands an entity that will never change over to the clients, which saves its edict.
void PF_make_static()
{
    Edict& edict = PF_Edict(0);
    const EntityFields& fields = edict.fields;
    MSG_WriteByte(sv.signon, svc_spawnstatic);
    SV_WriteBaseline(sv.signon, {.origin = fields.origin,
                                 .angles = fields.angles,
                                 .modelindex = SV_ModelIndex(PR_String(fields.model)),
                                 .frame = FloatToInt(fields.frame),
                                 .colormap = FloatToInt(fields.colormap),
                                 .skin = FloatToInt(fields.skin),
                                 .effects = 0});
    // This must come last: ED_Free clears the model, origin, angles, frame, colormap and skin that
    // the message has just been built from.
    ED_Free(edict);
}

void PF_broadcast_print()
{
    // The text goes in as an argument, not as the format, so a percent sign in it is printed as it
    // is.
    Host_BroadcastPrintf("%s", PF_VarString(0));
}

void PF_client_print()
{
    PrintToClient(svc_print);
}

void PF_center_print()
{
    PrintToClient(svc_centerprint);
}

void PF_client_command()
{
    Client* client = PF_Client(PF_Word(0));
    if (!client)
        PR_RunError("Parm 0 not a client");
    const char* text = PF_String(1);

    // Host_ClientStuffText is given no client and works on host_client. The global is therefore
    // swapped for the one call and put back, so that the code that was serving another client
    // carries on with the right one.
    Client* const served = std::exchange(host_client, client);
    Host_ClientStuffText("%s", text);
    host_client = served;
}

void PF_write_byte()
{
    // Value is deduced from the writer and from the argument, so both must agree exactly: PF_Int
    // for a writer that takes an int, PF_Float for one that takes a float.
    WriteField(MSG_WriteByte, PF_Int(1));
}

void PF_write_short()
{
    WriteField(MSG_WriteShort, PF_Int(1));
}

void PF_write_long()
{
    WriteField(MSG_WriteLong, PF_Int(1));
}

void PF_write_coord()
{
    WriteField(MSG_WriteCoord, PF_Float(1));
}

void PF_write_angle()
{
    WriteField(MSG_WriteAngle, PF_Float(1));
}

void PF_write_string()
{
    WriteField(MSG_WriteString, PF_String(1));
}

void PF_write_entity()
{
    // An entity is sent as its edict number. Its progs value is a byte offset, which depends on
    // the size of an edict on this server.
    WriteField(MSG_WriteShort, NUM_FOR_EDICT(PF_Edict(1)));
}
