// Chat between players, with the rules that keep it from flooding.
#pragma once

// Stands in for a carriage return, with which a player could write over the start of a line.
constexpr char HARMLESS_RETURN = char(141);

void Host_Say_f();
void Host_Say_team_f();
void Host_Tell_f();
