/*
 * Tests how a table of classes and methods, written as JSON or scripted from code, answers host
 * calls, and how faulty files are reported. Each backend is installed for the length of a test by
 * an Installed object and then reached through the ordinary call functions. Where an answer's type
 * differs from the return type in the call's signature, it is converted if possible, so one entry
 * can serve calls of several types.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "eng/host.h"
#include "eng/host_json.h"

namespace eng::host {
namespace {

constexpr const char* kCls = "org/example/Host";

// A parse failure becomes a test failure that carries the parser's message; the returned pointer
// is then null.
std::unique_ptr<JsonHostBackend> load(const std::string& text) {
    std::string error;
    auto b = JsonHostBackend::fromText(text, "host.json", &error);
    EXPECT_TRUE(b) << error;
    return b;
}

// Keeps a backend installed for one scope. The raw pointer is read in the initialiser list, before
// the body moves the ownership away, and the destructor uninstalls so that the next test starts
// with no backend.
struct Installed {
    explicit Installed(std::unique_ptr<JsonHostBackend> b) : backend(b.get()) {
        installBackend(std::move(b));
    }
    ~Installed() { installBackend(nullptr); }
    JsonHostBackend* backend;
};

// A byArg match wins over results, and results wins over result. For slot, 3 and 4 are answered by
// byArg but still count as calls, so 5 is the third call: it is past the end of ["a", "b"] and
// repeats the last item, "b". The "r" in result is not reached.
TEST(JsonHostBackendTest, AnswerPrecedenceAndConversions) {
    Installed host(load(R"({
      "org/example/Host": {
        "slot":   {"sig": "(I)Ljava/lang/String;", "byArg": {"3": "thirty", "4": 45}, "results": ["a", "b"],
                   "result": "r"},
        "seq":    {"results": [1, "2x", 3]},
        "plain":  {"result": " 90"},
        "text":   {"result": 12},
        "flag":   {"result": true},
        "named":  {"byArg": {"Rex": "dino"}, "result": "other"},
        "silent": {}
      }
    })"));
    struct Case {
        const char* method;
        const char* sig;
        std::vector<Arg> args;
        Value want;
    };
    // Calls run in order: "results" counts the calls of its method.
    const Case cases[] = {
        {"slot", "(I)Ljava/lang/String;", {3}, std::string("thirty")},
        {"slot", "(I)Ljava/lang/String;", {4}, std::string("45")},
        {"slot", "(I)Ljava/lang/String;", {5}, std::string("b")},
        {"slot", "(I)Ljava/lang/String;", {6}, std::string("b")},
        {"seq", "()I", {}, int32_t{1}},
        {"seq", "()I", {}, int32_t{2}},
        {"seq", "()I", {}, int32_t{3}},
        {"seq", "()I", {}, int32_t{3}},
        {"plain", "()I", {}, int32_t{90}},
        {"plain", "()Ljava/lang/String;", {}, std::string(" 90")},
        {"text", "()Ljava/lang/String;", {}, std::string("12")},
        {"flag", "()Z", {}, true},
        {"named", "(Ljava/lang/String;)Ljava/lang/String;", {std::string("Rex")}, std::string("dino")},
        {"named", "(Ljava/lang/String;)Ljava/lang/String;", {std::string("Ann")}, std::string("other")},
        {"silent", "()Ljava/lang/String;", {}, std::string()},
        {"silent", "()I", {}, int32_t{0}},
    };
    for (const auto& c : cases) {
        CallResult r = callStatic(kCls, c.method, c.sig, c.args);
        // Even silent, whose entry is empty, counts as found; it answers with the default of the
        // return type.
        EXPECT_TRUE(r.found) << c.method;
        EXPECT_EQ(r.value, c.want) << c.method << " " << describe(r.value);
    }
}

TEST(JsonHostBackendTest, AbsentClassMethodOrSignatureIsNotFound) {
    Installed host(load(R"({"org/example/Host": {"count": {"sig": "()I", "result": 3}}})"));
    EXPECT_EQ(callStatic(kCls, "count", "()I").value, Value{int32_t{3}});
    // An entry with a sig answers only that exact signature; other parameters or another return
    // type make the method count as absent.
    EXPECT_FALSE(callStatic(kCls, "count", "(I)I", {1}).found);
    EXPECT_FALSE(callStatic(kCls, "other", "()I").found);
    EXPECT_FALSE(callStatic("org/example/Else", "count", "()I").found);
    EXPECT_FALSE(hasStaticMethod(kCls, "count", "()Ljava/lang/String;"));
    EXPECT_TRUE(hasStaticMethod(kCls, "count", "()I"));
}

// With no sig in the file, the answer cannot be checked on loading, so the mismatch shows only in
// the call: the method is found, but "none" becomes 0 and "YES" becomes false.
TEST(JsonHostBackendTest, UnconvertibleAnswerWithoutSignatureGivesTheDefault) {
    Installed host(load(R"({"org/example/Host": {"count": {"result": "none"}, "flag": {"result": "YES"}}})"));
    CallResult r = callStatic(kCls, "count", "()I");
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.value, Value{int32_t{0}});
    EXPECT_EQ(callStatic(kCls, "flag", "()Z").value, Value{false});
}

TEST(JsonHostBackendTest, ScriptedAnswersReplaceAndRemove) {
    auto b = std::make_unique<JsonHostBackend>();
    // Taken before the move, so the test can go on changing the answers while the backend is
    // installed.
    JsonHostBackend& backend = *b;
    Installed host(std::move(b));
    backend.answers(kCls, "h", "()Ljava/lang/String;", {std::string("0"), std::string("90")});
    EXPECT_EQ(callString(kCls, "h", "()Ljava/lang/String;"), "0");
    EXPECT_EQ(callString(kCls, "h", "()Ljava/lang/String;"), "90");
    // Replaces the whole list; otherwise the third call would repeat its last item, "90".
    backend.answer(kCls, "h", "()Ljava/lang/String;", std::string("7"));
    EXPECT_EQ(callString(kCls, "h", "()Ljava/lang/String;"), "7");
    // The call passes no arguments, so the function returns the integer 0, which is converted to
    // the string "0".
    backend.answerFn(kCls, "h", "", [](std::span<const Arg> args) { return Value{int64_t(args.size())}; });
    EXPECT_EQ(callString(kCls, "h", "()Ljava/lang/String;"), "0");
    backend.remove(kCls, "h");
    EXPECT_FALSE(callStatic(kCls, "h", "()Ljava/lang/String;").found);
    // Four answered calls and the one after the removal: calls that find nothing are logged too.
    EXPECT_EQ(backend.calls().size(), 5u);
    EXPECT_FALSE(backend.calls().back().found);
}

TEST(JsonHostBackendTest, BadFilesNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* want;
    };
    const Case cases[] = {
        {"{\n  \"a/B\": {\n    \"m\": {\"sig\": \"()I\",}\n  }\n}", "host.json:3:"},
        {"[1, 2]", "host.json:1: the top level must be an object"},
        {"{\n\"a/B\": 3\n}", "host.json:2: class \"a/B\" must map to an object"},
        {"{\"a/B\": {\n\n \"m\": {\"sig\": \"(I\"}}}", "host.json:3: a/B.m: bad signature"},
        {"{\"a/B\": {\n \"m\": {\"sig\": \"()I\", \"result\": \"abc\"}}}",
         "host.json:2: a/B.m: answer \"abc\" is not a int"},
        {"{\"a/B\": {\n \"m\": {\"sig\": \"()Z\", \"results\": [true, 1]}}}",
         "host.json:2: a/B.m: answer 1 is not a bool"},
        {"{\"a/B\": {\n \"x\": {},\n \"m\": {\"resutl\": 1}}}",
         "host.json:3: a/B.m: unknown field \"resutl\""},
        {"{\"a/B\": {\"m\": {\"sig\": \"()V\", \"byArg\": {\"1\": 2}}}}", "needs a method with arguments"},
        {"{\"a/B\": {\"m\": {\"result\": [1]}}}", "an answer must be"},
        {"{\"a/B\": {\"m\": {\"results\": 1}}}", "\"results\" must be an array"},
        {"", "host.json:1:"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(JsonHostBackend::fromText(c.text, "host.json", &error)) << c.text;
        EXPECT_NE(error.find(c.want), std::string::npos) << "got: " << error;
    }
}

TEST(JsonHostBackendTest, ReadsFilesAndReportsUnreadableOnes) {
    std::string path = ::testing::TempDir() + "host_backend_test.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // fromFile reads it.
    std::ofstream(path) << R"({"org/example/Host": {"n": {"sig": "()I", "result": 5}}})";
    std::string error;
    auto b = JsonHostBackend::fromFile(path, &error);
    ASSERT_TRUE(b) << error;
    Installed host(std::move(b));
    EXPECT_EQ(callInt(kCls, "n", "()I"), 5);
    // Deleting the file lets the same path serve as the unreadable case, whose error has to name
    // it.
    std::remove(path.c_str());
    EXPECT_FALSE(JsonHostBackend::fromFile(path, &error));
    EXPECT_NE(error.find(path), std::string::npos);
}

}  // namespace
}  // namespace eng::host
