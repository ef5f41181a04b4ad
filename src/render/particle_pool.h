// The fixed pool of particles: how they are taken, move, die and are drawn. The effects are in particles.h.
#pragma once

#include "foundation/math.h"

#include <cstdint>

constexpr int MAX_PARTICLES = 8192;

enum ParticleType {
    PT_STILL,
    PT_FALL,
    PT_FALL2,
    PT_RISE,   // fades through ramp3
    PT_EXPAND, // speeds up, and fades through ramp1
    PT_DRAG,   // slows down, and fades through ramp2
    PT_EXPAND2,
    PT_DRAG_FLAT,
};

struct Particle {
    Vector3 org;
    uint8_t color; // a palette index
    Particle* next;
    Vector3 vel;
    float ramp; // how far through its type's colours
    float die;  // in client time
    ParticleType type;
};

constexpr uint8_t ramp1[] = {111, 109, 107, 105, 103, 101, 99, 97};
constexpr uint8_t ramp2[] = {111, 110, 109, 108, 107, 106, 104, 102};
constexpr uint8_t ramp3[] = {109, 107, 6, 5, 4, 3};

extern Particle* active_particles; // newest first

void R_InitParticles();
void R_InitParticleTexture();
void R_ClearParticles();

// A particle that lives for `lifetime` seconds, or null when none is free. The other fields are as its last use left
// them.
Particle* R_TakeParticle(double lifetime);

void R_DrawParticles();

// Shows the trail that the map compiler leaves through a leak.
void R_Pointfile_f();
