/*
 * Turns screen updates and mixed sound into a movie whose time runs by the frame rate, not by the
 * real clock. Capture_UpdateScreen grabs pictures and adds up the sound that they call for,
 * Capture_GetSoundtime advances the sound clock by that amount, and Capture_TransferStereo16
 * collects what the mixer then produces. They share one state, which StartCapture fills and
 * Capture_Stop clears, and they do nothing while capture is inactive.
 */
#include "capture/capture.h"

#include "capture/avi_writer.h"
#include "client/client.h"
#include "client/demo.h"
#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/filesystem.h"
#include "foundation/text.h"
#include "host/host.h"
#include "os/files.h"
#include "platform/gl.h"
#include "sound/mixer.h"
#include "sound/output.h"
#include "ui/screen.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int DEFAULT_FRAME_RATE = 30;
constexpr int MAX_FRAME_RATE = 1000;
constexpr int MAX_MP3_KBPS = 320;
constexpr int AUDIO_BUFFER_FRAMES = 22050;

Cvar capture_codec{.name = "capture_codec", .string = "0", .archive = true};
Cvar capture_fps{"capture_fps", "30.0"};
Cvar capture_dir{"capture_dir", "capture"};
Cvar capture_console{"capture_console", "1"};
Cvar capture_hack{"capture_hack", "0"};
Cvar capture_mp3{"capture_mp3", "0"};
Cvar capture_mp3_kbps{"capture_mp3_kbps", "128"};

struct CaptureState {
    bool capturing;
    char folder[MAX_OSPATH]; // `capture_dir` as the capture found it
    int skip_countdown;      // screen updates until the next is captured
    double sound_due;        // frames of sound that the screen updates so far have not been given
    std::vector<uint8_t> pixels;
    std::vector<int16_t> audio_buffer;
};

CaptureState capture;

AviSettings CurrentSettings()
{
    // Rounded to a whole rate: 29.97 becomes 30. Zero or a negative value gives the default, and a
    // tiny one such as 0.3 is raised to 1 by the clamp below.
    const int frame_rate = capture_fps.value > 0 ? FloatToInt(capture_fps.value + 0.5) : DEFAULT_FRAME_RATE;
    return {.width = scr_glwidth,
            .height = scr_glheight,
            .frame_rate = std::clamp(frame_rate, 1, MAX_FRAME_RATE),
            .codec = capture_codec.string,
            .sample_rate = shm ? shm->speed : 0,
            .mp3 = FloatToInt(capture_mp3.value) != 0,
            .mp3_kbps = std::clamp(FloatToInt(capture_mp3_kbps.value), 0, MAX_MP3_KBPS)};
}

// Creates the folders only when that is what the file lacks.
bool CreateMovieFile(const char* path)
{
    if (os::OpenForAppending(path))
        return true;
    COM_CreatePath(path);
    return os::OpenForAppending(path) != nullptr;
}

bool StartCapture(const char* argument)
{
    if (capture.capturing) {
        Con_Printf("Already capturing. Use 'capture_stop' to cease capturing first.\n");
        return false;
    }
    char name[128];
    COM_CopyString(name, argument);
    COM_ForceExtension(name, ".avi");
    // Two dots anywhere are enough, so `a..b` is refused as well as a step to a parent folder.
    if (std::strstr(argument, "..")) {
        Con_Printf("Relative pathnames are not allowed.\n");
        return false;
    }

    char path[MAX_OSPATH + sizeof name];
    COM_CopyString(capture.folder, capture_dir.string);
    COM_FormatString(path, "%s/%s", capture.folder, name);
    if (!CreateMovieFile(path)) {
        Con_Printf("ERROR: Couldn't open %s\n", name);
        return false;
    }
    // By now CreateMovieFile has left a file on disk. On failure it is closed before it is
    // removed, since Windows may refuse to delete an open file.
    if (!AVI_OpenFile(path, CurrentSettings())) {
        AVI_CloseFile();
        os::RemoveFile(path);
        return false;
    }

    // Zero makes the very next screen update the first picture.
    capture.skip_countdown = 0;
    capture.sound_due = 0;
    // Two samples for each stereo frame. Capture_TransferStereo16 flushes by this capacity, so the
    // buffer need not grow while blocks fit into it.
    capture.audio_buffer.reserve(size_t(2) * AUDIO_BUFFER_FRAMES);
    capture.capturing = true;
    return true;
}

