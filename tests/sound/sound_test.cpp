/*
 * Plays generated WAV files through the sound code and compares channel volumes or painted samples
 * with numbers worked out by hand. The fixture boots only the foundation and the sound module with
 * a simulated output, whose buffer can be read back through shm. Its tests share engine globals
 * such as channels and paintedtime, so the order of starts, stops and paints within a test
 * matters. The last two tests boot differently: one needs a client with a map for the ambient
 * levels, the other an SDL output.
 */
#include "client/client.h"
#include "gamedata/wav.h"
#include "host/host.h"
#include "models/model.h"
#include "sound/ambient.h"
#include "sound/channels.h"
#include "sound/mixer.h"
#include "sound/output.h"
#include "sound/sfx.h"
#include "support/engine.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;
using namespace std::string_literals;

namespace {

constexpr int RATE = 22050; // of the simulated output
constexpr int PLAYER = 1;

class Sound : public testing::Test {
protected:
    void SetUp() override
    {
        // BootFoundation keeps its HostParms to itself, so the global memsize is filled in by hand
        // before S_Init.
        support::BootFoundation({"-simsound"});
        host_parms.memsize = 32 << 20;
        S_Init();
        Cvar_Set(volume, "1");
        cl.viewentity = PLAYER;
        // The right-hand side is negative y, so a source at y = -750 belongs in the right speaker.
        listener_right = {0, -1, 0};
    }

    // Each load gets the next number as its name, so no two loads in a test share a file or a
    // cached sound. Output is dropped just before precaching, so that a later TakeOutput holds
    // only what came after.
    Sfx* Load(std::span<const uint8_t> file)
    {
        const std::string name = std::to_string(files_++) + ".wav";
        support::WriteGameFile("sound/" + name, file);
        support::TakeOutput();
        return S_PrecacheSound(name.c_str());
    }

    Sfx* Load(const gamedata::Wav& wav) { return Load(gamedata::WriteWav(wav)); }
    // One second of a constant 0.5, which makes every painted frame predictable from the volume
    // alone.
    Sfx* Steady(int loop_start = NO_LOOP)
    {
        return Load({.samples = std::vector(RATE, 0.5f), .rate = RATE, .loop_start = loop_start});
    }

