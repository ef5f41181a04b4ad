// Brush maps from axis-aligned boxes.
//
// The world starts as solid rock. Boxes are painted into it in order, each over all that came before, and a surface
// wears the finish of the later of the two boxes that meet there:
//
//     MapBuilder map;
//     map.Room({{-256, -256, 0}, {256, 256, 128}}, {"wall", "ceiling", "floor"});
//     map.Solid({{64, -16, 0}, {96, 16, 16}}, "step");
//     map.AddEntity({{"classname", "door"}, {"model", map.AddSubmodel({{128, -32, 0}, {136, 32, 96}}, "gate")}});
//     const Bytes file = map.Build();
#pragma once

#include "gamedata/box.h"
#include "gamedata/image.h"

#include <map>

namespace gamedata {

enum class Contents { Empty = -1, Solid = -2, Water = -3, Slime = -4, Lava = -5, Sky = -6 };

// The textures of a box's four sides, its top and its bottom.
struct Finish {
    Finish(const char* all = "wall") : Finish(all, all, all) {}
    Finish(const char* sides, const char* top, const char* bottom) : sides(sides), top(top), bottom(bottom) {}

    std::string sides, top, bottom;
};

struct Brush {
    Box box;
    Finish finish{};
    Contents contents = Contents::Solid;
    bool anchored = false; // textures start at the box's own corner, not at the world's origin
};

struct Light {
    Vector3 origin;
    float level = 160; // next to the light; 128 shows a texture as it was drawn
    float radius = 384;
    int style = 0;
};

struct Lighting {
    std::vector<Light> lights{};
    float ambient = 128;       // with no ambient, sun or lights, the map gets no light data at all
    float occlusion_reach = 0; // walls nearer than this keep ambient light out of corners
    float sun = 0;             // shines in through the sky
    Vector3 towards_sun = {0, 0, 1};
};

struct Submodel {
    std::vector<Brush> brushes;
    Vector3 origin; // where its entity will stand, so that it is lit there
};

using MapEntity = std::vector<std::pair<std::string, std::string>>;

// A vector as an entity value.
std::string ToText(const Vector3& vector);

class MapBuilder {
public:
    void Room(const Box& box, const Finish& finish = {});
    void Solid(const Box& box, const Finish& finish = {});
    void Panel(const Box& box, const Finish& finish); // a solid with anchored textures: a sign, a lamp, a crate
    void Liquid(const Box& box, const char* surface = "*water", const char* basin = "wall",
                Contents contents = Contents::Water);
    void Sky(const Box& box, const char* texture = "sky");

    // Both return the value for an entity's "model" key: "*1", "*2", ...
    std::string AddSubmodel(const Box& box, const Finish& finish = {});
    std::string AddSubmodel(std::vector<Brush> parts, const Vector3& origin = {});

    void AddEntity(MapEntity entity) { entities.push_back(std::move(entity)); }
    void AddLight(const Light& light) { lighting.lights.push_back(light); }

    // Every texture added goes into the map, used or not. One that is used but was never added is a checkerboard.
    void AddTexture(const std::string& name, Image image) { textures[name] = std::move(image); }

    Bytes Build() const;

    MapEntity world = {{"classname", "worldspawn"}};
    Lighting lighting;

private:
    std::vector<Brush> brushes;
    std::vector<Submodel> submodels;
    std::vector<MapEntity> entities;
    std::map<std::string, Image> textures;
};

// One evenly lit, empty room.
MapBuilder OneRoom(const Box& inside = {{-256, -256, 0}, {256, 256, 256}});

// The lumps of a map file, and where one lies in a finished file.
enum class Lump {
    Entities,
    Planes,
    Textures,
    Vertexes,
    Visibility,
    Nodes,
    TexInfo,
    Faces,
    Lighting,
    ClipNodes,
    Leafs,
    MarkSurfaces,
    Edges,
    SurfEdges,
    Models,
    Count
};

} // namespace gamedata
