/*
 * Builds a small room, puts a client into it without a server, and reads back the colour at a
 * point of the world. Enter has to come first, since it clears the client state that Place,
 * AddLight and SetStyle then fill. ColorAt projects the point through r_refdef, the same view that
 * Render draws from, so tests move the eye by changing r_refdef.
 */
#include "render/stage.h"

#include "foundation/filesystem.h"
#include "foundation/text.h"
#include "render/lights.h"
#include "render/render.h"

namespace stage {
namespace {

constexpr float FOCAL_LENGTH = WINDOW_WIDTH / 2.0f; // pixels, for a view of 90 degrees

} // namespace

Image Plain(const Paint& paint)
{
    return {64, 64, paint.index};
}

MapBuilder Room(float light)
{
    MapBuilder map = gamedata::OneRoom(ROOM);
    map.lighting.ambient = light;
    map.AddTexture("wall", Plain(BROWN));
    map.AddTexture("red", Plain(RED));
    map.AddTexture("green", Plain(GREEN));
    map.AddTexture("blue", Plain(BLUE));
    return map;
}

void Enter(const MapBuilder& map, const Arguments& arguments)
{
    if (!host_initialized)
        BootPlainClient(arguments);

    // Clearing comes before the world is set, and R_NewMap after it, because it works on
    // cl.worldmodel.
    CL_ClearState();
    COM_SetHostMapname("stage");
    cl.worldmodel = cl.model_precache[1] = &Load("maps/stage.bsp", map.Build());
    cl.maxclients = cl.viewentity = 1;
    cl.time = 100;
    R_NewMap();

    // The factor 360 / PI doubles the half angle and turns it into degrees; a window of 4 to 3
    // gives about 73.7.
    const float fov_y = float(std::atan(WINDOW_HEIGHT / 2.0f / FOCAL_LENGTH) * 360 / PI);
    r_refdef = {{0, 0, WINDOW_WIDTH, WINDOW_HEIGHT}, {}, {}, 90, fov_y};
}

void Set(const std::string& text)
{
    // A mistyped setting would print something and so fail the test.
    EXPECT_EQ(Run(text), "");
}

Model& Load(const char* name, const gamedata::Bytes& file)
{
    WriteGameFile(name, file);
    return *Mod_ForName(name, true);
}

Entity& Place(Model& model, const Vector3& origin, int number)
{
    // Static, so the numbers run on from one test to the next; 0 as the argument asks for the next
    // one.
    static int next_number = MAX_SCOREBOARD + 1;
    Entity& entity = cl_entities[number ? number : next_number++];
    entity.model = &model;
    entity.origin = origin;
    CL_AddVisibleEntity(entity);
    return entity;
}

DLight& AddLight(const Vector3& origin, float radius)
{
    DLight& light = CL_AllocDlight(0);
    light.origin = origin;
    light.radius = radius;
    light.die = float(cl.time + 1);
    return light;
}

void SetStyle(int style, const char* letters)
{
    cl_lightstyle[style].length = COM_CopyString(cl_lightstyle[style].map, letters);
}

void Render()
{
    // Whatever is not drawn shows as black, not as the frame before.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    R_PushDlights();
    R_RenderView();
}

Color ColorAt(const Vector3& point)
{
    const Axes axes = AnglesToVectors(r_refdef.viewangles);
    const Vector3 ray = point - r_refdef.vieworg;
    // The point must lie in front of the eye, or the scale is infinite or negative. With a focal
    // length of 320, a point 128 ahead and 48 to the left falls 120 pixels left of the middle.
    const float scale = FOCAL_LENGTH / DotProduct(ray, axes.forward);
    Render();
    return PixelAt(int(WINDOW_WIDTH / 2.0f + DotProduct(ray, axes.right) * scale),
                   int(WINDOW_HEIGHT / 2.0f - DotProduct(ray, axes.up) * scale));
}

} // namespace stage
