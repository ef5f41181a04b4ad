// Every sound is a few voices, each a wave that glides from one pitch to another and dies away.
#include "gamedata/wav.h"
#include "samplegame/contents.h"
#include "samplegame/noise.h"

namespace {

// Samples a second. Pitches are divided by it to get the part of a wave that passes in one sample.
constexpr int RATE = 11025;
constexpr float ATTACK_SECONDS = 0.004f;

enum Wave {
    SINE,
    BUZZ,
    HISS,   // noise with nothing above the pitch
    CRACKLE // sparse clicks, as many a second as the pitch says
};

// The pitches must be above zero, because the glide between them goes by their ratio. The delay,
// in seconds, holds back the start of the voice.
struct Voice {
    Wave wave;
    float from_hertz, to_hertz;
    float seconds;
    float volume;
    float delay = 0;
};

// In a looping sound the voices should all be equally long and start without delay, as those below
// do, so that each one fills the whole round.
struct Recipe {
    const char* name;
    std::vector<Voice> voices;
    int swells = 0; // a looping sound does not die away, but swells this many times in each round
};

const Recipe RECIPES[] = {
    // The engine asks for these by name.
    {"ambience/water1", {{HISS, 900, 900, 3, 0.16f}, {CRACKLE, 14, 14, 3, 0.08f}}, 5},
    {"ambience/wind2", {{HISS, 160, 160, 5, 0.3f}}, 2},
    {"demon/dland2", {{SINE, 110, 40, 0.25f, 0.8f}, {HISS, 500, 100, 0.15f, 0.4f}}},
    {"hknight/hit", {{HISS, 2500, 400, 0.3f, 0.5f}, {BUZZ, 220, 90, 0.2f, 0.2f}}},
    {"wizard/hit", {{SINE, 1200, 300, 0.25f, 0.4f}, {HISS, 3000, 900, 0.2f, 0.3f}}},
    {"misc/h2ohit1", {{HISS, 2600, 500, 0.55f, 0.5f}, {SINE, 240, 620, 0.12f, 0.3f, 0.05f}}},
    {"misc/menu1", {{SINE, 784, 784, 0.07f, 0.35f}}},
    {"misc/menu2", {{SINE, 523, 523, 0.14f, 0.35f}, {SINE, 784, 784, 0.22f, 0.35f, 0.06f}}},
    {"misc/menu3", {{SINE, 587, 660, 0.09f, 0.35f}}},
    {"misc/talk", {{SINE, 988, 988, 0.08f, 0.3f}, {SINE, 1319, 1319, 0.16f, 0.3f, 0.08f}}},
    {"weapons/r_exp3", {{HISS, 1500, 50, 1.3f, 0.8f}, {SINE, 90, 28, 0.7f, 0.55f}, {CRACKLE, 90, 5, 0.9f, 0.3f}}},
    {"weapons/ric1", {{SINE, 2800, 1100, 0.3f, 0.3f}, {HISS, 4000, 2000, 0.04f, 0.4f}}},
    {"weapons/ric2", {{SINE, 2200, 700, 0.35f, 0.3f}, {HISS, 4000, 2000, 0.04f, 0.4f}}},
    {"weapons/ric3", {{SINE, 3300, 1700, 0.22f, 0.3f}, {HISS, 4000, 2000, 0.04f, 0.4f}}},
    {"weapons/tink1", {{SINE, 2350, 2350, 0.12f, 0.3f}, {SINE, 3410, 3410, 0.07f, 0.2f}}},

    // The game's own.
    {"ambience/torch", {{HISS, 260, 260, 2, 0.22f}, {CRACKLE, 22, 22, 2, 0.45f}}, 3},
    {"mover/start", {{BUZZ, 52, 74, 1.1f, 0.3f}, {HISS, 350, 600, 1.1f, 0.3f}}},
    {"mover/stop", {{SINE, 95, 50, 0.3f, 0.7f}, {HISS, 900, 150, 0.18f, 0.35f}}},
    {"misc/pickup", {{SINE, 659, 659, 0.15f, 0.35f}, {SINE, 988, 988, 0.3f, 0.35f, 0.07f}}},
    {"misc/secret",
     {{SINE, 440, 440, 0.7f, 0.3f}, {SINE, 587, 587, 0.7f, 0.3f, 0.15f}, {SINE, 880, 880, 1, 0.3f, 0.3f}}},
    {"misc/teleport", {{SINE, 180, 1500, 0.6f, 0.35f}, {SINE, 270, 2200, 0.6f, 0.2f}, {HISS, 400, 3500, 0.5f, 0.2f}}},
    {"player/jump", {{HISS, 500, 1100, 0.14f, 0.25f}, {SINE, 130, 190, 0.1f, 0.3f}}},
    {"player/pain", {{BUZZ, 190, 120, 0.22f, 0.4f}, {HISS, 900, 400, 0.12f, 0.3f}}},
    {"player/death", {{BUZZ, 170, 45, 0.9f, 0.45f}, {SINE, 80, 40, 0.3f, 0.5f, 0.5f}}},
    {"weapons/launch", {{HISS, 2800, 300, 0.6f, 0.55f}, {SINE, 150, 50, 0.2f, 0.6f}}},
    {"weapons/arc", {{BUZZ, 120, 110, 0.2f, 0.3f}, {CRACKLE, 500, 300, 0.2f, 0.5f}}},
    {"warden/wake", {{BUZZ, 70, 210, 0.6f, 0.4f}, {SINE, 420, 840, 0.5f, 0.25f, 0.15f}}},
    {"warden/strike", {{SINE, 310, 300, 0.3f, 0.4f}, {SINE, 745, 730, 0.2f, 0.3f}, {HISS, 2500, 500, 0.1f, 0.4f}}},
    {"warden/fall", {{BUZZ, 240, 30, 0.9f, 0.4f}, {CRACKLE, 120, 10, 0.9f, 0.5f}, {SINE, 90, 45, 0.3f, 0.6f, 0.35f}}},
};

// Makes one voice, sample by sample. Each call depends on the ones before it through the phase and
// the last level, so every voice needs a fresh one, called once for each sample in order.
class Oscillator {
public:
    float Next(Wave wave, float hertz)
    {
        const float step = hertz / RATE;
        const float chance = Speckle(count++, wave);
        // Adding up steps, instead of working out the phase from the time, keeps the wave unbroken
        // while the pitch glides.
        phase = std::fmod(phase + step, 1.0f);
        switch (wave) {
        case SINE: return float(std::sin(2 * PI * phase));
        // A sawtooth, with its sharp edge softened by going only 0.4 of the way to it in each
        // sample.
        case BUZZ: return level = std::lerp(level, 2 * phase - 1, 0.4f);
        // Noise through a low-pass filter that opens as the pitch rises, and lets everything
        // through from about 2756 Hz. The square root makes up for the loudness lost to a narrow
        // filter: at 900 Hz the noise is scaled by 3.5 and the level goes 0.33 of the way.
        case HISS: return level = std::lerp(level, chance / std::sqrt(step), std::min(4 * step, 1.0f));
        // The chance of a click in any sample is the step, so 22 Hz gives about 22 a second. After
        // a click the level flips its sign each time and halves in about three samples.
        case CRACKLE: return level = chance + 0.5f < step ? 2 * Speckle(count, 0) : level * -0.8f;
        }
        return 0;
    }

private:
    int count = 0;
    float phase = 0, level = 0;
};

float Envelope(const Voice& voice, int swells, float progress)
{
    // A whole number of swells ends at the loudness it began with, so the loop has no jump. It
    // moves between 0.5 and 1.
    if (swells > 0)
        return 0.75f + 0.25f * float(std::sin(2 * PI * swells * progress));
    // The short rise avoids a click at the start. The fall is a square: half way through, a
    // quarter of the loudness is left.
    return std::min(progress * voice.seconds / ATTACK_SECONDS, 1.0f) * (1 - progress) * (1 - progress);
}

gamedata::Wav Synthesize(const Recipe& recipe)
{
    gamedata::Wav wav = {.rate = RATE, .loop_start = recipe.swells > 0 ? 0 : -1};
    for (const Voice& voice : recipe.voices) {
        const auto first = std::size_t(voice.delay * RATE), count = std::size_t(voice.seconds * RATE);
        // Only ever grows, so a short voice after a long one cuts nothing off. New samples are
        // zero and the voices are added on top.
        wav.samples.resize(std::max(wav.samples.size(), first + count));

        Oscillator oscillator;
        for (std::size_t i = 0; i < count; ++i) {
            const float progress = float(i) / float(count);
            // Glides by equal ratios, as the ear hears pitch: half way from 110 to 40 Hz is about
            // 66, not 75.
            const float hertz = voice.from_hertz * std::pow(voice.to_hertz / voice.from_hertz, progress);
            const float loudness = voice.volume * Envelope(voice, recipe.swells, progress);
            wav.samples[first + i] += loudness * oscillator.Next(voice.wave, hertz);
        }
    }
    return wav;
}

} // namespace

void AddSounds(gamedata::Pack& pack)
{
    for (const Recipe& recipe : RECIPES)
        pack.Add("sound/" + std::string(recipe.name) + ".wav", gamedata::WriteWav(Synthesize(recipe)));
}
