// A sound: loaded in both widths, and mixed, once as an entity's and once as the map's.

#include "gamedata/wav.h"
#include "harness/game.h"
#include "harness/stand_ins.h"
#include "sound/sfx.h"

namespace fuzz {
namespace {

void Run(Input input)
{
    Install("sound/fuzz.wav", input);
    // The lowest bit of the input's length picks the width: 45 bytes set loadas8bit to 1, and 44
    // set it to 0. It is set before the sound is precached.
    Cvar_SetValue(loadas8bit, float(input.size() & 1));
    Sfx* sound = S_PrecacheSound("fuzz.wav");
    S_StartSound(1, 1, sound, {}, 1, 1);
    S_StaticSound(sound, {8, 0, 0}, 255, 64);
    for (int frame = 0; frame < 2; frame++) {
        PassTime(0.02);
        S_Update({}, {1, 0, 0});
    }
}

void Reset()
{
    // Stopped first, so that nothing is still playing when the cache is flushed.
    S_StopAllSounds(false);
    Cache_Flush_f();
}

Seeds Sounds()
{
    Seeds seeds = {{GameFile("sound/misc/menu1.wav")}};
    gamedata::Wav tone = gamedata::SineTone(440, 0.005f);
    for (const int bits : {8, 16}) {
        tone.bits = bits;
        // Three loop settings in two widths give six tones, beside the one sound taken from the
        // game's files.
        for (const auto& [start, length] : {std::pair{-1, 0}, {10, 0}, {10, 20}}) {
            tone.loop_start = start;
            tone.loop_length = length;
            seeds.inputs.push_back(WriteWav(tone));
        }
    }
    return seeds;
}

} // namespace

const Target TARGET = {StartClient, Sounds, Run, Reset};

} // namespace fuzz
