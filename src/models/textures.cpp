// The texture cache, and the filtering mode that applies to all of it.

#include "models/textures.h"

#include "foundation/console.h"
#include "foundation/crc.h"
#include "foundation/text.h"
#include "models/texture_upload.h"
#include "platform/gl.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace {

// What a cached texture is recognised by, since its pixels are not kept.
struct TextureContent {
    int width, height;
    uint16_t crc;

    bool operator==(const TextureContent&) const = default;
};

struct GLTexture {
    int texnum;
    std::string identifier; // empty for an anonymous texture
    TextureContent content{};
    int flags = 0;
};

struct TextureMode {
    const char* name;
    int minify, magnify;
};

// The order matters: a mode's place, counted from 1, is the number a user may type, and the first
// entry is the fallback.
constexpr TextureMode gl_texturemodes[] = {
    {"GL_NEAREST", GL_NEAREST, GL_NEAREST},
    {"GL_LINEAR", GL_LINEAR, GL_LINEAR},
    {"GL_NEAREST_MIPMAP_NEAREST", GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST},
    {"GL_LINEAR_MIPMAP_NEAREST", GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR},
    {"GL_NEAREST_MIPMAP_LINEAR", GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST},
    {"GL_LINEAR_MIPMAP_LINEAR", GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR},
};

Cvar gl_texturemode{"gl_texturemode", "GL_LINEAR_MIPMAP_NEAREST"};
Cvar gl_free_world_textures{.name = "gl_free_world_textures", .string = "1", .archive = true};

// Adding an entry can move the others, so a pointer from FindTexture holds only until the next one
// is added.
std::vector<GLTexture> gltextures;
// Starts at 1 because 0 is GL's default texture.
int next_texture_number = 1;

GLTexture* FindTexture(std::string_view identifier)
{
    // Anonymous textures are stored with an empty identifier too, and must not be found by one.
    if (identifier.empty())
        return nullptr;
    for (GLTexture& texture : gltextures) {
        if (texture.identifier == identifier)
            return &texture;
    }
    return nullptr;
}

void ApplyTextureMode(const TextureMode& mode)
{
    // Set before the loop, so that anything uploaded meanwhile already gets the new filters.
    gl_filter_min = mode.minify;
    gl_filter_max = mode.magnify;

    // By index: a print may redraw the screen, which may cache another picture.
    for (size_t i = 0; i < gltextures.size(); i++) {
        if (!(gltextures[i].flags & TF_MIPMAP))
            continue;
        Con_DevPrintf("Doing texture %s\n", gltextures[i].identifier.c_str());
        GL_BindForUpload(gltextures[i].texnum);
        GL_SetFilters(gl_filter_min, gl_filter_max);
    }
}

int ModeNumber(const TextureMode& mode)
{
    // Works by address, so `mode` must be an element of gl_texturemodes and not a copy.
    return int(&mode - gl_texturemodes) + 1;
}

// Whatever is not a mode's name is replaced by one, and that change comes back here.
void GL_TextureModeChanged()
{
    const char* wanted = gl_texturemode.string;
    // Text that does not start with a digit counts as 0, which matches no mode. For "3" the
    // variable is set to GL_NEAREST_MIPMAP_NEAREST, and the call which that causes applies the
    // mode.
    const int number = std::isdigit(uint8_t(wanted[0])) ? COM_ParseInt(wanted) : 0;
    for (const TextureMode& mode : gl_texturemodes) {
        if (COM_EqualNoCase(wanted, mode.name))
            return ApplyTextureMode(mode);
        if (number == ModeNumber(mode))
            return Cvar_Set(gl_texturemode, mode.name);
    }

    Con_Printf("bad filter name, available are:\n");
    for (const TextureMode& mode : gl_texturemodes)
        Con_Printf("%s (%d)\n", mode.name, ModeNumber(mode));
    // This has to be a valid name, or the change would lead back here without end.
    Cvar_Set(gl_texturemode, gl_texturemodes[0].name);
}

bool Glows(uint8_t pixel)
{
    // TRANSPARENT_INDEX lies in this range too, so pixels that are already transparent count as
    // glowing and pass through the mask unchanged.
    return pixel >= FIRST_FULLBRIGHT_INDEX;
}

} // namespace

void GL_InitTextures()
{
    Cvar_RegisterVariable(gl_nobind);
    Cvar_RegisterVariable(gl_picmip);
    Cvar_RegisterVariable(gl_free_world_textures);
    Cvar_RegisterVariable(gl_texturemode, GL_TextureModeChanged);
    // Replaces the default limit. Like any GL query, it needs a current context.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &gl_max_size);
}

int GL_ReserveTextures(int count)
{
    // With 10 as the next number, a count of 3 returns 10 and leaves 13.
    return std::exchange(next_texture_number, next_texture_number + count);
}

int GL_CacheTexture(const char* identifier, int width, int height, const uint8_t* pixels, int flags)
{
    const TextureContent content = {width, height, CRC_Block({pixels, size_t(width) * size_t(height)})};
    GLTexture* texture = FindTexture(identifier);
    // The flags are not compared, so a texture found here keeps those it was uploaded with.
    if (texture && texture->content == content)
        return texture->texnum;
    // Only an unknown identifier takes a new number. New content under a known one keeps the
    // number, so whoever holds it gets the new picture.
    if (!texture)
        texture = &gltextures.emplace_back(GLTexture{GL_ReserveTextures(1), identifier});

    texture->content = content;
    texture->flags = flags;
    // The entry is already recorded at this point, so a dedicated server finds it again like any
    // other.
    if (!sys_dedicated) {
        GL_BindForUpload(texture->texnum);
        GL_Upload8({pixels, width, height}, flags);
    }
    return texture->texnum;
}

void GL_FreeTextures()
{
    Con_DevPrintf("GL_FreeTextures: Entry.\n");
    if (gl_free_world_textures.value == 0) {
        Con_DevPrintf("GL_FreeTextures: Not Clearing old Map Textures.\n");
        return;
    }

    Con_DevPrintf("GL_FreeTextures: Freeing textures (numgltextures = %i) \n", int(gltextures.size()));
    // By index, for the same reason as in ApplyTextureMode: the print may add an entry.
    for (size_t i = 0; i < gltextures.size(); i++) {
        if (!(gltextures[i].flags & TF_WORLD))
            continue;
        Con_DevPrintf("GL_FreeTextures: Clearing texture %s\n", gltextures[i].identifier.c_str());
        const GLuint texnum = gltextures[i].texnum;
        glDeleteTextures(1, &texnum);
    }
    // Erased only after the loop, which still needs their numbers. Those numbers are not handed
    // out again, so a binding remembered for a deleted texture cannot be mistaken for a later one.
    std::erase_if(gltextures, [](const GLTexture& texture) { return texture.flags & TF_WORLD; });
    Con_DevPrintf("GL_FreeTextures: Completed (numgltextures = %i) \n", int(gltextures.size()));
}

bool GL_HasFullbrights(std::span<const uint8_t> pixels)
{
    return std::any_of(pixels.begin(), pixels.end(), Glows);
}

void GL_MakeFullbrightMask(std::span<uint8_t> pixels)
{
    for (uint8_t& pixel : pixels) {
        if (!Glows(pixel))
            pixel = TRANSPARENT_INDEX;
    }
}
