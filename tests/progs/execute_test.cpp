/*
 * Runs small programs through the interpreter and checks its results, its two stacks, its errors,
 * and its trace and profile. The fixture builds one function for each opcode that does not jump;
 * Apply loads the operands into globals, runs that function and reads the third global back. Tests
 * that need branches, calls or locals build their own functions, and must do so before Start
 * builds and loads the program. Execute enters a function directly, while Call goes through a
 * wrapper, which adds one to the depth of the calls.
 */
#include "level.h"

#include "progs/call_stack.h"

#include <cstddef>

namespace {

// Every opcode has a function of its own that applies it to the globals a, b and c.
class Executor : public Level {
protected:
    Executor()
    {
        // The loop goes one past the last opcode, so that 66 has a function too and can be shown
        // to fail. Jumps are left out because they take an operand as a distance, not as a global.
        // The operands are declared further down but are initialised before this body runs.
        for (int op = 0; op <= int(Op::BITOR) + 1; ++op) {
            const bool jumps = Op(op) == Op::IF || Op(op) == Op::IFNOT || Op(op) == Op::GOTO;
            if (!jumps)
                Define("op" + std::to_string(op), [&] { progs.Emit(Op(op), a, b, c); });
        }
    }

    // Usable only after Start, since it writes to the loaded globals. The third global is cleared
    // first, so a result of one word reads back as a vector with two zeros, and a stray write to
    // the other words shows up.
    Value Apply(Op op, Value first, Value second = {})
    {
        first.StoreAt(Global(a));
        second.StoreAt(Global(b));
        Value().StoreAt(Global(c));
        Execute(("op" + std::to_string(int(op))).c_str());
        return Value::At(Global(c));
    }

    // A function that calls itself until `depth` of it are running.
    void DefineDescent(int locals)
    {
        // The result is the sum of the numbers from 1 to depth: descend(3) gives 3 + 2 + 1 = 6.
        // Depth is read again after the inner call, which used the same words for its own, so the
        // sum is right only if locals are restored. The extra locals do nothing but fill the
        // stack.
        const Operand depth = progs.Begin("descend", {Type::Float}, Type::Float)[0];
        for (int local = 0; local < locals; ++local)
            progs.Local(Type::Float);
        const gamedata::Label bottom = progs.NewLabel();
        const Operand left = progs.Compute(Op::SUB_F, depth, progs.Float(1));
        progs.IfNot(left, bottom);
        const Operand below = progs.Call("descend", {left});
        progs.Return(progs.Compute(Op::ADD_F, below, depth));
        progs.Place(bottom);
        progs.Return(depth);
        progs.End();
    }

