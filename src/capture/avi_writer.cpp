/*
 * Drives a single movie file through its life: opened, given its streams, started, written to and
 * closed. The steps share one static state, and their results pass through Check, which prints a
 * failure and hands the result back so that a chain of steps stops at the first that fails. Video
 * and audio can be written only between AVI_OpenFile and AVI_CloseFile, because the writers use
 * the file without testing that there is one.
 */
#include "capture/avi_writer.h"

#include "foundation/console.h"
#include "os/avi.h"

#include <optional>

namespace {

struct AviWriter {
    std::optional<os::AviFile> file;
    // The size that the video stream was created with. AVI_WriteVideo refuses a frame of another
    // size.
    int width, height;
};

AviWriter avi;

bool Check(bool succeeded, const char* failure)
{
    // Frames are written from inside the screen update, and sound from inside the mixer.
    if (!succeeded)
        Con_PrintfNoUpdate("ERROR: %s\n", failure);
    return succeeded;
}

// The first character is the lowest byte.
uint32_t FourCharacterCode(const char* text)
{
    // "abcd" gives 0x64636261, and a shorter text leaves the upper bytes zero. The cast to uint8_t
    // keeps a negative char from setting the bytes above its own.
    uint32_t code = 0;
    for (int i = 0; i < 4 && text[i]; i++)
        code |= uint32_t(uint8_t(text[i])) << (8 * i);
    return code;
}

bool AddVideo(const AviSettings& settings)
{
    const uint32_t fourcc = settings.codec[0] == '0' ? 0 : FourCharacterCode(settings.codec);
    return Check(avi.file->AddVideoStream(settings.width, settings.height, settings.frame_rate),
                 "Couldn't create video stream") &&
           Check(fourcc == 0 || avi.file->CompressVideo(fourcc), "Couldn't make compressed video stream");
}

bool AddAudio(const AviSettings& settings)
{
    if (!Check(avi.file->AddAudioStream(settings.sample_rate), "Couldn't create audio stream"))
        return false;
    if (!settings.mp3)
        return true;

    Con_DevPrintf("MP3-capable ACM codec found: %s\n", os::Mp3EncoderName());
    // The encoder takes bits per second, so 128 becomes 128000. A rate of 0 fails without a try,
    // and a failure here fails the whole opening: there is no fall back to plain sound.
    const bool opened = settings.mp3_kbps > 0 && avi.file->CompressAudio(settings.mp3_kbps * 1000);
    if (!opened)
        Con_DevPrintf("ERROR: Couldn't open ACM encoding stream\n");
    return Check(opened, "Couldn't find any MP3 encoder");
}

} // namespace

bool AVI_LoadLibrary()
{
    const os::Library library = os::LoadAviLibrary();
    if (library == os::Library::LOADED)
        Con_Success("Avi capturing module initialized\n");
    else if (library == os::Library::NOT_FOUND)
        Con_Warning("Avi capturing module not found\n");
    else
        Con_Warning("Avi capturing module not initialized\n");
    return library == os::Library::LOADED;
}

bool AVI_LoadACMLibrary()
{
    const bool found = os::Mp3EncoderName() != nullptr;
    if (found)
        Con_Success("ACM module initialized\n");
    else
        Con_Warning("ACM module not found\n");
    return found;
}

bool AVI_OpenFile(const char* path, const AviSettings& settings)
{
    avi.file.emplace();
    avi.width = settings.width;
    avi.height = settings.height;
    // The order matters: the streams need an open file, and Start comes after both are set up.
    // After a failure the half-prepared file stays in place until the caller closes it.
    return Check(avi.file->Open(path), "Couldn't open AVI file") && AddVideo(settings) &&
           (settings.sample_rate == 0 || AddAudio(settings)) &&
           Check(avi.file->Start(), "Couldn't set video stream format");
}

void AVI_CloseFile()
{
    avi.file.reset();
}

void AVI_WriteVideo(int width, int height, std::span<const uint8_t> pixels)
{
    if (Check(width == avi.width && height == avi.height, "Frame size changed"))
        Check(avi.file->WriteVideo(pixels), "Couldn't write video stream");
}

void AVI_WriteAudio(std::span<const int16_t> samples)
{
    Check(avi.file->WriteAudio(samples), "Couldn't write audio stream");
}
