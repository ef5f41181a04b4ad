// An alias model's file, read and packed into one block of the cache.

#include "foundation/console.h"
#include "foundation/text.h"
#include "models/alias/mesh.h"
#include "models/alias/skins.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int ALIAS_VERSION = 6;
constexpr int MAX_SKIN_HEIGHT = 480;
constexpr int MAX_VERTICES = 4096;
constexpr int MAX_TRIANGLES = 4096;
// Counts the poses inside groups as well as the single frames, over the whole model.
constexpr int MAX_POSES = 256;
constexpr float SIZE_DIVISOR = 11;
constexpr float USUAL_INTERVAL = 0.1f; // for a group that names no usable one

// Vertices as the file has them, one TriVertex each.
using Pose = std::span<const uint8_t>;

// Vertex numbers in `triangles` have been checked against `vertices`, so the mesh builder can
// index without tests.
struct Geometry {
    std::vector<SkinVertex> vertices;
    std::vector<AliasTriangle> triangles;
};

// The frames refer to `poses` by first number and count. The poses are views of the file's bytes,
// so the file's buffer must stay in place until StoreInCache has copied them.
struct Animation {
    std::vector<AliasFrameDesc> frames;
    std::vector<Pose> poses;
};

// Bounds the counts that later size vectors and loops. The number of skins and the lower limits of
// their sides are checked in Mod_LoadAllSkins instead.
void CheckLimits(const Model& model, const AliasHeader& header)
{
    if (header.numframes < 1)
        Sys_Error("Mod_LoadAliasModel: invalid # of frames %d in %s", header.numframes, model.name);
    if (header.skinheight > MAX_SKIN_HEIGHT)
        Sys_Error("Mod_LoadAliasModel: model %s has a skin taller than %d", model.name, MAX_SKIN_HEIGHT);
    if (header.numverts <= 0)
        Sys_Error("Mod_LoadAliasModel: model %s has no vertices", model.name);
    if (header.numverts > MAX_VERTICES)
        Sys_Error("Mod_LoadAliasModel: model %s has too many vertices (%d, max = %d)", model.name, header.numverts,
                  MAX_VERTICES);
    if (header.numtris <= 0)
        Sys_Error("Mod_LoadAliasModel: model %s has no triangles", model.name);
    if (header.numtris > MAX_TRIANGLES)
        Sys_Error("Mod_LoadAliasModel: model %s has too many triangles (%d, max = %d)", model.name, header.numtris,
                  MAX_TRIANGLES);
}

// Reads the fields in file order, so these lines can't be rearranged. A version that could not be
// read is passed over here, and Mod_CheckRead then reports the short file before the limits judge
// its values.
AliasHeader ReadHeader(Model& model, ByteReader& file)
{
    file.Skip(sizeof(int32_t)); // the magic
    if (const int version = file.I32(); version != ALIAS_VERSION && !file.Failed())
        Sys_Error("Mod_LoadAliasModel: %s has wrong version number (%i should be %i)", model.name, version,
                  ALIAS_VERSION);

    AliasHeader header{};
    header.scale = file.Vector();
    header.scale_origin = file.Vector();
    header.boundingradius = file.Float();
    header.eyeposition = file.Vector();
    header.numskins = file.I32();
    header.skinwidth = file.I32();
    header.skinheight = file.I32();
    header.numverts = file.I32();
    header.numtris = file.I32();
    header.numframes = file.I32();
    model.synctype = file.I32();
    model.flags = file.I32();
    header.size = file.Float() / SIZE_DIVISOR;
    Mod_CheckRead(model, file, "the header");
    CheckLimits(model, header);
    return header;
}

