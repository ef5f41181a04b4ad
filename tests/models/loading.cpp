/*
 * Writes model files into the game directory and loads them as if for a new map, and builds the
 * small map that such files come from. TinyMap fills its lumps with fixed records, which callers
 * may patch, and Build joins them behind a header. Load takes the bytes from there, ErrorOf turns
 * a failed load into its message, and SurviveDamage runs ErrorOf over many spoilt copies of one
 * file.
 */
#include "loading.h"

#include "host/host.h"

using gamedata::Bytes;
using gamedata::ByteWriter;
using gamedata::Lump;

Model& ModelLoading::Load(const char* name, const Bytes& file)
{
    support::WriteGameFile(name, file);
    // Cached alias data would outlive the clearing of memory, and the old model would come back
    // instead of the new file. Both steps must therefore come before the request.
    Cache_Flush_f();
    Host_ClearMemory();
    return *Mod_ForName(name, true);
}

std::string ModelLoading::ErrorOf(const char* name, const Bytes& file)
{
    return support::FatalErrorOf([&] { Load(name, file); });
}

void ModelLoading::SurviveDamage(const char* name, const Bytes& file)
{
    for (size_t offset = 0; offset + 4 <= file.size(); offset += 4) {
        // A file given here must need its last word, since even the longest cut, one word or less
        // from the end, has to fail.
        EXPECT_NE(ErrorOf(name, {file.begin(), file.begin() + offset}), "") << "cut at " << offset;
        for (const int32_t value : {0, -2, 0x7fff7fff, 0x7f7ffff0, INT32_MIN}) {
            Bytes damaged = file;
            gamedata::PatchLong(damaged, offset, value);
            ErrorOf(name, damaged);
        }
    }
    EXPECT_EQ(ErrorOf(name, file), "");
}

TinyMap::TinyMap()
{
    const auto bounds = ByteWriter().Short(-1).Short(-2).Short(-3).Short(4).Short(5).Short(6).bytes;
    TinyMap& map = *this;
    SetFace(0, 32, 0, 16);
    SetTextures({"wall"});
    map[Lump::Entities] = gamedata::ToBytes("{}");
    map[Lump::Planes] =
        ByteWriter().Vector({0, 0, 1}).Float(0).Long(2).Vector({-0.6f, 0, -0.8f}).Float(7).Long(5).bytes;
    // Edge 0 is a filler, because a surfedge gives the direction by its sign and zero has none.
    // Edge 3 is stored as (3, 2) and used as -3.
    map[Lump::Edges] =
        ByteWriter().Long(0).Short(0).Short(1).Short(1).Short(2).Short(3).Short(2).Short(3).Short(0).bytes;
    map[Lump::SurfEdges] = ByteWriter().Long(1).Long(2).Long(-3).Long(4).bytes;
    map[Lump::TexInfo] = ByteWriter().Vector({1, 0, 0}).Float(0).Vector({0, 1, 0}).Float(-4).Long(0).Long(0).bytes;
    map[Lump::Faces] = ByteWriter().Short(0).Short(1).Long(0).Short(4).Short(0).Long(0xffffff00).Long(1).bytes;
    // An extent of 32 takes 32 / 16 + 1 = 3 samples each way. The extra byte in front lets the
    // face start at offset 1 instead of 0.
    map[Lump::Lighting] = Bytes(1 + 3 * 3, 100);
    map[Lump::MarkSurfaces] = ByteWriter().Short(0).bytes;
    map[Lump::Visibility] = {1};
    map[Lump::Leafs] = ByteWriter().Long(CONTENTS_SOLID).Long(0).Append(Bytes(20)).bytes;
    map[Lump::Leafs] =
        ByteWriter{map[Lump::Leafs]}.Long(-1).Long(0).Append(bounds).Short(0).Short(1).Long(0x0900).bytes;
    map[Lump::Nodes] = ByteWriter().Long(0).Short(-2).Short(-1).Append(bounds).Short(0).Short(1).bytes;
    map[Lump::ClipNodes] = ByteWriter().Long(1).Short(CONTENTS_EMPTY).Short(CONTENTS_SOLID).bytes;
    map[Lump::Models] =
        ByteWriter().Vector({0, -2, 0}).Vector({1, 1, 5}).Append(Bytes(12 + 16)).Long(1).Long(0).Long(1).bytes;
}

void TinyMap::SetFace(float left, float right, float near, float far)
{
    ByteWriter corners;
    corners.Vector({left, near, 0}).Vector({right, near, 0}).Vector({right, far, 0}).Vector({left, far, 0});
    (*this)[Lump::Vertexes] = corners.bytes;
}

void TinyMap::SetTextures(std::initializer_list<const char*> names, uint8_t colour)
{
    ByteWriter directory, textures;
    directory.Long(std::ssize(names));
    for (const char* name : names) {
        directory.Long(name ? 4 + 4 * std::ssize(names) + textures.size() : -1);
        if (name) {
            textures.Text(name).Append(Bytes(16 - strlen(name))).Long(16).Long(16);
            textures.Long(40).Long(296).Long(360).Long(376).Append(Bytes(340, colour));
        }
    }
    (*this)[Lump::Textures] = directory.Append(textures.bytes).bytes;
}

Bytes TinyMap::Build() const
{
    ByteWriter header, body;
    header.Long(29);
    for (const Bytes& lump : lumps) {
        // The header is 4 bytes for the version and 8 for each of 15 lumps, 124 in all. Padding
        // comes before a lump and is not part of its length: after 2 bytes at 124, the next lump
        // starts at 128.
        header.Long(124 + body.Align(4).size()).Long(std::ssize(lump));
        body.Append(lump);
    }
    return header.Append(body.bytes).bytes;
}
