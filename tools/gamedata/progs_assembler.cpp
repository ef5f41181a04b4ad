/*
 * Assembles a program in memory and writes it out as one binary image. Globals, constants,
 * parameters and temporaries all live in the single array `words`, and an Operand is an index into
 * it with a type. A function's body is written between Begin and End, where the other methods
 * append statements. Jumps and calls may name what comes later: Build resolves the labels, checks
 * that each function got a body, and lays the tables behind the header.
 */
#include "gamedata/progs_assembler.h"

#include <bit>
#include <stdexcept>

namespace gamedata {
namespace {

constexpr int VERSION = 6;
constexpr int SYSTEM_CRC = 5927;
constexpr int HEADER_SIZE = 60;
constexpr int DEFINITION_SIZE = 8;
// A flag added to the type in a global's definition, well above the type's own values.
constexpr int SAVE_GLOBAL = 0x8000;
constexpr int RETURN_WORD = 1;
constexpr int FIRST_ARGUMENT_WORD = 4;
constexpr int MAX_PARAMETERS = 8;
constexpr int UNPLACED = -1;
constexpr const char* SOURCE_NAME = "assembly";

int SizeOf(Type type)
{
    return type == Type::Vector ? 3 : 1;
}

// The loads and the two kinds of stores each come in a row of six, by type.
Op Variant(Op for_float, Type type)
{
    switch (type) {
    case Type::Vector: return Op(int(for_float) + 1);
    case Type::String: return Op(int(for_float) + 2);
    case Type::Entity: return Op(int(for_float) + 3);
    case Type::Field: return Op(int(for_float) + 4);
    case Type::Function: return Op(int(for_float) + 5);
    default: return for_float;
    }
}

// Compute sizes its result by this. An operation that yields a vector needs a case here, or only
// one word would be set aside for it.
Type ResultOf(Op op)
{
    switch (op) {
    case Op::MUL_FV:
    case Op::MUL_VF:
    case Op::ADD_V:
    case Op::SUB_V:
    case Op::INDIRECT_V: return Type::Vector;
    case Op::ADDRESS: return Type::Pointer;
    default: return Type::Float;
    }
}

void Require(bool condition, const std::string& complaint)
{
    if (!condition)
        throw std::logic_error("progs: " + complaint);
}

} // namespace

// Words 0 to 27 are set aside before any global: 4 + 3 * 8 = 28, with three words for each of
// eight arguments. Routine 0 stays unused, so an `open_routine` of 0 can mean that no function is
// open.
ProgsAssembler::ProgsAssembler() : words(FIRST_ARGUMENT_WORD + 3 * MAX_PARAMETERS), routines(1)
{
    // Entry 0 of every table stands for nothing.
    Intern("");
    // FunctionTable looks this name up without adding it, so it has to be present from the start.
    Intern(SOURCE_NAME);
    // Takes up statement 0, which lets a `first_statement` of 0 mean that a function has no body.
    Emit(Op::DONE);
    Define(global_definitions, "", int(Type::Void), 0);
    Define(field_definitions, "", int(Type::Void), 0);
    DeclareSystem();
}

// Returns the text's offset in the string table, the same one for equal texts. A text of eight
// characters takes nine bytes with its closing zero.
int ProgsAssembler::Intern(const std::string& text)
{
    const auto [entry, added] = string_offsets.try_emplace(text, strings.size());
    if (added)
        strings.Text(text).Byte(0);
    return entry->second;
}

void ProgsAssembler::Define(ByteWriter& table, const std::string& name, int type, int offset)
{
    // Two shorts and a long make the 8 bytes of DEFINITION_SIZE, by which Build counts the
    // entries.
    table.Short(type).Short(offset).Long(Intern(name));
}

Operand ProgsAssembler::Allocate(Type type)
{
    const Operand operand = {int(words.size()), type};
    words.resize(words.size() + SizeOf(type));
    // Statements store these indices as shorts, so none may pass the signed 16-bit range.
    Require(words.size() <= INT16_MAX, "too many globals");
    return operand;
}

Operand ProgsAssembler::AddGlobal(const std::string& name, Type type, bool saved)
{
    // Among a function's locals, a variable would get its old value back at every return.
    Require(open_routine == 0 || type == Type::Function, name + " is declared inside a function");
    Require(!globals.contains(name), name + " is declared twice");
    const Operand global = globals[name] = Allocate(type);
    Define(global_definitions, name, int(type) | (saved ? SAVE_GLOBAL : 0), global.word);
    return global;
}

// A vector field also declares its three parts over the same words. If `field_words` is 10,
// "origin" and "origin_x" lie at 10, "origin_y" at 11 and "origin_z" at 12, and the next field
// starts at 13. The first two share one constant, but each entry in `fields` keeps its own
// `yields`.
Operand ProgsAssembler::AddField(const std::string& name, Type type)
{
    const auto declare = [&](const std::string& field_name, Type holds, int offset) {
        Require(!fields.contains(field_name), field_name + " is declared twice");
        Operand& field = fields[field_name] = Word(offset, Type::Field);
        field.yields = holds;
        Define(field_definitions, field_name, int(holds), offset);
    };
    declare(name, type, field_words);
    if (type == Type::Vector)
        for (int axis = 0; axis < 3; ++axis)
            declare(name + '_' + "xyz"[axis], Type::Float, field_words + axis);
    field_words += SizeOf(type);
    return fields[name];
}

Operand ProgsAssembler::AddBuiltin(const std::string& name, int number, Type result)
{
    // A negative first statement marks a builtin and carries its number.
    RoutineOf(Function(name)).first_statement = -number;
    globals[name].yields = result;
    return globals[name];
}

Operand ProgsAssembler::Global(const std::string& name) const
{
    Require(globals.contains(name), "no global " + name);
    return globals.at(name);
}

Operand ProgsAssembler::Field(const std::string& name) const
{
    Require(fields.contains(name), "no field " + name);
    return fields.at(name);
}

// The first mention declares the function, so a call may precede its Begin. The result type is set
// only by Begin or AddBuiltin, and a call goes by whatever is set at that moment.
Operand ProgsAssembler::Function(const std::string& name)
{
    if (!globals.contains(name)) {
        const Operand function = AddGlobal(name, Type::Function, false);
        // Taken before the push, so the number is the index of the new routine.
        words[function.word] = int(routines.size());
        routines.push_back({.name = name, .name_offset = Intern(name)});
    }
    Require(globals[name].type == Type::Function, name + " is no function");
    return globals[name];
}

Operand ProgsAssembler::Constant(Type type, const std::vector<std::int32_t>& value)
{
    const auto [entry, added] = constants.try_emplace({type, value});
    if (added) {
        entry->second = Allocate(type);
        std::copy(value.begin(), value.end(), words.begin() + entry->second.word);
    }
    return entry->second;
}

Operand ProgsAssembler::Word(std::int32_t bits, Type type)
{
    return Constant(type, {bits});
}

Operand ProgsAssembler::Float(float value)
{
    return Word(std::bit_cast<std::int32_t>(value), Type::Float);
}

Operand ProgsAssembler::Vector(const Vector3& value)
{
    const auto bits = [&](int axis) { return std::bit_cast<std::int32_t>(value[axis]); };
    return Constant(Type::Vector, {bits(0), bits(1), bits(2)});
}

Operand ProgsAssembler::String(const std::string& text)
{
    return Word(Intern(text), Type::String);
}

std::vector<Operand> ProgsAssembler::Begin(const std::string& name, const std::vector<Type>& parameters, Type result)
{
    Require(open_routine == 0, name + " begins inside another function");
    Require(parameters.size() <= MAX_PARAMETERS, name + " has too many parameters");
    // Comes before `locals_start` is read, so that a function's own global stays outside its
    // locals.
    const Operand function = Function(name);
    globals[name].yields = result;
    open_routine = words[function.word];

    Routine& routine = routines[open_routine];
    routine.first_statement = int(statements.size());
    routine.locals_start = int(words.size());
    routine.parameter_sizes.clear();

    std::vector<Operand> operands;
    // Parameters become the first locals, side by side. With `locals_start` at 100, a float and a
    // vector take word 100 and words 101 to 103, with sizes 1 and 3.
    for (const Type type : parameters) {
        operands.push_back(Local(type));
        routine.parameter_sizes.push_back(std::uint8_t(SizeOf(type)));
    }
    return operands;
}

void ProgsAssembler::End()
{
    Require(open_routine != 0, "End without Begin");
    // Stops a body that runs off its end, and gives a label placed last a statement to land on.
    Emit(Op::DONE);
    // Counts every word allocated since Begin, including constants first used in this body.
    routines[open_routine].locals_count = int(words.size()) - routines[open_routine].locals_start;
    open_routine = 0;
}

Operand ProgsAssembler::Local(Type type)
{
    Require(open_routine != 0, "a local outside a function");
    return Allocate(type);
}

void ProgsAssembler::Emit(Op op, Operand a, Operand b, Operand c)
{
    statements.push_back({op, a.word, b.word, c.word});
}

// The result goes into a fresh local, so it never overwrites an operand or an earlier result.
Operand ProgsAssembler::Compute(Op op, Operand a, Operand b)
{
    const Operand result = Local(ResultOf(op));
    Emit(op, a, b, result);
    return result;
}

void ProgsAssembler::Store(Operand target, Operand value)
{
    Require(target.type == value.type, "a store of the wrong type in " + routines[open_routine].name);
    // The value is the first operand and the target the second, the reverse of this method's
    // parameters.
    Emit(Variant(Op::STORE_F, value.type), value, target);
}

Operand ProgsAssembler::Load(Operand entity, Operand field)
{
    const Operand value = Local(field.yields);
    Emit(Variant(Op::INDIRECT_F, field.yields), entity, field, value);
    return value;
}

void ProgsAssembler::Store(Operand entity, Operand field, Operand value)
{
    Require(field.yields == value.type, "a field store of the wrong type in " + routines[open_routine].name);
    // Compute runs as an argument, so the statement that makes the pointer is emitted before the
    // store that uses it.
    Emit(Variant(Op::STOREP_F, value.type), value, Compute(Op::ADDRESS, entity, field));
}

Operand ProgsAssembler::Call(Operand function, const std::vector<Operand>& arguments)
{
    Require(arguments.size() <= MAX_PARAMETERS, "too many arguments in " + routines[open_routine].name);
    // Slots are three words apart whatever the type: arguments 0, 1 and 2 go to words 4, 7 and 10.
    for (int i = 0; i < std::ssize(arguments); ++i)
        Store({FIRST_ARGUMENT_WORD + 3 * i, arguments[i].type}, arguments[i]);
    Emit(Op(int(Op::CALL0) + arguments.size()), function);

    if (function.yields == Type::Void)
        return {};
    const Operand result = Local(function.yields);
    // Copied out at once, because the next call's result lands in the same words.
    Store(result, {RETURN_WORD, function.yields});
    return result;
}

Operand ProgsAssembler::Call(const std::string& name, const std::vector<Operand>& arguments)
{
    return Call(Function(name), arguments);
}

Label ProgsAssembler::NewLabel()
{
    label_places.push_back(UNPLACED);
    return {int(label_places.size()) - 1};
}

void ProgsAssembler::Place(Label label)
{
    label_places.at(label.number) = int(statements.size());
}

// Records only the label's number, since its place may not be known yet; StatementTable fills in
// the distance.
void ProgsAssembler::Jump(Op op, Operand condition, Label label)
{
    Emit(op, condition);
    statements.back().label = label.number;
}

ByteWriter ProgsAssembler::StatementTable() const
{
    ByteWriter table;
    for (int i = 0; i < std::ssize(statements); ++i) {
        // A copy, so the stored statements keep their labels and Build can run again.
        Statement statement = statements[i];
        if (statement.label >= 0) {
            // Distances count from the jump itself: from statement 10, a label at 14 gives 4 and
            // one at 7 gives -3. GOTO has no condition and holds the distance in `a`; the other
            // jumps need `a` for the condition.
            Require(label_places.at(statement.label) != UNPLACED, "a label is never placed");
            (statement.op == Op::GOTO ? statement.a : statement.b) = label_places[statement.label] - i;
        }
        table.Short(int(statement.op)).Short(statement.a).Short(statement.b).Short(statement.c);
    }
    return table;
}

ByteWriter ProgsAssembler::FunctionTable() const
{
    const int profile = 0;
    ByteWriter table;
    for (const Routine& routine : routines) {
        Require(routine.first_statement != 0 || routine.name.empty(), routine.name + " has no body");
        table.Long(routine.first_statement).Long(routine.locals_start).Long(routine.locals_count).Long(profile);
        table.Long(routine.name_offset).Long(string_offsets.at(SOURCE_NAME)).Long(std::ssize(routine.parameter_sizes));
        // Padded to eight sizes, so that all rows are equally long.
        table.Append(routine.parameter_sizes).Append(Bytes(MAX_PARAMETERS - routine.parameter_sizes.size()));
    }
    return table;
}

Bytes ProgsAssembler::Build() const
{
    Require(open_routine == 0, routines[open_routine].name + " has no End");

    // A return copies three words whatever its type, also from the last global.
    ByteWriter values;
    for (const std::int32_t word : words)
        values.Long(word);
    values.Long(0).Long(0);

    ByteWriter header, body;
    // The offset is noted before the table is appended. Padding keeps the next table on a multiple
    // of four and is not part of the count.
    const auto add = [&](const ByteWriter& table, std::int64_t count) {
        header.Long(HEADER_SIZE + body.size()).Long(count);
        body.Append(table.bytes).Align(4);
    };
    header.Long(VERSION).Long(SYSTEM_CRC);
    add(StatementTable(), std::ssize(statements));
    add(global_definitions, global_definitions.size() / DEFINITION_SIZE);
    add(field_definitions, field_definitions.size() / DEFINITION_SIZE);
    add(FunctionTable(), std::ssize(routines));
    add(strings, strings.size());
    add(values, values.size() / 4);
    // The field size completes the header: 8 bytes of version and checksum, six tables at 8 each,
    // and these 4 make 60.
    return header.Long(field_words).Append(body.bytes).bytes;
}

} // namespace gamedata
