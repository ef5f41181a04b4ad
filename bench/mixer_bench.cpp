// How many times faster than they play the 128 entity channels are mixed.

#include "gamedata/wav.h"
#include "sound/mixer.h"
#include "sound/output.h"
#include "sound/sound.h"
#include "support/engine.h"

#include <benchmark/benchmark.h>

namespace {

void Mix128Channels(benchmark::State& state)
{
    if (!shm)
        support::BootClient({"-simsound"});

    gamedata::Wav tone = gamedata::SineTone(440, 1, shm->speed);
    tone.loop_start = 0;
    support::WriteGameFile("sound/tone.wav", gamedata::WriteWav(tone));
    for (int entity = 1; entity <= 128; entity++)
        S_StartSound(entity, 1, S_PrecacheSound("tone.wav"), {float(entity), 100, 0}, 1, 1);

    for ([[maybe_unused]] auto second : state)
        S_PaintChannels(paintedtime + shm->speed);
    state.counters["times_real_time"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(Mix128Channels)->Unit(benchmark::kMillisecond);

} // namespace
