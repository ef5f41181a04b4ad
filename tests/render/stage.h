// A client without a server, whose level, entities and eye the test arranges by hand.
#pragma once

#include "client/client.h"
#include "client/view.h"
#include "gamedata/alias_model.h"
#include "gamedata/map_builder.h"
#include "models/model.h"
#include "support/pixels.h"

namespace stage {

using gamedata::Box;
using gamedata::Image;
using gamedata::MapBuilder;
using namespace support;

// The eye starts in the middle of the room and looks along the x axis at the far wall.
constexpr Box ROOM = {{-256, -256, -128}, {256, 256, 128}};
constexpr Vector3 FAR_WALL = {256, 0, 0};
constexpr Vector3 AHEAD = {128, 0, 0};

// Light samples of this value show a texture as it is.
constexpr float FULL_LIGHT = 128;

Image Plain(const Paint& paint);

// The room with brown walls, and the further textures "red", "green" and "blue".
MapBuilder Room(float light = FULL_LIGHT);

// Starts the client at the first call, with those arguments.
void Enter(const MapBuilder& map, const Arguments& arguments = {});

// Console text.
void Set(const std::string& text);

Model& Load(const char* name, const gamedata::Bytes& file);

// Lists a new entity for drawing. Numbers start above those of the players.
Entity& Place(Model& model, const Vector3& origin, int number = 0);

DLight& AddLight(const Vector3& origin, float radius);
void SetStyle(int style, const char* letters);

void Render();

// Renders, and returns the pixel on which a point of the world falls.
Color ColorAt(const Vector3& point);

} // namespace stage