// The braces below evaluate their reads from left to right, which is what keeps the fields in file
// order; arguments of an ordinary call would give no such promise.
Geometry ReadGeometry(const Model& model, ByteReader& file, const AliasHeader& header)
{
    std::vector<SkinVertex> vertices(header.numverts);
    for (SkinVertex& vertex : vertices)
        vertex = {.onseam = file.I32() != 0, .s = file.I32(), .t = file.I32()};

    std::vector<AliasTriangle> triangles(header.numtris);
    for (AliasTriangle& triangle : triangles) {
        triangle = {.facesfront = file.I32() != 0, .vertindex = {file.I32(), file.I32(), file.I32()}};
        // ReorderPoses and the mesh builder use these numbers as indices, so a bad one has to be
        // stopped here.
        for (const int vertex : triangle.vertindex)
            if (vertex < 0 || vertex >= header.numverts)
                Mod_Damaged(model, "bad vertex number %i", vertex);
    }
    Mod_CheckRead(model, file, "the mesh");
    return {std::move(vertices), std::move(triangles)};
}

// Each corner takes four bytes: three coordinates, and a fourth that is skipped to reach the next
// field.
void ReadBounds(ByteReader& file, AliasFrameDesc& frame)
{
    for (uint8_t* corner : {frame.bboxmin, frame.bboxmax}) {
        std::ranges::copy(file.Bytes(3), corner);
        file.Skip(1);
    }
}

// Reads one pose, and describes it as a frame of its own.
AliasFrameDesc Mod_LoadAliasFrame(const Model& model, ByteReader& file, int numverts, std::vector<Pose>& poses)
{
    // Equality is enough, since poses are added one at a time and each addition passes this test.
    if (poses.size() == MAX_POSES)
        Mod_Damaged(model, "it has more than %i poses", MAX_POSES);

    AliasFrameDesc frame{};
    frame.firstpose = int(poses.size());
    frame.numposes = 1;
    ReadBounds(file, frame);
    COM_CopyString(frame.name, file.Text(FRAME_NAME_SIZE));
    // The view copies nothing. With 100 vertices of four bytes it covers 400 bytes of the file.
    poses.push_back(file.Bytes(numverts * int64_t(sizeof(TriVertex))));
    Mod_CheckRead(model, file, "a frame");
    return frame;
}

// Describes several consecutive poses as one frame. `firstpose` is taken before they are added:
// with 7 poses already read and a group of 3, it is 7 and the group owns 7, 8 and 9.
AliasFrameDesc Mod_LoadAliasGroup(const Model& model, ByteReader& file, int numverts, std::vector<Pose>& poses)
{
    AliasFrameDesc group{};
    group.firstpose = int(poses.size());
    group.numposes = Mod_CheckCount(model, file, file.I32(), sizeof(float), "poses");
    ReadBounds(file, group);

    // The first pose sets the pace for all.
    const float interval = file.Float();
    // The comparison is false for NaN as well as for zero and negative values, so all of these get
    // the usual interval.
    group.interval = interval > 0 ? interval : USUAL_INTERVAL;
    // One interval was read above; a group of 5 poses has 4 more, or 16 bytes, before its first
    // pose.
    file.Skip((group.numposes - 1) * int64_t(sizeof(float)));

    // Called to add the poses; the description returned for each is dropped, as the group's own
    // covers them.
    for (int pose = 0; pose < group.numposes; ++pose)
        Mod_LoadAliasFrame(model, file, numverts, poses);
    return group;
}

// A word before each frame tells a group from a single pose. Both loaders share one signature and
// append to the same list, so pose numbers run on across frames.
Animation ReadAnimation(const Model& model, ByteReader& file, const AliasHeader& header)
{
    Animation animation;
    for (int frame = 0; frame < header.numframes; ++frame) {
        const auto load = file.I32() != 0 ? Mod_LoadAliasGroup : Mod_LoadAliasFrame;
        animation.frames.push_back(load(model, file, header.numverts, animation.poses));
    }
    return animation;
}

// Joins the frames' boxes while still in bytes, then scales once. With a lowest byte of 10, a
// scale of 0.5 and an origin of -20, the minimum is -15. A group counts by its own box, not by
// those of its poses.
void SetBounds(Model& model, const AliasHeader& header, std::span<const AliasFrameDesc> frames)
{
    for (int axis = 0; axis < 3; ++axis) {
        uint8_t lowest = UINT8_MAX, highest = 0;
        for (const AliasFrameDesc& frame : frames) {
            lowest = std::min(lowest, frame.bboxmin[axis]);
            highest = std::max(highest, frame.bboxmax[axis]);
        }
        model.mins[axis] = float(lowest) * header.scale[axis] + header.scale_origin[axis];
        model.maxs[axis] = float(highest) * header.scale[axis] + header.scale_origin[axis];
    }
    model.radius = RadiusFromBounds(model.mins, model.maxs);
}

