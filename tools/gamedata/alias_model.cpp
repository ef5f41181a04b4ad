/*
 * Turns an alias model into the bytes of its file, and builds a simple box model. WriteAliasModel
 * first measures all frames, because a single scale and origin in the header serve every position.
 * FrameWriter derives these from the bounds, then packs the poses and works out their normals. The
 * header comes first, followed by skins, skin vertices, triangles and frames.
 */
#include "gamedata/alias_model.h"

#include "gamedata/frame_group.h"
#include "models/vertex_normals.h"

#include <cmath>

namespace gamedata {
namespace {

constexpr int VERSION = 6;
constexpr int FRAME_NAME_SIZE = 16;
constexpr float SKIN_INTERVAL = 0.1f;
constexpr float SMALLEST_SCALE = 1.0f / 1024; // a flat model still needs a scale on its flat axis

// Without any positions the result is still Box::Nothing(), with its sides reversed.
Box BoundsOf(std::span<const AliasModel::Pose> poses)
{
    Box bounds = Box::Nothing();
    for (const AliasModel::Pose& pose : poses)
        for (const Vector3& position : pose.positions)
            bounds.Include({position, position});
    return bounds;
}

// Returns the index of the table normal with the greatest dot product. The direction need not have
// unit length, since its length scales all products alike. A zero direction makes them equal, and
// the first entry wins.
int NearestNormal(const Vector3& direction)
{
    const auto likeness = [&](const VertexNormal& n) { return DotProduct(direction, Vector3{n.x, n.y, n.z}); };
    const auto less_alike = [&](const VertexNormal& a, const VertexNormal& b) { return likeness(a) < likeness(b); };
    return int(std::max_element(avertexnormals.begin(), avertexnormals.end(), less_alike) - avertexnormals.begin());
}

// Stores a position as whole steps from the origin, 255 at most on each axis. For x from -16 to 16
// the step is 32 / 255, so -16 becomes 0 and 16 becomes 255. The bounds must enclose all poses
// written, or a value would not fit its byte. The model is held by reference and must outlive the
// writer.
class FrameWriter {
public:
    FrameWriter(const AliasModel& model, const Box& bounds) : origin(bounds.mins), model(model)
    {
        for (int axis = 0; axis < 3; ++axis)
            scale[axis] = std::max(bounds.Size()[axis] / 255, SMALLEST_SCALE);
    }

    void Write(ByteWriter& file, const AliasModel::Frame& frame) const
    {
        // A group carries its joint bounds and its times ahead of the poses; a single pose goes
        // without them.
        if (WriteGroupHeader(file, frame.poses.size())) {
            WriteBounds(file, BoundsOf(frame.poses));
            WriteGroupTimes(file, frame.poses.size(), frame.interval);
        }
        for (const AliasModel::Pose& pose : frame.poses) {
            WriteBounds(file, BoundsOf({&pose, 1}));
            file.Name(pose.name, FRAME_NAME_SIZE);
            const std::vector<Vector3> normals = Normals(pose);
            for (std::size_t i = 0; i < model.vertices.size(); ++i)
                WriteVertex(file, pose.positions.at(i), NearestNormal(normals[i]));
        }
    }

    // Public because the file header needs both.
    Vector3 origin, scale{};

private:
    std::vector<Vector3> Normals(const AliasModel::Pose& pose) const
    {
        std::vector<Vector3> normals(model.vertices.size());
        for (const AliasModel::Triangle& triangle : model.triangles) {
            const auto corner = [&](int i) { return pose.positions.at(triangle.vertices[i]); };
            // Clockwise corners make this order of factors point outward. On the first side of
            // BoxModel, the one at the lowest x, it gives a negative x. The product is not
            // normalised, so larger triangles weigh more in the sum at a shared vertex.
            const Vector3 outward = CrossProduct(corner(2) - corner(0), corner(1) - corner(0));
            for (const int vertex : triangle.vertices)
                normals.at(vertex) += outward;
        }
        return normals;
    }

