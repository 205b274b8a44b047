#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "eng/host_signature.h"

// Calls into the host application: static methods looked up by class path, method name and
// type signature. What answers them is a Backend (a real JVM, or an in-process stand-in).
namespace eng::host {

// One argument of a call. Strings are UTF-8.
using Arg = std::variant<int32_t, int64_t, float, double, bool, std::string>;
// A result; std::monostate for void methods and for methods that were not found.
using Value = std::variant<std::monostate, int32_t, int64_t, float, double, bool, std::string>;

struct CallResult {
    bool found = false;
    Value value;
};

// What a backend is asked about: the call as written plus its parsed signature.
struct MethodRef {
    std::string_view cls;
    std::string_view name;
    std::string_view sig;
    const Signature& parsed;
};

class Backend {
  public:
    virtual ~Backend() = default;
    virtual bool hasStaticMethod(const MethodRef& method) = 0;
    // Called with arguments already checked against the signature. A found method answers a
    // value of the signature's return type.
    virtual CallResult callStatic(const MethodRef& method, std::span<const Arg> args) = 0;
};

// Replaces the backend; null leaves every method "not found".
void installBackend(std::unique_ptr<Backend> backend);
Backend* installedBackend();

// Looks the method up and, if found, calls it once. Arguments that do not match the signature in
// count or type are a programming error and end the process. A method that is missing answers
// {false, default of the return type}.
CallResult callStatic(std::string_view cls, std::string_view name, std::string_view sig,
                      std::vector<Arg> args = {});
bool hasStaticMethod(std::string_view cls, std::string_view name, std::string_view sig);

// Typed helpers: the return type must match the signature; missing methods give 0, false or "".
template <class... A>
void callVoid(std::string_view cls, std::string_view name, std::string_view sig, A&&... args) {
    callStatic(cls, name, sig, {Arg(std::forward<A>(args))...});
}
int32_t callIntArgs(std::string_view cls, std::string_view name, std::string_view sig, std::vector<Arg> args);
bool callBoolArgs(std::string_view cls, std::string_view name, std::string_view sig, std::vector<Arg> args);
std::string callStringArgs(std::string_view cls, std::string_view name, std::string_view sig,
                           std::vector<Arg> args);
template <class... A>
int32_t callInt(std::string_view cls, std::string_view name, std::string_view sig, A&&... args) {
    return callIntArgs(cls, name, sig, {Arg(std::forward<A>(args))...});
}
template <class... A>
bool callBool(std::string_view cls, std::string_view name, std::string_view sig, A&&... args) {
    return callBoolArgs(cls, name, sig, {Arg(std::forward<A>(args))...});
}
template <class... A>
std::string callString(std::string_view cls, std::string_view name, std::string_view sig, A&&... args) {
    return callStringArgs(cls, name, sig, {Arg(std::forward<A>(args))...});
}

// Every callStatic, found or not, is reported to the observers once it has returned.
struct CallRecord {
    std::string cls;
    std::string method;
    std::string sig;
    std::vector<Arg> args;
    Value result;
    bool found = false;
};
using CallObserver = std::function<void(const CallRecord&)>;
int addCallObserver(CallObserver observer);
void removeCallObserver(int id);

// The integer a text starts with, read like a formatted decimal from a stream: leading white
// space skipped, one optional sign, digits up to the first other character. Empty when there is
// no digit there or the number does not fit.
std::optional<int32_t> leadingInt(std::string_view text);

// The default value of a type (0, false, "", or none for void).
Value defaultValue(Type type);
// Whether a value already has the given type.
bool holdsType(const Value& value, Type type);
// Converts an answer to a return type: int from a number or leading-integer text, string from
// text or the decimal form of a number, bool from a bool, void from anything.
std::optional<Value> convertValue(const Value& value, Type type);
// Readable form for log lines ("12", "\"YES\"", "true", "none").
std::string describe(const Value& value);
std::string describe(const Arg& arg);

}  // namespace eng::host