// Every pose with its vertices in the order that the commands draw them.
std::vector<TriVertex> ReorderPoses(std::span<const Pose> poses, std::span<const int> vertex_order)
{
    std::vector<TriVertex> vertices;
    vertices.reserve(poses.size() * vertex_order.size());
    for (const Pose& pose : poses) {
        // A vertex is repeated wherever the commands use it again: the order 2, 0, 2 copies the
        // bytes from 8, 0 and 8, giving three vertices per pose.
        for (const int number : vertex_order) {
            const std::span bytes = pose.subspan(number * sizeof(TriVertex));
            vertices.push_back({.v = {bytes[0], bytes[1], bytes[2]}, .lightnormalindex = bytes[3]});
        }
    }
    return vertices;
}

// Returns the records' offset in the block.
template <typename T>
int Append(std::vector<std::byte>& block, const std::vector<T>& records)
{
    // Taken before the insertion, so it is where the records will begin. An offset stays valid
    // when the vector reallocates, where a pointer would not.
    const int offset = int(block.size());
    const std::span bytes = std::as_bytes(std::span(records));
    block.insert(block.end(), bytes.begin(), bytes.end());
    return offset;
}

// Commands and poses must come from the same mesh, because drawing pairs them by position alone.
// `poseverts` therefore counts repeated vertices, unlike `numverts`.
void GL_MakeAliasMesh(AliasHeader& header, const Geometry& geometry, std::span<const Pose> poses,
                      std::vector<std::byte>& block)
{
    const AliasMesh mesh =
        GL_BuildAliasTris(geometry.triangles, geometry.vertices, header.skinwidth, header.skinheight);
    header.numposes = int(poses.size());
    header.poseverts = int(mesh.vertex_order.size());
    header.commands = Append(block, mesh.commands);
    header.posedata = Append(block, ReorderPoses(poses, mesh.vertex_order));
    Con_DevPrintf("%3i tri %3i vert %3i cmd\n", header.numtris, header.poseverts, int(mesh.commands.size()));
}

// Assembles the block in a vector, as its size is known only once everything is appended. The
// header is a private copy that collects the offsets on the way.
void StoreInCache(Model& model, AliasHeader header, const Geometry& geometry, const Animation& animation,
                  std::span<const SkinPixels> skins)
{
    // The skins go last, since they need no alignment and would spoil that of the rest.
    std::vector<std::byte> block(sizeof header);
    header.frames = Append(block, animation.frames);
    GL_MakeAliasMesh(header, geometry, animation.poses, block);
    for (size_t skin = 0; skin < skins.size(); ++skin)
        header.texels[skin] = Append(block, skins[skin]);

    // The header's space was reserved at the front, but its offsets are complete only now.
    std::memcpy(block.data(), &header, sizeof header);
    std::memcpy(Cache_Alloc(model.cache, std::ssize(block), loadname), block.data(), block.size());
}

} // namespace

// The readers share one position in the file, so their order is the file's order: header, skins,
// mesh, frames. The reader itself is taken by value, which leaves the caller's position alone.
void Mod_LoadAliasModel(Model& model, ByteReader file)
{
    AliasHeader header = ReadHeader(model, file);
    const std::vector<SkinPixels> skins = Mod_LoadAllSkins(model, file, header);
    const Geometry geometry = ReadGeometry(model, file, header);
    const Animation animation = ReadAnimation(model, file, header);

    model.type = MOD_ALIAS;
    model.numframes = header.numframes;
    // Has to follow ReadHeader, which overwrites the flags with those of the file.
    if (std::strcmp(model.name, "progs/player.mdl") == 0)
        model.flags |= MF_PLAYER;
    SetBounds(model, header, animation.frames);
    StoreInCache(model, header, geometry, animation, skins);
}