    // All three are vectors, so that an opcode working on three words does not run into the next
    // global.
    const Operand a = progs.AddGlobal("a", Type::Vector);
    const Operand b = progs.AddGlobal("b", Type::Vector);
    const Operand c = progs.AddGlobal("c", Type::Vector);
};

TEST_F(Executor, ComputesComparesAndTests)
{
    // Bitwise operands are cut to whole numbers first: -1.9 becomes -1, and -1 & 6 is 6, while NAN
    // counts as 0. NE_S gives the order of the strings, not just 1, and compares bytes as
    // unsigned. EQ_E compares words, so 0 and -0.0 differ there although EQ_F finds them equal.
    const Vector3 v{1, 2, 3}, w{4, 6, 8}, nearly_v{1, 2, 4};
    const Bits one{1}, two{2};
    // clang-format off
    const struct { Op op; Value a, b, result; } cases[] = {
        {Op::ADD_F, 2, 0.5, 2.5}, {Op::SUB_F, 2, 0.5, 1.5}, {Op::MUL_F, 3, -2, -6}, {Op::DIV, 1, 4, 0.25},
        {Op::DIV, 1, 0, INFINITY},
        {Op::ADD_V, v, w, Vector3{5, 8, 11}}, {Op::SUB_V, w, v, Vector3{3, 4, 5}}, {Op::MUL_V, v, w, 40},
        {Op::MUL_FV, 2, v, Vector3{2, 4, 6}}, {Op::MUL_VF, v, 3, Vector3{3, 6, 9}},
        {Op::EQ_F, 0, -0.0, 1}, {Op::EQ_F, 1, 2, 0}, {Op::NE_F, 1, 2, 1}, {Op::NE_F, 0, -0.0, 0},
        {Op::LE, 1, 1, 1}, {Op::LE, 2, 1, 0}, {Op::GE, 1, 1, 1}, {Op::GE, 1, 2, 0},
        {Op::LT, 1, 1, 0}, {Op::LT, 1, 2, 1}, {Op::GT, 1, 1, 0}, {Op::GT, 2, 1, 1},
        {Op::EQ_V, v, v, 1}, {Op::EQ_V, v, nearly_v, 0}, {Op::NE_V, v, v, 0}, {Op::NE_V, v, nearly_v, 1},
        {Op::EQ_S, "", Bits{0}, 1}, {Op::EQ_S, "ab", "aB", 0},
        {Op::NE_S, "ab", "ab", 0}, {Op::NE_S, "ab", "az", -1}, {Op::NE_S, "abc", "ab", 1}, {Op::NE_S, "\xe0", "a", 1},
        {Op::EQ_E, one, one, 1}, {Op::EQ_E, 0, -0.0, 0}, {Op::NE_E, one, two, 1}, {Op::NE_E, two, two, 0},
        {Op::EQ_FNC, one, one, 1}, {Op::EQ_FNC, one, two, 0}, {Op::NE_FNC, one, two, 1}, {Op::NE_FNC, two, two, 0},
        {Op::NOT_F, -0.0, 0, 1}, {Op::NOT_F, 0.5, 0, 0}, {Op::NOT_V, 0, 0, 1}, {Op::NOT_V, Vector3{0, 0, 1}, 0, 0},
        {Op::NOT_S, Bits{0}, 0, 1}, {Op::NOT_S, "", 0, 1}, {Op::NOT_S, "x", 0, 0},
        {Op::NOT_ENT, 0, 0, 1}, {Op::NOT_ENT, one, 0, 0}, {Op::NOT_FNC, 0, 0, 1}, {Op::NOT_FNC, one, 0, 0},
        {Op::AND, 2, 0.5, 1}, {Op::AND, 2, -0.0, 0}, {Op::OR, 0, 3, 1}, {Op::OR, -0.0, 0, 0},
        {Op::BITAND, 3.7, 1.2, 1}, {Op::BITAND, -1.9, 6, 6}, {Op::BITOR, 4.9, 1, 5}, {Op::BITOR, NAN, 2, 2},
    };
    // clang-format on
    Start();
    for (const auto& test : cases)
        EXPECT_EQ(Apply(test.op, test.a, test.b).Vector(), test.result.Vector()) << "case " << &test - cases;
}

TEST_F(Executor, MovesOneWordOrThreeBetweenGlobalsAndFields)
{
    Start();
    Edict& edict = ED_Alloc();
    const Vector3 full{1, 2, 3}, background{7, 8, 9};

    // The loads and both kinds of stores come in rows of six types, of which the second is the vector.
    for (int type = 0; type < 6; ++type) {
        const bool vector = type == 1;
        // The target starts as 7, 8, 9, so a move of one word must leave the 8 and 9 alone.
        Apply(Op(int(Op::STORE_F) + type), full, background);
        EXPECT_EQ(PR_Vector(Global(b)), (vector ? full : Vector3{1, 8, 9})) << type;

        edict.fields.velocity = background;
        // The inner Apply finishes before the outer one stores its operands, so both can use the
        // same globals. Its result is the pointer through which the value is stored.
        Apply(Op(int(Op::STOREP_F) + type), full, Apply(Op::ADDRESS, edict, FieldOf("velocity")));
        EXPECT_EQ(edict.fields.velocity, (vector ? full : Vector3{1, 8, 9})) << type;

        EXPECT_EQ(Apply(Op(int(Op::INDIRECT_F) + type), edict, FieldOf("velocity")).Vector(),
                  (vector ? full : Vector3{1, 0, 0}))
            << type;
    }

    for (const Op op : {Op::RETURN, Op::DONE}) {
        Value().StoreAt(pr_globals->return_value);
        Apply(op, full);
        EXPECT_EQ(PR_Vector(pr_globals->return_value), full);
    }

    pr_globals->self = PR_EntityValue(edict);
    pr_globals->time = 5;
    // STATE sets the frame and the next function, and has it run a tenth of a second later: 5 +
    // 0.1.
    Apply(Op::STATE, 12, Bits{3});
    EXPECT_EQ(edict.fields.frame, 12);
    EXPECT_EQ(edict.fields.think_func, 3);
    EXPECT_EQ(edict.fields.next_think, 5.1f);
}

TEST_F(Executor, BranchesTestTheWordSoMinusZeroIsTrue)
{
    for (const Op op : {Op::IF, Op::IFNOT}) {
        const Operand condition = progs.Begin(op == Op::IF ? "if" : "ifnot", {Type::Float}, Type::Float)[0];
        // The distance counts from the jump itself, so 2 passes over the first return. A jump
        // taken therefore gives 1, and one not taken gives 0.
        progs.Emit(op, condition, {.word = 2});
        progs.Return(progs.Float(0));
        progs.Return(progs.Float(1));
        progs.End();
    }
    Start();
    for (const double condition : {0.0, -0.0, 3.0}) {
        // The word of -0.0 has its sign bit set and so is not zero, although the number equals 0.
        const bool set = condition != 0 || std::signbit(condition);
        EXPECT_EQ(Call("if", {condition}).Float(), set);
        EXPECT_EQ(Call("ifnot", {condition}).Float(), !set);
    }
}

TEST_F(Executor, PassesMixedArgumentsAndKeepsLocalsAcrossCalls)
{
    // In the caller each argument has a slot as large as a vector, but the parameters here have
    // different sizes. If they were copied with the wrong size, the last 8 would go astray and the
    // sum would not be 2 + 8 = 10.
    const auto parameters = progs.Begin("mix", {Type::Float, Type::Vector, Type::Float}, Type::Vector);
    const Operand sum = progs.Compute(Op::ADD_F, parameters[0], parameters[2]);
    progs.Return(progs.Compute(Op::MUL_FV, sum, parameters[1]));
    progs.End();
    DefineDescent(0);
    Start();

    EXPECT_EQ(Call("mix", {2, Vector3{1, 2, 3}, 8}).Vector(), (Vector3{10, 20, 30}));
    EXPECT_EQ(Call("descend", {30}).Float(), 30 * 31 / 2); // with the caller, the deepest that fits
    EXPECT_EQ(pr_call_depth, 0);
    EXPECT_EQ(pr_local_stack_used, 0);
}

TEST_F(Executor, ARunawayLoopEndsAtItsHundredThousandthStatement)
{
    Define("spin", [&] {
        const gamedata::Label again = progs.NewLabel();
        progs.Place(again);
        progs.Emit(Op::ADD_F, a, progs.Float(1), a);
        progs.Goto(again);
    });
    Start();
    EXPECT_THAT(ProgramErrorOf([] { Call("spin"); }), testing::StartsWith("GOTO       branch -1\n"
                                                                          "    assembly : spin\n"
                                                                          "    assembly : call0\n"
                                                                          "<NO FUNCTION>\n"
                                                                          "runaway loop error\n"));
    // The limit stops a statement before it runs, so 99999 have run: the call in call0 and 49999
    // pairs of an addition and a jump. The trace shows the last that ran, the GOTO.
    EXPECT_EQ(Global(a)->number, (PR_RUNAWAY_LIMIT - 2) / 2);
}

TEST_F(Executor, EveryErrorLeavesBothStacksEmpty)
{
    DefineDescent(0);
    // The vector gives each function locals, so there is something on the locals stack when its
    // builtin fails.
    const auto fail_in = [&](const char* name, const char* builtin, const char* argument) {
        Define(name, [&] {
            progs.Local(Type::Vector);
            progs.Call(builtin, {progs.String(argument)});
        });
    };
    fail_in("give_up", "error", "no");
    fail_in("load_junk", "precache_model", "junk.bsp");
    support::WriteGameFile("junk.bsp", "junk");

    // The three fail in different places: while a function is being entered, in a builtin that
    // raises the error itself, and in the model loader beneath a builtin. None returns through the
    // functions it was called from, so the stacks have to be emptied by the error.
    const std::function<void()> failures[] = {
        [] { Call("descend", {31}); },
        [] { Call("give_up"); },
        [] {
            sv.state = ServerPhase::loading;
            Call("load_junk");
        },
    };
    for (const auto& failure : failures) {
        Start();
        EXPECT_THAT(FatalErrorOf(failure), HasSubstr("Host_Error"));
        EXPECT_EQ(pr_call_depth, 0);
        EXPECT_EQ(pr_local_stack_used, 0);
    }
}

TEST_F(Executor, StackOverflowsShowEveryCaller)
{
    DefineDescent(0);
    Start();
    std::string callers;
    for (int depth = 0; depth < 31; ++depth) // the newest record repeats the current function
        callers += "    assembly : descend\n";
    EXPECT_THAT(ProgramErrorOf([] { Call("descend", {31}); }),
                testing::MatchesRegex("CALL1      [0-9]+\\(descend\\)descend\\(\\) *\n" + callers +
                                      "    assembly : call1\n<NO FUNCTION>\nstack overflow\n"));

    // A depth of 30 still fits the call stack, as shown by an earlier test, so with 100 more
    // locals at each level it is the other stack that runs out.
    DefineDescent(100);
    Start();
    EXPECT_THAT(ProgramErrorOf([] { Call("descend", {30}); }),
                EndsWith("PR_ExecuteProgram: locals stack overflow\n\n"));
}

TEST_F(Executor, LocalsThatAreNoLongerSavedCannotBeGivenBack)
{
    DefineDescent(3);
    Start();
    ProgsFunction& descend = pr_functions[ED_FindFunction("descend")];
    EXPECT_THAT(ProgramErrorOf([&] {
                    // Entering saves at least the four words that descend uses. With the count
                    // then set to 2, leaving would have to take back more than is there.
                    PR_EnterFunction(descend);
                    pr_local_stack_used = 2;
                    PR_LeaveFunction();
                }),
                EndsWith("PR_ExecuteProgram: locals stack underflow\n\n"));
}

TEST_F(Executor, BadValuesAreRunTimeErrors)
{
    progs.AddBuiltin("beyond", 79);
    progs.AddBuiltin("vacant", 60);
    Start();
    // An entity is stored as the byte offset of its edict, so edict 1 is at size and a number that
    // is not a multiple of size is bad. A field is an index of words, and last is the highest that
    // holds one word.
    const int size = pr_edict_size, fields = offsetof(Edict, fields), last = pr_entity_fields - 1;
    const Bits player{size};

    // Vectors need three words, so INDIRECT_V already fails at last - 1, whose third word would be
    // last + 1. Pointers count bytes from the first edict: those just before the fields, or not on
    // a word, are bad, and so is one past the last edict.
    const struct {
        Op op;
        Value a, b;
        const char* message;
    } cases[] = {
        {Op::CALL0, Bits{0}, 0, "NULL function"},
        {Op::CALL0, Bits{-1}, 0, "bad function -1"},
        {Op::CALL0, Bits{int(pr_functions.size())}, 0, "bad function"},
        {Op::CALL0, Bits{ED_FindFunction("beyond")}, 0, "Bad builtin call number"},
        {Op::CALL0, Bits{ED_FindFunction("vacant")}, 0, "unimplemented builtin"},
        {Op(66), 0, 0, "Bad opcode 66"},
        {Op::ADDRESS, Bits{0}, Bits{0}, "assignment to world entity"},
        {Op::ADDRESS, player, Bits{-1}, "bad field -1"},
        {Op::INDIRECT_F, Bits{-size}, Bits{0}, "bad entity"},
        {Op::INDIRECT_F, Bits{size + 4}, Bits{0}, "bad entity"},
        {Op::INDIRECT_F, Bits{size * sv.num_edicts}, Bits{0}, "bad entity"},
        {Op::INDIRECT_F, player, Bits{last + 1}, "bad field"},
        {Op::INDIRECT_V, player, Bits{last - 1}, "bad field"},
        {Op::STOREP_F, 1, Bits{size + fields - 4}, "bad pointer"},
        {Op::STOREP_F, 1, Bits{size + fields + 1}, "bad pointer"},
        {Op::STOREP_F, 1, Bits{INT32_MIN}, "bad pointer"},
        {Op::STOREP_F, 1, Bits{size * MAX_EDICTS + fields}, "bad entity"},
        {Op::STOREP_V, 1, Bits{size + fields + 4 * last}, "bad field"},
        {Op::EQ_S, Bits{1 << 20}, Bits{0}, "bad string"},
        {Op::NOT_S, Bits{INT32_MIN}, 0, "bad string"},
    };
    for (const auto& test : cases) {
        Start();
        // Matching the end of the trace together with the message proves that the message follows
        // it directly.
        EXPECT_THAT(ProgramErrorOf([&] { Apply(test.op, test.a, test.b); }),
                    HasSubstr(std::string("<NO FUNCTION>\n") + test.message));
    }

    Start();
    sv.state = ServerPhase::loading;
    EXPECT_EQ(Apply(Op::ADDRESS, Bits{0}, Bits{0}).Word(), fields) << "the world is writable while it spawns";
    // With no program running there is no stack to show, but the error is still reported.
    EXPECT_EQ(ProgramErrorOf([] { PR_Edict(1); }), "<NO STACK>\nbad entity 1\n");
}

TEST_F(Executor, TheEngineCannotCallWhatHasNoStatements)
{
    // One name does not exist and the other is a builtin. A program may call random, but Execute
    // needs a function with statements.
    for (const char* name : {"no_such_function", "random"}) {
        Start();
        pr_globals->self = PR_EntityValue(EDICT_NUM(2));
        EXPECT_EQ(FatalErrorOf([&] { Execute(name); }), "Host_Error: PR_ExecuteProgram: NULL function\n");
        EXPECT_THAT(TakeOutput(), HasSubstr("EDICT 2:"));
    }
}

TEST_F(Executor, TracesStatementsUntilTheCallEnds)
{
    // Word 4 is the first argument's slot. It has no name in the program, so the trace shows a
    // question mark for it.
    const Operand time = progs.Global("time"), self = progs.Global("self"), argument{.word = 4};
    Define("traced", [&] {
        progs.Call("trace_on");
        progs.Emit(Op::STORE_F, time, argument);
        // The jump goes to the very next statement, so the addition runs whether it is taken or
        // not.
        progs.Emit(Op::IFNOT, self, {.word = 1});
        progs.Emit(Op::ADD_F, time, argument, time);
    });
    Start();
    pr_globals->time = 2;
    pr_globals->self = 0;
    TakeOutput();
    Execute("traced");
    EXPECT_EQ(TakeOutput(), "STORE_F    31(time)  2.0        4(?]                 \n"
                            "IFNOT      28(self)entity 0     branch 1\n"
                            "ADD_F      31(time)  2.0        4(?]                 31(time)             \n"
                            "DONE       \n");
    // Were tracing still on, the call in the wrapper would be printed before trace_off could take
    // effect.
    Call("trace_off");
    EXPECT_EQ(TakeOutput(), "");
}

TEST_F(Executor, ProfileListsTheTenBusiestOnce)
{
    // busyN runs N statements of its own, among them a call of the one before.
    for (int count = 2; count <= 16; ++count) {
        Define("busy" + std::to_string(count), [&] {
            // The call, the stores and the closing DONE make up the count: busy5 has 1 + 3 + 1 =
            // 5. busy2 calls a builtin, as there is no busy1.
            progs.Call(count > 2 ? "busy" + std::to_string(count - 1) : "trace_off");
            for (int statement = 2; statement < count; ++statement)
                progs.Emit(Op::STORE_F, a, b);
        });
    }
    EXPECT_EQ(support::Run("profile"), "profile : Can't profile .. no active server.\n");
    Start();
    // A listing resets the counts, so this one discards what spawning the level has run.
    support::Run("profile");

    Execute("busy16");
    std::string expected;
    for (int count = 16; count > 6; --count)
        expected += (count > 9 ? "     " : "      ") + std::to_string(count) + " busy" + std::to_string(count) + "\n";
    EXPECT_EQ(support::Run("profile"), expected);
    // The counts of busy2 to busy6 are gone as well, although they were not among the ten listed.
    EXPECT_EQ(support::Run("profile"), "");
}

} // namespace
