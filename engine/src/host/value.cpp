/*
 * Defines how host values convert between types, what each type's default is and how values print.
 * convertValue picks a helper by the target type: whole numbers go through a range check, floating
 * ones through a plain widening, and text through number formatting. An empty optional means that
 * no conversion exists, which differs from a Value that holds nothing.
 */
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "eng/host.h"
#include "eng/log.h"

namespace eng::host {

namespace {

// Converts without rounding: 2.0 gives 2, 2.5 gives nothing. Strings are read by leadingInt; a
// bool or an empty value gives nothing.
template <class T>
std::optional<T> integralFrom(const Value& v) {
    // The callers pass an int64_t, so the limits of T widen without loss and the test comes before
    // the narrowing: 3000000000 is refused for int32_t, not wrapped.
    auto inRange = [](auto x) -> std::optional<T> {
        if (x < static_cast<decltype(x)>(std::numeric_limits<T>::min()) ||
            x > static_cast<decltype(x)>(std::numeric_limits<T>::max()))
            return std::nullopt;
        return static_cast<T>(x);
    };
    if (auto* i = std::get_if<int32_t>(&v)) return inRange(static_cast<int64_t>(*i));
    if (auto* l = std::get_if<int64_t>(&v)) return inRange(*l);
    if (auto* d = std::get_if<double>(&v)) {
        // Infinity equals its own truncation, so it needs the separate finite test.
        if (!std::isfinite(*d) || std::trunc(*d) != *d) return std::nullopt;
        // Casting a double beyond the int64_t range is undefined. The bound sits a little inside
        // the true limit of about 9.223e18, so the last values before it are refused too.
        if (*d < -9.2e18 || *d > 9.2e18) return std::nullopt;
        return inRange(static_cast<int64_t>(*d));
    }
    if (auto* f = std::get_if<float>(&v)) return integralFrom<T>(Value(static_cast<double>(*f)));
    if (auto* s = std::get_if<std::string>(&v)) {
        if constexpr (std::is_same_v<T, int32_t>) return leadingInt(*s);
        // leadingInt stops at the int32_t range, so the text "3000000000" gives nothing even when
        // T is int64_t.
        auto i = leadingInt(*s);
        if (i) return static_cast<T>(*i);
    }
    return std::nullopt;
}

// Strings and bools do not count as numbers here, so "5" converts to an int but not to a double.
// An int64_t beyond 2^53 may lose its last digits.
std::optional<double> numberFrom(const Value& v) {
    if (auto* i = std::get_if<int32_t>(&v)) return *i;
    if (auto* l = std::get_if<int64_t>(&v)) return static_cast<double>(*l);
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* d = std::get_if<double>(&v)) return *d;
    return std::nullopt;
}

std::string shortest(double d) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, res.ptr);
}

}  // namespace

// Skips leading white space, takes one optional sign and the digits after it, and ignores the
// rest: " -12px" gives -12. Text with no digits in that place, or a number outside int32_t, gives
// nothing.
std::optional<int32_t> leadingInt(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    std::size_t digitsStart = pos;
    int64_t value = 0;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
        value = value * 10 + (text[pos] - '0');
        // One past the maximum may go on, because 2147483648 is valid behind a minus sign. Leaving
        // here also keeps long digit runs from overflowing value.
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
        ++pos;
    }
    if (pos == digitsStart) return std::nullopt;
    if (negative) value = -value;
    // Catches 2147483648 without a minus, which the loop let through.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

// Returns the exact alternative that holdsType expects for the same type.
Value defaultValue(Type type) {
    switch (type) {
        case Type::Void:
            return std::monostate{};
        case Type::Bool:
            return false;
        case Type::Int:
            return int32_t{0};
        case Type::Long:
            return int64_t{0};
        case Type::Float:
            return 0.0f;
        case Type::Double:
            return 0.0;
        case Type::String:
            return std::string();
    }
    return std::monostate{};
}

// Tests the stored alternative and converts nothing: an int32_t does not hold Long.
bool holdsType(const Value& value, Type type) {
    switch (type) {
        case Type::Void:
            return std::holds_alternative<std::monostate>(value);
        case Type::Bool:
            return std::holds_alternative<bool>(value);
        case Type::Int:
            return std::holds_alternative<int32_t>(value);
        case Type::Long:
            return std::holds_alternative<int64_t>(value);
        case Type::Float:
            return std::holds_alternative<float>(value);
        case Type::Double:
            return std::holds_alternative<double>(value);
        case Type::String:
            return std::holds_alternative<std::string>(value);
    }
    return false;
}

// Void accepts any value and drops it. A bool converts to Bool or Void only, never to a number or
// text.
std::optional<Value> convertValue(const Value& value, Type type) {
    switch (type) {
        case Type::Void:
            return Value{};
        case Type::Bool:
            if (auto* b = std::get_if<bool>(&value)) return Value{*b};
            return std::nullopt;
        case Type::Int:
            if (auto i = integralFrom<int32_t>(value)) return Value{*i};
            return std::nullopt;
        case Type::Long:
            if (auto l = integralFrom<int64_t>(value)) return Value{*l};
            return std::nullopt;
        case Type::Float:
            if (auto d = numberFrom(value)) return Value{static_cast<float>(*d)};
            return std::nullopt;
        case Type::Double:
            if (auto d = numberFrom(value)) return Value{*d};
            return std::nullopt;
        case Type::String:
            if (auto* s = std::get_if<std::string>(&value)) return Value{*s};
            // Integers are printed before the numberFrom fallback, because a detour through double
            // would turn 9007199254740993 into 9007199254740992.
            if (auto* i = std::get_if<int32_t>(&value)) return Value{std::to_string(*i)};
            if (auto* l = std::get_if<int64_t>(&value)) return Value{std::to_string(*l)};
            if (auto d = numberFrom(value)) return Value{shortest(*d)};
            return std::nullopt;
    }
    return std::nullopt;
}

// Strings get quotes, so the text "5" can be told from the number 5.
std::string describe(const Value& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return "none";
            else if constexpr (std::is_same_v<T, bool>)
                return v ? "true" : "false";
            else if constexpr (std::is_same_v<T, std::string>)
                return "\"" + v + "\"";
            else if constexpr (std::is_floating_point_v<T>)
                return shortest(v);
            else
                return std::to_string(v);
        },
        value);
}

// Rewraps the argument as a Value so that both overloads print alike.
std::string describe(const Arg& arg) {
    return std::visit([](const auto& v) { return describe(Value{v}); }, arg);
}

}  // namespace eng::host