void FlushAudio()
{
    if (!capture.audio_buffer.empty())
        AVI_WriteAudio(capture.audio_buffer);
    // Clearing keeps the capacity, which the next block is measured against.
    capture.audio_buffer.clear();
}

// With `capture_hack` the game takes finer steps than the movie shows.
int SkippedUpdates()
{
    return std::clamp(FloatToInt(capture_hack.value), 0, MAX_FRAME_RATE);
}

void GrabFrame()
{
    // The converters read a little beyond the last row.
    constexpr size_t SLACK = 64;
    // Three bytes a pixel, with no padding between rows.
    const size_t size = size_t(3) * scr_glwidth * scr_glheight;
    capture.pixels.resize(size + SLACK);

    // The default alignment of 4 would pad rows whose length is no multiple of 4. At a width of
    // 802 a row has 2406 bytes and would take 2408, which overruns the size computed above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(scr_glx, scr_gly, scr_glwidth, scr_glheight, GL_RGB, GL_UNSIGNED_BYTE, capture.pixels.data());
    // OpenGL gives RGB and the movie takes BGR. The rows need no turning, as glReadPixels already
    // starts at the bottom.
    for (size_t i = 0; i < size; i += 3)
        std::swap(capture.pixels[i], capture.pixels[i + 2]);
    AVI_WriteVideo(scr_glwidth, scr_glheight, std::span(capture.pixels).first(size));
}

void Capture_Start_f()
{
    if (Cmd_Argc() == 2)
        StartCapture(Cmd_Argv(1));
    else
        Con_Printf("capture_start <filename> : Start capturing to named file\n");
}

void Capture_Stop_f()
{
    if (!capture.capturing) {
        Con_Printf("Not capturing\n");
        return;
    }
    // Otherwise the end of the demo would also stop a capture that the user starts by hand after
    // this one.
    cls.capturedemo = false;
    Capture_Stop();
    Con_Printf("Stopped capturing\n");
}

void Capture_Demo_f()
{
    if (Cmd_Argc() != 2) {
        Con_Printf("Usage: capturedemo <demoname>\n");
        return;
    }
    char name[128];
    COM_CopyString(name, Cmd_Argv(1));

    Con_Printf("Capturing %s.dem\n", name);
    CL_Playdemo_f();
    // Capture begins only if the demo did start to play. If the capture then fails, the demo plays
    // on, and the flag stays false so that its end stops nothing.
    if (cls.demoplayback)
        cls.capturedemo = StartCapture(name);
}

// Runs when `capture_dir` is changed, and puts the old value back during a capture. Once the two
// are equal it returns at once, so setting the value here cannot go round in circles.
void Capture_Dir_f()
{
    if (!capture.capturing || std::strcmp(capture_dir.string, capture.folder) == 0)
        return;
    Cvar_Set(capture_dir, capture.folder);
    Con_Printf("Cannot change capture_dir whilst capturing. Use 'capture_stop' to cease capturing first.\n");
}

} // namespace

