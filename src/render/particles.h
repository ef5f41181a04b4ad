// Particle effects, as the client starts them. An effect is cut short when the pool runs out.
#pragma once

#include "foundation/math.h"

struct Entity;

enum TrailType {
    TRAIL_ROCKET,
    TRAIL_SMOKE,
    TRAIL_BLOOD,
    TRAIL_TRACER,
    TRAIL_LIGHT_BLOOD,
    TRAIL_TRACER2,
    TRAIL_VOID,
    TRAIL_DENSE = 128, // added to another type: three times the particles
};

// Once for each host frame.
void R_MoveParticles();

// Reads the body of svc_particle from net_message.
void R_ParseParticleEffect();

void R_RunParticleEffect(const Vector3& origin, const Vector3& direction, int color, int count);
void R_ParticleExplosion(const Vector3& origin);
void R_ColoredExplosion(const Vector3& origin, int first_color, int color_count);
void R_TwoBandExplosion(const Vector3& origin);
void R_LavaSplash(const Vector3& origin);
void R_TeleportSplash(const Vector3& origin);
void R_EntityParticles(const Entity& entity);
void R_ParticleTrail(Vector3 start, const Vector3& end, int type);
