/*
 * Builds a host backend whose answers come from JSON text laid out as class, then method, then
 * entry. Parsing runs first, and its key callback notes the line of each class and method key. A
 * Loader then walks the parsed document, checks the entries and defines them in the backend. Both
 * steps share the line map, because the parsed document no longer knows where a key stood. A
 * problem found by the Loader travels as a thrown LoadFailure and leaves as a null pointer with a
 * "file:line: message" text.
 */
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "eng/host_json.h"

namespace eng::host {

namespace {

using nlohmann::json;

// Walks the text one character at a time so the parser callback can tell where it is.
class TrackingIter {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackingIter() = default;
    // A null cursor is allowed and makes an iterator that moves without reporting.
    TrackingIter(const char* p, const char** cursor) : p_(p), cursor_(cursor) {}
    reference operator*() const { return *p_; }
    TrackingIter& operator++() {
        ++p_;
        // Copies share one cursor, so the parser may copy the iterator freely and the callback
        // still sees the latest step.
        if (cursor_) *cursor_ = p_;
        return *this;
    }
    TrackingIter operator++(int) {
        TrackingIter old = *this;
        ++*this;
        return old;
    }
    // Compares positions only, so the end iterator, which has no cursor, still matches.
    bool operator==(const TrackingIter& o) const { return p_ == o.p_; }

