// The values that game logic computes with. Each is one 32-bit word; a vector is three.
#pragma once

#include "foundation/math.h"

#include <cstdint>

// A program can put any bits into any of these, so each is checked where it is turned into what it stands for.
using StringValue = int32_t;   // see PR_String; 0 is the empty string
using EntityValue = int32_t;   // byte offset of an edict in the edict array, see PR_Edict; 0 is the world
using FieldValue = int32_t;    // word index within an edict's fields
using FunctionValue = int32_t; // index into pr_functions; 0 is no function

enum class ProgsType : uint16_t { Void, String, Float, Vector, Entity, Field, Function, Pointer };

// A word of any type. It may overlay the members of ProgsGlobals and EntityFields.
union [[gnu::may_alias]] ProgsWord {
    float number;
    int32_t bits;
};

constexpr int VECTOR_WORDS = 3;

constexpr int pr_type_size(ProgsType type)
{
    return type == ProgsType::Vector ? VECTOR_WORDS : 1;
}

inline Vector3 PR_Vector(const ProgsWord* words)
{
    return {words[0].number, words[1].number, words[2].number};
}

inline void PR_SetVector(ProgsWord* words, Vector3 value)
{
    for (int axis = 0; axis < VECTOR_WORDS; ++axis)
        words[axis].number = value[axis];
}
