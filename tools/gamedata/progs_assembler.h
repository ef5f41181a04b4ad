// An assembler of progs files: statements with labels, over named globals, fields and functions.
//
//     ProgsAssembler progs;
//     const Operand self = progs.Global("self");
//     progs.Begin("medkit");
//     const Label done = progs.NewLabel();
//     progs.If(progs.Load(self, progs.Field("health")), done);
//     progs.Store(self, progs.Field("health"), progs.Float(25));
//     progs.Call("developer_print", {progs.String("refilled\n")});
//     progs.Place(done);
//     progs.End();
//     const Bytes file = progs.Build();
//
// The system globals and fields exist from the start, and so do the builtins: see progs_system.cpp for their names.
// The functions that the engine calls ("frame_start_func", "client_spawn_func", ...) and "worldspawn" do nothing
// unless they are given a body.
#pragma once

#include "gamedata/bytes.h"

#include <map>

namespace gamedata {

enum class Type { Void, String, Float, Vector, Entity, Field, Function, Pointer };

// clang-format off
enum class Op {
    DONE, MUL_F, MUL_V, MUL_FV, MUL_VF, DIV, ADD_F, ADD_V, SUB_F, SUB_V,
    EQ_F, EQ_V, EQ_S, EQ_E, EQ_FNC, NE_F, NE_V, NE_S, NE_E, NE_FNC, LE, GE, LT, GT,
    INDIRECT_F, INDIRECT_V, INDIRECT_S, INDIRECT_ENT, INDIRECT_FLD, INDIRECT_FNC, ADDRESS,
    STORE_F, STORE_V, STORE_S, STORE_ENT, STORE_FLD, STORE_FNC,
    STOREP_F, STOREP_V, STOREP_S, STOREP_ENT, STOREP_FLD, STOREP_FNC,
    RETURN, NOT_F, NOT_V, NOT_S, NOT_ENT, NOT_FNC, IF, IFNOT,
    CALL0, CALL1, CALL2, CALL3, CALL4, CALL5, CALL6, CALL7, CALL8,
    STATE, GOTO, AND, OR, BITAND, BITOR
};
// clang-format on

// A global word (the first of three, for a vector), and what it holds.
struct Operand {
    Operand Component(int axis) const { return {word + axis, Type::Float}; }

    int word = 0;
    Type type = Type::Void;
    Type yields = Type::Void; // a field's value, or a function's result
};

struct Label {
    int number;
};

class ProgsAssembler {
public:
    ProgsAssembler();

    // Declarations. A global is declared outside functions; a vector field comes with its parts name_x, _y and _z.
    Operand AddGlobal(const std::string& name, Type type, bool saved = true);
    Operand AddField(const std::string& name, Type type);
    Operand AddBuiltin(const std::string& name, int number, Type result = Type::Void);

    // Look-ups by name. A function may be named before it has a body.
    Operand Global(const std::string& name) const;
    Operand Field(const std::string& name) const;
    Operand Function(const std::string& name);

    // Constants.
    Operand Float(float value);
    Operand Vector(const Vector3& value);
    Operand String(const std::string& text);
    Operand Word(std::int32_t bits, Type type);

    // A function's body lies between these two. Begin returns the parameters.
    std::vector<Operand> Begin(const std::string& name, const std::vector<Type>& parameters = {},
                               Type result = Type::Void);
    void End();
    Operand Local(Type type);

    // Single statements.
    void Emit(Op op, Operand a = {}, Operand b = {}, Operand c = {});
    Operand Compute(Op op, Operand a, Operand b = {}); // into a new local
    void Store(Operand target, Operand value);
    Operand Load(Operand entity, Operand field);
    void Return(Operand value = {}) { Emit(Op::RETURN, value); }

    Label NewLabel();
    void Place(Label label);
    void Goto(Label label) { Jump(Op::GOTO, {}, label); }
    void If(Operand condition, Label label) { Jump(Op::IF, condition, label); }
    void IfNot(Operand condition, Label label) { Jump(Op::IFNOT, condition, label); }

    // Short sequences. A call's result, if it has one, is copied to a new local.
    void Store(Operand entity, Operand field, Operand value);
    Operand Call(Operand function, const std::vector<Operand>& arguments = {});
    Operand Call(const std::string& name, const std::vector<Operand>& arguments = {});

    Bytes Build() const;

private:
    struct Statement {
        Op op;
        int a, b, c;
        int label = -1;
    };

    struct Routine {
        std::string name{};
        int name_offset = 0;
        int first_statement = 0; // 0 until it has a body; negative for a builtin
        int locals_start = 0, locals_count = 0;
        Bytes parameter_sizes{};
    };

    void DeclareSystem();
    Operand Allocate(Type type);
    Operand Constant(Type type, const std::vector<std::int32_t>& words);
    int Intern(const std::string& text);
    void Define(ByteWriter& table, const std::string& name, int type, int offset);
    Routine& RoutineOf(Operand function) { return routines.at(words.at(function.word)); }
    void Jump(Op op, Operand condition, Label label);
    ByteWriter StatementTable() const;
    ByteWriter FunctionTable() const;

    std::vector<std::int32_t> words;
    std::vector<Statement> statements;
    std::vector<Routine> routines;
    std::vector<int> label_places;
    ByteWriter strings, global_definitions, field_definitions;
    int field_words = 0;
    int open_routine = 0;

    std::map<std::string, Operand> globals, fields;
    std::map<std::string, int> string_offsets;
    std::map<std::pair<Type, std::vector<std::int32_t>>, Operand> constants;
};

} // namespace gamedata
