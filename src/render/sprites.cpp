/*
 * Draws an entity's sprite as one textured rectangle. R_DrawSpriteModel asks R_DrawSprite for the
 * picture; that takes a group by the entity's frame number, and PictureAt then takes one picture
 * of the group by the time.
 */
#include "render/sprites.h"

#include "client/client.h"
#include "foundation/console.h"
#include "models/gl_scopes.h"
#include "models/model.h"
#include "models/textures.h"
#include "render/render.h"

namespace {

const SpriteFrame& PictureAt(const SpriteGroup& group, double time)
{
    for (size_t i = 0; i + 1 < group.frames.size(); i++) {
        if (group.intervals[i] > std::fmod(time, group.intervals.back()))
            return group.frames[i];
    }
    return group.frames.back();
}

} // namespace

const SpriteFrame& R_DrawSprite(const Entity& entity)
{
    const std::span<const SpriteGroup> frames = Mod_Sprite(*entity.model).frames;
    const bool exists = entity.frame >= 0 && entity.frame < int(frames.size());
    if (!exists)
        Con_Printf("R_DrawSprite: no such frame %d\n", entity.frame);
    // A bad frame number falls back to group 0.
    return PictureAt(frames[exists ? entity.frame : 0], cl.time + entity.syncbase);
}

void R_DrawSpriteModel(const Entity& entity)
{
    const SpriteFrame& frame = R_DrawSprite(entity);
    const bool oriented = Mod_Sprite(*entity.model).type == SPR_ORIENTED;
    const Axes axes = oriented ? AnglesToVectors(entity.angles) : Axes{vpn, vright, vup};
    const auto corner = [&](float s, float t, float across, float up) {
        glTexCoord2f(s, t);
        glVertex3fv((entity.origin + axes.up * up + axes.right * across).data());
    };

    glColor3f(1, 1, 1);
    GL_DisableMultitexture();
    GL_Bind(frame.gl_texturenum);
    // Must precede the quad, since GL state cannot change between glBegin and glEnd.
    const GLEnabled cut_out(GL_ALPHA_TEST);
    const GLPrimitive quad(GL_QUADS);
    corner(0, 1, frame.left, frame.down);
    corner(0, 0, frame.left, frame.up);
    corner(1, 0, frame.right, frame.up);
    corner(1, 1, frame.right, frame.down);
}
