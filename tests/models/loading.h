// Loads model files of a test's own making.
#pragma once

#include "gamedata/bytes.h"
#include "gamedata/map_builder.h"
#include "models/model.h"
#include "support/engine.h"

#include <gmock/gmock.h>

// A dedicated server: there is no GL, and a recoverable error shows as a fatal one that starts with "Host_Error".
class ModelLoading : public testing::Test {
protected:
    ModelLoading() { support::BootDedicatedServer(); }

    // Reads the file anew, as for a new map.
    static Model& Load(const char* name, const gamedata::Bytes& file);

    static std::string ErrorOf(const char* name, const gamedata::Bytes& file);

    // Cuts the file at every word and puts extreme values into every word; the sanitizers judge the outcome.
    static void SurviveDamage(const char* name, const gamedata::Bytes& file);
};

inline auto IsDamaged(const std::string& name, const std::string& fault)
{
    return testing::AllOf(testing::StartsWith("Host_Error: Mod_LoadModel: " + name + " is damaged: "),
                          testing::HasSubstr(fault));
}

// A map written field by field: one square face on the plane z = 0, between an empty leaf and the solid one.
struct TinyMap {
    TinyMap();

    void SetFace(float left, float right, float near, float far);

    // A null name leaves its slot empty. The face wears the first.
    void SetTextures(std::initializer_list<const char*> names, uint8_t colour = 1);

    gamedata::Bytes& operator[](gamedata::Lump lump) { return lumps[int(lump)]; }
    gamedata::Bytes Build() const;

    gamedata::Bytes lumps[int(gamedata::Lump::Count)];
};
