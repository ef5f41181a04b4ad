/*
 * Feeds program files to the loader and checks what it accepts, what state it leaves and which
 * error it raises. Most tests have the assembler build a sound file in memory, overwrite words at
 * offsets read from its own header, and pass the bytes to Start; one writes its file by hand and
 * loads it directly. Anything added to the assembler must come before the file is built, since the
 * offsets hold for that build alone.
 */
#include "level.h"

#include "gamedata/bytes.h"

namespace {

using gamedata::Bytes;
using gamedata::LongAt;
using gamedata::PatchLong;
using gamedata::PatchShort;

// Where the header has each table's offset; its count follows.
enum Table { STATEMENTS = 8, GLOBAL_DEFS = 16, FIELD_DEFS = 24, FUNCTIONS = 32, STRINGS = 40, GLOBALS = 48 };
// A lone number and the last word of the header, which therefore takes 60 bytes.
constexpr int ENTITY_FIELDS = 56;

int Count(const Bytes& file, Table table)
{
    return LongAt(file, table + 4);
}

// Gives a byte offset, so the table needs at least one record. The record sizes fit statements,
// definitions and functions only: three definitions at offset 100 put the last at 100 + 2 * 8 =
// 116.
int LastRecord(const Bytes& file, Table table)
{
    return LongAt(file, table) + (Count(file, table) - 1) * (table == FUNCTIONS ? 36 : 8);
}

// A statement is four 16-bit words, so the operands land 2, 4 and 6 bytes after the opcode.
// Branches keep their relative distance in a for GOTO and in b for IF and IFNOT.
void PatchStatement(Bytes& file, int offset, Op op, int a, int b = 0, int c = 0)
{
    for (const int word : {int(op), a, b, c}) {
        PatchShort(file, offset, word);
        offset += 2;
    }
}

using ProgsLoader = Level;

TEST_F(ProgsLoader, ReadsAHandWrittenFile)
{
    gamedata::ByteWriter file;
    // Each pair is an offset and a count. The 60 header bytes and one byte of padding put the
    // statement at 61, and adding up the record sizes gives 69, 77, 85, 121 and 129 for the rest.
    file.Long(6).Long(5927).Long(61).Long(1).Long(69).Long(1).Long(77).Long(1).Long(85).Long(1);
    file.Long(121).Long(8).Long(129).Long(93).Long(103).Byte(0);                  // the tables are not aligned
    file.Short(43).Short(92).Short(0).Short(0);                                   // RETURN of the last global
    // Name offset 1 skips the 'x' in the string table.
    file.Short(0x8002).Short(92).Long(1);                                         // a saved float
    file.Short(2).Short(102).Long(1);                                             // a float field
    file.Long(0).Long(0).Long(0).Long(0).Long(0).Long(0).Long(0).Long(0).Long(0); // the null function
    file.Byte('x').Text("gravity"); // neither empty at first nor terminated
    file.Append(Bytes(92 * 4)).Float(2.5);
    support::WriteGameFile("hand.dat", file.bytes);

    Cvar_Set("developer", "1");
    TakeOutput();
    PR_LoadProgs("hand.dat");
    // The file has 129 + 93 * 4 = 501 bytes, which rounds down to 0K.
    EXPECT_THAT(TakeOutput(), HasSubstr("Programs occupy 0K.\n"));
    EXPECT_STREQ(PR_String(0), "");
    ASSERT_TRUE(ED_FindGlobal("gravity"));
    EXPECT_TRUE(ED_FindGlobal("gravity")->saved);
    EXPECT_EQ(ED_FindGlobal("gravity")->type, ProgsType::Float);
    EXPECT_EQ(pr_global_words[92].number, 2.5);
    // Field word 102 is the last of the 103 and lies 102 * 4 = 408 bytes in. The file has no
    // items2, so that offset stays 0.
    EXPECT_EQ(fieldofs_gravity, 408);
    EXPECT_EQ(fieldofs_items2, 0);
    EXPECT_EQ(pr_edict_size % alignof(Edict), 0u);
}

TEST_F(ProgsLoader, EveryLevelStartsWithFreshGlobals)
{
    const Operand counter = progs.AddGlobal("counter", Type::Float);
    Start();
    Global(counter)->number = 7;
    Start();
    EXPECT_EQ(Global(counter)->number, 0);
}

TEST_F(ProgsLoader, AnUnknownOpcodeMayHaveAnyOperands)
{
    Define("foreign", [] {});
    Bytes file = progs.Build();
    // The function defined last owns the last statement. Loading must let its wild operands pass,
    // because the error is due only when the statement runs.
    PatchStatement(file, LastRecord(file, STATEMENTS), Op(200), -5, 30000, -1);
    Start(file);
    EXPECT_THAT(ProgramErrorOf([] { Execute("foreign"); }), HasSubstr("Bad opcode 200"));
}

TEST_F(ProgsLoader, FilesForAnotherEngineAreFatal)
{
    const Bytes sound = progs.Build();
    const auto error_with = [&](int offset, int value) {
        Bytes file = sound;
        // Changing the low half is enough, as both the old and the new values fit in 16 bits.
        PatchShort(file, offset, value);
        return FatalErrorOf([&] { Start(file); });
    };
    EXPECT_EQ(error_with(0, 7), "test.dat has wrong version number (7 should be 6)");
    EXPECT_EQ(error_with(4, 5928), "test.dat system vars have been modified, progdefs is out of date");
    EXPECT_EQ(error_with(LastRecord(sound, FIELD_DEFS), 0x8002), "PR_LoadProgs: pr_fielddefs[i].type & DEF_SAVEGLOBAL");
    EXPECT_EQ(FatalErrorOf([] { PR_LoadProgs("none.dat"); }), "PR_LoadProgs: couldn't load none.dat");
    EXPECT_EQ(FatalErrorOf([] { PR_LoadProgs(""); }), "Host_Error: PR_LoadProgs: passed empty progsname\n");
}

TEST_F(ProgsLoader, DamageIsARecoverableErrorThatNamesTheFault)
{
    // Defined last so that LastRecord finds it, and given a vector so that it has a parameter size
    // to spoil.
    progs.Begin("last", {Type::Vector});
    progs.End();
    const Bytes sound = progs.Build();
    const int first = LongAt(sound, STATEMENTS), function = LastRecord(sound, FUNCTIONS);
    const int globals = Count(sound, GLOBALS), statements = Count(sound, STATEMENTS), strings = Count(sound, STRINGS);

    // Several values sit just past a limit. 0x20000001 statements of 8 bytes come to 8 in 32-bit
    // arithmetic, so the size check must not wrap. Parameters at globals - 2 leave two words for a
    // three-word vector. Nine parameters exceed the eight size bytes that end the 36-byte function
    // record. An IFNOT in the last statement has a good target, yet execution could fall through
    // past the table.
    const struct {
        const char* fault;
        std::function<void(Bytes&)> damage;
    } cases[] = {
        {"header is cut short", [](Bytes& f) { f.resize(59); }},
        {"global table lies outside", [](Bytes& f) { f.pop_back(); }},
        {"statement table lies outside", [](Bytes& f) { PatchLong(f, STATEMENTS + 4, 0x20000001); }},
        {"string table lies outside", [](Bytes& f) { PatchLong(f, STRINGS, -1); }},
        {"global table is too short", [](Bytes& f) { PatchLong(f, GLOBALS + 4, 91); }},
        {"100 words of entity fields", [](Bytes& f) { PatchLong(f, ENTITY_FIELDS, 100); }},
        {"words of entity fields", [](Bytes& f) { PatchLong(f, ENTITY_FIELDS, INT32_MAX); }},
        {"statement 0 has a bad operand", [&](Bytes& f) { PatchStatement(f, first, Op::ADD_F, -1); }},
        {"statement 0 has a bad operand", [&](Bytes& f) { PatchStatement(f, first, Op::ADD_F, 1, 1, globals); }},
        {"statement 0 has a bad operand", [&](Bytes& f) { PatchStatement(f, first, Op::GOTO, -1); }},
        {"statement 0 has a bad operand", [&](Bytes& f) { PatchStatement(f, first, Op::IF, 1, statements); }},
        {"runs off the end", [&](Bytes& f) { PatchStatement(f, LastRecord(f, STATEMENTS), Op::IFNOT, 1, -1); }},
        {"bad first statement", [&](Bytes& f) { PatchLong(f, function, statements); }},
        {"bad parameters or locals", [&](Bytes& f) { PatchLong(f, function + 4, globals - 2); }},
        {"bad parameters or locals", [&](Bytes& f) { PatchLong(f, function + 8, -1); }},
        {"bad parameters or locals", [&](Bytes& f) { PatchLong(f, function + 24, 9); }},
        {"bad parameters or locals", [&](Bytes& f) { f[function + 28] = 4; }},
        {"has a bad name", [&](Bytes& f) { PatchLong(f, function + 20, strings); }},
        {"global definition 0", [&](Bytes& f) { PatchShort(f, LongAt(f, GLOBAL_DEFS) + 2, globals); }},
        {"field definition", [&](Bytes& f) { PatchShort(f, LastRecord(f, FIELD_DEFS), int(Type::Vector)); }},
        {"field definition", [&](Bytes& f) { PatchLong(f, LastRecord(f, FIELD_DEFS) + 4, -1); }},
    };
    for (const auto& test : cases) {
        Bytes file = sound;
        test.damage(file);
        EXPECT_THAT(FatalErrorOf([&] { Start(file); }),
                    testing::AllOf(HasSubstr("Host_Error: PR_LoadProgs: test.dat is damaged"), HasSubstr(test.fault)));
    }
    // A run of failed loads must not keep a good file from loading.
    Start(sound);
}

} // namespace
