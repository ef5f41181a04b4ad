// Blocks of keys and values, from saved games and maps, turned into globals and edicts.

#include "foundation/console.h"
#include "foundation/memory.h"
#include "foundation/parse.h"
#include "foundation/text.h"
#include "host/errors.h"
#include "host/variables.h"
#include "progs/edict_text.h"
#include "progs/execute.h"
#include "progs/progs.h"
#include "server/server.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr size_t FIELD_KEY_SIZE = 256;
constexpr size_t GLOBAL_KEY_SIZE = 64;
constexpr size_t VECTOR_TEXT_SIZE = 128;

// Spawn flags that keep an entity out of a game.
constexpr int NOT_IN_SKILL[] = {0x100, 0x200, 0x400, 0x400};
constexpr int NOT_IN_DEATHMATCH = 0x800;

// A hunk copy in which \n is a newline, and any other escape a lone backslash.
const char* ED_CopyString(std::string_view text)
{
    const std::span copy = Hunk_AllocArray<char>(int64_t(text.size()) + 1, "strings");
    size_t length = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\\' && at + 1 < text.size())
            copy[length++] = text[++at] == 'n' ? '\n' : '\\';
        else
            copy[length++] = text[at];
    }
    return copy.data();
}

// Every single space ends a component, so two in a row make one that is 0.
Vector3 ParseVector(std::string_view text)
{
    text = text.substr(0, VECTOR_TEXT_SIZE - 1);
    Vector3 vector{};
    for (int axis = 0; axis < VECTOR_WORDS && !text.empty(); ++axis) {
        const std::string_view word = text.substr(0, text.find(' '));
        char number[VECTOR_TEXT_SIZE];
        COM_CopyString(number, word);
        vector[axis] = std::strtof(number, nullptr);
        text.remove_prefix(std::min(word.size() + 1, text.size()));
    }
    return vector;
}

// False when the text names a field or function that the program lacks.
bool ED_ParseKeyValue(std::span<ProgsWord> base, const ProgsDef& def, const char* text)
{
    ProgsWord& value = base[def.ofs];
    switch (def.type) {
    case ProgsType::String: value.bits = PR_AddString(ED_CopyString(text)); return true;
    case ProgsType::Float: value.number = std::strtof(text, nullptr); return true;
    case ProgsType::Vector: PR_SetVector(&value, ParseVector(text)); return true;
    case ProgsType::Entity: value.bits = PR_EntityValue(EDICT_NUM(COM_ParseInt(text))); return true;
    case ProgsType::Field:
        if (const ProgsDef* field = ED_FindField(text)) {
            value.bits = field->ofs;
            return true;
        }
        Con_Printf("Can't find field %s\n", text);
        return false;
    case ProgsType::Function:
        // The null function has a name too.
        if (const FunctionValue function = ED_FindFunction(text);
            function != 0 || std::string_view(text) == PR_String(pr_functions[0].name)) {
            value.bits = function;
            return true;
        }
        Con_Printf("Can't find function %s\n", text);
        return false;
    default: return true;
    }
}

// Reads the next token of a block; false when it is the closing brace.
bool ReadBlockToken(const char*& data)
{
    data = COM_Parse(data);
    if (!data)
        Sys_Error("ED_ParseEntity: EOF without closing brace");
    const bool quoted = data[-1] == '"';
    return quoted || com_token[0] != '}';
}

// Leaves the value in com_token; false at the end of the block.
bool ReadPair(const char*& data, std::span<char> key)
{
    if (!ReadBlockToken(data))
        return false;
    COM_CopyString(key, com_token);
    if (!ReadBlockToken(data))
        Sys_Error("ED_ParseEntity: closing brace without data");
    return true;
}

void SetField(Edict& edict, std::string_view key, const char* value)
{
    // Map editors write a lone yaw, and a key that clashes with the class of the same name.
    if (key == "angle") {
        key = "angles";
        value = COM_FormatTemp("0 %.31s 0", value);
    } else if (key == "light") {
        key = "light_lev";
    }
    while (key.ends_with(' '))
        key.remove_suffix(1);

    // These are notes for the map tools.
    if (key.starts_with('_'))
        return;

    if (const ProgsDef* field = ED_FindField(key)) {
        if (!ED_ParseKeyValue(ED_FieldWords(edict), *field, value))
            Host_Error("ED_ParseEdict: parse error");
    } else if (key != "sky" && key != "fog") {
        Con_Printf("'%.*s' is not a field\n", int(key.size()), key.data());
    }
}

bool IsInhibited(const Edict& edict)
{
    const int unwanted = deathmatch.value != 0 ? NOT_IN_DEATHMATCH : NOT_IN_SKILL[std::clamp(current_skill, 0, 3)];
    return FloatToInt(edict.fields.spawn_flags) & unwanted;
}

void Reject(Edict& edict, const char* reason)
{
    Con_Printf("%s for:\n", reason);
    ED_Print(edict);
    ED_Free(edict);
}

void Spawn(Edict& edict)
{
    if (edict.fields.classname == 0) {
        Reject(edict, "No classname");
    } else if (const FunctionValue spawn = ED_FindFunction(PR_String(edict.fields.classname))) {
        pr_globals->self = PR_EntityValue(edict);
        PR_ExecuteProgram(spawn);
    } else {
        Reject(edict, "No spawn function");
    }
}

} // namespace

const char* ED_ParseGlobals(const char* data)
{
    char key[GLOBAL_KEY_SIZE];
    while (ReadPair(data, key)) {
        const ProgsDef* global = ED_FindGlobal(key);
        if (!global)
            Con_Printf("'%s' is not a global\n", key);
        else if (!ED_ParseKeyValue(pr_global_words, *global, com_token))
            Host_Error("ED_ParseGlobals: parse error");
    }
    return data;
}

const char* ED_ParseEdict(const char* data, Edict& edict)
{
    // The server has already given the world its model.
    if (&edict != sv.edicts)
        std::ranges::fill(ED_FieldWords(edict), ProgsWord{});

    bool has_data = false;
    char key[FIELD_KEY_SIZE];
    while (ReadPair(data, key)) {
        has_data = true;
        SetField(edict, key, com_token);
    }
    if (!has_data)
        edict.free = true;
    return data;
}

void ED_LoadFromFile(const char* data)
{
    pr_globals->time = float(sv.time);
    int inhibited = 0;
    for (bool is_world = true; (data = COM_Parse(data)); is_world = false) {
        if (com_token[0] != '{')
            Sys_Error("ED_LoadFromFile: found %s when expecting {", com_token);

        Edict& edict = is_world ? EDICT_NUM(0) : ED_Alloc();
        data = ED_ParseEdict(data, edict);
        if (IsInhibited(edict)) {
            ED_Free(edict);
            ++inhibited;
        } else {
            Spawn(edict);
        }
    }
    Con_DevPrintf("%i entities inhibited\n", inhibited);
}
