// Turns the trees of a map's models into the lumps of its file.
#pragma once

#include "gamedata/map/faces.h"

namespace gamedata {

// Build fills this by adding the world, then each submodel, and calls Finish last with the entity
// text. Records gather meanwhile in one writer per lump.
class MapFile {
public:
    MapFile(const BoxTree& world, const Lighting& lighting, std::map<std::string, Image> textures);

    // The world comes first.
    void AddModel(const BoxTree& tree, const Vector3& origin);

    Bytes Finish(const std::string& entity_text);

private:
    ByteWriter& Into(Lump lump) { return lumps[int(lump)]; }
    int CountOf(Lump lump);
    int Share(Lump lump, const ByteWriter& record);

    int PlaneNumber(int axis, float distance);
    int TexInfoNumber(const Face& face);
    void AddFace(const Face& face, const std::vector<Vector3>& outline, const Vector3& origin);
    std::vector<int> AddLeaves(const BoxTree& tree, const std::vector<Face>& faces, int first_face);
    void AddNodes(const BoxTree& tree, const std::vector<Face>& faces, int first_face, std::vector<int> references);
    void AddClipNodes(const BoxTree& hull);
    void AddTextures();

    // Held by reference, as is the lighting, so both must outlive this object.
    const BoxTree& world;
    const Lighting& lighting;
    std::map<std::string, Image> textures;
    std::vector<std::string> texture_slots;
    // Indexed by the enum's value; Lump::Count only gives the size.
    std::array<ByteWriter, int(Lump::Count)> lumps;
    // The lump is part of the key, so equal bytes in two lumps stay separate entries.
    std::map<std::pair<Lump, Bytes>, int> shared_records;
};

} // namespace gamedata
