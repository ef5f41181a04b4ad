// Texture binding and the two texture units.

#include "models/draw_parts.h"
#include "models/textures.h"
#include "platform/gl.h"

Cvar gl_nobind{"gl_nobind", "0"};
bool mtexenabled;

namespace {

constexpr int UNKNOWN_TEXTURE = -1;

TextureUnit currenttarget = TextureUnit::Base;
// GL keeps a separate binding for each unit, so each has its own entry, indexed by TextureUnit.
int unittextures[] = {UNKNOWN_TEXTURE, UNKNOWN_TEXTURE};

int& CurrentTexture()
{
    return unittextures[int(currenttarget)];
}

} // namespace

void GL_BindForUpload(int texnum)
{
    if (texnum == CurrentTexture())
        return;
    CurrentTexture() = texnum;
    gl_bindtexture_fn(GL_TEXTURE_2D, texnum);
}

void GL_Bind(int texnum)
{
    GL_BindForUpload(gl_nobind.value != 0 ? char_texture : texnum);
}

void GL_ForceNextBind()
{
    // Forgets the binding of the current unit only.
    CurrentTexture() = UNKNOWN_TEXTURE;
}

void GL_SelectTexture(TextureUnit unit)
{
    if (!gl_multitexture)
        return;
    gl_selecttexture_fn(unit == TextureUnit::Base ? GL_TEXTURE0_ARB : GL_TEXTURE1_ARB);
    // Must change together with GL's own unit, or CurrentTexture would answer for the wrong one.
    currenttarget = unit;
}

void GL_EnableMultitexture()
{
    if (!gl_multitexture)
        return;
    GL_SelectTexture(TextureUnit::Lightmap);
    glEnable(GL_TEXTURE_2D);
    mtexenabled = true;
}

void GL_DisableMultitexture()
{
    if (!mtexenabled)
        return;
    // Acts on the current unit, so it has to come before the switch back to Base.
    glDisable(GL_TEXTURE_2D);
    GL_SelectTexture(TextureUnit::Base);
    mtexenabled = false;
}
