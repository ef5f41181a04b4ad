// The skin is a sheet of square swatches, one for each paint. Every polygon has vertices of its own and is stretched
// over a whole swatch, whose worn edge outlines it.
#include "samplegame/models/mesh.h"

#include "samplegame/noise.h"

#include <stdexcept>

using gamedata::AliasModel;
using gamedata::Image;

namespace {

// In pixels. The sheet is 128 by 64 and has room for eight paints.
constexpr int SWATCH = 32, SWATCH_BORDER = 3;
constexpr int SHEET_COLUMNS = 4, SHEET_ROWS = 2;

Image PaintSkin(const std::vector<Paint>& paints)
{
    if (paints.size() > SHEET_COLUMNS * SHEET_ROWS)
        throw std::length_error("too many paints on a model");

    Image skin = Image::Paint(SHEET_COLUMNS * SWATCH, SHEET_ROWS * SWATCH, [&](int x, int y) {
        // Swatches beyond the last paint repeat the earlier ones: with five paints, swatch 5 shows
        // paint 0 again. There must be at least one paint for the modulo to work.
        const Paint& paint = paints[(y / SWATCH * SHEET_COLUMNS + x / SWATCH) % paints.size()];
        const int u = x % SWATCH, v = y % SWATCH;
        const bool edge = std::min({u, v, SWATCH - 1 - u, SWATCH - 1 - v}) <= SWATCH_BORDER;
        return Tone(paint.ramp, paint.brightness + (edge ? 0.12f : 0) + 0.14f * Clouds(x, y, 8, SWATCH));
    });
    skin.Set(0, 0, COLOR_BLACK); // or the loader would take the corner's colour for background
    return skin;
}

} // namespace

void Mesh::Polygon(const std::vector<Vector3>& clockwise, Paint paint)
{
    // For a paint not seen before this is the old size of the list, which is just the index that
    // push_back gives it.
    const int swatch = int(std::find(paints.begin(), paints.end(), paint) - paints.begin());
    if (swatch == std::ssize(paints))
        paints.push_back(paint);

    const int first = int(positions.size()), count = int(clockwise.size());
    // A polygon's corners lie on a circle round the swatch's centre. The square root of 2 pushes
    // those of a quad out into the corners of the swatch, to pixels 3 and 28, which are both still
    // on the worn edge.
    const double reach = (SWATCH / 2.0 - SWATCH_BORDER) * (count == 4 ? std::sqrt(2.0) : 1);
    for (int i = 0; i < count; ++i) {
        const double angle = 2 * PI * (i + 0.5) / count;
        positions.push_back(clockwise[i]);
        vertices.push_back({swatch % SHEET_COLUMNS * SWATCH + int(SWATCH / 2.0 + 0.99 * reach * std::cos(angle)),
                            swatch / SHEET_COLUMNS * SWATCH + int(SWATCH / 2.0 + 0.99 * reach * std::sin(angle))});
        // A fan from the first corner, so the polygon must be convex. A quad gives corners 0, 1, 2
        // and 0, 2, 3.
        if (i >= 2)
            triangles.push_back({{first, first + i - 1, first + i}});
    }
}

void Mesh::Rod(const Joint& from, const Joint& to, Paint paint, int sides, float depth)
{
    // The two centres must differ, or the rod has no direction.
    Vector3 along = to.center - from.center;
    VectorNormalize(along);
    // The cross product with y shrinks to nothing as the rod nears the y axis, so within about 18
    // degrees of it x takes over.
    Vector3 deep = CrossProduct(along, std::abs(along.y) > 0.95f ? Vector3{1, 0, 0} : Vector3{0, 1, 0});
    VectorNormalize(deep);
    const Vector3 wide = CrossProduct(deep, along);

    // Both rings run anticlockwise, seen from beyond the far end.
    std::vector<Vector3> near, far;
    for (int i = 0; i < sides; ++i) {
        const double angle = 2 * PI * (i + 0.5) / sides;
        // The division makes the radius reach the middle of a side instead of a corner. With four
        // sides and a radius of 2, the corners are at 2 both ways, which gives a square 4 across.
        const Vector3 out =
            (wide * float(std::cos(angle)) + deep * float(depth * std::sin(angle))) / float(std::cos(PI / sides));
        near.push_back(from.center + out * from.radius);
        far.push_back(to.center + out * to.radius);
    }
    for (int i = 0; i < sides; ++i)
        Polygon({near[i], far[i], far[(i + 1) % sides], near[(i + 1) % sides]}, paint);
    // The near ring is already clockwise when seen from outside its end; the far one has to be
    // reversed.
    Polygon(near, paint);
    Polygon({far.rbegin(), far.rend()}, paint);
}

void Mesh::Lathe(std::initializer_list<Joint> joints, Paint paint, int sides, float depth)
{
    // Every pair of neighbours becomes a closed rod with both its ends, so n joints make n - 1
    // rods. The list must not be empty.
    for (const Joint* joint = joints.begin(); joint + 1 != joints.end(); ++joint)
        Rod(joint[0], joint[1], paint, sides, depth);
}

void Mesh::Move(const Vector3& by)
{
    for (Vector3& position : positions)
        position += by;
}

void Mesh::TipBack(const Vector3& pivot, float degrees)
{
    // Turns about the y axis through the pivot. A point 10 above it ends up 10 behind it after 90
    // degrees.
    const auto sine = float(std::sin(DegreesToRadians(degrees))), cosine = float(std::cos(DegreesToRadians(degrees)));
    for (Vector3& position : positions) {
        const Vector3 arm = position - pivot;
        position = pivot + Vector3{arm.x * cosine - arm.z * sine, arm.y, arm.x * sine + arm.z * cosine};
    }
}

gamedata::Bytes WriteModel(const std::vector<std::vector<Mesh>>& frames, int flags)
{
    // Skin, skin vertices and triangles come from this pose; the others add only positions, which
    // are matched by index. An empty list or an empty first frame throws here.
    const Mesh& first = frames.at(0).at(0);
    AliasModel model = {{{PaintSkin(first.paints)}}, first.vertices, first.triangles, {}, flags};
    for (const std::vector<Mesh>& poses : frames) {
        const std::string name = "frame" + std::to_string(model.frames.size());
        AliasModel::Frame& frame = model.frames.emplace_back();
        for (const Mesh& pose : poses)
            frame.poses.push_back({name, pose.positions});
    }
    return gamedata::WriteAliasModel(model);
}