void Capture_Init()
{
    // Without the library no command is registered, so no capture can be started.
    if (!AVI_LoadLibrary())
        return;

    Cmd_AddCommand("capture_start", Capture_Start_f);
    Cmd_AddCommand("capture_stop", Capture_Stop_f);
    Cmd_AddCommand("capturedemo", Capture_Demo_f);
    Cvar_RegisterVariable(capture_codec);
    Cvar_RegisterVariable(capture_fps);
    Cvar_RegisterVariable(capture_dir, Capture_Dir_f);
    Cvar_RegisterVariable(capture_console);
    Cvar_RegisterVariable(capture_hack);
    // Places the folder under the base directory: "capture" becomes the base directory followed by
    // "/capture".
    Cvar_Set(capture_dir, COM_FormatTemp("%s/%s", com_basedir, capture_dir.string));

    // Without an encoder `capture_mp3` keeps its default of 0, and CurrentSettings asks for plain
    // sound.
    if (AVI_LoadACMLibrary()) {
        Cvar_RegisterVariable(capture_mp3);
        Cvar_RegisterVariable(capture_mp3_kbps);
    }
}

bool Capture_IsActive()
{
    const bool hidden_by_console = capture_console.value == 0 && scr_con_current > 0;
    return capture.capturing && !hidden_by_console && !scr_drawloading;
}

double Capture_FrameTime()
{
    if (!(capture_fps.value > 0))
        return 1.0 / DEFAULT_FRAME_RATE;
    // At 30 frames a second the step is 1/30 s. With `capture_hack` at 3 it is 1/120 s, and one
    // update in four is shown. The step stays between a millisecond and a second.
    return std::clamp(1 / (double(capture_fps.value) * (SkippedUpdates() + 1)), 0.001, 1.0);
}

void Capture_UpdateScreen()
{
    if (!Capture_IsActive())
        return;

    // The sound follows the screen updates, not the host's frames: while a level loads, the two differ in number.
    if (shm)
        capture.sound_due += Capture_FrameTime() * shm->speed;

    // With `capture_hack` at 3 the counter reads 0, 3, 2, 1, 0, so the first and the fifth update
    // are grabbed. The -1 left behind by the decrement is replaced at once.
    if (capture.skip_countdown-- == 0) {
        capture.skip_countdown = SkippedUpdates();
        GrabFrame();
    }
}

bool Capture_GetSoundtime()
{
    if (!Capture_IsActive())
        return false;
    // The rounding error stays in sound_due and is made up later. At 11025 Hz and 27 updates a
    // second, 408.33 frames fall due each time; one call per update takes 408, 409 and 408, which
    // is 1225 for three updates, with nothing lost.
    const int frames = FloatToInt(std::round(capture.sound_due));
    capture.sound_due -= frames;
    soundtime += frames;
    return true;
}

void Capture_TransferStereo16(std::span<const int16_t> samples)
{
    if (!Capture_IsActive())
        return;
    if (capture.audio_buffer.size() + samples.size() > capture.audio_buffer.capacity())
        FlushAudio();
    capture.audio_buffer.insert(capture.audio_buffer.end(), samples.begin(), samples.end());
    const int audio_frames = int(capture.audio_buffer.size()) / 2;
    // Writes once a host frame's worth has gathered: 1470 frames at 44100 Hz and 1/30 s.
    if (audio_frames >= FloatToInt(std::round(shm->speed * host_frametime)))
        FlushAudio();
}

void Capture_Stop()
{
    // A screen update that no mixing followed, as while the game quits, would leave the sound shorter than the picture.
    // All sounds have stopped by then, so silence is what it lacks.
    if (const int unmixed = FloatToInt(std::round(capture.sound_due)); capture.capturing && unmixed > 0)
        capture.audio_buffer.resize(capture.audio_buffer.size() + size_t(2) * unmixed);
    // The rest of the sound must go out while the file is open, and the state is cleared last
    // because the flush reads its buffer. When nothing is being captured the buffer is empty, and
    // these steps have no effect.
    FlushAudio();
    AVI_CloseFile();
    capture = {};
}

void Capture_StopDemo()
{
    // A capture started with `capture_start` goes on when a demo ends.
    if (cls.capturedemo) {
        cls.capturedemo = false;
        Capture_Stop();
    }
}
