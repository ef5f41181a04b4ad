// Shorthand over the progs assembler, so that the game's rules read as rules:
//
//     Function("medkit_touch", [] {
//         If(other["health"] < 100, [] { other["health"] += 25; });
//     });
//
// None of this runs the rule. Assignments, Do, If and the like emit statements; a Value is a recipe for the statements
// that work it out, which are emitted anew wherever it is used. Let works one out once.
#pragma once

#include "gamedata/progs_assembler.h"

#include <functional>

namespace script {

using gamedata::Operand;
using gamedata::Type;

// The one program under assembly.
gamedata::ProgsAssembler& Program();

class Value {
public:
    using Reader = std::function<Operand()>;
    using Writer = std::function<void(Operand)>;

    Value(double number);
    Value(const char* text);
    Value(const Vector3& vector);
    explicit Value(Operand variable);
    explicit Value(Reader read, Writer write = {}) : read(std::move(read)), write(std::move(write)) {}
    Value(const Value&) = default;

    // Picks the number where a plain 0 might also be a null text.
    Value(int number) : Value(double(number)) {}

    Value operator[](const char* field) const;
    Value Component(int axis) const;

    void operator=(const Value& value) const { write(value.read()); }
    void operator+=(const Value& value) const;
    void operator-=(const Value& value) const;

    Reader read;

private:
    Writer write;
};

Value operator+(const Value& a, const Value& b);
Value operator-(const Value& a, const Value& b);
Value operator*(const Value& a, const Value& b); // a vector only on the left, and by a number
Value operator/(const Value& a, const Value& b);
Value operator==(const Value& a, const Value& b);
Value operator!=(const Value& a, const Value& b);
Value operator<(const Value& a, const Value& b);
Value operator>(const Value& a, const Value& b);
Value operator&(const Value& a, const Value& b);
Value operator|(const Value& a, const Value& b);
Value operator&&(const Value& a, const Value& b); // both sides are always worked out
Value operator||(const Value& a, const Value& b);
Value operator!(const Value& a);

Value Global(const char* name);
Value Callback(const std::string& function);
Value Let(const Value& value);

// A call for its result, and a call as a statement.
[[nodiscard]] Value Call(const char* function, const std::vector<Value>& arguments = {});
void Do(const char* function, const std::vector<Value>& arguments = {});
void DoCallback(const Value& function);

using Body = std::function<void()>;

void Function(const std::string& name, const Body& body);
void Function(const std::string& name, const std::vector<Type>& parameters, Type result,
              const std::function<void(const std::vector<Value>&)>& body);
void If(const Value& condition, const Body& then, const Body& otherwise = {});
void While(const Value& condition, const Body& body);
void ReturnIf(const Value& condition);
void Return(const Value& value);

} // namespace script
