#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "eng/host.h"

namespace eng::host {

// An in-process host: answers come from a JSON file or are scripted by tests. Every call it
// receives, found or not, is kept in calls().
//
// File shape: { "class/path": { "method": {"sig": "...", "result": v, "results": [..],
// "byArg": {"3": v}} } }. A method absent from the file is not found; "sig", when given, must
// equal the signature looked up. Answer order: byArg (first argument as text), then results
// (the n-th call of the method gets the n-th entry, the last one repeats), then result, then the
// return type's default.
class JsonHostBackend : public Backend {
  public:
    using AnswerFn = std::function<Value(std::span<const Arg> args)>;

    // What one method answers. A function, when set, answers every call.
    struct Entry {
        std::string sig;  // empty: any
        std::map<std::string, Value> byArg;
        std::vector<Value> results;
        std::optional<Value> result;
        AnswerFn fn;
        std::size_t callCount = 0;
    };

    JsonHostBackend() = default;
    // Null on a malformed or invalid file; *error then reads "FILE:LINE: what".
    static std::unique_ptr<JsonHostBackend> fromFile(const std::string& path, std::string* error);
    static std::unique_ptr<JsonHostBackend> fromText(std::string_view text, std::string_view fileName,
                                                     std::string* error);

    // Scripted answers; an empty sig matches any signature. Each makes the method present;
    // answer, answers and answerFn replace whatever the method answered before.
    void answer(std::string_view cls, std::string_view method, std::string_view sig, Value value);
    void answers(std::string_view cls, std::string_view method, std::string_view sig,
                 std::vector<Value> values);
    void answerByArg(std::string_view cls, std::string_view method, std::string_view sig, std::string key,
                     Value value);
    void answerFn(std::string_view cls, std::string_view method, std::string_view sig, AnswerFn fn);
    // Puts a whole entry in place (what one method of the file holds).
    void define(std::string_view cls, std::string_view method, Entry entry);
    // Makes the method missing again.
    void remove(std::string_view cls, std::string_view method);

    const std::vector<CallRecord>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    bool hasStaticMethod(const MethodRef& method) override;
    CallResult callStatic(const MethodRef& method, std::span<const Arg> args) override;

  private:
    Entry& entry(std::string_view cls, std::string_view method, std::string_view sig);
    Entry* find(const MethodRef& method);
    Value pick(Entry& e, std::span<const Arg> args);

    std::map<std::string, std::map<std::string, Entry, std::less<>>, std::less<>> classes_;
    std::vector<CallRecord> calls_;
};

}  // namespace eng::host