    static int CountPlaying() { return int(std::ranges::count_if(S_ChannelsInUse(), &Channel::Audible)); }
    // Frames are interleaved 16-bit stereo: frame 10 has its left sample at index 20. Nothing
    // wraps here, so the frame must be below shm->samples / 2.
    static int Left(int frame) { return reinterpret_cast<int16_t*>(shm->buffer)[2 * frame]; }

private:
    int files_ = 0;
};

// 8-bit mono at 11025 Hz: the samples 128, 192, 0, 255.
const std::string TINY_WAV = "RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x11\x2b\0\0\x11\x2b\0\0\x01\0\x08\0"
                             "data\x04\0\0\0\x80\xc0\x00\xff"s;

TEST_F(Sound, SamplesAreConvertedToTheOutputRate)
{
    // From 11025 Hz to 22050 Hz every sample appears twice, and unsigned bytes become signed by
    // subtracting 128: 192 gives 64, and 0 gives -128.
    SfxCache* slow = S_LoadSound(*Load(gamedata::ToBytes(TINY_WAV)));
    ASSERT_TRUE(slow);
    EXPECT_THAT(std::vector(slow->Samples<int8_t>(), slow->Samples<int8_t>() + slow->length),
                ElementsAre(0, 0, 64, 64, -128, -128, 127, 127));

    Cvar_Set(loadas8bit, "1");
    // Halving the rate keeps samples 0, 2 and 4, which are 0, -1 and 1. The loop start is halved
    // with them, from 4 to 2.
    SfxCache* fast = S_LoadSound(*Load({.samples = {0, 1, -1, 1, 1, 0}, .rate = 2 * RATE, .loop_start = 4}));
    EXPECT_THAT(std::vector(fast->Samples<int8_t>(), fast->Samples<int8_t>() + fast->length),
                ElementsAre(0, -128, 127));
    EXPECT_EQ(fast->loopstart, 2);
}

TEST_F(Sound, ADamagedFileIsSilentWithAMessage)
{
    // Each file is named for its place in the table, which stands for # in the message.
    const std::string missing = "# is a stereo sample\n"; // what follows a missing or foreign chunk
    // Each row overwrites two bytes of TINY_WAV. Offset 24 clears the low half of the rate, whose
    // high half is zero already; offset 40 claims 5 data bytes where the file holds 4.
    const struct {
        int offset, value;
        std::string printed;
    } cases[] = {
        {8, 0, "Missing RIFF/WAVE chunks\n" + missing},      {12, 0, "Missing fmt chunk\n" + missing},
        {20, 3, "Microsoft PCM format only\n" + missing},    {22, 2, "# is a stereo sample\n"},
        {24, 0, "Sound # has a bad rate or sample width\n"}, {34, 0, "Sound # has a bad rate or sample width\n"},
        {36, 0, "Missing data chunk\n" + missing},           {40, 5, "Sound # is cut short\n"},
    };
    const auto named = [](std::string text, int file) {
        for (size_t mark; (mark = text.find('#')) != text.npos;)
            text.replace(mark, 1, std::to_string(file) + ".wav");
        return text;
    };
    // Drops the first line of output. Without a newline, npos + 1 wraps to 0 and the whole text is
    // kept.
    const auto printed_after_finding = [] {
        const std::string output = support::TakeOutput();
        return output.substr(output.find('\n') + 1);
    };
    // The row number doubles as the file name, so each pass must call Load exactly once and
    // nothing may be loaded before the loop.
    for (int file = 0; file < int(std::size(cases)); file++) {
        const auto& [offset, value, printed] = cases[file];
        gamedata::Bytes bytes = gamedata::ToBytes(TINY_WAV);
        gamedata::PatchShort(bytes, offset, value);
        EXPECT_FALSE(Load(bytes)->cache.data) << printed;
        EXPECT_EQ(printed_after_finding(), named(printed, file));
    }

    // Two samples have the positions 0 and 1, so a loop from 2 only costs the sound. A loop from 1
    // with length 2 would end at 3, and that is a fatal error.
    EXPECT_FALSE(Load({.samples = {0, 0}, .loop_start = 2})->cache.data);
    EXPECT_EQ(printed_after_finding(), named("Sound # has a loop outside its data\n", int(std::size(cases))));
    EXPECT_THAT(support::FatalErrorOf([&] {
                    Load({.samples = {0, 0}, .loop_start = 1, .loop_length = 2});
                }),
                HasSubstr("has a bad loop length"));
}

// At attenuation 1 a sound fades out over 1500 units, so 750 leaves half: 127 in both ears from
// straight ahead, or 255 in one ear from the side. Attenuation 0 and the player's own sounds
// ignore distance.
TEST_F(Sound, VolumesFollowSideAndDistance)
{
    Sfx* sfx = Steady();
    const struct {
        int entity;
        Vector3 origin;
        float attenuation;
        int left, right;
    } cases[] = {
        {2, {750, 0, 0}, 1, 127, 127},  {2, {0, -750, 0}, 1, 0, 255},        {2, {0, 1500, 0}, 1, 0, 0},
        {2, {9000, 0, 0}, 0, 255, 255}, {PLAYER, {0, 9000, 0}, 1, 255, 255},
    };
    for (const auto& [entity, origin, attenuation, left, right] : cases) {
        // With all channels empty, the next start lands in the first dynamic one, which is the one
        // examined.
        S_StopAllSounds(false);
        S_StartSound(entity, 1, sfx, origin, 1, attenuation);
        EXPECT_EQ(channels[FIRST_DYNAMIC_CHANNEL].leftvol, left);
        EXPECT_EQ(channels[FIRST_DYNAMIC_CHANNEL].rightvol, right);
    }
}

TEST_F(Sound, ChannelsAreReplacedButNeverTakenFromThePlayer)
{
    Sfx* sfx = Steady();
    // A second start on the same entity and channel number replaces the first, while channel 0
    // always takes a new slot. The twin sounds must then differ in position, or they would play in
    // step as one louder sound.
    S_StartSound(5, 3, sfx, {}, 1, 1);
    S_StartSound(5, 3, sfx, {}, 1, 1);
    EXPECT_EQ(CountPlaying(), 1);
    S_StartSound(5, 0, sfx, {}, 1, 1);
    EXPECT_EQ(CountPlaying(), 2);
    EXPECT_NE(channels[FIRST_DYNAMIC_CHANNEL].pos, channels[FIRST_DYNAMIC_CHANNEL + 1].pos);
    S_StopSound(5, 3);
    EXPECT_EQ(CountPlaying(), 1);

    S_StopAllSounds(false);
    // Starts on channel 0 pile up, so the player holds 128 channels; the sound of entity 5 must
    // not take over any of them.
    for (int i = 0; i < 128; i++)
        S_StartSound(PLAYER, 0, sfx, {}, 1, 1);
    S_StartSound(5, 3, sfx, {}, 1, 1);
    EXPECT_EQ(std::ranges::count(channels, PLAYER, &Channel::entnum), 128);
}

TEST_F(Sound, CopiesOfAStaticSoundShareOneChannel)
{
    Sfx* torch = Steady(0);
    // Half the range away, each copy of volume 100 adds 50, and ten make 500. The shared channel
    // may thus exceed the 255 of a single sound.
    for (int i = 0; i < 10; i++)
        S_StaticSound(torch, {750, 0, 0}, 100, 64);
    S_StaticSound(Steady(), {}, 255, 64);
    EXPECT_THAT(support::TakeOutput(), HasSubstr("not looped"));

    S_SpatializeChannels();
    EXPECT_EQ(CountPlaying(), 1);
    EXPECT_EQ(channels[FIRST_STATIC_CHANNEL].leftvol, 500);
}

TEST_F(Sound, LoopsAreSeamlessAndOtherSoundsEnd)
{
    gamedata::Wav ramp{.rate = RATE, .loop_start = 200};
    for (int i = 0; i < 1000; i++)
        ramp.samples.push_back(float(i) / 1000);
    S_StartSound(PLAYER, 1, Load(ramp), {}, 1, 1);
    S_PaintChannels(3000);
    EXPECT_NEAR(Left(999), 32600, 50);
    // The loop spans samples 200 to 999, 800 in all. Frame 1000 therefore repeats 200, 1799
    // repeats 999, and 1800 is back at 200.
    for (const int frame : {1000, 1023, 1799, 1800, 2999})
        EXPECT_EQ(Left(frame), Left(200 + (frame - 200) % 800)) << frame;

    ramp.loop_start = NO_LOOP;
    // Painting has reached frame 3000, so the ramp without a loop covers 3000 to 3999. It uses the
    // same entity and channel, which ends the looping sound.
    S_StartSound(PLAYER, 1, Load(ramp), {}, 1, 1);
    S_PaintChannels(5000);
    EXPECT_EQ(Left(3999), Left(999));
    EXPECT_EQ(Left(4000), 0);
    EXPECT_EQ(CountPlaying(), 0);
}

TEST_F(Sound, TheSumIsClampedAndWrapsRoundTheBuffer)
{
    const int buffer_frames = shm->samples / 2;
    // Ten frames before the end, painting 20 frames fills the last ten and the first ten. Four
    // sounds of 0.5 add up to twice full scale, hence the clamp at 32767.
    paintedtime = buffer_frames - 10;
    Sfx* sfx = Steady();
    for (int i = 0; i < 4; i++)
        S_StartSound(PLAYER, 0, sfx, {}, 1, 1);
    S_PaintChannels(buffer_frames + 10);
    EXPECT_THAT((std::vector{Left(buffer_frames - 11), Left(buffer_frames - 10), Left(9), Left(10)}),
                ElementsAre(0, 32767, 32767, 0));

    *shm = {.channels = 1, .samples = 1024, .samplebits = 8, .speed = RATE, .buffer = shm->buffer};
    // Four sounds of 0.5 at a quarter volume sum to about half scale, 63 above the 8-bit midpoint
    // of 128. Painting goes on from ten frames past the old buffer's end, which falls on byte 10
    // here.
    Cvar_Set(volume, "0.25");
    S_PaintChannels(paintedtime + 1);
    EXPECT_EQ(shm->buffer[10], 128 + 63);
}

TEST(AmbientSound, FadesInAtAnyFrameRate)
{
    support::BootClient({"-simsound"});
    support::Run("map start");
    support::RunFrames(10);
    S_StopAllSounds(false);
    Mod_PointInLeaf(listener_origin, cl.worldmodel).ambient_sound_level[0] = 255;

    // A frame of 2 ms raises the volume by only 0.2, which would be lost if each step were rounded
    // to a whole number. Half a second gives 50; the second half stops at the ceiling of 76
    // instead of reaching 100.
    host_frametime = 0.002;
    for (int frame = 0; frame < 250; frame++)
        S_UpdateAmbientSounds();
    EXPECT_NEAR(channels[0].leftvol, 50, 1);
    for (int frame = 0; frame < 250; frame++)
        S_UpdateAmbientSounds();
    EXPECT_EQ(channels[0].leftvol, 76);
}

TEST(SoundOutput, BlocksNestAndNeverGoBelowZero)
{
    setenv("SDL_AUDIODRIVER", "dummy", true);
    support::BootFoundation({"-wavonly"});
    S_Startup();
    // This call comes with nothing blocked. If it took the count to -1, the calls below would end
    // at 0 instead of 1.
    S_UnblockSound();
    S_BlockSound();
    S_BlockSound();
    S_UnblockSound();
    EXPECT_EQ(snd_blocked, 1);
    S_Shutdown();
}

} // namespace
