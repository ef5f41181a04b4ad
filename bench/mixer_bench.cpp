// How many times faster than they play the 128 entity channels are mixed, from 16-bit and from 8-bit samples.

#include "gamedata/wav.h"
#include "sound/mixer.h"
#include "sound/output.h"
#include "sound/sfx.h"
#include "sound/sound.h"
#include "support/engine.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void Mix128Channels(benchmark::State& state)
{
    // The output must be up before the tone is made, because its speed sets the tone's sample
    // rate.
    if (!shm)
        support::BootClient({"-simsound"});

    const int bits = int(state.range(0));
    const std::string name = "tone" + std::to_string(bits) + ".wav";
    gamedata::Wav tone = gamedata::SineTone(440, 1, shm->speed);
    // Looping from the first sample keeps the channels sounding however many seconds are mixed.
    tone.loop_start = 0;
    support::WriteGameFile("sound/" + name, gamedata::WriteWav(tone));
    // Set before the sound is loaded. The bits are also in the file's name, so the two variants
    // never share a loaded sound.
    Cvar_Set(loadas8bit, bits == 8 ? "1" : "0");
    S_StopAllSounds(true);
    for (int entity = 1; entity <= 128; entity++)
        S_StartSound(entity, 1, S_PrecacheSound(name.c_str()), {float(entity), 100, 0}, 1, 1);

    for ([[maybe_unused]] auto second : state)
        S_PaintChannels(paintedtime + shm->speed);
    // Each iteration mixes one second, so 50 iterations in 0.1 seconds read as 500.
    state.counters["times_real_time"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(Mix128Channels)->ArgName("bits")->Arg(16)->Arg(8)->Unit(benchmark::kMillisecond);

} // namespace
