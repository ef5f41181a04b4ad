/*
 * Turns the bytes of a progs file into tables on the hunk, checking indexes, jumps and offsets on
 * the way. PR_ReadProgs makes a short-lived ProgsReader, whose Read takes the header first and
 * then one table after another. Each table is sliced out of the file, copied, and checked against
 * those already read, so strings, globals and statements must come before functions and
 * definitions. Errors do not come back to the caller: a wrong version or checksum ends in
 * Sys_Error, a damaged table in Host_Error.
 */
#include "progs/reader.h"

#include "foundation/byte_reader.h"
#include "foundation/memory.h"
#include "foundation/path.h"
#include "foundation/text.h"
#include "host/errors.h"
#include "progs/fields.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

// Bytes of each record in the file.
constexpr int STATEMENT_SIZE = 8;
constexpr int DEF_SIZE = 8;
constexpr int FUNCTION_SIZE = 36;
constexpr int WORD_SIZE = 4;

constexpr int MAX_ENTITY_FIELDS = 65536; // all that a definition can name

// A return copies three words even from the last global, so every operand has room for a vector behind it.
constexpr int SPARE_GLOBALS = VECTOR_WORDS - 1;

struct ProgsHeader {
    int32_t version, crc;
    int32_t ofs_statements, num_statements;
    int32_t ofs_globaldefs, num_globaldefs;
    int32_t ofs_fielddefs, num_fielddefs;
    int32_t ofs_functions, num_functions;
    int32_t ofs_strings, num_strings;
    int32_t ofs_globals, num_globals;
    int32_t entityfields;
};

struct TableRange {
    int32_t offset, count;
};

// Adds in 64 bits, so that no pair of 32-bit values from the file can overflow. In a table of 10,
// first 9 with count 1 fits, while first 8 with count 3 does not.
bool Within(int64_t first, int64_t count, size_t size)
{
    return first >= 0 && count >= 0 && first + count <= int64_t(size);
}

// Programs may hold code for other engines that they do not run here. It stops the program only when it is reached.
bool IsKnown(ProgsOpcode op)
{
    return op < NUM_OPCODES;
}

// An unknown opcode stops the program, so it may stand last in the table. OP_IF and OP_IFNOT fall
// through, since they go on to the next statement when the jump is not taken.
bool FallsThrough(ProgsOpcode op)
{
    return op != OP_DONE && op != OP_RETURN && op != OP_GOTO && IsKnown(op);
}

class ProgsReader {
public:
    ProgsReader(const char* path, std::span<const uint8_t> file) : path_(path), file_(file)
    {
        COM_FileBase(path, hunk_name_);
    }

    ProgsTables Read()
    {
        const ProgsHeader header = ReadHeader();
        tables_.entityfields = header.entityfields;
        ReadStrings({header.ofs_strings, header.num_strings});
        ReadGlobals({header.ofs_globals, header.num_globals});
        ReadStatements({header.ofs_statements, header.num_statements});
        ReadFunctions({header.ofs_functions, header.num_functions});
        tables_.globaldefs =
            ReadDefs({header.ofs_globaldefs, header.num_globaldefs}, "global definition", tables_.globals.size());
        tables_.fielddefs =
            ReadDefs({header.ofs_fielddefs, header.num_fielddefs}, "field definition", size_t(header.entityfields));
        if (std::ranges::any_of(tables_.fielddefs, &ProgsDef::saved))
            Sys_Error("PR_LoadProgs: pr_fielddefs[i].type & DEF_SAVEGLOBAL");
        return tables_;
    }

private:
    [[noreturn]] void Damaged(const char* format, ...) const PRINTF_FORMAT(2)
    {
        char fault[128];
        FORMAT_ARGUMENTS(fault, format);
        Host_Error("PR_LoadProgs: %s is damaged: %s", path_, fault);
    }

    ProgsHeader ReadHeader()
    {
        // The header's members are all 32-bit and in file order, so the words can be read one by
        // one and then cast as a whole.
        std::array<int32_t, sizeof(ProgsHeader) / WORD_SIZE> words;
        std::ranges::generate(words, [this] { return file_.I32(); });
        const auto header = std::bit_cast<ProgsHeader>(words);
        if (file_.Failed())
            Damaged("the header is cut short");
        if (header.version != PROGS_VERSION)
            Sys_Error("%s has wrong version number (%i should be %i)", path_, header.version, PROGS_VERSION);
        if (header.crc != PROGS_CRC)
            Sys_Error("%s system vars have been modified, progdefs is out of date", path_);
        // The engine overlays its own EntityFields on the first words of an edict's fields, so
        // there must be room for them.
        if (header.entityfields < SYSTEM_FIELD_WORDS || header.entityfields > MAX_ENTITY_FIELDS)
            Damaged("%i words of entity fields", header.entityfields);
        return header;
    }

    ByteReader OpenTable(TableRange range, int record_size, int least_count, const char* record) const
    {
        // The product is taken in 64 bits: 600 million records of 8 bytes would overflow an int. A
        // negative count is caught by least_count at the latest, which callers set to zero or
        // more.
        const ByteReader table = file_.Slice(range.offset, int64_t(range.count) * record_size);
        if (table.Failed())
            Damaged("the %s table lies outside the file", record);
        if (range.count < least_count)
            Damaged("the %s table is too short", record);
        return table;
    }

    template <typename T>
    std::span<T> Allocate(int count, int spare = 0) const
    {
        // The spare elements lie behind the returned span, so its size, which the checks go by,
        // does not count them.
        return Hunk_AllocArray<T>(int64_t(count) + spare, hunk_name_).first(size_t(count));
    }

