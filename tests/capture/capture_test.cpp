// Captured movies are read back with the ffprobe and ffmpeg programs.

#include "client/client.h"
#include "gamedata/wav.h"
#include "host/host.h"
#include "support/engine.h"
#include "ui/screen.h"

#include <gmock/gmock.h>

#include <filesystem>

using testing::HasSubstr;

namespace {

constexpr int WIDTH = 322; // no multiple of 4
constexpr int HEIGHT = 200;
// The decoding commands ask for no resampling, so this has to be the rate the movie is written at.
constexpr int RATE = 22050;

// Runs the command through the shell and gathers its raw bytes until the end of the stream.
// Appending by length keeps zero bytes, which decoded samples and pixels can contain.
std::string OutputOf(const std::string& command)
{
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    char chunk[4096];
    while (const size_t length = std::fread(chunk, 1, sizeof chunk, pipe.get()))
        output.append(chunk, length);
    return output;
}

// Each test starts with a booted client and a demo named `take`, recorded over 30 frames on the
// map `start`.
class Capture : public testing::Test {
protected:
    void SetUp() override
    {
        support::WriteGameFile("sound/tone.wav", gamedata::WriteWav(gamedata::SineTone(440, 0.2f)));
        support::BootClient({"-simsound", "-width", std::to_string(WIDTH), "-height", std::to_string(HEIGHT)});
        // Ambient sounds are off because SecondsToFirstSound takes the first loud sample to be the
        // tone.
        Run("ambient_level 0; record take start");
        support::RunFrames(30);
        Run("stop; stopsound");
    }

    static std::string Run(const std::string& text) { return support::Run(text); }
    static std::string Movie() { return support::BaseFolder() + "/capture/take.avi"; }
    static std::string Decode(const std::string& how)
    {
        return OutputOf("ffmpeg -v quiet -i " + Movie() + " " + how + " -");
    }

    // Warnings come before the streams.
    static std::string Streams()
    {
        return OutputOf("ffprobe -v warning -count_frames -of csv=p=0 -show_entries "
                        "stream=codec_name,width,height,r_frame_rate,nb_read_frames " +
                        Movie() + " 2>&1");
    }

    // Mono 16-bit samples take two bytes each, so 44100 bytes make one second.
    static double SecondsOfSound() { return double(Decode("-ac 1 -f s16le").size()) / 2 / RATE; }

    // Silence is 128 in unsigned 8-bit samples, and the margin of 30 passes over faint noise.
    // Sample 11025 gives 0.5; with nothing loud, the result is the whole length.
    static double SecondsToFirstSound()
    {
        const std::string samples = Decode("-ac 1 -f u8");
        const auto loud = std::ranges::find_if(samples, [](uint8_t value) { return std::abs(value - 128) > 30; });
        return double(loud - samples.begin()) / RATE;
    }

