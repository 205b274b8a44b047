/*
 * Routes calls to named static host methods through one installed backend and reports them to
 * observers. callStatic is the centre: it parses the signature, checks the arguments against it,
 * asks the backend, makes sure the answer has the declared type and then notifies. The typed
 * wrappers check the declared result type before going through it. Malformed signatures and
 * mismatched arguments end in fatal, whereas an absent backend or method yields a default value.
 */
#include <map>

#include "eng/host.h"
#include "eng/log.h"

namespace eng::host {

namespace {

struct BridgeState {
    std::unique_ptr<Backend> backend;
    std::map<int, CallObserver> observers;
    int nextObserverId = 1;
};

BridgeState& state() {
    static BridgeState s;
    return s;
}

// Types must agree exactly, with no widening: an int32_t does not satisfy Long. Void is no
// parameter type, so it matches nothing.
bool argMatches(const Arg& arg, Type type) {
    switch (type) {
        case Type::Bool:
            return std::holds_alternative<bool>(arg);
        case Type::Int:
            return std::holds_alternative<int32_t>(arg);
        case Type::Long:
            return std::holds_alternative<int64_t>(arg);
        case Type::Float:
            return std::holds_alternative<float>(arg);
        case Type::Double:
            return std::holds_alternative<double>(arg);
        case Type::String:
            return std::holds_alternative<std::string>(arg);
        case Type::Void:
            return false;
    }
    return false;
}

Signature checkedSignature(std::string_view cls, std::string_view name, std::string_view sig) {
    auto parsed = parseSignature(sig);
    if (!parsed)
        fatal("host call %.*s.%.*s: bad signature \"%.*s\"", int(cls.size()), cls.data(), int(name.size()),
              name.data(), int(sig.size()), sig.data());
    // Dereferencing relies on fatal not returning, since parsed is empty after a failed parse.
    return *parsed;
}

void checkArgs(std::string_view cls, std::string_view name, std::string_view sig, const Signature& parsed,
               const std::vector<Arg>& args) {
    bool ok = args.size() == parsed.params.size();
    // ok starts as the count comparison and guards the loop, so params is not indexed past its
    // end.
    for (std::size_t i = 0; ok && i < args.size(); ++i) ok = argMatches(args[i], parsed.params[i]);
    if (!ok)
        fatal("host call %.*s.%.*s%.*s: arguments do not match the signature", int(cls.size()), cls.data(),
              int(name.size()), name.data(), int(sig.size()), sig.data());
}

void notify(std::string_view cls, std::string_view name, std::string_view sig, std::vector<Arg> args,
            const CallResult& result) {
    auto& observers = state().observers;
    if (observers.empty()) return;
    // A method that was not found answered nothing, whatever default the caller gets.
    CallRecord record{std::string(cls),
                      std::string(name),
                      std::string(sig),
                      std::move(args),
                      result.found ? result.value : Value{},
                      result.found};
    // Copy first: an observer may remove itself.
    auto current = observers;
    // An observer removed during this round is still called for this record, and one added joins
    // with the next call. Ids rise, so the map runs them in order of registration.
    for (auto& [id, fn] : current) fn(record);
}

Type resultTypeOf(std::string_view cls, std::string_view name, std::string_view sig) {
    return checkedSignature(cls, name, sig).result;
}

// std::get in the typed wrappers would throw on another type, so the declared result is checked
// before the host is called.
void requireResult(std::string_view cls, std::string_view name, std::string_view sig, Type wanted) {
    if (resultTypeOf(cls, name, sig) != wanted)
        fatal("host call %.*s.%.*s%.*s: the signature does not return %s", int(cls.size()), cls.data(),
              int(name.size()), name.data(), int(sig.size()), sig.data(), typeName(wanted));
}

}  // namespace

void installBackend(std::unique_ptr<Backend> backend) {
    // The previous backend is destroyed here, so pointers obtained from installedBackend end with
    // it. Passing null leaves no backend.
    state().backend = std::move(backend);
}

Backend* installedBackend() {
    return state().backend.get();
}

CallResult callStatic(std::string_view cls, std::string_view name, std::string_view sig,
                      std::vector<Arg> args) {
    Signature parsed = checkedSignature(cls, name, sig);
    checkArgs(cls, name, sig, parsed, args);
    // Starts as not found with the declared type's default, which stands when no backend is
    // installed or it lacks the method.
    CallResult result{false, defaultValue(parsed.result)};
    if (Backend* b = state().backend.get()) {
        MethodRef method{cls, name, sig, parsed};
        CallResult answered = b->callStatic(method, args);
        if (answered.found) {
            // found stays true even when the answer has the wrong type: a string for an Int
            // signature is logged and the Int default is returned.
            result.found = true;
            if (holdsType(answered.value, parsed.result)) {
                result.value = std::move(answered.value);
            } else {
                logTagged("engine", "host %.*s.%.*s answered %s, not a %s; using the default",
                          int(cls.size()), cls.data(), int(name.size()), name.data(),
                          describe(answered.value).c_str(), typeName(parsed.result));
            }
        }
    }
    if (!result.found) result.value = defaultValue(parsed.result);
    if (parsed.result == Type::Void) result.value = std::monostate{};
    // args may be moved only now, because the backend reads them above.
    notify(cls, name, sig, std::move(args), result);
    return result;
}

// Observers are not told of this query, and without a backend the answer is false. A malformed
// signature is fatal here as well.
bool hasStaticMethod(std::string_view cls, std::string_view name, std::string_view sig) {
    Signature parsed = checkedSignature(cls, name, sig);
    Backend* b = state().backend.get();
    return b && b->hasStaticMethod(MethodRef{cls, name, sig, parsed});
}

int32_t callIntArgs(std::string_view cls, std::string_view name, std::string_view sig,
                    std::vector<Arg> args) {
    requireResult(cls, name, sig, Type::Int);
    return std::get<int32_t>(callStatic(cls, name, sig, std::move(args)).value);
}

bool callBoolArgs(std::string_view cls, std::string_view name, std::string_view sig, std::vector<Arg> args) {
    requireResult(cls, name, sig, Type::Bool);
    return std::get<bool>(callStatic(cls, name, sig, std::move(args)).value);
}

std::string callStringArgs(std::string_view cls, std::string_view name, std::string_view sig,
                           std::vector<Arg> args) {
    requireResult(cls, name, sig, Type::String);
    return std::get<std::string>(callStatic(cls, name, sig, std::move(args)).value);
}

int addCallObserver(CallObserver observer) {
    int id = state().nextObserverId++;
    state().observers.emplace(id, std::move(observer));
    return id;
}

void removeCallObserver(int id) {
    state().observers.erase(id);
}

}  // namespace eng::host
