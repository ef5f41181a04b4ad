// Doors, lifts and other entities made of brushes.

#include "client/client.h"
#include "models/gl_scopes.h"
#include "models/model.h"
#include "render/lights.h"
#include "render/render.h"
#include "render/scene.h"
#include "render/surfaces.h"
#include "render/variables.h"
#include "render/world.h"

namespace {

constexpr float EDGE_ON = 0.01f; // an eye this close to a face's plane sees nothing of it

bool IsTurned(const Entity& entity)
{
    return entity.angles != Vector3{};
}

bool IsCulled(const Entity& entity)
{
    const Model& model = *entity.model;
    if (!IsTurned(entity))
        return R_CullBox(entity.origin + model.mins, entity.origin + model.maxs);
    const Vector3 reach = {model.radius, model.radius, model.radius};
    return R_CullBox(entity.origin - reach, entity.origin + reach);
}

Vector3 EyeInModelSpace(const Entity& entity)
{
    const Vector3 eye = r_origin - entity.origin;
    if (!IsTurned(entity))
        return eye;
    const Axes axes = AnglesToVectors(entity.angles);
    return {DotProduct(eye, axes.forward), -DotProduct(eye, axes.right), DotProduct(eye, axes.up)};
}

// Only the parts of a map catch dynamic light, not models with a file of their own.
void MarkDynamicLights(const Model& model)
{
    const int head = model.hulls[0].firstclipnode;
    if (model.modelsurfaces.data() != model.surfaces.data() && head >= 0)
        R_MarkLiveLights(model.nodes[head]);
}

bool Faces(const Surface& surface, const Vector3& eye)
{
    const float distance = R_PlaneDistance(eye, *surface.plane);
    return surface.flags & SURF_PLANEBACK ? distance < -EDGE_ON : distance > EDGE_ON;
}

} // namespace

void R_DrawBrushModel(const Entity& entity)
{
    if (IsCulled(entity))
        return;

    const Model& model = *entity.model;
    const Vector3 modelorg = EyeInModelSpace(entity);
    MarkDynamicLights(model);

    // Brush models pitch the other way round than meshes.
    const GLPushedMatrix matrix;
    R_RotateForEntity(entity.origin, {-entity.angles[PITCH], entity.angles[YAW], entity.angles[ROLL]});

    R_BeginBrushModel(entity.frame);
    for (Surface& surface : model.modelsurfaces) {
        // A model that was loaded after the map began has no polygons.
        if (!surface.polys || !Faces(surface, modelorg))
            continue;
        if (gl_texsort.value != 0)
            R_DrawBrushSurface(surface);
        else
            R_DrawSurfaceDirect(surface);
    }
    R_EndBrushModel(model.modelsurfaces);
}
