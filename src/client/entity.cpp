/*
 * These tables hold what the client passes to the renderer: numbered entities, static entities,
 * dynamic lights, light styles and the list of things to draw. CL_ClearEntities must run before
 * the free fragment chain in cl is used, because it builds that chain. CL_EntityNum grows the
 * range of entity numbers in use, and CL_AddVisibleEntity appends pointers into the list up to
 * cl_numvisedicts. Lights live by cl.time: CL_AllocDlight reuses a slot and CL_DecayLights shrinks
 * those still alive.
 */
#include "client/entity.h"

#include "client/client.h"
#include "host/errors.h"

#include <algorithm>

Entity cl_entities[MAX_EDICTS];
Entity cl_static_entities[MAX_STATIC_ENTITIES];
Efrag cl_efrags[MAX_EFRAGS];
DLight cl_dlights[MAX_DLIGHTS];
LightStyle cl_lightstyle[MAX_LIGHTSTYLES];
Entity* cl_visedicts[MAX_VISEDICTS];
int cl_numvisedicts;

namespace {

DLight& ChooseDlight(int key)
{
    // Key 0 means no owner, so it must not match other ownerless lights.
    for (DLight& light : cl_dlights) {
        if (key != 0 && light.key == key)
            return light;
    }
    for (DLight& light : cl_dlights) {
        if (light.die < cl.time)
            return light;
    }
    return cl_dlights[0];
}

} // namespace

void CL_ClearEntities()
{
    std::ranges::fill(cl_entities, Entity{});
    std::ranges::fill(cl_static_entities, Entity{});
    std::ranges::fill(cl_dlights, DLight{});
    std::ranges::fill(cl_lightstyle, LightStyle{});
    cl_numvisedicts = 0;

    std::ranges::fill(cl_efrags, Efrag{});
    // The last fragment keeps the null entnext from the fill, which ends the chain.
    for (int i = 0; i + 1 < MAX_EFRAGS; i++)
        cl_efrags[i].entnext = &cl_efrags[i + 1];
    cl.free_efrags = cl_efrags;
}

Entity& CL_EntityNum(int number)
{
    if (number < 0 || number >= MAX_EDICTS)
        Host_Error("CL_EntityNum: %i is an invalid number", number);
    // With 5 entities and number 7, slots 5, 6 and 7 lose their model and the count becomes 8.
    while (cl.num_entities <= number)
        cl_entities[cl.num_entities++].model = nullptr;
    return cl_entities[number];
}

Entity& CL_ViewEntity()
{
    return cl_entities[cl.viewentity];
}

bool CL_AddVisibleEntity(Entity& entity)
{
    if (cl_numvisedicts == MAX_VISEDICTS)
        return false;
    cl_visedicts[cl_numvisedicts++] = &entity;
    return true;
}

DLight& CL_AllocDlight(int key)
{
    DLight& light = ChooseDlight(key);
    light = {};
    light.key = key;
    return light;
}

void CL_DecayLights()
{
    // The clock steps back when it is pulled to the start of a rewound demo.
    const float elapsed = float(std::max(cl.time - cl.oldtime, 0.0));
    for (DLight& light : cl_dlights) {
        if (light.die >= cl.time && light.radius != 0)
            light.radius = std::max(0.0f, light.radius - elapsed * light.decay);
    }
}
