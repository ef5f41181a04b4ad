// Models put together from tapered rods, each in one paint.
#pragma once

#include "gamedata/alias_model.h"
#include "samplegame/palette.h"

struct Paint {
    bool operator==(const Paint&) const = default;

    Ramp ramp;
    float brightness;
};

// One end of a rod: its centre, and the distance from there to its sides.
struct Joint {
    Vector3 center;
    float radius;
};

// One pose. A model faces +x, with +y to its left.
class Mesh {
public:
    // A rod's width is along y, unless the rod itself is; `depth` scales it the other way.
    void Rod(const Joint& from, const Joint& to, Paint paint, int sides = 4, float depth = 1);

    // A rod through several joints.
    void Lathe(std::initializer_list<Joint> joints, Paint paint, int sides, float depth = 1);

    void Move(const Vector3& by);
    void TipBack(const Vector3& pivot, float degrees);

    std::vector<Vector3> positions;
    std::vector<gamedata::AliasModel::SkinVertex> vertices;
    std::vector<gamedata::AliasModel::Triangle> triangles;
    std::vector<Paint> paints;

private:
    void Polygon(const std::vector<Vector3>& clockwise, Paint paint);
};

// Each frame is one pose or a cycle of them. All poses must consist of the same rods.
gamedata::Bytes WriteModel(const std::vector<std::vector<Mesh>>& frames, int flags = 0);
