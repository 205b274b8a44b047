/*
 * Tests typed calls to static host methods, which are named by class, method and a JNI-style
 * signature. A call must match its signature, gets its answer from the installed backend, falls
 * back to the default of its return type, and is reported to observers as a CallRecord. The
 * fixture installs a scriptable JsonHostBackend and gathers the records in seen, so tests can
 * compare what the caller got with what was observed. The signature and integer parsers are tested
 * without the fixture.
 */
#include <gtest/gtest.h>

#include "eng/host.h"
#include "eng/host_json.h"

namespace eng::host {
namespace {

constexpr const char* kCls = "org/example/Host";

class BridgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto b = std::make_unique<JsonHostBackend>();
        // Taken before the move below empties b; the tests script their answers through this
        // pointer.
        backend = b.get();
        installBackend(std::move(b));
        observer = addCallObserver([this](const CallRecord& r) { seen.push_back(r); });
    }
    void TearDown() override {
        // The observer captures this, so it must be gone before the fixture is destroyed.
        removeCallObserver(observer);
        installBackend(nullptr);
    }
    JsonHostBackend* backend = nullptr;
    std::vector<CallRecord> seen;
    int observer = 0;
};

TEST_F(BridgeTest, MissingMethodsGiveDefaultsAndAreStillObserved) {
    EXPECT_EQ(callInt(kCls, "count", "()I"), 0);
    EXPECT_EQ(callString(kCls, "name", "(I)Ljava/lang/String;", 7), "");
    EXPECT_FALSE(callBool(kCls, "ready", "()Z"));
    callVoid(kCls, "poke", "(Ljava/lang/String;)V", std::string("x"));
    EXPECT_FALSE(hasStaticMethod(kCls, "count", "()I"));

    // Four calls, four records: the hasStaticMethod query adds none.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_FALSE(seen[1].found);
    EXPECT_EQ(seen[1].method, "name");
    EXPECT_EQ(seen[1].sig, "(I)Ljava/lang/String;");
    ASSERT_EQ(seen[1].args.size(), 1u);
    EXPECT_EQ(std::get<int32_t>(seen[1].args[0]), 7);
    // The record shows that there was no answer; the empty string the caller received is a default
    // filled in for the caller only.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(seen[1].result));
    EXPECT_EQ(std::get<std::string>(seen[3].args[0]), "x");
}

TEST_F(BridgeTest, FoundCallsRecordTheirResultAndHasStaticMethodIsNotRecorded) {
    backend->answer(kCls, "count", "()I", int32_t{12});
    // An empty signature makes the answer serve any signature, here the (IIII)V used below.
    backend->answer(kCls, "poke", "", Value{});
    EXPECT_TRUE(hasStaticMethod(kCls, "count", "()I"));
    EXPECT_EQ(callInt(kCls, "count", "()I"), 12);
    callVoid(kCls, "poke", "(IIII)V", 1, 2, 3, 4);

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].found);
    EXPECT_EQ(std::get<int32_t>(seen[0].result), 12);
    EXPECT_TRUE(seen[1].found);
    EXPECT_EQ(seen[1].args.size(), 4u);
    EXPECT_EQ(backend->calls().size(), 2u);
}

TEST_F(BridgeTest, NoBackendMeansNothingIsFound) {
    installBackend(nullptr);
    EXPECT_EQ(callString(kCls, "name", "()Ljava/lang/String;"), "");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].found);
}

TEST_F(BridgeTest, RemovedObserverHearsNothingMore) {
    // TearDown removes the same id again, so removing an observer twice has to be harmless.
    removeCallObserver(observer);
    callVoid(kCls, "poke", "()V");
    EXPECT_TRUE(seen.empty());
}

TEST_F(BridgeTest, AnswerOfTheWrongTypeFromACustomBackendFallsBackToTheDefault) {
    // The method is found but answers with a bool where the signature promises a string, so the
    // caller gets the empty string.
    backend->answerFn(kCls, "name", "()Ljava/lang/String;", [](std::span<const Arg>) { return Value{true}; });
    EXPECT_EQ(callString(kCls, "name", "()Ljava/lang/String;"), "");
}

using BridgeDeathTest = BridgeTest;

TEST_F(BridgeDeathTest, ArgumentsMustMatchTheSignature) {
    EXPECT_DEATH(callVoid(kCls, "poke", "(I)V"), "arguments do not match");
    EXPECT_DEATH(callVoid(kCls, "poke", "(I)V", std::string("3")), "arguments do not match");
    EXPECT_DEATH(callVoid(kCls, "poke", "(I)V", 1, 2), "arguments do not match");
    // A plain 1 is a 32-bit int and is not widened to the 64-bit J.
    EXPECT_DEATH(callVoid(kCls, "poke", "(J)V", 1), "arguments do not match");
    EXPECT_DEATH(callVoid(kCls, "poke", "(I"), "bad signature");
    // The return type is checked as well: callInt needs a signature that ends in I.
    EXPECT_DEATH(callInt(kCls, "poke", "()V"), "does not return int");
}

TEST(SignatureTest, ParsesTheSupportedTypesAndRejectsTheRest) {
    auto s = parseSignature("(IZJFDLjava/lang/String;)Ljava/lang/String;");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->params, (std::vector<Type>{Type::Int, Type::Bool, Type::Long, Type::Float, Type::Double,
                                            Type::String}));
    EXPECT_EQ(s->result, Type::String);
    // V is allowed only as a result, java/lang/String is the one class accepted and needs its
    // semicolon, and nothing may follow the result type.
    for (const char* bad :
         {"", "()", "I", "(V)V", "(I)", "()VV", "(Ljava/lang/Object;)V", "(Ljava/lang/String)V", "(I)X"})
        EXPECT_FALSE(parseSignature(bad)) << bad;
}

// Leading whitespace and one sign directly before the digits are accepted, and reading stops at
// the first other character, so "1.5" gives 1. A value outside 32 bits gives no result instead of
// a clamped one: 2147483647 is read, 2147483648 is not.
TEST(LeadingIntTest, ReadsTheIntegerATextStartsWith) {
    struct Case {
        const char* text;
        std::optional<int32_t> want;
    };
    const Case cases[] = {
        {"90", 90},
        {" 90", 90},
        {"\t\n 7", 7},
        {"90px", 90},
        {"-90", -90},
        {"+5", 5},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"-", std::nullopt},
        {" - 3", std::nullopt},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"99999999999", std::nullopt},
        {"00012", 12},
        {"1.5", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(leadingInt(c.text), c.want) << '"' << c.text << '"';
}

}  // namespace
}  // namespace eng::host
