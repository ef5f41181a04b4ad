/*
 * Turns game events into bursts of pool particles: explosions, splashes, trails and the cloud
 * around an entity. Each effect picks type, colour, lifetime, origin and velocity, largely at
 * random, and passes them to the Spawn helpers, which take one particle at a time and do nothing
 * when none is free. No effect keeps a pointer to a particle once its fields are set. Server
 * messages come in through R_ParseParticleEffect, which may end in a plain burst or in the big
 * explosion.
 */
#include "render/particles.h"

#include "client/client.h"
#include "foundation/message.h"
#include "foundation/random.h"
#include "models/vertex_normals.h"
#include "render/particle_pool.h"

#include <algorithm>

namespace {

constexpr int EXPLOSION_PARTICLES = 1024;
constexpr int EXPLOSION_COUNT_CODE = 255; // in svc_particle

// From 0 to count - 1.
int Below(int count)
{
    // The count is a divisor, so it must not be zero.
    return COM_Random() % count;
}

// A whole number from -half to half - 1 on each axis.
Vector3 Scatter(int half)
{
    // Scatter(16) takes Below(32) - 16, which is -16 to 15.
    const auto offset = [&] { return float(Below(2 * half) - half); };
    return {offset(), offset(), offset()};
}

// Leaves vel and ramp untouched, so they still hold what the particle's last use put there.
// SpawnMoving sets them as well.
Particle* Spawn(ParticleType type, int color, double lifetime, const Vector3& origin)
{
    Particle* particle = R_TakeParticle(lifetime);
    if (particle) {
        particle->type = type;
        particle->color = uint8_t(color);
        particle->org = origin;
    }
    return particle;
}

void SpawnMoving(ParticleType type, int color, double lifetime, const Vector3& origin, const Vector3& velocity,
                 int ramp = 0)
{
    if (Particle* particle = Spawn(type, color, lifetime, origin)) {
        particle->vel = velocity;
        particle->ramp = float(ramp);
    }
}

// The position is drawn in a statement of its own, which fixes the order of the random calls. As
// two arguments of one call, position and velocity could be drawn in either order.
void SpawnDebris(ParticleType type, int color, double lifetime, const Vector3& centre, int ramp = 0)
{
    const Vector3 origin = centre + Scatter(16);
    SpawnMoving(type, color, lifetime, origin, Scatter(256), ramp);
}

// The direction is taken by value because it is normalized in place. Its length has no effect: the
// speed is 50 to 113 units a second.
void SpawnSpray(int first_color, double lifetime, const Vector3& origin, Vector3 direction)
{
    VectorNormalize(direction);
    const int color = first_color + Below(8);
    SpawnMoving(PT_FALL2, color, lifetime, origin, direction * float(50 + Below(64)));
}

// The ramp is both the index of the first colour and the particle's starting age. A first_ramp of
// 0 gives 0 to 3 and 2 gives 2 to 5, the last entry of ramp3, so 2 is the highest value that stays
// inside the table.
void SpawnSmoke(const Vector3& point, int first_ramp)
{
    const int ramp = first_ramp + Below(4);
    SpawnMoving(PT_RISE, ramp3[ramp], 2, point + Scatter(3), {}, ramp);
}

// Two strands that drift apart, striped in two shades.
void SpawnTracer(const Vector3& point, const Vector3& direction, int first_color)
{
    // Shared by all tracers. Counts 0 to 3 take first_color and 4 to 7 take first_color + 8, which
    // makes the stripes.
    static unsigned tracercount;
    const int color = first_color + int(tracercount & 4) * 2;
    // The count goes up here, after the colour has used it, and its parity picks the strand. The
    // velocity below is the direction turned a quarter in the horizontal plane, so the strands
    // part sideways.
    const float speed = ++tracercount % 2 ? 30 : -30;
    SpawnMoving(PT_STILL, color, 0.5, point, {direction.y * speed, -direction.x * speed, 0});
}

// Expects a type without TRAIL_DENSE. A type that is not listed spawns nothing.
void SpawnTrailParticle(int type, const Vector3& point, const Vector3& direction)
{
    switch (type) {
    case TRAIL_ROCKET: return SpawnSmoke(point, 0);
    case TRAIL_SMOKE: return SpawnSmoke(point, 2);
    case TRAIL_BLOOD:
    case TRAIL_LIGHT_BLOOD: return SpawnMoving(PT_FALL, 67 + Below(4), 2, point + Scatter(3), {});
    case TRAIL_TRACER: return SpawnTracer(point, direction, 52);
    case TRAIL_TRACER2: return SpawnTracer(point, direction, 230);
    case TRAIL_VOID: return SpawnMoving(PT_STILL, 152 + Below(4), 0.3, point + Scatter(8), {});
    }
}

struct SpinRates {
    float yaw, pitch; // radians a second
};

// Each rate is 0 to 2.55 radians a second, in steps of 0.01.
std::array<SpinRates, NUM_VERTEX_NORMALS> MakeSpinRates()
{
    std::array<SpinRates, NUM_VERTEX_NORMALS> rates;
    for (SpinRates& rate : rates)
        rate = {Below(256) * 0.01f, Below(256) * 0.01f};
    return rates;
}

} // namespace