    bool IsString(StringValue value) const { return Within(value, 1, tables_.strings.size()); }
    bool IsGlobal(int index) const { return Within(index, 1, tables_.globals.size()); }
    bool IsStatement(int index) const { return Within(index, 1, tables_.statements.size()); }

    void ReadStrings(TableRange range)
    {
        ByteReader table = OpenTable(range, 1, 1, "string");
        tables_.strings = Allocate<char>(range.count, 1);
        std::ranges::copy(table.Bytes(range.count), tables_.strings.begin());
        tables_.strings[0] = '\0'; // the value 0 is the empty string, whatever the file has there
    }

    void ReadGlobals(TableRange range)
    {
        // The engine reaches its own variables through pr_globals, laid over the first words, so a
        // shorter table is refused.
        ByteReader table = OpenTable(range, WORD_SIZE, SYSTEM_GLOBAL_WORDS, "global");
        tables_.globals = Allocate<ProgsWord>(range.count, SPARE_GLOBALS);
        for (ProgsWord& word : tables_.globals)
            word.bits = table.I32();
    }

    // Jumps are relative to the statement itself: OP_GOTO at 10 with a = -3 leads to 7. For OP_IF
    // and OP_IFNOT, a is the global tested and b the jump. Other known opcodes need three valid
    // globals, even where they use fewer.
    bool OperandsAreValid(const ProgsStatement& statement, int index) const
    {
        switch (statement.op) {
        case OP_GOTO: return IsStatement(index + statement.a);
        case OP_IF:
        case OP_IFNOT: return IsGlobal(statement.a) && IsStatement(index + statement.b);
        default:
            return !IsKnown(statement.op) || (IsGlobal(statement.a) && IsGlobal(statement.b) && IsGlobal(statement.c));
        }
    }

    void ReadStatements(TableRange range)
    {
        ByteReader table = OpenTable(range, STATEMENT_SIZE, 1, "statement");
        // The span has its full size before the loop, so a jump forward to a statement not read
        // yet can be checked.
        tables_.statements = Allocate<ProgsStatement>(range.count);
        for (int index = 0; index < range.count; ++index) {
            tables_.statements[index] = {ProgsOpcode(table.U16()), table.I16(), table.I16(), table.I16()};
            if (!OperandsAreValid(tables_.statements[index], index))
                Damaged("statement %i has a bad operand", index);
        }
        if (FallsThrough(tables_.statements.back().op))
            Damaged("the last statement runs off the end");
    }

    // The number of parameters is checked first, as it bounds the walk through parm_sizes.
    // Parameters and locals share the words from locals_start, so the larger need counts: sizes 1
    // and 3 with a locals_count of 2 take 4 words.
    bool ParametersFit(const ProgsFunction& function) const
    {
        if (function.numparms > PROGS_MAX_ARGUMENTS)
            return false;
        int words = 0;
        for (int parm = 0; parm < function.numparms; ++parm) {
            if (function.parm_sizes[parm] > VECTOR_WORDS)
                return false;
            words += function.parm_sizes[parm];
        }
        return Within(function.locals_start, std::max(words, function.locals_count), tables_.globals.size());
    }

    void CheckFunction(const ProgsFunction& function, int index) const
    {
        if (!IsString(function.name) || !IsString(function.file))
            Damaged("function %i has a bad name", index);
        if (function.IsBuiltin())
            return;
        if (!IsStatement(function.first_statement))
            Damaged("function %i has a bad first statement", index);
        if (function.locals_count < 0 || !ParametersFit(function))
            Damaged("function %i has bad parameters or locals", index);
    }

    void ReadFunctions(TableRange range)
    {
        ByteReader table = OpenTable(range, FUNCTION_SIZE, 1, "function");
        tables_.functions = Allocate<ProgsFunction>(range.count);
        for (int index = 0; index < range.count; ++index) {
            ProgsFunction& function = tables_.functions[index];
            // The initializers run from top to bottom, so their order must stay that of the
            // record: seven words, then a byte for each parameter size.
            function = {.first_statement = table.I32(),
                        .locals_start = table.I32(),
                        .locals_count = table.I32(),
                        .profile = table.U32(),
                        .name = table.I32(),
                        .file = table.I32(),
                        .numparms = table.I32(),
                        .parm_sizes = {}};
            std::ranges::copy(table.Bytes(PROGS_MAX_ARGUMENTS), function.parm_sizes);
            CheckFunction(function, index);
        }
    }

    // `words` is the size of what the offsets point into: the globals, or the fields of an edict.
    // With 100 words a vector may start at 97 but not at 98. An empty table is allowed.
    std::span<ProgsDef> ReadDefs(TableRange range, const char* record, size_t words) const
    {
        ByteReader table = OpenTable(range, DEF_SIZE, 0, record);
        const std::span defs = Allocate<ProgsDef>(range.count);
        for (int index = 0; index < range.count; ++index) {
            const uint16_t type = table.U16();
            const ProgsDef def{.type = ProgsType(type & ~DEF_SAVEGLOBAL),
                               .saved = (type & DEF_SAVEGLOBAL) != 0,
                               .ofs = table.U16(),
                               .name = table.I32()};
            if (!IsString(def.name) || !Within(def.ofs, pr_type_size(def.type), words))
                Damaged("%s %i has a bad name or offset", record, index);
            defs[index] = def;
        }
        return defs;
    }

    const char* path_;
    ByteReader file_;
    char hunk_name_[32];
    ProgsTables tables_{};
};

} // namespace

// The reader is gone on return, but the spans stay good, as they point to the hunk.
ProgsTables PR_ReadProgs(const char* path, std::span<const uint8_t> file)
{
    return ProgsReader(path, file).Read();
}
