// The readers of a map's lumps. Each relies on the tables of those declared before it.
#pragma once

#include "models/loader.h"

// faces.cpp and textures.cpp
void Mod_LoadVertexes(Model& model, ByteReader lump);
void Mod_LoadEdges(Model& model, ByteReader lump);
void Mod_LoadSurfedges(Model& model, ByteReader lump);
void Mod_LoadTextures(Model& model, ByteReader lump);
void Mod_LoadPlanes(Model& model, ByteReader lump);
void Mod_LoadTexinfo(Model& model, ByteReader lump);
void Mod_LoadFaces(Model& model, ByteReader lump); // also needs the lighting

// trees.cpp
void Mod_LoadMarksurfaces(Model& model, ByteReader lump);
void Mod_LoadLeafs(Model& model, ByteReader lump); // also needs the visibility
void Mod_LoadNodes(Model& model, ByteReader lump); // also makes hull 0
void Mod_LoadClipnodes(Model& model, ByteReader lump);
void Mod_CheckSubmodelTrees(const Model& model); // once the submodels are read

// One zeroed record for each `record_size` bytes of the lump.
template <typename T>
std::span<T> Mod_AllocForLump(const Model& model, const ByteReader& lump, int record_size, const char* reader)
{
    if (lump.Size() % record_size != 0)
        Sys_Error("%s: funny lump size in %s", reader, model.name);
    return Mod_Alloc<T>(lump.Size() / record_size);
}

// The part of a table that numbers from the file name. One that is not inside the table refuses the model.
template <typename T>
std::span<T> Mod_Range(const Model& model, std::span<T> table, int64_t first, int64_t count, const char* what)
{
    if (count == 0)
        return {};
    if (first < 0 || count < 0 || first + count > int64_t(table.size()))
        Mod_Damaged(model, "bad %s number %lli", what, static_cast<long long>(first));
    return table.subspan(size_t(first), size_t(count));
}

template <typename T>
T& Mod_Entry(const Model& model, std::span<T> table, int64_t index, const char* what)
{
    return Mod_Range(model, table, index, 1, what).front();
}