  private:
    const char* p_ = nullptr;
    const char** cursor_ = nullptr;
};

// Lines count from 1: in "a\nb", offset 2 has one newline before it and gives 2. An offset past
// the end is clamped and gives the last line.
int lineAt(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    int line = 1;
    for (std::size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') ++line;
    return line;
}

// Not derived from std::exception, so only a handler for this very type, as in fromText, catches
// it.
struct LoadFailure {
    int line;
    std::string message;
};

// An empty optional means an array or object, or a number too large. JSON null is a valid answer
// and comes back as a Value holding nothing, so the two must not be confused.
std::optional<Value> valueFromJson(const json& j) {
    switch (j.type()) {
        case json::value_t::boolean:
            return Value{j.get<bool>()};
        case json::value_t::number_integer:
            return Value{j.get<int64_t>()};
        // The parser stores non-negative integers as unsigned, so a plain 5 comes through here.
        // 9223372036854775808 is refused because the cast would turn it negative.
        case json::value_t::number_unsigned: {
            auto u = j.get<uint64_t>();
            if (u > uint64_t(std::numeric_limits<int64_t>::max())) return std::nullopt;
            return Value{int64_t(u)};
        }
        case json::value_t::number_float:
            return Value{j.get<double>()};
        case json::value_t::string:
            return Value{j.get<std::string>()};
        case json::value_t::null:
            return Value{};
        default:
            return std::nullopt;
    }
}

// Keeps references to the backend and the line map, so both must outlive it.
class Loader {
  public:
    Loader(JsonHostBackend& backend, const std::map<std::pair<std::string, std::string>, int>& lines)
        : backend_(backend), lines_(lines) {}

    // Stops at the first problem by throwing. Entries defined before that stay in the backend, so
    // the caller has to discard it, as fromText does.
    void load(const json& root) {
        if (!root.is_object()) throw LoadFailure{1, "the top level must be an object of class paths"};
        for (auto& [cls, methods] : root.items()) {
            if (!methods.is_object())
                throw LoadFailure{line(cls, ""), "class \"" + cls + "\" must map to an object"};
            for (auto& [name, entry] : methods.items()) loadEntry(cls, name, entry);
        }
    }

  private:
    int line(const std::string& cls, const std::string& method) const {
        auto it = lines_.find({cls, method});
        return it == lines_.end() ? 1 : it->second;
    }

    // Checks that the answer could become the declared result type but returns it as read: a 5 for
    // a float method is still an int64_t here.
    Value answerValue(const json& j, const std::optional<Signature>& sig, const std::string& where, int at) {
        auto v = valueFromJson(j);
        if (!v) throw LoadFailure{at, where + ": an answer must be a number, a string, a bool or null"};
        // Null passes for any result type, and a void method takes any scalar. For an int result
        // 2.0 passes, while 2.5 and 3000000000 are refused.
        if (sig && sig->result != Type::Void && !std::holds_alternative<std::monostate>(*v) &&
            !convertValue(*v, sig->result))
            throw LoadFailure{at, where + ": answer " + j.dump() + " is not a " + typeName(sig->result)};
        return *v;
    }

    void loadEntry(const std::string& cls, const std::string& name, const json& entry) {
        int at = line(cls, name);
        std::string where = cls + "." + name;
        if (!entry.is_object()) throw LoadFailure{at, where + ": the entry must be an object"};
        std::string sigText;
        std::optional<Signature> sig;
        // The signature is read ahead of the other fields because their answers are checked
        // against it, and the object iterates in sorted key order, which puts "byArg" and "result"
        // before "sig".
        if (auto s = entry.find("sig"); s != entry.end()) {
            if (!s->is_string()) throw LoadFailure{at, where + ": \"sig\" must be a string"};
            sigText = s->get<std::string>();
            sig = parseSignature(sigText);
            if (!sig) throw LoadFailure{at, where + ": bad signature \"" + sigText + "\""};
        }
        JsonHostBackend::Entry out;
        // Stays empty when the entry has no "sig"; its answers are then not checked against a
        // type.
        out.sig = sigText;
        for (auto& [field, value] : entry.items()) {
            if (field == "sig") continue;
            if (field == "result") {
                out.result = answerValue(value, sig, where, at);
            } else if (field == "results") {
                if (!value.is_array()) throw LoadFailure{at, where + ": \"results\" must be an array"};
                for (auto& v : value) out.results.push_back(answerValue(v, sig, where, at));
            } else if (field == "byArg") {
                if (!value.is_object()) throw LoadFailure{at, where + ": \"byArg\" must be an object"};
                // Without a signature the parameter count is unknown, so "byArg" is accepted as it
                // stands.
                if (sig && sig->params.empty())
                    throw LoadFailure{at, where + ": \"byArg\" needs a method with arguments"};
                for (auto& [key, v] : value.items()) out.byArg[key] = answerValue(v, sig, where, at);
            } else {
                // Unknown fields are errors, so a misspelt "reslt" is reported and not silently
                // ignored.
                throw LoadFailure{at, where + ": unknown field \"" + field + "\""};
            }
        }
        // Reached only when every field has passed, so a bad entry is never half defined.
        backend_.define(cls, name, std::move(out));
    }

    JsonHostBackend& backend_;
    const std::map<std::pair<std::string, std::string>, int>& lines_;
};

}  // namespace

std::unique_ptr<JsonHostBackend> JsonHostBackend::fromText(std::string_view text, std::string_view fileName,
                                                           std::string* error) {
    // Returns the null pointer itself, so callers can report and leave in one statement. The error
    // pointer may be null.
    auto fail = [&](int line, const std::string& message) -> std::unique_ptr<JsonHostBackend> {
        if (error) *error = std::string(fileName) + ":" + std::to_string(line) + ": " + message;
        return nullptr;
    };
    const char* cursor = text.data();
    std::map<std::pair<std::string, std::string>, int> lines;
    std::string currentClass;
    auto onEvent = [&](int depth, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::key) {
            // At a key event the parser has read just past the key's closing quote, and a JSON
            // string cannot hold a raw newline, so the cursor is still on the key's line.
            int line = lineAt(text, std::size_t(cursor - text.data()));
            // Depth 1 is a key of the top object, a class; depth 2 is a method inside it. Deeper
            // keys are fields and need no line, since their errors use the method's.
            if (depth == 1) {
                currentClass = parsed.get<std::string>();
                lines[{currentClass, ""}] = line;
            } else if (depth == 2) {
                lines[{currentClass, parsed.get<std::string>()}] = line;
            }
        }
        // Returning false would drop the value from the parsed document.
        return true;
    };
    json root;
    try {
        root = json::parse(TrackingIter(text.data(), &cursor),
                           TrackingIter(text.data() + text.size(), nullptr), onEvent);
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        // Cuts the library's own prefix, which carries an exception id and a second position.
        // Without the phrase the whole text is kept.
        if (auto pos = what.find("syntax error"); pos != std::string::npos) what = what.substr(pos);
        // The byte position counts from 1, so the offset is one less; the test for 0 keeps the
        // unsigned subtraction from wrapping.
        return fail(lineAt(text, e.byte > 0 ? e.byte - 1 : 0), what);
    }
    auto backend = std::make_unique<JsonHostBackend>();
    try {
        Loader(*backend, lines).load(root);
    } catch (const LoadFailure& f) {
        return fail(f.line, f.message);
    }
    return backend;
}

std::unique_ptr<JsonHostBackend> JsonHostBackend::fromFile(const std::string& path, std::string* error) {
    // Binary mode keeps the bytes as they are on disk.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ":0: cannot read the host file";
        return nullptr;
    }
    std::ostringstream content;
    content << in.rdbuf();
    // The temporary string lives until fromText returns, which is as long as the view into it is
    // needed.
    return fromText(content.str(), path, error);
}

}  // namespace eng::host
