/*
 * Runs particle effects and compares what they leave on the shared active_particles list with
 * expected counts, colours, positions and speeds. StartPool sets up the pool, gravity and clock
 * and has to come before any effect; Living then copies the list, and Advance moves it on by one
 * frame. The drawing test enters a stage room instead, because it reads pixels.
 */
#include "render/stage.h"

#include "foundation/message.h"
#include "foundation/text.h"
#include "render/particle_pool.h"
#include "render/particles.h"
#include "server/server.h"

#include <functional>

using namespace stage;
using testing::AllOf;
using testing::Each;
using testing::Field;
using testing::Ge;
using testing::Le;

namespace {

// Without a window: only drawing needs one.
void StartPool(const Arguments& arguments = {})
{
    // The arguments have to be known before R_InitParticles, which makes the pool: one test asks
    // for its size with "-particles".
    BootFoundation(arguments);
    R_InitParticles();
    R_ClearParticles();
    sv_gravity.value = 800;
    cl.time = 10;
}

// Oldest first.
std::vector<Particle> Living()
{
    std::vector<Particle> living;
    // The list begins with the newest particle, so the copies are turned round at the end.
    for (const Particle* particle = active_particles; particle; particle = particle->next)
        living.push_back(*particle);
    return {living.rbegin(), living.rend()};
}

void Advance(double seconds)
{
    // Both clocks are set because their difference is the length of the frame: 0.25 seconds at a
    // speed of 100 moves a particle by 25.
    cl.oldtime = cl.time;
    cl.time += seconds;
    R_MoveParticles();
}

std::function<void()> Trail(int type)
{
    return [type] { R_ParticleTrail({}, {10, 0, 0}, type); };
}

TEST(Particles, EachEffectHasItsNumberColoursAndLifetime)
{
    StartPool();
    // The colours are bounds, not exact values: the spray asks for 73 and may take any shade of
    // its row of eight, 72 to 79.
    const struct {
        const char* name;
        std::function<void()> start;
        size_t count;
        int first_color, last_color;
        double gone_after;
    } cases[] = {
        {"spray", [] { R_RunParticleEffect({}, {}, 73, 20); }, 20, 72, 79, 0.4},
        {"explosion", [] { R_ParticleExplosion({}); }, 1024, 111, 111, 0.8},
        {"coloured", [] { R_ColoredExplosion({}, 40, 3); }, 512, 40, 42, 0.3},
        {"no colours", [] { R_ColoredExplosion({}, 40, 0); }, 512, 40, 40, 0.3},
        {"two bands", [] { R_TwoBandExplosion({}); }, 1024, 66, 155, 1.4},
        {"lava", [] { R_LavaSplash({}); }, 1024, 224, 231, 2.62},
        {"teleport", [] { R_TeleportSplash({}); }, 896, 7, 14, 0.34},
        {"field", [] { R_EntityParticles({}); }, 162, 111, 111, 0.01},
        {"rocket", Trail(TRAIL_ROCKET), 4, 5, 109, 1.2},
        {"dense smoke", Trail(TRAIL_SMOKE + TRAIL_DENSE), 10, 3, 6, 0.8},
        {"blood", Trail(TRAIL_BLOOD), 4, 67, 70, 2},
        {"light blood", Trail(TRAIL_LIGHT_BLOOD), 2, 67, 70, 2},
        {"tracer", Trail(TRAIL_TRACER2), 4, 230, 238, 0.5},
        {"void", Trail(TRAIL_VOID), 4, 152, 155, 0.3},
        {"endless",
         [] {
             // At this length a float no longer changes when a few units are taken off, so the
             // trail ends only with the pool, at 2048 particles.
             R_ParticleTrail({}, {1e18f, 0, 0}, TRAIL_VOID);
         },
         2048, 152, 155, 0.3},
    };
    for (const auto& effect : cases) {
        SCOPED_TRACE(effect.name);
        effect.start();
        EXPECT_EQ(Living().size(), effect.count);
        EXPECT_THAT(Living(), Each(Field(&Particle::color, AllOf(Ge(effect.first_color), Le(effect.last_color)))));

        Advance(effect.gone_after / 4);
        EXPECT_FALSE(Living().empty());
        // For the spray this makes 0.1 + 0.31 seconds, just past its 0.4. The next effect needs an
        // empty list, as its count covers everything alive.
        Advance(effect.gone_after * 3 / 4 + 0.01);
        Advance(0);
        EXPECT_TRUE(Living().empty());
    }
}

TEST(Particles, MoveByTheirType)
{
    StartPool();
    // A quarter of a second of gravity is worth 10. PT_DRAG loses a quarter of its speed and then
    // falls, 100 - 25 - 10 = 65, while PT_EXPAND doubles it, 200 - 10 = 190.
    const struct {
        ParticleType type;
        Vector3 velocity;
        int color;
    } cases[] = {{PT_STILL, {100, 0, 100}, 1},    {PT_FALL, {100, 0, 90}, 1},  {PT_RISE, {100, 0, 110}, 107},
                 {PT_EXPAND, {200, 0, 190}, 107}, {PT_DRAG, {75, 0, 65}, 108}, {PT_EXPAND2, {200, 0, 190}, 1},
                 {PT_DRAG_FLAT, {0, 0, 90}, 1}};
    for (const auto& [type, velocity, color] : cases) {
        Particle& particle = *R_TakeParticle(1);
        // The particle is already linked into the list, so its next and die are written back
        // unchanged.
        particle = {{}, 1, particle.next, {100, 0, 100}, 0, particle.die, type};
        Advance(0.25);
        // The place is the same for all types, since it follows from the speed before the type
        // changes it.
        EXPECT_EQ(particle.org, (Vector3{25, 0, 25})) << type;
        EXPECT_EQ(particle.vel, velocity) << type;
        EXPECT_EQ(particle.color, color) << type;
    }

    R_ParticleExplosion({});
    Advance(-100); // must stay within the colour ramps
}

TEST(Particles, TracersAlternateSidesAndChangeShadeEveryFourth)
{
    StartPool();
    // A length of 24 gives 8 tracers, one for every three units, yet they lie only one unit apart.
    R_ParticleTrail({}, {24, 0, 0}, TRAIL_TRACER);
    const auto tracers = Living();
    ASSERT_EQ(tracers.size(), 8u);
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(tracers[i].org, (Vector3{float(i), 0, 0}));
        EXPECT_EQ(tracers[i].vel, (Vector3{0, i % 2 ? 30.0f : -30.0f, 0}));
        EXPECT_EQ(tracers[i].color, i < 4 ? 52 : 60);
    }
}

