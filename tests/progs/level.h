// A dedicated server that runs a program and a map of the test's own making.
#pragma once

#include "gamedata/map_builder.h"
#include "gamedata/progs_assembler.h"
#include "progs/edict.h"
#include "progs/execute.h"
#include "progs/progs.h"
#include "server/server.h"
#include "support/engine.h"

#include <gmock/gmock.h>

#include <ostream>

using gamedata::Op;
using gamedata::Operand;
using gamedata::Type;
using support::FatalErrorOf;
using support::TakeOutput;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

// A word as it stands: a field, a function, or a value that is meant to be bad.
struct Bits {
    int32_t bits;
};

// An operand, argument or result of any type.
class Value {
public:
    Value(double number = 0) { words_[0].number = float(number); }
    Value(int number) : Value(double(number)) {}
    Value(const Vector3& vector) { PR_SetVector(words_, vector); }
    Value(const char* text) : text_(text) {}
    Value(const Edict& edict) : Value(Bits{PR_EntityValue(edict)}) {}
    Value(Bits word) { words_[0].bits = word.bits; }

    static Value At(const ProgsWord* words) { return Value(PR_Vector(words)); }
    void StoreAt(ProgsWord* words) const;

    float Float() const { return words_[0].number; }
    int32_t Word() const { return words_[0].bits; }
    Vector3 Vector() const { return PR_Vector(words_); }
    std::string Text() const { return PR_String(Word()); }
    int EdictNumber() const { return NUM_FOR_EDICT(PR_Edict(Word())); }

private:
    ProgsWord words_[VECTOR_WORDS] = {};
    const char* text_ = nullptr; // gets its value when it is stored, since values do not outlive a level
};

inline void PrintTo(const Vector3& vector, std::ostream* out)
{
    *out << '(' << vector.x << ' ' << vector.y << ' ' << vector.z << ')';
}

class Level : public testing::Test {
protected:
    static constexpr int PLAYERS = 3;

    Level();

    // Starts the level anew from `progs` and `map`; `file` replaces the former.
    void Start();
    void Start(const gamedata::Bytes& file);

    void Define(const std::string& name, auto body)
    {
        progs.Begin(name);
        body();
        progs.End();
    }

    static void Execute(const char* function) { PR_ExecuteProgram(ED_FindFunction(function)); }

    // Has the program call one of its functions or builtins.
    static Value Call(const char* function, std::initializer_list<Value> arguments = {});

    static ProgsWord* Global(Operand global) { return &pr_global_words[global.word]; }
    static Bits FieldOf(const char* name) { return {ED_FindField(name)->ofs}; }

    // What was printed up to the "Program error" that the action must raise.
    static std::string ProgramErrorOf(auto action)
    {
        TakeOutput();
        EXPECT_EQ(FatalErrorOf(action), "Host_Error: Program error\n");
        const std::string output = TakeOutput();
        return output.substr(0, output.find("Host_Error"));
    }

    gamedata::ProgsAssembler progs;
    gamedata::MapBuilder map = gamedata::OneRoom();
};
