/*
 * Turns an entity's effect bits and model flags into particles and dynamic lights. Lights go
 * through Shine, which keys them by entity number, so a non-zero number has one light that later
 * effects in the same call take over and reset. The order of the tests in CL_EmitEntityEffects
 * therefore decides which light remains, with a rocket's glow last.
 */
#include "client/entity_effects.h"

#include "client/client.h"
#include "foundation/random.h"
#include "models/model.h"
#include "render/particles.h"

namespace {

constexpr Vector3 CHEST_HEIGHT = {0, 0, 16};
constexpr float MUZZLE_DISTANCE = 18;
constexpr double ONE_FRAME = 0.001; // the lifetime of a light that is renewed in every frame

// In order of precedence.
constexpr struct {
    int flag;
    TrailType type;
} TRAILS[] = {
    {MF_BLOOD, TRAIL_BLOOD},   {MF_BLOOD2, TRAIL_LIGHT_BLOOD}, {MF_TRACER, TRAIL_TRACER}, {MF_TRACER2, TRAIL_TRACER2},
    {MF_ROCKET, TRAIL_ROCKET}, {MF_SMOKE, TRAIL_SMOKE},        {MF_TRACER3, TRAIL_VOID},
};

DLight& Shine(int owner, const Vector3& origin, float radius, double lifetime)
{
    DLight& light = CL_AllocDlight(owner);
    light.origin = origin;
    light.radius = radius;
    light.die = float(cl.time + lifetime);
    return light;
}

float Flickering(int radius)
{
    // The low five bits add 0 to 31, so a radius of 200 varies from 200 to 231.
    return float(radius + (COM_Random() & 31));
}

void LeaveTrail(const Entity& entity, int number, const Vector3& old_origin)
{
    // The first matching flag wins, so a model with several trail flags leaves one trail. The
    // model must not be null.
    for (const auto& [flag, type] : TRAILS) {
        if (!(entity.model->flags & flag))
            continue;
        R_ParticleTrail(old_origin, entity.origin, type);
        if (flag == MF_ROCKET)
            Shine(number, entity.origin, 200, 0.01);
        return;
    }
}

} // namespace

void CL_EmitEntityEffects(const Entity& entity, int number, const Vector3& old_origin)
{
    if (entity.effects & EF_FIELD)
        R_EntityParticles(entity);
    if (entity.effects & EF_MUZZLEFLASH) {
        const Vector3 muzzle = entity.origin + CHEST_HEIGHT + AnglesToVectors(entity.angles).forward * MUZZLE_DISTANCE;
        // Set after Shine, because a newly allocated light starts with minlight 0.
        Shine(number, muzzle, Flickering(200), 0.1).minlight = 32;
    }
    if (entity.effects & EF_BRIGHTLIGHT)
        Shine(number, entity.origin + CHEST_HEIGHT, Flickering(400), ONE_FRAME);
    if (entity.effects & EF_DIMLIGHT)
        Shine(number, entity.origin, Flickering(200), ONE_FRAME);
    LeaveTrail(entity, number, old_origin);
}
