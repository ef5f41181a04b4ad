/*
 * Collects what all clients are to receive. Sounds and particles go into sv.datagram and are
 * dropped when it is nearly full. Reliable messages gather in sv.reliable_datagram, which
 * SV_UpdateToReliableMessages copies into the stream of each active client. If that buffer fills
 * up earlier, SV_AppendReliable hands it over and writes straight to the streams until the next
 * update.
 */
#include "server/broadcast.h"

#include "foundation/arguments.h"
#include "foundation/console.h"
#include "server/entity_kinds.h"
#include "server/server.h"

#include <algorithm>

namespace {

// A sound takes at most 7 bytes besides its position, which leaves 9 for that.
constexpr int MAX_EFFECT_BYTES = 16; // of a sound or particle message
constexpr int MAX_VOLUME = 255;
constexpr float MAX_ATTENUATION = 4;
constexpr float PARTICLE_DIRECTION_SCALE = 16;

// Asked before the first byte, so that an effect is written whole or not at all.
bool HasRoomForEffect()
{
    return sv.datagram.room() >= MAX_EFFECT_BYTES;
}

void AppendToStreams(const Sizebuf& message)
{
    for (Client& client : SV_Clients()) {
        if (client.active)
            SZ_Write(client.message, message.contents());
    }
}

void HandOnReliableDatagram()
{
    AppendToStreams(sv.reliable_datagram);
    SZ_Clear(sv.reliable_datagram);
}

void AnnounceFrags(Client& scorer)
{
    const int frags = FloatToInt(scorer.edict->fields.frags);
    if (frags == scorer.old_frags)
        return;
    // Remembered so that a score is sent only when it changes.
    scorer.old_frags = frags;

    // Exactly one message: a byte each for the type and the slot, and two for the score.
    uint8_t storage[4];
    Sizebuf message = SZ_Over(storage);
    MSG_WriteByte(message, svc_updatefrags);
    MSG_WriteByte(message, SV_SlotNumber(scorer));
    MSG_WriteShort(message, frags);
    AppendToStreams(message);
}

} // namespace

void SV_ClearDatagram()
{
    SZ_Clear(sv.datagram);
    sv.datagram.overflowed = false;
}

void SV_StartParticle(const Vector3& origin, const Vector3& dir, int color, int count)
{
    if (!HasRoomForEffect())
        return;
    MSG_WriteByte(sv.datagram, svc_particle);
    MSG_WritePosition(sv.datagram, origin);
    // Each part travels as a signed byte in sixteenths: 0.5 is sent as 8, while 10 would be 160
    // and is cut to 127.
    for (int axis = 0; axis < 3; axis++)
        MSG_WriteByte(sv.datagram, std::clamp(FloatToInt(dir[axis] * PARTICLE_DIRECTION_SCALE), INT8_MIN, INT8_MAX));
    MSG_WriteByte(sv.datagram, count);
    MSG_WriteByte(sv.datagram, color);
}

void SV_StartSound(const Edict& entity, int channel, const char* sample, int volume, float attenuation)
{
    // Values out of range are errors of the caller and end in Sys_Error, whereas a full datagram
    // or an unknown sample only loses the sound.
    if (volume < 0 || volume > MAX_VOLUME)
        Sys_Error("SV_StartSound: volume = %i", volume);
    if (attenuation < 0 || attenuation > MAX_ATTENUATION)
        Sys_Error("SV_StartSound: attenuation = %f", attenuation);
    if (channel < 0 || channel >= SOUND_CHANNELS)
        Sys_Error("SV_StartSound: channel = %i", channel);
    if (!HasRoomForEffect())
        return;

    const int index = SV_FindPrecached(sv.sound_precache, sample);
    if (index <= 0) {
        const auto print = com_nosoundwarn ? Con_DevPrintf : Con_Printf;
        print("SV_StartSound: %s not precacheed\n", sample);
        return;
    }

    // Defaults are not sent; the bits tell the reader which of the optional bytes follow.
    const int bits = (volume != DEFAULT_SOUND_VOLUME ? SND_VOLUME : 0) |
                     (attenuation != DEFAULT_SOUND_ATTENUATION ? SND_ATTENUATION : 0);
    MSG_WriteByte(sv.datagram, svc_sound);
    MSG_WriteByte(sv.datagram, bits);
    if (bits & SND_VOLUME)
        MSG_WriteByte(sv.datagram, volume);
    if (bits & SND_ATTENUATION)
        MSG_WriteByte(sv.datagram, FloatToInt(attenuation * SOUND_ATTENUATION_SCALE));
    // The channel is below SOUND_CHANNELS, so division and remainder give back both numbers.
    MSG_WriteShort(sv.datagram, NUM_FOR_EDICT(entity) * SOUND_CHANNELS + channel);
    MSG_WriteByte(sv.datagram, index);
    MSG_WritePosition(sv.datagram, BoxCenter(entity));
}

void SV_AppendReliable(const Sizebuf& message)
{
    if (message.cursize > sv.reliable_datagram.room()) {
        // What was gathered earlier goes out first, which keeps the messages in order.
        HandOnReliableDatagram();
        sv.reliable_spilled = true;
    }

    // The game logic writes a message field by field, so the hand-over may have split one. For the rest of the frame
    // the pieces follow at once, or a print to some client could come between the halves.
    if (sv.reliable_spilled)
        AppendToStreams(message);
    else
        SZ_Write(sv.reliable_datagram, message.contents());
}

void SV_UpdateToReliableMessages()
{
    for (Client& client : SV_Clients())
        AnnounceFrags(client);
    HandOnReliableDatagram();
    // Messages of the next frame gather in the buffer again.
    sv.reliable_spilled = false;
}
