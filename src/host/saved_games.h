// The `save` and `load` commands, and what the menus need to know of the file.
#pragma once

constexpr int SAVEGAME_VERSION = 5;
constexpr int SAVEGAME_COMMENT_LENGTH = 39;

// The file's second line: level title and kills, with "_" for white space.
void Host_SavegameComment(char (&description)[SAVEGAME_COMMENT_LENGTH + 1]);

void Host_Save_f();
void Host_Load_f();
