// The program as a whole: its fields, its first function, and the phrases that all its files use.
#include "samplegame/logic/rules.h"

#include "samplegame/contents.h"

namespace script {
namespace {

constexpr std::pair<const char*, Type> FIELDS[] = {
    {"death_func", Type::Function},                           // runs with the killer as `other`
    {"ready_time", Type::Float},                              // when a player may next fire or respawn
    {"burn_time", Type::Float},                               // when lava may next hurt
    {"jump_held", Type::Float},     {"travel", Type::Vector}, // of a mover, from where it rests
    {"heading", Type::Vector},                                // where a mover is bound
    {"gravity", Type::Float},                                 // the engine's own option, which nothing here sets
};

constexpr std::pair<LightStyleNumber, const char*> LIGHT_STYLES[] = {
    {STYLE_STEADY, "m"},
    {STYLE_FLICKER, "lnkmpjmoknilnpkmj"},
    {STYLE_PULSE, "hijlnpqrqpnlji"},
};

void DefineWorld(const gamedata::Pack& pack)
{
    constexpr std::string_view SOUND_FOLDER = "sound/";
    Function("worldspawn", [&] {
        for (const auto& file : pack.files) {
            const std::string& name = file.first;
            if (name.starts_with("progs/"))
                Do("precache_model", {name.c_str()});
            else if (name.starts_with(SOUND_FOLDER))
                Do("precache_sound", {name.c_str() + SOUND_FOLDER.size()});
        }
        for (const auto& [style, pattern] : LIGHT_STYLES)
            Do("light_style", {style, pattern});
    });

    // Mere places, which others look up.
    for (const char* classname : {"player_start", "destination", "viewpoint"})
        Function(classname, [] {});
}

} // namespace

Value IsLivePlayer(const Value& entity)
{
    return entity["classname"] == "player" && entity["take_damage"];
}

void ForEach(const char* classname, const std::function<void(const Value&)>& body)
{
    const Value field(Program().Field("classname"));
    const Value entity = Let(Call("find", {world, field, classname}));
    While(entity, [&] {
        body(entity);
        entity = Call("find", {entity, field, classname});
    });
}

void PlaySound(const Value& entity, SoundChannel channel, const Value& name)
{
    const int volume = 1, attenuation = 1;
    Do("sound", {entity, channel, name, volume, attenuation});
}

void ThinkIn(const Value& entity, const Value& seconds, const char* function)
{
    entity["think_func"] = Callback(function);
    entity["next_think"] = now + seconds;
}

void WritePosition(const Value& position)
{
    const Value point = Let(position);
    for (int axis = 0; axis < 3; ++axis)
        Do("write_coord", {TO_ALL_UNRELIABLY, point.Component(axis)});
}

void ShowEffect(TempEntityKind kind, const Value& position)
{
    Do("write_byte", {TO_ALL_UNRELIABLY, svc_temp_entity});
    Do("write_byte", {TO_ALL_UNRELIABLY, kind});
    WritePosition(position);
}

} // namespace script

void AddGameLogic(gamedata::Pack& pack)
{
    using namespace script;
    Program() = {};
    for (const auto& [name, type] : FIELDS)
        Program().AddField(name, type);

    DefineWorld(pack);
    DefineCombat();
    DefineWeapons();
    DefineLevelEnd();
    DefinePlayer();
    DefineMovers();
    DefineFixtures();
    DefineWarden();
    pack.Add("progs.dat", Program().Build());
}
