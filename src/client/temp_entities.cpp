/*
 * Reads one short-lived effect from the server message and turns it into particles, sound, light
 * or a beam. CL_ParseTEnt picks the handler by the leading byte, and the handler reads the rest of
 * the payload in the order it was sent. CL_InitTEnts must have filled the sound table before an
 * effect is played.
 */
#include "client/temp_entities.h"

#include "client/beams.h"
#include "client/client.h"
#include "client/messages.h"
#include "foundation/random.h"
#include "host/errors.h"
#include "render/particles.h"
#include "sound/sound.h"

#include <iterator>

namespace {

// The values index NOISE_NAMES and noises, so the order here and there must match.
enum Noise { MAGIC_HIT, KNIGHT_HIT, TINK, RICOCHET1, RICOCHET2, RICOCHET3, EXPLOSION };

constexpr const char* NOISE_NAMES[] = {"wizard/hit.wav",   "hknight/hit.wav",  "weapons/tink1.wav", "weapons/ric1.wav",
                                       "weapons/ric2.wav", "weapons/ric3.wav", "weapons/r_exp3.wav"};
Sfx* noises[std::size(NOISE_NAMES)];

void Play(Noise noise, const Vector3& point)
{
    constexpr int NO_ENTITY = -1;
    S_StartSound(NO_ENTITY, 0, noises[noise], point, 1, 1);
}

Noise NailNoise()
{
    // Four in five hits give TINK. RICOCHET3 is listed twice, so it comes up about one time in
    // ten, the other two one in twenty each.
    constexpr Noise RICOCHETS[] = {RICOCHET3, RICOCHET1, RICOCHET2, RICOCHET3};
    return COM_Random() % 5 != 0 ? TINK : RICOCHETS[COM_Random() & 3];
}

// Returns the point because reading consumes it, and the caller still needs it for the sound.
Vector3 ParsePuff(int color, int count)
{
    const Vector3 point = MSG_ReadPosition();
    R_RunParticleEffect(point, {}, color, count);
    return point;
}

void ParseNailHit(int count)
{
    const Vector3 point = ParsePuff(0, count);
    Play(NailNoise(), point);
}

void Detonate(const Vector3& point)
{
    DLight& flash = CL_AllocDlight(0);
    flash.origin = point;
    flash.radius = 350;
    // An absolute time on the client clock: a flash at 12.0 ends at 12.5.
    flash.die = float(cl.time + 0.5);
    flash.decay = 300;
    Play(EXPLOSION, point);
}

void ParseBlast()
{
    const Vector3 point = MSG_ReadPosition();
    R_ParticleExplosion(point);
    Detonate(point);
}

// Unlike the other two explosions this one lights nothing, so it plays the sound itself and skips
// Detonate.
void ParseBandBlast()
{
    const Vector3 point = MSG_ReadPosition();
    R_TwoBandExplosion(point);
    Play(EXPLOSION, point);
}

void ParseColorBlast()
{
    const Vector3 point = MSG_ReadPosition();
    const int first_color = MSG_ReadByte();
    const int color_count = MSG_ReadByte();
    // Both bytes are checked before use, so a message cut short is dealt with before the color
    // count is judged.
    CL_CheckRead();
    if (color_count == 0)
        Host_Error("CL_ParseTEnt: explosion without colors");
    R_ColoredExplosion(point, first_color, color_count);
    Detonate(point);
}

} // namespace

void CL_InitTEnts()
{
    for (size_t i = 0; i < std::size(noises); i++)
        noises[i] = S_PrecacheSound(NOISE_NAMES[i]);
}

void CL_ParseTEnt()
{
    const int kind = MSG_ReadByte();
    CL_CheckRead();
    switch (kind) {
    case TE_NAILHIT: ParseNailHit(10); break;
    case TE_BIGNAILHIT: ParseNailHit(20); break;
    case TE_BULLETHIT: ParsePuff(0, 20); break;
    case TE_MAGICHIT: Play(MAGIC_HIT, ParsePuff(20, 30)); break;
    case TE_KNIGHTHIT: Play(KNIGHT_HIT, ParsePuff(226, 20)); break;
    case TE_BLAST: ParseBlast(); break;
    case TE_BANDBLAST: ParseBandBlast(); break;
    case TE_COLORBLAST: ParseColorBlast(); break;
    case TE_LAVABURST: R_LavaSplash(MSG_ReadPosition()); break;
    case TE_TELEBURST: R_TeleportSplash(MSG_ReadPosition()); break;
    case TE_BOLT1: CL_ParseBeam("progs/bolt.mdl"); break;
    case TE_BOLT2: CL_ParseBeam("progs/bolt2.mdl"); break;
    case TE_BOLT3: CL_ParseBeam("progs/bolt3.mdl"); break;
    case TE_BEAMLINE: CL_ParseBeam("progs/beam.mdl"); break;
    // The length of an unknown payload cannot be known, so the rest of the message could not be
    // read correctly.
    default: Sys_Error("CL_ParseTEnt: bad type");
    }
}
