/*
 * Saves the screen as an uncompressed TGA file under the first free number. The command picks the
 * name, composes a fresh frame without swapping, reads it from the back buffer and writes it out.
 */
#include "ui/screenshot.h"

#include "foundation/console.h"
#include "foundation/file_handles.h"
#include "foundation/filesystem.h"
#include "foundation/text.h"
#include "platform/gl.h"
#include "ui/screen.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr int MAX_SCREENSHOTS = 10000;
constexpr size_t TGA_HEADER_SIZE = 18;
constexpr size_t BYTES_PER_PIXEL = 3;

bool FindFreeName(std::span<char> name)
{
    // Gaps are filled: if only 0000 and 0002 exist, 0001 is chosen. On success the name is left in
    // the caller's buffer, without the directory.
    for (int number = 0; number < MAX_SCREENSHOTS; number++) {
        COM_FormatString(name, "kerfu%04i.tga", number);
        if (!Sys_FileExists(COM_FormatTemp("%s/%s", com_gamedir, name.data())))
            return true;
    }
    return false;
}

void FillHeader(std::span<uint8_t> header, int width, int height)
{
    constexpr uint8_t UNCOMPRESSED_TRUE_COLOR = 2;
    header[2] = UNCOMPRESSED_TRUE_COLOR;
    // Sizes are stored low byte first: 800 becomes 32 and 3, as 3 * 256 + 32 = 800. Header bytes
    // not set here keep the vector's zeros.
    header[12] = uint8_t(width);
    header[13] = uint8_t(width >> 8);
    header[14] = uint8_t(height);
    header[15] = uint8_t(height >> 8);
    header[16] = 8 * BYTES_PER_PIXEL;
}

// GL and TGA agree on the order of the rows, bottom first, but not on that of the colours.
std::vector<uint8_t> BackBufferAsTga()
{
    std::vector<uint8_t> file(TGA_HEADER_SIZE + BYTES_PER_PIXEL * scr_glwidth * scr_glheight);
    FillHeader(file, scr_glwidth, scr_glheight);

    // GL pads rows to 4 bytes by default: a row 5 pixels wide would take 16 bytes instead of 15,
    // skewing the picture and overrunning the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(scr_glx, scr_gly, scr_glwidth, scr_glheight, GL_RGB, GL_UNSIGNED_BYTE, file.data() + TGA_HEADER_SIZE);
    for (size_t pixel = TGA_HEADER_SIZE; pixel < file.size(); pixel += BYTES_PER_PIXEL)
        std::swap(file[pixel], file[pixel + 2]);
    return file;
}

} // namespace

void SCR_ScreenShot_f()
{
    char name[MAX_GAMEPATH];
    if (!FindFreeName(name)) {
        Con_Printf("Error: Cannot create more than 10000 screenshots\n");
        return;
    }

    SCR_ComposeFrame(); // the last frame went with its swap
    if (COM_WriteFile(name, BackBufferAsTga()))
        Con_Printf("Wrote %s\n", name);
    else
        Con_Printf("Error: Couldn't write %s\n", name);
}
