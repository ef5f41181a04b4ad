/*
 * Collects boxes, submodels, entities and lights, and does no geometry until Build. Build then
 * makes one tree from the world's brushes and one from each submodel's, passes them to a MapFile
 * and finishes it with the entity text. The order of the calls matters, since it decides which
 * brush paints over which and what number a submodel gets.
 */
#include "gamedata/map_builder.h"

#include "gamedata/map/map_file.h"

#include <cstdio>

namespace gamedata {
namespace {

std::string EntityText(const MapEntity& entity)
{
    std::string text = "{\n";
    for (const auto& [key, value] : entity)
        text.append("\"").append(key).append("\" \"").append(value).append("\"\n");
    return text + "}\n";
}

} // namespace

std::string ToText(const Vector3& vector)
{
    char text[64];
    // Whole numbers come out without a decimal point: {128, 0, 0.5} gives "128 0 0.5".
    std::snprintf(text, sizeof text, "%g %g %g", vector.x, vector.y, vector.z);
    return text;
}

void MapBuilder::Room(const Box& box, const Finish& finish)
{
    brushes.push_back({box, finish, Contents::Empty});
}

void MapBuilder::Solid(const Box& box, const Finish& finish)
{
    brushes.push_back({box, finish});
}

void MapBuilder::Panel(const Box& box, const Finish& finish)
{
    brushes.push_back({.box = box, .finish = finish, .anchored = true});
}

void MapBuilder::Liquid(const Box& box, const char* surface, const char* basin, Contents contents)
{
    // A Finish takes sides, top, bottom, so the surface texture goes on top only and the basin on
    // the rest.
    brushes.push_back({box, {basin, surface, basin}, contents});
}

void MapBuilder::Sky(const Box& box, const char* texture)
{
    brushes.push_back({box, texture, Contents::Sky});
}

std::string MapBuilder::AddSubmodel(const Box& box, const Finish& finish)
{
    return AddSubmodel({{.box = box, .finish = finish, .anchored = true}});
}

std::string MapBuilder::AddSubmodel(std::vector<Brush> parts, const Vector3& origin)
{
    submodels.push_back({std::move(parts), origin});
    // Counted after the push, so the first is "*1"; Build adds the world ahead of all submodels in
    // this same order.
    return '*' + std::to_string(submodels.size());
}

Bytes MapBuilder::Build() const
{
    // A named local, because the MapFile keeps a reference to it.
    const BoxTree world_tree(brushes, Contents::Solid, BoxTree::BY_BRUSH);
    MapFile file(world_tree, lighting, textures);
    file.AddModel(world_tree, {});
    for (const Submodel& submodel : submodels)
        file.AddModel(BoxTree(submodel.brushes, Contents::Empty, BoxTree::BY_BRUSH), submodel.origin);

    std::string text = EntityText(world);
    for (const MapEntity& entity : entities)
        text += EntityText(entity);
    return file.Finish(text);
}

MapBuilder OneRoom(const Box& inside)
{
    MapBuilder map;
    map.Room(inside);
    return map;
}

} // namespace gamedata
