#include "host/saved_games.h"

#include "client/client.h"
#include "client/download.h"
#include "client/entity.h"
#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/filesystem.h"
#include "foundation/parse.h"
#include "foundation/text.h"
#include "host/errors.h"
#include "host/game_commands.h"
#include "host/variables.h"
#include "os/files.h"
#include "progs/edict_text.h"
#include "server/server.h"
#include "server/world.h"
#include "ui/screen.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int TITLE_LENGTH = 22; // of the description
constexpr size_t MAX_BLOCK = 32767;
constexpr std::string_view STEADY_LIGHT = "m";

// What precedes the blocks of globals and edicts, one item to a line.
struct SaveHeader {
    float spawn_parms[NUM_SPAWN_PARMS];
    int skill;
    std::string map;
    float time;
    std::string lightstyles[MAX_LIGHTSTYLES];
};

// False, with a message, when the path and an extension would not fit.
bool MakePath(char (&path)[MAX_OSPATH], const char* name)
{
    COM_FormatString(path, "%s/%s", com_gamedir, name);
    if (std::strlen(path) + sizeof ".sav" <= sizeof path)
        return true;
    Con_Printf("ERROR: the name is too long.\n");
    return false;
}

const char* ReasonNotToSave()
{
    if (!sv.active)
        return "Not playing a local game.\n";
    if (cl.intermission)
        return "Can't save in intermission.\n";
    if (svs.maxclients != 1)
        return "Can't save multiplayer games.\n";
    if (Cmd_Argc() != 2)
        return "save <savename> : save a game\n";
    if (std::strstr(Cmd_Argv(1), ".."))
        return "Relative pathnames are not allowed.\n";
    if (svs.clients[0].active && svs.clients[0].edict->fields.health <= 0)
        return "Can't savegame with a dead player\n";
    return nullptr;
}

// A style must fill exactly one line, whatever the game logic made of it.
void WriteLightStyle(FILE* file, const char* style)
{
    std::string_view line = style ? std::string_view(style, std::strcspn(style, "\r\n")) : "";
    if (line.empty())
        line = STEADY_LIGHT;
    std::fprintf(file, "%.*s\n", int(line.size()), line.data());
}

void WriteGame(FILE* file)
{
    char description[SAVEGAME_COMMENT_LENGTH + 1];
    Host_SavegameComment(description);
    std::fprintf(file, "%i\n%s\n", SAVEGAME_VERSION, description);
    for (float parm : svs.clients[0].spawn_parms)
        std::fprintf(file, "%f\n", parm);
    std::fprintf(file, "%d\n%s\n%f\n", current_skill, sv.name, sv.time);
    for (const char* style : sv.lightstyles)
        WriteLightStyle(file, style);

    ED_WriteGlobals(file);
    for (int number = 0; number < sv.num_edicts; number++)
        ED_Write(file, EDICT_NUM(number));
}

// Without its line end. A line that the file's end cuts short leaves feof() set.
std::string ReadLine(FILE* file)
{
    std::string line;
    for (int c; (c = std::fgetc(file)) != EOF && c != '\n';) {
        if (c != '\r' && line.size() < MAX_BLOCK)
            line += char(c);
    }
    return line;
}

float ReadNumber(FILE* file)
{
    return std::strtof(ReadLine(file).c_str(), nullptr);
}

// False, with a message, for a file that cannot be loaded.
bool ReadHeader(FILE* file, SaveHeader& header)
{
    const int version = COM_ParseInt(ReadLine(file).c_str());
    if (version != SAVEGAME_VERSION) {
        Con_Printf("Savegame is version %i, not %i\n", version, SAVEGAME_VERSION);
        return false;
    }

    ReadLine(file); // the description
    for (float& parm : header.spawn_parms)
        parm = ReadNumber(file);
    header.skill = FloatToInt(ReadNumber(file) + 0.1);
    header.map = ReadLine(file);
    header.time = ReadNumber(file);
    for (std::string& style : header.lightstyles)
        style = ReadLine(file).substr(0, MAX_STYLESTRING - 1); // all of them must fit one sign-on message

    if (std::feof(file) || std::ferror(file)) {
        Con_Printf("ERROR: the save file is incomplete.\n");
        return false;
    }
    return true;
}

// Reads up to and including the next closing brace that is not inside quotes.
void ReadBlock(FILE* file, std::string& block)
{
    block.clear();
    bool quoted = false;
    for (int c; (c = std::fgetc(file)) != EOF && c != '\0';) {
        if (c == '\n' && block.ends_with('\r'))
            block.pop_back();
        block += char(c);
        if (block.size() == MAX_BLOCK)
            Sys_Error("Loadgame buffer overflow");
        quoted ^= c == '"';
        if (c == '}' && !quoted)
            return;
    }
}

