/*
 * Turns a triangle list into drawing commands and the vertex order that goes with them.
 * GL_BuildAliasTris visits the triangles in order; for each one not yet covered, TriangleCover
 * tries a fan and a strip from all three corners and claims the longest. The texture coordinates
 * go into the commands and the vertex numbers into a parallel list, by which the poses are later
 * rearranged.
 */
#include "models/alias/mesh.h"

namespace {

enum class Shape { Fan, Strip };

struct Primitive {
    Shape shape;
    std::vector<int> triangles;
    std::vector<int> vertices;
};

// Wraps around, so callers may ask for the corners after the last.
int Corner(const AliasTriangle& triangle, int corner)
{
    return triangle.vertindex[corner % 3];
}

// A greedy search: each primitive starts at the first triangle left, and takes only later ones.
class TriangleCover {
public:
    explicit TriangleCover(std::span<const AliasTriangle> triangles) : triangles_(triangles), used_(triangles.size()) {}

    bool IsUsed(int triangle) const { return used_[triangle]; }

    // `start` must be unused. Only a longer candidate replaces the best, so a tie goes to the fan,
    // and then to the lowest corner.
    Primitive TakeLongest(int start)
    {
        Primitive best{};
        for (const Shape shape : {Shape::Fan, Shape::Strip}) {
            for (int corner = 0; corner < 3; ++corner) {
                Primitive candidate = Grow(shape, start, corner);
                if (candidate.triangles.size() > best.triangles.size())
                    best = std::move(candidate);
            }
        }
        Mark(best, true);
        return best;
    }

private:
    struct Neighbour {
        int triangle = -1;
        int far_vertex = 0;
    };

    void Mark(const Primitive& primitive, bool used)
    {
        for (const int triangle : primitive.triangles)
            used_[triangle] = used;
    }

    // The first triangle after `start`, on the same half of the skin, that has the edge.
    Neighbour FindNeighbour(int start, int from, int to) const
    {
        // Used triangles are not passed over. If the first match is used, Grow stops there, even
        // when a later free triangle has the same edge.
        for (int number = start + 1; number < std::ssize(triangles_); ++number) {
            const AliasTriangle& triangle = triangles_[number];
            if (triangle.facesfront != triangles_[start].facesfront)
                continue;
            for (int corner = 0; corner < 3; ++corner)
                if (Corner(triangle, corner) == from && Corner(triangle, corner + 1) == to)
                    return {number, Corner(triangle, corner + 2)};
        }
        return {};
    }

    // Marks triangles as it goes so that none is taken twice, and unmarks them at the end so that
    // the next candidate starts from the same state.
    Primitive Grow(Shape shape, int start, int corner)
    {
        const AliasTriangle& first = triangles_[start];
        Primitive primitive{
            shape, {start}, {Corner(first, corner), Corner(first, corner + 1), Corner(first, corner + 2)}};

        // The open edge, wound as the next triangle must have it.
        int from = primitive.vertices[shape == Shape::Fan ? 0 : 2];
        // Neighbours run along a shared edge in opposite directions. After triangle a, b, c a fan
        // looks for a to c, and a strip for c to b.
        int to = primitive.vertices[shape == Shape::Fan ? 2 : 1];
        for (Neighbour next = FindNeighbour(start, from, to); next.triangle >= 0 && !used_[next.triangle];
             next = FindNeighbour(start, from, to)) {
            // A fan keeps its hub. A strip replaces its two ends in turn: c to b finds d, then c
            // to d finds e, then e to d is sought.
            const bool keeps_from = shape == Shape::Fan || primitive.triangles.size() % 2 == 1;
            (keeps_from ? to : from) = next.far_vertex;
            primitive.triangles.push_back(next.triangle);
            primitive.vertices.push_back(next.far_vertex);
            used_[next.triangle] = true;
        }
        Mark(primitive, false);
        return primitive;
    }

    std::span<const AliasTriangle> triangles_;
    std::vector<bool> used_;
};

// The middle of a skin pixel, from 0 to 1.
AliasCommand SkinCoordinate(int64_t pixel, int side)
{
    // Pixel 0 of 256 gives 0.5 / 256, about 0.002.
    return {.coordinate = float((double(pixel) + 0.5) / side)};
}

} // namespace

AliasMesh GL_BuildAliasTris(std::span<const AliasTriangle> triangles, std::span<const SkinVertex> vertices,
                            int skinwidth, int skinheight)
{
    AliasMesh mesh;
    TriangleCover cover(triangles);
    for (int start = 0; start < std::ssize(triangles); ++start) {
        if (cover.IsUsed(start))
            continue;

        const Primitive primitive = cover.TakeLongest(start);
        const int count = int(primitive.vertices.size());
        // A fan of 5 vertices writes -5, then ten coordinates.
        mesh.commands.push_back({.count = primitive.shape == Shape::Fan ? -count : count});
        for (const int number : primitive.vertices) {
            const SkinVertex& vertex = vertices[number];
            // The first triangle answers for the whole primitive, since FindNeighbour stays on one
            // half. On a skin 256 wide, a seam vertex at s = 10 moves to 138 for the back.
            const bool on_back_half = vertex.onseam && !triangles[start].facesfront;
            mesh.commands.push_back(SkinCoordinate(int64_t(vertex.s) + (on_back_half ? skinwidth / 2 : 0), skinwidth));
            mesh.commands.push_back(SkinCoordinate(vertex.t, skinheight));
            mesh.vertex_order.push_back(number);
        }
    }
    mesh.commands.push_back({.count = 0});
    return mesh;
}
