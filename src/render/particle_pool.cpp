/*
 * Runs a fixed pool of particles, each on one of two linked lists: active or free. R_InitParticles
 * allocates the array, and R_ClearParticles must then put it on the free list before
 * R_TakeParticle can give anything out. Each frame R_MoveParticles returns the expired ones and
 * moves the rest, and R_DrawParticles sends each as one textured triangle. No memory is allocated
 * after the start, so effects simply get fewer particles when the pool runs dry.
 */
#include "render/particle_pool.h"

#include "client/client.h"
#include "foundation/arguments.h"
#include "foundation/console.h"
#include "foundation/filesystem.h"
#include "foundation/memory.h"
#include "foundation/text.h"
#include "models/gl_scopes.h"
#include "models/texture_upload.h"
#include "models/textures.h"
#include "platform/palette.h"
#include "render/particles.h"
#include "render/render.h"
#include "server/server.h"

#include <algorithm>
#include <cstdio>
#include <utility>

Particle* active_particles;

namespace {

constexpr int MIN_PARTICLES = 512;
constexpr int DEFAULT_PARTICLES = 2048;

constexpr float GRAVITY_SHARE = 0.05f;
constexpr float EXPANSION_RATE = 4; // of the velocity, each second
// Earlier than any client time, so the next R_MoveParticles frees the particle.
constexpr float BURNT_OUT = -1;
constexpr float POINT_FILE_END = 99999;

// The dot fills one corner of its texture, so that a single triangle covers it.
constexpr int DOT_TEXTURE_SIZE = 8;
// In texture coordinates the dot has its centre at 0.25 and a radius of 0.25. It reaches at most
// about 0.85 in s + t, inside the triangle's long edge at 1.
constexpr float DOT_RADIUS = 2;
constexpr float TRIANGLE_SIZE = 1.5f;
constexpr float GROWTH_DISTANCE = 20; // beyond it particles grow, so that far ones stay visible
constexpr float GROWTH_PER_UNIT = 0.004f;

std::span<Particle> particles;
Particle* free_particles;
int particletexture;

// Moves the first particle of one list to the front of another.
void Transfer(Particle*& from, Particle*& to)
{
    // The list must not be empty. `from` may also be a link in the middle of a list, which is how
    // R_MoveParticles takes out a particle without knowing the one before it.
    Particle* particle = std::exchange(from, from->next);
    particle->next = std::exchange(to, particle);
}

void Fade(Particle& particle, std::span<const uint8_t> colors, float steps)
{
    // The ramp position counts colours: a ramp of 8 burns out when it reaches 8, and the particle
    // keeps its last colour until it is freed.
    particle.ramp += steps;
    if (particle.ramp >= float(colors.size()))
        particle.die = BURNT_OUT;
    else
        particle.color = colors[std::max(FloatToInt(particle.ramp), 0)]; // client time can step back
}

void Move(Particle& particle, float seconds)
{
    // With a gravity of 800 and a frame of 0.1 seconds this is 0.1 * 800 * 0.05 = 4 units per
    // second.
    const float fall = seconds * sv_gravity.value * GRAVITY_SHARE;
    const float expansion = seconds * EXPANSION_RATE;
    Vector3& velocity = particle.vel;

    // The position uses the velocity from before this frame's changes; those show from the next
    // frame on.
    particle.org += velocity * seconds;
    switch (particle.type) {
    // Types that return here skip the gravity after the switch; types that break get it.
    case PT_STILL: return;
    case PT_RISE:
        Fade(particle, ramp3, 5 * seconds);
        velocity.z += fall;
        return;
    case PT_FALL:
    case PT_FALL2: break;
    // Falls through on purpose: this type ages along its ramp and also spreads like the next one.
    case PT_EXPAND: Fade(particle, ramp1, 10 * seconds); [[fallthrough]];
    case PT_EXPAND2: velocity *= 1 + expansion; break;
    case PT_DRAG:
        Fade(particle, ramp2, 15 * seconds);
        // Slows by the frame's share of a second, so a frame of 0.1 seconds keeps 90 percent of
        // the velocity.
        velocity *= 1 - seconds;
        break;
    case PT_DRAG_FLAT:
        // Only the sideways motion is damped; the vertical part changes by gravity alone.
        velocity.x *= 1 - expansion;
        velocity.y *= 1 - expansion;
        break;
    }
    velocity.z -= fall;
}

void SendTriangle(const Particle& particle)
{
    // Depth along the view direction, not the true distance, so particles at the same depth get
    // the same size. At a depth of 100 the size is 1.5 * 1.4 = 2.1.
    const float distance = DotProduct(particle.org - r_origin, vpn);
    const float size = TRIANGLE_SIZE * (distance < GROWTH_DISTANCE ? 1 : 1 + distance * GROWTH_PER_UNIT);

    glColor3ubv(TexelChannels(palette_rgba[particle.color]).data());
    glTexCoord2f(0, 0);
    glVertex3fv(particle.org.data());
    glTexCoord2f(1, 0);
    glVertex3fv((particle.org + vup * size).data());
    glTexCoord2f(0, 1);
    glVertex3fv((particle.org + vright * size).data());
}

bool ReadPoint(FileReader& file, Vector3& point)
{
    char line[256];
    while (file.ReadLine(line)) {
        const int numbers = std::sscanf(line, "%f %f %f", &point.x, &point.y, &point.z);
        // Blank lines are skipped, but a line that doesn't begin with three numbers ends the
        // reading, just as the end of the file does.
        if (numbers != EOF) // which is a blank line
            return numbers == 3;
    }
    return false;
}

} // namespace