void R_ParseParticleEffect()
{
    const auto sixteenths = [] { return MSG_ReadChar() / 16.0f; };
    const Vector3 origin = MSG_ReadPosition();
    // Braces evaluate from left to right, so x, y and z are read in the order in which they were
    // sent. A byte of 24 becomes 1.5.
    const Vector3 direction = {sixteenths(), sixteenths(), sixteenths()};
    const int count = MSG_ReadByte();
    const int color = MSG_ReadByte();
    // The count travels as one byte and cannot hold 1024, so 255 stands for it. A plain burst from
    // a message therefore has at most 254 particles.
    R_RunParticleEffect(origin, direction, color, count == EXPLOSION_COUNT_CODE ? EXPLOSION_PARTICLES : count);
}

void R_RunParticleEffect(const Vector3& origin, const Vector3& direction, int color, int count)
{
    // This exact count selects the explosion, which ignores the direction and the colour.
    if (count == EXPLOSION_PARTICLES)
        return R_ParticleExplosion(origin);
    // The colour is rounded down to a multiple of eight and then varied within that group: 75
    // gives 72 to 79. Lifetimes are 0 to 0.4 seconds.
    for (int i = 0; i < count; i++)
        SpawnMoving(PT_FALL2, (color & ~7) + Below(8), 0.1 * Below(5), origin + Scatter(8), direction * 15);
}

void R_ParticleExplosion(const Vector3& origin)
{
    for (int i = 0; i < EXPLOSION_PARTICLES; i++)
        SpawnDebris(i % 2 ? PT_EXPAND : PT_DRAG, ramp1[0], 5, origin, Below(4));
}

void R_ColoredExplosion(const Vector3& origin, int first_color, int color_count)
{
    // The colours go round in turn: 32 with a count of 3 gives 32, 33, 34, 32. The lower bound of
    // 1 avoids a division by zero when the count is 0.
    for (int i = 0; i < EXPLOSION_PARTICLES / 2; i++)
        SpawnDebris(PT_EXPAND2, first_color + i % std::max(color_count, 1), 0.3, origin);
}

void R_TwoBandExplosion(const Vector3& origin)
{
    for (int i = 0; i < EXPLOSION_PARTICLES; i++) {
        const double lifetime = 1 + Below(2) * 0.4;
        if (i % 2)
            SpawnDebris(PT_EXPAND2, 66 + Below(6), lifetime, origin);
        else
            SpawnDebris(PT_DRAG_FLAT, 150 + Below(6), lifetime, origin);
    }
}

void R_LavaSplash(const Vector3& origin)
{
    // One particle for each cell of a 32 by 32 grid, 1024 in all, moved at random within its cell
    // of 8 units. The upward part of the direction is fixed at 256, so particles lean outward more
    // the farther they start from the centre.
    for (int y = -128; y < 128; y += 8) {
        for (int x = -128; x < 128; x += 8) {
            const Vector3 offset = {float(x + Below(8)), float(y + Below(8)), float(Below(64))};
            SpawnSpray(224, 2 + Below(32) * 0.02, origin + offset, {offset.x, offset.y, 256});
        }
    }
}

void R_TeleportSplash(const Vector3& origin)
{
    for (int x = -16; x < 16; x += 4) {
        for (int y = -16; y < 16; y += 4) {
            // With 8 steps in x, 8 in y and 14 in z, one splash asks for 896 particles.
            for (int z = -24; z < 32; z += 4) {
                // Crossing x and y in the direction makes the cloud swirl.
                const Vector3 offset = {float(x + Below(4)), float(y + Below(4)), float(z + Below(4))};
                SpawnSpray(7, 0.2 + Below(8) * 0.02, origin + offset, {float(y), float(x), float(z)});
            }
        }
    }
}

void R_EntityParticles(const Entity& entity)
{
    constexpr float SPHERE_RADIUS = 64;
    constexpr float beamlength = 16; // from a point of the sphere to the particle that circles it
    // Chosen on the first call and then kept. The angles below are computed from cl.time alone, so
    // the same rates must come back each frame for the orbits to be smooth.
    static const auto avelocities = MakeSpinRates();

    for (int i = 0; i < NUM_VERTEX_NORMALS; i++) {
        const double yaw = cl.time * avelocities[i].yaw, pitch = cl.time * avelocities[i].pitch;
        const Vector3 orbit = {float(std::cos(yaw) * std::cos(pitch)), float(std::sin(yaw) * std::cos(pitch)),
                               float(-std::sin(pitch))};
        const auto [x, y, z] = avertexnormals[i];
        // Lives for only a hundredth of a second: the cloud is spawned anew by each call, not
        // moved.
        Spawn(PT_EXPAND, ramp1[0], 0.01, entity.origin + Vector3{x, y, z} * SPHERE_RADIUS + orbit * beamlength);
    }
}

void R_ParticleTrail(Vector3 start, const Vector3& end, int type)
{
    // A type of 130 is TRAIL_BLOOD with TRAIL_DENSE added. The flag must come off before the type
    // is compared below.
    const bool dense = type >= TRAIL_DENSE;
    if (dense)
        type -= TRAIL_DENSE;
    // A path of 30 units gets 10 particles, or 30 when dense. Light blood gets 5, or 8 when dense.
    const float length_per_particle = (dense ? 1 : 3) + (type == TRAIL_LIGHT_BLOOD ? 3 : 0);

    // The particles lie one unit apart whatever their number, so a thin trail is also a short one.
    Vector3 direction = end - start;
    // VectorNormalize returns the length and leaves a unit vector, which is the step of the loop.
    // A path of no length gives a count of 0, and the cap keeps a very long one from asking for
    // more than the pool holds.
    const int count = std::min(FloatToInt(std::ceil(VectorNormalize(direction) / length_per_particle)), MAX_PARTICLES);
    for (int i = 0; i < count; i++, start += direction)
        SpawnTrailParticle(type, start, direction);
}
