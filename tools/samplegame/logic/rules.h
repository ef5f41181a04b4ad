// What the files of the game logic share.
#pragma once

#include "net/protocol.h"
#include "samplegame/logic/script.h"
#include "samplegame/vocabulary.h"
#include "server/entity_kinds.h"

namespace script {

inline const Value self = Global("self"), other = Global("other"), world = Global("world"), now = Global("time");

constexpr Vector3 ZERO = {0, 0, 0};
constexpr Vector3 BODY_MINS = {-16, -16, -STANDING_HEIGHT}, BODY_MAXS = {16, 16, 32};

enum Recipient { TO_ALL_UNRELIABLY = 0, TO_ALL = 2 };
enum SoundChannel { ANY_CHANNEL, WEAPON_CHANNEL, BODY_CHANNEL };
enum TraceKind { HIT_ANYTHING, HIT_WALLS };
constexpr int DAMAGE_AND_AIM = 2;

// These emit their statements in place.
Value IsLivePlayer(const Value& entity);
void ForEach(const char* classname, const std::function<void(const Value&)>& body);
void PlaySound(const Value& entity, SoundChannel channel, const Value& name);
void ThinkIn(const Value& entity, const Value& seconds, const char* function);
void WritePosition(const Value& position);
void ShowEffect(TempEntityKind kind, const Value& position);

// Each defines the functions of its file. One that returns a value must be defined before its callers.
void DefineCombat();
void DefineWeapons();
void DefinePlayer();
void DefineLevelEnd();
void DefineMovers();
void DefineFixtures();
void DefineWarden();

} // namespace script
