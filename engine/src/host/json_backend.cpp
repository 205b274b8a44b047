/*
 * Answers host calls from a table of prepared entries keyed by class and method, and keeps a
 * record of the calls it receives in calls_. The answer functions fill the table; callStatic finds
 * the entry, lets pick choose a raw value and converts it to the signature's result type. A method
 * name has one entry per class, so defining it again with another signature replaces the earlier
 * one.
 */
#include "eng/host_json.h"
#include "eng/log.h"

namespace eng::host {

namespace {

// The first argument as the text byArg is keyed by.
std::optional<std::string> argKey(std::span<const Arg> args) {
    // Without arguments there is no key, so pick passes over byArg.
    if (args.empty()) return std::nullopt;
    if (auto* s = std::get_if<std::string>(&args[0])) return *s;
    auto text = convertValue(std::visit([](const auto& v) { return Value{v}; }, args[0]), Type::String);
    if (!text) return std::nullopt;
    return std::get<std::string>(*text);
}

}  // namespace

// Creates the entry if absent and stamps sig on it in either case, leaving its other fields alone.
JsonHostBackend::Entry& JsonHostBackend::entry(std::string_view cls, std::string_view method,
                                               std::string_view sig) {
    auto& methods = classes_[std::string(cls)];
    auto it = methods.find(method);
    if (it == methods.end()) it = methods.emplace(std::string(method), Entry{}).first;
    it->second.sig = std::string(sig);
    return it->second;
}

// Replaces the whole entry, so answers added earlier through answerByArg are lost. To combine a
// general answer with keyed ones, set the general one first.
void JsonHostBackend::define(std::string_view cls, std::string_view method, Entry e) {
    std::string sig = e.sig;
    entry(cls, method, sig) = std::move(e);
}

void JsonHostBackend::answer(std::string_view cls, std::string_view method, std::string_view sig,
                             Value value) {
    Entry e;
    e.sig = std::string(sig);
    e.result = std::move(value);
    define(cls, method, std::move(e));
}

void JsonHostBackend::answers(std::string_view cls, std::string_view method, std::string_view sig,
                              std::vector<Value> values) {
    Entry e;
    e.sig = std::string(sig);
    e.results = std::move(values);
    define(cls, method, std::move(e));
}

void JsonHostBackend::answerByArg(std::string_view cls, std::string_view method, std::string_view sig,
                                  std::string key, Value value) {
    entry(cls, method, sig).byArg[std::move(key)] = std::move(value);
}

void JsonHostBackend::answerFn(std::string_view cls, std::string_view method, std::string_view sig,
                               AnswerFn fn) {
    Entry e;
    e.sig = std::string(sig);
    e.fn = std::move(fn);
    define(cls, method, std::move(e));
}

void JsonHostBackend::remove(std::string_view cls, std::string_view method) {
    auto it = classes_.find(cls);
    if (it != classes_.end()) {
        auto m = it->second.find(method);
        if (m != it->second.end()) it->second.erase(m);
    }
}

JsonHostBackend::Entry* JsonHostBackend::find(const MethodRef& method) {
    auto it = classes_.find(method.cls);
    if (it == classes_.end()) return nullptr;
    auto m = it->second.find(method.name);
    if (m == it->second.end()) return nullptr;
    // An entry with an empty signature serves any signature; otherwise the text must match
    // exactly.
    if (!m->second.sig.empty() && m->second.sig != method.sig) return nullptr;
    return &m->second;
}

bool JsonHostBackend::hasStaticMethod(const MethodRef& method) {
    return find(method) != nullptr;
}

Value JsonHostBackend::pick(Entry& e, std::span<const Arg> args) {
    // Counted on every path, so a call answered by fn or byArg also uses up a place in results.
    std::size_t call = e.callCount++;
    if (e.fn) return e.fn(args);
    if (auto key = argKey(args)) {
        auto hit = e.byArg.find(*key);
        if (hit != e.byArg.end()) return hit->second;
    }
    // The last item repeats: with three results, calls 0 to 4 get items 0, 1, 2, 2, 2.
    if (!e.results.empty()) return e.results[std::min(call, e.results.size() - 1)];
    if (e.result) return *e.result;
    return std::monostate{};
}

CallResult JsonHostBackend::callStatic(const MethodRef& method, std::span<const Arg> args) {
    CallResult result{false, defaultValue(method.parsed.result)};
    if (Entry* e = find(method)) {
        result.found = true;
        Value raw = pick(*e, args);
        // An empty value means the method exists but has no answer to give: found stays true and
        // the default stands, without a log line.
        if (!std::holds_alternative<std::monostate>(raw)) {
            if (auto converted = convertValue(raw, method.parsed.result)) {
                result.value = std::move(*converted);
            } else {
                logTagged("engine",
                          "host file: %.*s.%.*s answer %s does not convert to %s; using the default",
                          int(method.cls.size()), method.cls.data(), int(method.name.size()),
                          method.name.data(), describe(raw).c_str(), typeName(method.parsed.result));
            }
        }
    }
    // Misses are recorded too, with an empty value. For hits the record holds the converted value,
    // not the raw one.
    calls_.push_back(CallRecord{std::string(method.cls), std::string(method.name), std::string(method.sig),
                                std::vector<Arg>(args.begin(), args.end()),
                                result.found ? result.value : Value{}, result.found});
    return result;
}

}  // namespace eng::host