    // The mean difference of a colour value between the movie's last frame and a screenshot.
    static double DistanceFromScreen()
    {
        constexpr int TGA_HEADER = 18;
        constexpr int SIZE = 3 * WIDTH * HEIGHT;
        Run("screenshot");
        const std::string screen = support::ReadGameFile("kerfu0000.tga").substr(TGA_HEADER);
        // Flipped rows in blue, green, red order match the screenshot's bytes. The last 3 * 322 *
        // 200 = 193200 of them are the final frame.
        const std::string frames = Decode("-vf vflip -pix_fmt bgr24 -f rawvideo");
        double sum = 0;
        for (int i = 0; i < SIZE; i++)
            sum += std::abs(uint8_t(screen.at(i)) - uint8_t(frames.at(frames.size() - SIZE + i)));
        return sum / SIZE;
    }
};

TEST_F(Capture, PictureAndSoundSurviveEachFormatInStep)
{
    const struct {
        std::string settings, video, audio;
        double tolerance;
    } formats[] = {
        {"capture_codec 0", "rawvideo", "pcm_s16le", 0.5},
        {"capture_codec MJPG; capture_mp3 1", "mjpeg", "mp3", 6},
    };
    // Console lines on the screen could make the screenshot differ from the movie's last frame.
    Run("con_notifylines 0");
    for (const auto& [settings, video, audio, tolerance] : formats) {
        Run(settings + "; capture_start take.mpg");
        support::RunFrames(15);
        // The tone starts after 15 of the 30 frames, hence half a second of silence in a movie of
        // one second.
        Run("play tone");
        support::RunFrames(15);
        EXPECT_EQ(Run("capture_stop"), "Stopped capturing\n");

        EXPECT_THAT(Streams(), testing::StartsWith(std::string(video).append(",322,200,30/1,30\n").append(audio)));
        EXPECT_NEAR(SecondsToFirstSound(), 0.5, 1.0 / 30);
        EXPECT_NEAR(SecondsOfSound(), 1, 0.06);
        EXPECT_LT(DistanceFromScreen(), tolerance);
        // Frees the number, so that the next round's screenshot gets the same name.
        std::filesystem::remove(support::GamePath("kerfu0000.tga"));
    }
}

TEST_F(Capture, FinerStepsAndSlowRatesKeepTheSoundAsLongAsThePicture)
{
    // With three steps of 1/90 second to a picture, 18 frames make 6 pictures, or 0.2 seconds.
    Run("capture_hack 2; capture_start take");
    support::RunFrames(18);
    EXPECT_DOUBLE_EQ(host_frametime, 1.0 / 90);
    Run("capture_stop");
    EXPECT_THAT(Streams(), HasSubstr("30/1,6\n"));
    EXPECT_NEAR(SecondsOfSound(), 0.2, 0.01);

    // On the way out the screen is drawn once more, with no mixing after it.
    Run("capture_hack 0; capture_fps 2; capture_start take");
    support::RunFrames(4);
    SCR_UpdateScreen();
    // Shutting down has to finish the movie without a `capture_stop`; five pictures at two a
    // second last 2.5 seconds.
    Host_Shutdown();
    EXPECT_THAT(Streams(), HasSubstr("2/1,5\n"));
    EXPECT_NEAR(SecondsOfSound(), 2.5, 0.01);
}

TEST_F(Capture, SoundGainsNoLeadWhenNothingWasMixedAhead)
{
    // Six frames at 30 a second last 0.2 seconds, and the half second of mixing ahead must not be
    // added.
    Run("_snd_mixahead 0.5; capture_start take");
    support::RunFrames(6);
    Run("capture_stop");
    EXPECT_NEAR(SecondsOfSound(), 0.2, 0.01);
}

TEST_F(Capture, ADemosMovieEndsWithIt)
{
    Run("capturedemo take");
    ASSERT_TRUE(cls.capturedemo);
    // The limit keeps the test from hanging on a demo that fails to end.
    for (int frame = 0; frame < 200 && cls.demoplayback; frame++)
        support::RunFrames(1, 0);
    EXPECT_EQ(Run("capture_stop"), "Not capturing\n");
    EXPECT_THAT(Streams(), testing::StartsWith("rawvideo,322,200,30/1,"));
    EXPECT_GT(SecondsOfSound(), 1);
}

TEST_F(Capture, Refusals)
{
    EXPECT_EQ(Run("capture_start ../take"), "Relative pathnames are not allowed.\n");
    EXPECT_EQ(Run("capture_codec ZZZZ; capture_start take"), "ERROR: Couldn't make compressed video stream\n");
    EXPECT_FALSE(std::filesystem::exists(Movie()));

    // This capture stays open for the next three checks. The last one shows that the refused
    // folder left the setting alone.
    Run("capture_codec 0; capture_start take");
    EXPECT_THAT(Run("capture_start other"), HasSubstr("Already capturing"));
    EXPECT_THAT(Run("capture_dir elsewhere"), HasSubstr("Cannot change capture_dir whilst capturing"));
    EXPECT_THAT(Run("capture_dir"), HasSubstr(support::BaseFolder() + "/capture\""));
}

} // namespace