TEST(Particles, AreStartedByAMessageAndLimitedByThePool)
{
    StartPool({"-particles", "100"});
    // Places are 16-bit eighths, so 0x0320 is 100. Directions are signed sixteenths: 16 is 1 and
    // 0xe0 is -2, which become speeds of 15 and -30. Then come the count 3 and the colour 72.
    uint8_t bytes[] = {0x20, 0x03, 0, 0, 0, 0, 16, 0, 0xe0, 3, 72};
    net_message = {.data = bytes, .cursize = sizeof bytes};
    MSG_BeginReading();
    R_ParseParticleEffect();
    ASSERT_EQ(Living().size(), 3u);
    EXPECT_NEAR(active_particles->org.x, 100, 8);
    EXPECT_EQ(active_particles->vel, (Vector3{15, 0, -30}));

    // A count of 255 asks for an explosion. It fills the pool, which holds 512 although 100 were
    // asked for.
    bytes[9] = 255;
    MSG_BeginReading();
    R_ParseParticleEffect();
    EXPECT_EQ(Living().size(), 512u);
    EXPECT_EQ(active_particles->color, ramp1[0]);
}

TEST(Particles, APointFileIsReadUntilThePoolIsEmpty)
{
    StartPool();
    COM_CopyString(sv.name, "leak");
    R_Pointfile_f();
    EXPECT_THAT(TakeOutput(), testing::EndsWith("couldn't open maps/leak.pts\n"));

    // The carriage return and the blank line are passed over; the line without numbers ends the
    // reading, so 7 8 9 is not counted.
    WriteGameFile("maps/leak.pts", "1 2 3\r\n\n4.5 5 6\nthe end\n7 8 9\n");
    R_Pointfile_f();
    EXPECT_THAT(TakeOutput(), testing::EndsWith("Reading maps/leak.pts...\n2 points read\n"));
    EXPECT_EQ(active_particles->org, (Vector3{4.5f, 5, 6}));
    EXPECT_EQ(active_particles->color, 14);

    std::string many;
    for (int i = 0; i < 3000; i++)
        many += "0 0 0\n";
    WriteGameFile("maps/leak.pts", many);
    // Frees the two particles of the first file, or the pool would run out two points sooner.
    R_ClearParticles();
    R_Pointfile_f();
    // The count includes the point that found the pool of 2048 empty.
    EXPECT_THAT(TakeOutput(), testing::EndsWith("Not enough free particles\n2049 points read\n"));
}

TEST(Particles, AreDrawnAsDotsOfTheirColour)
{
    Enter(Room());
    Particle& particle = *R_TakeParticle(1);
    particle.org = {8, 0, 0};
    particle.color = GREEN.index;
    // The dot spreads to the right and upwards from its origin; right is negative y for an eye
    // looking along x.
    EXPECT_THAT(ColorAt({8, -0.4f, 0.4f}), Shows(GREEN));
    EXPECT_THAT(ColorAt({8, -1.1f, 0.2f}), Shows(BROWN));
}

} // namespace
