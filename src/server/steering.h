// Turns what a player asks for into the velocity and angles of its entity. The physics then moves it.
#pragma once

struct Edict;
struct UserCmd;

void SV_ClientThink(Edict& player, const UserCmd& cmd);
