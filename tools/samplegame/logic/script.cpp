/*
 * Turns rules written as C++ closures into statements of the one program that Program() holds. A
 * Value wraps a closure that emits the statements for its result and hands back the operand;
 * operators, field access and Call merely wrap such closures in larger ones. Emission starts when
 * an assignment, Let, Do, If or Return reads a Value, so statements land in the order in which the
 * C++ reaches them. They belong inside a body given to Function, which opens and closes the game's
 * function around it.
 */
#include "samplegame/logic/script.h"

#include <stdexcept>

using gamedata::Label;
using gamedata::Op;

namespace script {
namespace {

// The opcodes of one operator, by the type of its left side. DONE marks a type that it does not take.
struct Opcodes {
    Op For(Type type) const
    {
        // Types other than number, vector and text share the last opcode. Adding to a text finds
        // DONE and throws during assembly; the right side's type is not checked here.
        const Op op = type == Type::Float ? number : type == Type::Vector ? vector : type == Type::String ? text : word;
        if (op == Op::DONE)
            throw std::logic_error("an operator of the game logic is used on the wrong type");
        return op;
    }

    Op number, vector = Op::DONE, text = Op::DONE, word = Op::DONE;
};

Value Binary(const Value& a, const Value& b, const Opcodes& opcodes)
{
    // Copies a and b, since they are often temporaries that are gone by the time this is read.
    return Value([=] {
        const Operand left = a.read(), right = b.read();
        return Program().Compute(opcodes.For(left.type), left, right);
    });
}

} // namespace

gamedata::ProgsAssembler& Program()
{
    static gamedata::ProgsAssembler program;
    return program;
}

Value::Value(double number) : read([=] { return Program().Float(float(number)); }) {}

Value::Value(const char* text) : read([kept = std::string(text)] { return Program().String(kept); }) {}

Value::Value(const Vector3& vector) : read([=] { return Program().Vector(vector); }) {}

Value::Value(Operand variable)
    : read([=] { return variable; }), write([=](Operand value) { Program().Store(variable, value); })
{
}

Value Value::operator[](const char* field) const
{
    // Keeps the pointer to the name, not its text, so the name must outlive the Value, as a
    // literal or a table row does.
    return Value([field, entity = read] { return Program().Load(entity(), Program().Field(field)); },
                 [field, entity = read](Operand value) { Program().Store(entity(), Program().Field(field), value); });
}

Value Value::Component(int axis) const
{
    // There is no writer, so assigning to a component throws std::bad_function_call.
    return Value([axis, vector = read] { return vector().Component(axis); });
}

// Works out the left side twice, to load and to store, so a call that finds the entity would run
// twice.
void Value::operator+=(const Value& value) const
{
    *this = *this + value;
}

void Value::operator-=(const Value& value) const
{
    *this = *this - value;
}

// clang-format off
Value operator+(const Value& a, const Value& b) { return Binary(a, b, {Op::ADD_F, Op::ADD_V}); }
Value operator-(const Value& a, const Value& b) { return Binary(a, b, {Op::SUB_F, Op::SUB_V}); }
Value operator*(const Value& a, const Value& b) { return Binary(a, b, {Op::MUL_F, Op::MUL_VF}); }
Value operator/(const Value& a, const Value& b) { return Binary(a, b, {Op::DIV}); }
Value operator==(const Value& a, const Value& b) { return Binary(a, b, {Op::EQ_F, Op::EQ_V, Op::EQ_S, Op::EQ_E}); }
Value operator!=(const Value& a, const Value& b) { return Binary(a, b, {Op::NE_F, Op::NE_V, Op::NE_S, Op::NE_E}); }
Value operator<(const Value& a, const Value& b) { return Binary(a, b, {Op::LT}); }
Value operator>(const Value& a, const Value& b) { return Binary(a, b, {Op::GT}); }
Value operator&(const Value& a, const Value& b) { return Binary(a, b, {Op::BITAND}); }
Value operator|(const Value& a, const Value& b) { return Binary(a, b, {Op::BITOR}); }
Value operator&&(const Value& a, const Value& b) { return Binary(a, b, {Op::AND}); }
Value operator||(const Value& a, const Value& b) { return Binary(a, b, {Op::OR}); }
Value operator!(const Value& a) { return Binary(a, Value(Operand{}), {Op::NOT_F, Op::NOT_V, Op::NOT_S, Op::NOT_ENT}); }
// clang-format on

Value Global(const char* name)
{
    return Value([=] { return Program().Global(name); },
                 [=](Operand value) { Program().Store(Program().Global(name), value); });
}

Value Callback(const std::string& function)
{
    return Value([=] { return Program().Function(function); });
}

Value Let(const Value& value)
{
    // The local can be assigned to, so Let also makes variables, such as a loop's counter.
    const Operand result = value.read(), local = Program().Local(result.type);
    Program().Store(local, result);
    return Value(local);
}

Value Call(const char* function, const std::vector<Value>& arguments)
{
    return Value([=] {
        std::vector<Operand> operands;
        operands.reserve(arguments.size());
        for (const Value& argument : arguments)
            operands.push_back(argument.read());
        return Program().Call(function, operands);
    });
}

void Do(const char* function, const std::vector<Value>& arguments)
{
    Call(function, arguments).read();
}

void DoCallback(const Value& function)
{
    Program().Call(function.read());
}

void Function(const std::string& name, const Body& body)
{
    // The body runs before this returns, so it may capture its surroundings by reference.
    Function(name, {}, Type::Void, [&](const std::vector<Value>&) { body(); });
}

void Function(const std::string& name, const std::vector<Type>& parameters, Type result,
              const std::function<void(const std::vector<Value>&)>& body)
{
    const std::vector<Operand> operands = Program().Begin(name, parameters, result);
    body(std::vector<Value>(operands.begin(), operands.end()));
    Program().End();
}

// Both bodies run during assembly, one after the other; the jumps choose between their statements
// when the game runs. Without an otherwise, both labels fall on the same spot.
void If(const Value& condition, const Body& then, const Body& otherwise)
{
    const Label unmet = Program().NewLabel(), end = Program().NewLabel();
    Program().IfNot(condition.read(), unmet);
    then();
    if (otherwise)
        Program().Goto(end);
    Program().Place(unmet);
    if (otherwise)
        otherwise();
    Program().Place(end);
}

void While(const Value& condition, const Body& body)
{
    const Label again = Program().NewLabel();
    // Placed ahead of the condition, so that its statements run again each round. A condition made
    // by Let changes only if the body assigns to it.
    Program().Place(again);
    If(condition, [&] {
        body();
        Program().Goto(again);
    });
}

void ReturnIf(const Value& condition)
{
    // Leaves the game's function, not the C++ one: the lines after a ReturnIf are still assembled.
    If(condition, [] { Program().Return(); });
}

void Return(const Value& value)
{
    Program().Return(value.read());
}

} // namespace script