void R_InitParticles()
{
    const char* wanted = COM_ParmValue("-particles");
    const int r_numparticles =
        wanted ? std::clamp(COM_ParseInt(wanted), MIN_PARTICLES, MAX_PARTICLES) : DEFAULT_PARTICLES;
    particles = Hunk_AllocArray<Particle>(r_numparticles, "particles");
}

void R_InitParticleTexture()
{
    // The clear texels are white too, so filtering at the dot's edge fades only the opacity and
    // leaves no dark fringe.
    constexpr uint32_t WHITE = 0xffffffff, CLEAR_WHITE = 0x00ffffff;
    uint32_t dottexture[DOT_TEXTURE_SIZE * DOT_TEXTURE_SIZE];
    for (int y = 0; y < DOT_TEXTURE_SIZE; y++) {
        for (int x = 0; x < DOT_TEXTURE_SIZE; x++) {
            // Measured from the texel's middle. Texel (0, 0) is about 2.12 from the dot's centre
            // and stays clear, while (1, 0) is about 1.58 away and is filled.
            const bool inside = std::hypot(x + 0.5f - DOT_RADIUS, y + 0.5f - DOT_RADIUS) < DOT_RADIUS;
            dottexture[y * DOT_TEXTURE_SIZE + x] = inside ? WHITE : CLEAR_WHITE;
        }
    }
    particletexture = GL_ReserveTextures(1);
    GL_UploadSmooth(particletexture, {dottexture, DOT_TEXTURE_SIZE, DOT_TEXTURE_SIZE}, gl_alpha_format);
    GL_SetTextureEnvironment(GL_MODULATE);
}

void R_ClearParticles()
{
    active_particles = free_particles = nullptr;
    // Goes backwards so that the free list hands the particles out in array order.
    for (auto particle = particles.rbegin(); particle != particles.rend(); ++particle)
        particle->next = std::exchange(free_particles, &*particle);
}

Particle* R_TakeParticle(double lifetime)
{
    if (!free_particles)
        return nullptr;
    Transfer(free_particles, active_particles);
    // Only the time of death is set. The other fields still hold what the last user left, so the
    // caller has to fill in those it relies on.
    active_particles->die = float(cl.time + lifetime);
    return active_particles;
}

void R_MoveParticles()
{
    const float seconds = float(cl.time - cl.oldtime);
    // `link` is the pointer that leads to the current particle, either the list's head or the
    // previous one's next. After a transfer it already leads to the following particle, so it
    // moves on only when the particle stays.
    for (Particle** link = &active_particles; *link;) {
        Particle& particle = **link;
        if (particle.die < cl.time) {
            Transfer(*link, free_particles);
        } else {
            Move(particle, seconds);
            link = &particle.next;
        }
    }
}

void R_DrawParticles()
{
    GL_Bind(particletexture);
    const GLEnabled blending(GL_BLEND);
    const GLModulated modulated;
    // Opened last, because GL accepts no bind or state change inside a primitive. The scopes end
    // in reverse order, so it also closes before blending is restored.
    const GLPrimitive triangles(GL_TRIANGLES);
    for (const Particle* particle = active_particles; particle; particle = particle->next)
        SendTriangle(*particle);
}

void R_Pointfile_f()
{
    char path[MAX_OSPATH];
    COM_FormatString(path, "maps/%s.pts", sv.name);
    FileReader file;
    if (COM_FOpenFile(path, file) < 0)
        return Con_Printf("couldn't open %s\n", path);

    Con_Printf("Reading %s...\n", path);
    int count = 0;
    for (Vector3 point; ReadPoint(file, point);) {
        count++;
        // The lifetime of 0 is a placeholder; the next lines set a far later time so that the
        // trail stays visible.
        Particle* particle = R_TakeParticle(0);
        if (!particle) {
            Con_Printf("Not enough free particles\n");
            break;
        }
        particle->die = POINT_FILE_END;
        // Runs down through the first 16 palette entries: point 1 gets 15, point 16 gets 0 and
        // point 17 gets 15 again, so the direction of the trail can be seen.
        particle->color = -count & 15;
        particle->type = PT_STILL;
        particle->vel = {};
        particle->org = point;
    }
    Con_Printf("%i points read\n", count);
}
