// Reads a progs file into checked tables on the hunk.
#pragma once

#include "progs/format.h"

#include <span>

// Copies, not views of the file: tables that overlap there must not let a program rewrite its checked statements.
struct ProgsTables {
    std::span<char> strings; // followed by a NUL
    std::span<ProgsWord> globals;
    std::span<ProgsStatement> statements;
    std::span<ProgsFunction> functions;
    std::span<ProgsDef> globaldefs;
    std::span<ProgsDef> fielddefs;
    int entityfields;
};

// A file for another engine is fatal; a damaged one is a Host_Error.
ProgsTables PR_ReadProgs(const char* path, std::span<const uint8_t> file);
