// A timedemo of the sample game, beside the least that any renderer of lit textures must do in the same window.

#include "allocations.h"
#include "client/client.h"
#include "foundation/memory.h"
#include "foundation/system.h"
#include "models/draw.h"
#include "models/draw_parts.h"
#include "models/gl_scopes.h"
#include "models/textures.h"
#include "platform/video.h"
#include "recording.h"
#include "support/engine.h"
#include "sys/clock.h"

#include <benchmark/benchmark.h>

using namespace support;

namespace {

constexpr int PATTERN_SIZE = 128;

// A look round the porch with its mirror, then through the court and into the hall, firing.
constexpr Leg TOUR[] = {{"cl_yawspeed 180; +left", 120},
                        {"-left; cl_forwardspeed 200; +forward", 150},
                        {"+attack", 240},
                        {"-forward; +right", 120},
                        {"-right; -attack; stop", 1},
                        {"disconnect", 1}};

// The sample game asks for a mirror, glowing textures and dynamic lightmaps, which the engine does not by itself.
constexpr const char* SAMPLE_SETTINGS = "exec default.cfg";
constexpr const char* ENGINE_DEFAULTS =
    "r_mirroralpha 1; gl_fullbright 0; gl_flashblend 1; r_interpolate_animation 0; r_interpolate_transform 0";

int MakePattern(const char* name, int flags)
{
    std::vector<uint8_t> pixels(PATTERN_SIZE * PATTERN_SIZE);
    for (size_t i = 0; i < pixels.size(); i++)
        pixels[i] = uint8_t(i % 13);
    return GL_CacheTexture(name, PATTERN_SIZE, PATTERN_SIZE, pixels.data(), flags);
}

// A texture, and a second one multiplied onto it.
void DrawBareFrame()
{
    static const int wall = MakePattern("bare wall", TF_MIPMAP), light = MakePattern("bare light", 0);
    const ScreenRect window = ScreenRect::At(0, 0, vid.width, vid.height);
    const GLDisabled any_alpha(GL_ALPHA_TEST);
    GL_Bind(wall);
    Draw_Quad(window, {0, 0, 6, 6});

    const GLEnabled blending(GL_BLEND);
    const GLBlendFunction darken(GL_ZERO, GL_ONE_MINUS_SRC_COLOR);
    GL_Bind(light);
    Draw_Quad(window);
    VID_EndRendering();
}

void RunDemoFrame()
{
    RunFrames(1, FRAME_TIME);
}

double SecondsFor(void (*frame)())
{
    const double start = Sys_Seconds();
    frame();
    glFinish(); // an off-screen window has no swap that would wait for the frame
    return Sys_Seconds() - start;
}

struct Playback {
    int frames = 0;
    double seconds = 0, bare_seconds = 0;
    int frames_that_allocate = 0;
};

// The two kinds of frame take turns, so that other load on the machine slows both alike.
Playback PlayTour()
{
    Run("timedemo tour");
    while (cls.timedemo && cls.signon != SIGNONS)
        RunDemoFrame();

    const auto allocations = [] { return OwnHeapAllocations() + Hunk_LowMark() + Z_UsedBytes(); };
    Playback playback;
    for (; cls.timedemo; playback.frames++) {
        const int64_t before = allocations();
        playback.seconds += SecondsFor(RunDemoFrame);
        playback.frames_that_allocate += allocations() != before;
        playback.bare_seconds += SecondsFor(DrawBareFrame);
    }
    return playback;
}

void Timedemo(benchmark::State& state, const char* settings)
{
    if (!host_initialized) {
        BootClient();
        sys_hooks.print = [](const char*) {};
        RecordDemo("tour", TOUR);
    }
    Run(settings);
    PlayTour(); // the driver compiles its shaders on first use

    Playback playback;
    for (auto _ : state) {
        playback = PlayTour();
        state.SetIterationTime(playback.seconds);
    }
    state.counters["fps"] = playback.frames / playback.seconds;
    state.counters["bare_fps"] = playback.frames / playback.bare_seconds;
    state.counters["share_of_bare"] = playback.bare_seconds / playback.seconds;
    state.counters["frames_that_allocate"] = playback.frames_that_allocate;
}

void PlayOnce(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Timedemo, sample_settings, SAMPLE_SETTINGS)->Apply(PlayOnce);
BENCHMARK_CAPTURE(Timedemo, engine_defaults, ENGINE_DEFAULTS)->Apply(PlayOnce);

} // namespace
