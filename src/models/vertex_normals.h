// The directions that the normal indices of alias-model vertices stand for. Needs nothing of the engine, so that
// tools which write models can share it.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

// Splitting the edges of an icosahedron into four parts gives 10 * 4 * 4 + 2 points.
constexpr int NUM_VERTEX_NORMALS = 162;

struct VertexNormal {
    float x, y, z;

    bool operator==(const VertexNormal&) const = default;
};

// The points of an icosahedron whose faces are split twice. Model files depend on the order of the walk.
class VertexNormalBuilder {
public:
    // Each of the 20 faces ends as 16 small triangles, so Add is called 960 times and keeps the
    // 162 different points in the order they first turn up.
    static std::array<VertexNormal, NUM_VERTEX_NORMALS> Build()
    {
        // The squares of a and b add up to 1, so the corners already lie on the unit sphere.
        constexpr double a = 0.525731, b = 0.850651;
        constexpr Point corners[] = {{-a, 0, b}, {0, b, a},  {a, 0, b},   {-b, a, 0},  {0, b, -a}, {b, a, 0},
                                     {b, -a, 0}, {a, 0, -b}, {-a, 0, -b}, {0, -b, -a}, {0, -b, a}, {-b, -a, 0}};
        // The order of the faces, and of the corners within each, decides the index of every
        // normal: the first face starts with corner 0, which becomes normal 0.
        constexpr int faces[][3] = {{0, 1, 2},  {0, 3, 1},  {3, 4, 1},   {1, 4, 5},   {1, 5, 2},
                                    {5, 6, 2},  {5, 7, 6},  {4, 7, 5},   {4, 8, 7},   {8, 9, 7},
                                    {9, 6, 7},  {9, 10, 6}, {9, 11, 10}, {11, 0, 10}, {0, 2, 10},
                                    {10, 2, 6}, {3, 0, 11}, {3, 11, 8},  {3, 8, 4},   {9, 8, 11}};
        VertexNormalBuilder builder;
        for (const auto& face : faces)
            builder.Split(corners[face[0]], corners[face[1]], corners[face[2]], 2);
        return builder.normals;
    }

private:
    struct Point {
        double x, y, z;
    };

    static Point Between(const Point& p, const Point& q) { return {(p.x + q.x) / 2, (p.y + q.y) / 2, (p.z + q.z) / 2}; }
    // Removes the tiny differences between results for the same point reached through different
    // faces, which Add compares exactly.
    static float SixDecimals(double value) { return float(std::round(value * 1e6) / 1e6); }

    void Split(const Point& p, const Point& q, const Point& r, int times)
    {
        if (times == 0) {
            for (const Point& corner : {p, q, r})
                Add(corner);
            return;
        }
        // The midpoints stay on the flat face. Only Add brings them to unit length; doing it here
        // would shift the points of the next split.
        const Point pq = Between(p, q), pr = Between(p, r), qr = Between(q, r);
        // The three corner triangles come first and the middle one last. Changing this order, or
        // that of the arguments, renumbers the normals.
        Split(p, pq, pr, times - 1);
        Split(q, pq, qr, times - 1);
        Split(r, pr, qr, times - 1);
        Split(pq, qr, pr, times - 1);
    }

    void Add(const Point& p)
    {
        const double length = std::hypot(p.x, p.y, p.z);
        const VertexNormal normal = {SixDecimals(p.x / length), SixDecimals(p.y / length), SixDecimals(p.z / length)};
        // Searches only the filled part, as the rest of the array is still zeros.
        const auto end = normals.begin() + count;
        // With at(), one point too many throws instead of writing past the end.
        if (std::find(normals.begin(), end, normal) == end)
            normals.at(count++) = normal;
    }

    std::array<VertexNormal, NUM_VERTEX_NORMALS> normals{};
    int count = 0;
};

inline const std::array<VertexNormal, NUM_VERTEX_NORMALS> avertexnormals = VertexNormalBuilder::Build();
