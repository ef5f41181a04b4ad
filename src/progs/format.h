// The records of a compiled progs file, and its instruction set.
#pragma once

#include "progs/globals.h"
#include "progs/values.h"

constexpr int PROGS_VERSION = 6;
constexpr int PROGS_CRC = 5927; // stands for the layout of ProgsGlobals and EntityFields
constexpr uint16_t DEF_SAVEGLOBAL = 0x8000;

// clang-format off
enum ProgsOpcode : uint16_t {
    OP_DONE,
    OP_MUL_F, OP_MUL_V, OP_MUL_FV, OP_MUL_VF, OP_DIV, OP_ADD_F, OP_ADD_V, OP_SUB_F, OP_SUB_V,
    OP_EQ_F, OP_EQ_V, OP_EQ_S, OP_EQ_E, OP_EQ_FNC,
    OP_NE_F, OP_NE_V, OP_NE_S, OP_NE_E, OP_NE_FNC,
    OP_LE, OP_GE, OP_LT, OP_GT,
    OP_INDIRECT_F, OP_INDIRECT_V, OP_INDIRECT_S, OP_INDIRECT_ENT, OP_INDIRECT_FLD, OP_INDIRECT_FNC,
    OP_ADDRESS,
    OP_STORE_F, OP_STORE_V, OP_STORE_S, OP_STORE_ENT, OP_STORE_FLD, OP_STORE_FNC,
    OP_STOREP_F, OP_STOREP_V, OP_STOREP_S, OP_STOREP_ENT, OP_STOREP_FLD, OP_STOREP_FNC,
    OP_RETURN,
    OP_NOT_F, OP_NOT_V, OP_NOT_S, OP_NOT_ENT, OP_NOT_FNC,
    OP_IF, OP_IFNOT,
    OP_CALL0, OP_CALL1, OP_CALL2, OP_CALL3, OP_CALL4, OP_CALL5, OP_CALL6, OP_CALL7, OP_CALL8,
    OP_STATE, OP_GOTO, OP_AND, OP_OR, OP_BITAND, OP_BITOR,
    NUM_OPCODES
};
// clang-format on

struct ProgsStatement {
    ProgsOpcode op;
    int16_t a, b, c; // global word indices, or the distance of a jump
};

// The name and type of a global or of an entity field.
struct ProgsDef {
    ProgsType type;
    bool saved;   // a global that saved games keep
    uint16_t ofs; // word index among the globals or within the fields
    StringValue name;
};

struct ProgsFunction {
    int32_t first_statement; // -n for builtin n
    int32_t locals_start;    // first global word of the parameters and locals
    int32_t locals_count;
    uint32_t profile; // statements run
    StringValue name;
    StringValue file;
    int32_t numparms;
    uint8_t parm_sizes[PROGS_MAX_ARGUMENTS]; // in words

    bool IsBuiltin() const { return first_statement < 0; }
};
