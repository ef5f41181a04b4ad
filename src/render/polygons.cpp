/*
 * Sends brush polygons to GL vertex by vertex and animates them on the way. R_DrawGLPoly moves the
 * vertices themselves when the polygon wobbles, while R_DrawTurbulentPolys leaves them in place
 * and shifts their texture coordinates through a sine table. Both compute the motion from a clock,
 * so the stored polygons are never changed.
 */
#include "render/polygons.h"

#include "client/client.h"
#include "host/host.h"
#include "models/brush.h"
#include "models/gl_scopes.h"
#include "render/variables.h"

#include <array>

namespace {

constexpr double WOBBLE_HEIGHT = 8;
constexpr double WOBBLE_FREQUENCY = 0.05; // radians per unit

constexpr int RIPPLE_STEPS = 256;
constexpr double RIPPLE_HEIGHT = 8;        // texels
constexpr double RIPPLE_FREQUENCY = 0.125; // radians per texel
constexpr float LIQUID_TEXTURE_SIZE = 64;

// One full sine period of height 8, filled once at startup.
const auto turbsin = [] {
    std::array<float, RIPPLE_STEPS> table;
    for (int i = 0; i < RIPPLE_STEPS; i++)
        table[i] = float(RIPPLE_HEIGHT * std::sin(2 * PI * i / RIPPLE_STEPS));
    return table;
}();

float Ripple(float across)
{
    // Turns the phase from radians into table steps. The mask wraps it, negative steps included:
    // 256 becomes 0 and -1 becomes 255. This works only while RIPPLE_STEPS is a power of two.
    return turbsin[FloatToInt((across * RIPPLE_FREQUENCY + cl.time) * (RIPPLE_STEPS / (2 * PI))) & (RIPPLE_STEPS - 1)];
}

Vector3 Wobbled(const Vector3& point)
{
    // Runs on realtime, whereas Ripple follows cl.time.
    const auto wave = [](float coordinate) { return std::sin(WOBBLE_FREQUENCY * coordinate + realtime); };
    // The wave along z scales the other two, so a point moves at most 8 units in x and in y. Its
    // height stays as it was.
    const double sway = WOBBLE_HEIGHT * wave(point.z);
    return {float(point.x + sway * wave(point.y)), float(point.y + sway * wave(point.x)), point.z};
}

void SendCoordinates(const PolyVertex& vertex, PolyLayers layers)
{
    switch (layers) {
    case PolyLayers::Base: glTexCoord2f(vertex.s, vertex.t); break;
    case PolyLayers::Lightmap: glTexCoord2f(vertex.light_s, vertex.light_t); break;
    case PolyLayers::Both:
        gl_mtexcoord2f_fn(GL_TEXTURE0_ARB, vertex.s, vertex.t);
        gl_mtexcoord2f_fn(GL_TEXTURE1_ARB, vertex.light_s, vertex.light_t);
        break;
    }
}

} // namespace

bool R_Wobbles(int flags)
{
    return (flags & SURF_UNDERWATER) && r_waterwarp.value != 0;
}

void R_DrawGLPoly(const GLPoly& poly, PolyLayers layers)
{
    // A wobbling polygon is no longer flat.
    const bool wobbles = R_Wobbles(poly.flags);
    const GLPrimitive primitive(wobbles ? GL_TRIANGLE_FAN : GL_POLYGON);
    for (const PolyVertex& vertex : poly.verts) {
        SendCoordinates(vertex, layers);
        const Vector3 position = wobbles ? Wobbled(vertex.position) : vertex.position;
        glVertex3fv(position.data());
    }
}

void R_DrawTurbulentPolys(const Surface& face)
{
    for (const GLPoly* poly = face.polys; poly; poly = poly->next) {
        const GLPrimitive polygon(GL_POLYGON);
        for (const PolyVertex& vertex : poly->verts) {
            // Each coordinate is shifted by a wave that runs along the other one. The sums are in
            // texels, and the division turns 64 of them into one repeat of the texture.
            glTexCoord2f((vertex.s + Ripple(vertex.t)) / LIQUID_TEXTURE_SIZE,
                         (vertex.t + Ripple(vertex.s)) / LIQUID_TEXTURE_SIZE);
            glVertex3fv(vertex.position.data());
        }
    }
}
