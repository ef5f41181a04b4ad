/*
 * Cuts a face into pieces along grid lines and gives the face one poly for each piece.
 * GL_SubdivideSurface gathers the corners, SubdividePolygon looks for a line to cut at and calls
 * itself on both halves, and AddPiece stores a polygon that needs no further cut. The lines lie at
 * multiples of gl_subdivide_size in the model's own coordinates, not relative to the face.
 */
#include "models/subdivide.h"

#include "models/loader.h"

#include <algorithm>

Cvar gl_subdivide_size{.name = "gl_subdivide_size", .string = "128", .archive = true};

namespace {

constexpr int MAX_FACE_CORNERS = 64;
constexpr int MAX_PIECE_POINTS = 60;
constexpr int MAX_DEPTH = 128;
constexpr float MIN_PIECE_WIDTH = 8;
constexpr float MAX_CORNER_DISTANCE = 1e6; // far beyond any map; further out, floats are too coarse to cut

// A cut adds two points to a convex polygon, but to a twisted one up to one for each edge.
class Polygon {
public:
    // Does not check for room: callers must keep to the limits that the array is sized for.
    void Add(const Vector3& point) { points_[count_++] = point; }
    std::span<const Vector3> Points() const { return {points_, count_}; }

private:
    // Cutting 60 points gives each side at most one kept point and one crossing per edge, 120 in
    // all. An outline of 64 corners fits too.
    Vector3 points_[2 * MAX_PIECE_POINTS];
    size_t count_ = 0;
};

// A point exactly on the line goes to both sides and makes no crossing. An edge from 100 to 160
// cut at 128 has distances -28 and 32, so the crossing lies 28/60 of the way along.
void Cut(std::span<const Vector3> points, int axis, float at, Polygon& front, Polygon& back)
{
    for (size_t index = 0; index < points.size(); ++index) {
        const Vector3& point = points[index];
        const Vector3& next = points[(index + 1) % points.size()];
        const float distance = point[axis] - at;
        const float next_distance = next[axis] - at;

        if (distance >= 0)
            front.Add(point);
        if (distance <= 0)
            back.Add(point);
        if ((distance > 0 && next_distance < 0) || (distance < 0 && next_distance > 0)) {
            const Vector3 crossing = VectorLerp(point, next, distance / (distance - next_distance));
            front.Add(crossing);
            back.Add(crossing);
        }
    }
}

// Texture coordinates stay in texels: the drawing scales them after it has warped them.
void AddPiece(Surface& face, std::span<const Vector3> points)
{
    GLPoly& poly = Mod_AddSurfacePoly(face, int(points.size()));
    for (size_t index = 0; index < points.size(); ++index) {
        PolyVertex& vertex = poly.verts[index];
        vertex.position = points[index];
        vertex.s = DotProduct(points[index], face.texinfo->vecs[0].direction);
        vertex.t = DotProduct(points[index], face.texinfo->vecs[1].direction);
    }
}

void SubdividePolygon(Surface& face, std::span<const Vector3> points, int depth)
{
    if (depth > MAX_DEPTH)
        Sys_Error("SubdividePolygon: excessive tree depth");
    if (points.size() > MAX_PIECE_POINTS)
        Sys_Error("SubdividePolygon: excessive numverts %i", int(points.size()));

    // Keeps the divisor below from being zero or negative.
    const float size = std::max(1.0f, gl_subdivide_size.value);
    for (int axis = 0; axis < 3; ++axis) {
        const auto [lowest, highest] = std::ranges::minmax(points, {}, [axis](const Vector3& p) { return p[axis]; });
        // The grid line nearest the middle. With size 128, an extent of 10 to 300 has its middle
        // at 155 and is cut at 128; the part from 128 to 300 is cut at 256, and 256 to 300 stays
        // whole.
        const float grid_line = size * std::floor((lowest[axis] + highest[axis]) / 2 / size + 0.5f);
        // Both halves must keep some width, which avoids slivers and makes each half narrower, so
        // that the recursion ends.
        if (highest[axis] - grid_line >= MIN_PIECE_WIDTH && grid_line - lowest[axis] >= MIN_PIECE_WIDTH) {
            Polygon front, back;
            Cut(points, axis, grid_line, front, back);
            SubdividePolygon(face, front.Points(), depth + 1);
            SubdividePolygon(face, back.Points(), depth + 1);
            return;
        }
    }
    AddPiece(face, points);
}

} // namespace

void GL_SubdivideSurface(const Model& model, Surface& face)
{
    // Must come before the corners are added. Faces with 61 to 64 corners pass here but are
    // refused by SubdividePolygon.
    if (face.numedges > MAX_FACE_CORNERS)
        Sys_Error("GL_SubdivideSurface: excessive numverts %i", MAX_FACE_CORNERS);

    Polygon outline;
    for (int corner = 0; corner < face.numedges; ++corner) {
        const Vector3& point = Mod_SurfaceCorner(model, face, corner);
        // Written as a negation so that a NaN is refused as well.
        if (!(VectorLength(point) <= MAX_CORNER_DISTANCE))
            Mod_Damaged(model, "a sky or liquid face lies too far out");
        outline.Add(point);
    }
    // Without corners there is no lowest or highest point to look for.
    if (face.numedges > 0)
        SubdividePolygon(face, outline.Points(), 1);
}