// The text after the next block's opening brace; null at the end of the file.
const char* NextBlock(FILE* file, std::string& block)
{
    ReadBlock(file, block);
    const char* body = COM_Parse(block.c_str());
    if (!com_token[0])
        return nullptr;
    if (std::strcmp(com_token, "{") != 0)
        Sys_Error("First token isn't a brace");
    return body;
}

// Replaces the freshly spawned level's globals and edicts with those of the file.
void ReadBlocks(FILE* file)
{
    // The saved game may have fewer edicts than the fresh level; the rest must not stay in the world.
    for (int number = 0; number < sv.num_edicts; number++)
        SV_UnlinkEdict(EDICT_NUM(number));

    std::string block;
    if (const char* globals = NextBlock(file, block))
        ED_ParseGlobals(globals);

    int count = 0;
    while (const char* fields = NextBlock(file, block)) {
        Edict& edict = EDICT_NUM(count++);
        ED_ClearEdict(edict);
        ED_ParseEdict(fields, edict);
        SV_LinkEdict(edict, false);
    }
    if (count < 2) // the world and the player
        Host_Error("Host_Load_f: the save file is incomplete");
    sv.num_edicts = std::max(count, svs.maxclients + 1);
}

const char* CopyToHunk(const std::string& text)
{
    const std::span<char> copy = Hunk_AllocArray<char>(int64_t(text.size()) + 1, "lightstyle");
    COM_CopyString(copy, text);
    return copy.data();
}

void RestoreGame(FILE* file, const SaveHeader& header)
{
    sv.paused = true; // until the player is back in
    sv.loadgame = true;
    std::ranges::transform(header.lightstyles, sv.lightstyles, CopyToHunk);
    ReadBlocks(file);
    sv.time = header.time;
    std::ranges::copy(header.spawn_parms, svs.clients[0].spawn_parms);
}

} // namespace

void Host_SavegameComment(char (&description)[SAVEGAME_COMMENT_LENGTH + 1])
{
    COM_FormatString(description, "%-*.*skills:%3i/%3i%*s", TITLE_LENGTH, TITLE_LENGTH, cl.levelname,
                     cl.stats[STAT_MONSTERS], cl.stats[STAT_TOTALMONSTERS], SAVEGAME_COMMENT_LENGTH, "");
    std::ranges::replace_if(
        description, [](unsigned char c) { return std::isspace(c); }, '_');
}

void Host_Save_f()
{
    if (cmd_source != src_command)
        return;
    if (const char* reason = ReasonNotToSave()) {
        Con_Printf("%s", reason);
        return;
    }

    char path[MAX_OSPATH];
    if (!MakePath(path, Cmd_Argv(1)))
        return;
    COM_ForceExtension(path, ".sav");
    Con_Printf("Saving game to %s...\n", path);

    os::FileReplacement file(path);
    if (!file) {
        Con_Printf("ERROR: couldn't open save file for writing.\n");
        return;
    }
    WriteGame(file.get());
    Con_Printf("%s", file.Commit() ? "done.\n" : "ERROR: couldn't write save file.\n");
}

void Host_Load_f()
{
    if (cmd_source != src_command)
        return;
    if (Cmd_Argc() != 2) {
        Con_Printf("load <savename> : load a game\n");
        return;
    }
    cls.demonum = -1;
    SCR_EndLoadingPlaque(); // the load page's, which would hide the game and the reason if the file is refused

    char path[MAX_OSPATH];
    if (!MakePath(path, Cmd_Argv(1)))
        return;
    COM_DefaultExtension(path, ".sav");
    Con_Printf("Loading game from %s...\n", path);

    const os::File file = os::OpenForReading(path);
    if (!file) {
        Con_Printf("ERROR: couldn't open save file for reading.\n");
        return;
    }
    SaveHeader header;
    if (!ReadHeader(file.get(), header))
        return;
    current_skill = header.skill;
    Cvar_SetValue(skill, float(current_skill));

    CL_AbortDownload(); // or the disconnect would wait for it
    CL_Disconnect_f();
    SV_SpawnServer(header.map.c_str());
    if (!sv.active) {
        Con_Printf("Couldn't load map\n");
        return;
    }
    RestoreGame(file.get(), header);

    if (cls.state != CLIENT_DEDICATED) {
        CL_EstablishConnection("local");
        Host_Reconnect_f();
    }
}
