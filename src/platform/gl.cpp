/*
 * Asks the driver what it offers and sets the state that drawing starts from. GL_Init reads the
 * driver's strings first, since the Intel check and the extension checks search them. It then
 * tests the front buffer, looks up the optional entries and sets the default state.
 */
#include "platform/gl.h"

#include "foundation/arguments.h"
#include "foundation/console.h"
#include "foundation/text.h"
#include "os/gl_context.h"
#include "platform/video.h"

#include <algorithm>

const char* gl_vendor = "";
const char* gl_renderer = "";
const char* gl_version = "";
const char* gl_extensions = "";
bool gl_intel;
bool gl_frontbuffer;

// Starts as the core function, so it can be called whether or not the extension is found.
void (*gl_bindtexture_fn)(GLenum target, GLuint texture) = glBindTexture;

bool gl_multitexture;
void (*gl_mtexcoord2f_fn)(GLenum unit, GLfloat s, GLfloat t);
void (*gl_selecttexture_fn)(GLenum unit);

namespace {

// glGetString returns null on an error; the empty string lets callers print and search without a
// test.
const char* DriverString(GLenum name)
{
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Overwrites the entry even when the lookup fails, so a caller must not use it after false.
template <typename Function>
bool LookUp(Function*& entry, const char* name)
{
    entry = reinterpret_cast<Function*>(os::FindGLFunction(name));
    return entry != nullptr;
}

void GL_CheckTextureObjects()
{
    if (!GL_CheckExtension("GL_EXT_texture_object") || COM_CheckParm("-gl11"))
        return;
    if (!LookUp(gl_bindtexture_fn, "glBindTextureEXT"))
        Sys_Error("GetProcAddress for BindTextureEXT failed");
}

void GL_CheckMultitexture()
{
    if (COM_CheckParm("-nomtex")) {
        Con_Warning("Multitexture disabled at command line\n");
        return;
    }

    // The extension's name alone is not enough: both entries must be found too.
    gl_multitexture = GL_CheckExtension("GL_ARB_multitexture") && LookUp(gl_mtexcoord2f_fn, "glMultiTexCoord2fARB") &&
                      LookUp(gl_selecttexture_fn, "glActiveTextureARB");
    if (gl_multitexture)
        Con_Success("Multitexture extensions found\n");
    else
        Con_Warning("Multitexture extension not found\n");
}

// Three bytes are read into a zeroed integer, so the fourth is the same for both buffers and whole
// values can be compared.
uint32_t CornerPixel(GLenum buffer)
{
    uint32_t rgb = 0;
    glReadBuffer(buffer);
    glReadPixels(0, 0, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, &rgb);
    glReadBuffer(GL_BACK);
    return rgb;
}

// Some drivers keep a front buffer that no swap reaches; showing it would replace the whole frame with black.
bool SwapFillsFrontBuffer(float grey)
{
    glClearColor(grey, grey, grey, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    // Read back before the swap, which leaves the back buffer undefined. Comparing with this pixel
    // rather than with `grey` allows for the rounding of the colour depth.
    const uint32_t drawn = CornerPixel(GL_BACK);
    os::SwapBuffers();
    return CornerPixel(GL_FRONT) == drawn;
}

} // namespace

void GL_Init()
{
    gl_vendor = DriverString(GL_VENDOR);
    gl_renderer = DriverString(GL_RENDERER);
    gl_version = DriverString(GL_VERSION);
    gl_extensions = DriverString(GL_EXTENSIONS);
    Con_Printf("GL_VENDOR: %s\n", gl_vendor);
    Con_Printf("GL_RENDERER: %s\n", gl_renderer);
    Con_Printf("GL_VERSION: %s\n", gl_version);

    gl_intel = COM_StartsWithNoCase(gl_renderer, "Intel");
    if (gl_intel) {
        Con_Printf("Intel Display Adapter detected\n");
        Cvar_Set(gl_ztrick, "0");
        Cvar_Set(gl_clear, "1");
    }

    // Twice, since a driver may fill the buffer only when it first makes it.
    gl_frontbuffer = !gl_intel && SwapFillsFrontBuffer(0.1f) && SwapFillsFrontBuffer(0.2f);

    GL_CheckTextureObjects();
    GL_CheckMultitexture();
    // Comes after the front buffer test, which leaves its own clear colour behind.
    GL_SetDefaultState();
}

void GL_SetDefaultState()
{
    glClearColor(0.15f, 0.15f, 0.15f, 0);
    // Picks the side to drop; culling itself is not switched on here.
    glCullFace(GL_FRONT);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_ALPHA_TEST);
    // With 8 bits of alpha, 170 passes (0.667) and 169 does not (0.663).
    glAlphaFunc(GL_GREATER, 0.666f);
    glPolygonOffset(0.05f, 0);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glShadeModel(GL_FLAT);
    // These four apply to the texture that is bound at the moment, not to later ones.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
}

bool GL_CheckExtension(std::string_view name)
{
    // Compares word by word, so GL_EXT_texture is not found in GL_EXT_texture_object. An empty
    // name is refused, as two spaces in a row would match it.
    for (std::string_view rest = gl_extensions; !rest.empty() && !name.empty();) {
        const std::string_view word = rest.substr(0, rest.find(' '));
        if (word == name)
            return true;
        // The last word has no space after it: with 4 characters left and a word of 4, the limit
        // removes 4 and not 5.
        rest.remove_prefix(std::min(word.size() + 1, rest.size()));
    }
    return false;
}

void GL_Info_f()
{
    Con_Printf("GL_EXTENSIONS: %s\n", gl_extensions);
}