    void WriteVertex(ByteWriter& file, const Vector3& position, int normal) const
    {
        for (int axis = 0; axis < 3; ++axis)
            file.Byte(int(std::lround((position[axis] - origin[axis]) / scale[axis])));
        file.Byte(normal);
    }

    void WriteBounds(ByteWriter& file, const Box& bounds) const
    {
        WriteVertex(file, bounds.mins, 0);
        WriteVertex(file, bounds.maxs, 0);
    }

    const AliasModel& model;
};

void WriteSkin(ByteWriter& file, const AliasModel::Skin& skin)
{
    if (WriteGroupHeader(file, skin.size()))
        WriteGroupTimes(file, skin.size(), SKIN_INTERVAL);
    // Pixels go out without a size of their own; the width and height in the header hold for every
    // picture.
    for (const Image& picture : skin)
        file.Append(picture.pixels);
}

} // namespace

AliasModel BoxModel(const Box& box, std::uint8_t color, int frames)
{
    AliasModel model;

    // The loader floods the top-left colour away, unless it is colour 0.
    Image skin(8, 8, color);
    skin.Set(0, 0, 0);
    model.skins = {{skin}};

    std::vector<Vector3> corners;
    // Bits 0, 1 and 2 of the index choose the upper x, y and z, so corner 5 has the upper x and z
    // and the lower y. The skin points fall on 3 or 4, amid the 8 x 8 skin and well away from the
    // differing pixel at its corner.
    for (int i = 0; i < 8; ++i) {
        corners.push_back(
            {(i & 1 ? box.maxs : box.mins).x, (i & 2 ? box.maxs : box.mins).y, (i & 4 ? box.maxs : box.mins).z});
        model.vertices.push_back({3 + i % 2, 3 + i / 4});
    }

    constexpr int sides[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    // Each side is cut along the diagonal from its first to its third corner, which keeps both
    // halves clockwise.
    for (const auto& side : sides) {
        model.triangles.push_back({{side[0], side[1], side[2]}});
        model.triangles.push_back({{side[0], side[2], side[3]}});
    }

    for (int i = 0; i < frames; ++i)
        model.frames.push_back({.poses = {{"frame" + std::to_string(i), corners}}});
    return model;
}

Bytes WriteAliasModel(const AliasModel& model)
{
    Box bounds = Box::Nothing();
    for (const AliasModel::Frame& frame : model.frames)
        bounds.Include(BoundsOf(frame.poses));
    const FrameWriter frames(model, bounds);
    // Throws when the model has no skin or its first skin no picture.
    const Image& picture = model.skins.at(0).at(0);
    // Measured from the model's origin, not from the centre of the box. The default box gives
    // about 33 for mins and 39.2 for maxs, so 39.2 is written.
    const float radius = std::max(VectorLength(bounds.mins), VectorLength(bounds.maxs));
    const Vector3 eye{};
    const float size = 1;

    ByteWriter file;
    file.Text("VKPO").Long(VERSION).Vector(frames.scale).Vector(frames.origin).Float(radius).Vector(eye);
    file.Long(std::ssize(model.skins)).Long(picture.width).Long(picture.height);
    file.Long(std::ssize(model.vertices)).Long(std::ssize(model.triangles)).Long(std::ssize(model.frames));
    file.Long(model.random_phase).Long(model.flags).Float(size);

    for (const AliasModel::Skin& skin : model.skins)
        WriteSkin(file, skin);
    for (const AliasModel::SkinVertex& vertex : model.vertices)
        file.Long(vertex.on_seam).Long(vertex.s).Long(vertex.t);
    for (const auto& [corners, faces_front] : model.triangles)
        file.Long(faces_front).Long(corners[0]).Long(corners[1]).Long(corners[2]);
    for (const AliasModel::Frame& frame : model.frames)
        frames.Write(file, frame);
    return file.bytes;
}

} // namespace gamedata
