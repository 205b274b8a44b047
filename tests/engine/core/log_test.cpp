/*
 * Checks printf-style formatting, the tag each logging call puts on its line, and the path that
 * ends the process. A Lines object replaces the global sink for as long as it lives, and the tests
 * compare what it collected. The fatal cases run as death tests, in a child process whose stderr
 * is matched.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "eng/log.h"

namespace {

// Collects tagged lines while it lives.
struct Lines {
    // The sink holds this object's address, so the object must stay where it was built until its
    // destructor resets the sink.
    Lines() {
        eng::setLogSink([this](std::string_view tag, std::string_view text) {
            seen.emplace_back(std::string(tag), std::string(text));
        });
    }
    ~Lines() { eng::resetLogSink(); }
    std::vector<std::pair<std::string, std::string>> seen;
};

TEST(Format, PlainCFormattingOfAnyLength) {
    EXPECT_EQ(eng::format("Open s No %d", 3), "Open s No 3");
    EXPECT_EQ(eng::format("%3.0f%%", 42.4), " 42%");
    EXPECT_EQ(eng::format("Text_%d.png", -1), "Text_-1.png");
    EXPECT_EQ(eng::format("%s", ""), "");
    // Longer than any stack buffer: nothing is cut off.
    const std::string longText(5000, 'x');
    const std::string out = eng::format("[%s|%d]", longText.c_str(), 77);
    // The five extra characters are the two brackets, the bar and the two digits of 77.
    EXPECT_EQ(out.size(), longText.size() + 5);
    EXPECT_EQ(out.substr(out.size() - 4), "|77]");
    // These lengths straddle 512, where a size check that forgets the terminating null would lose
    // the last character.
    for (size_t length : {510u, 511u, 512u, 513u}) {
        const std::string edge(length, 'e');
        EXPECT_EQ(eng::format("%s", edge.c_str()), edge) << length;
    }
}

TEST(Log, LinesCarryTheirTagAndFormattedText) {
    Lines lines;
    eng::log("Open s No %d", 5);
    eng::platformLog(eng::LogLevel::Info, "main", "hook %s", "called");
    eng::logTagged("asset", "missing %s", "a b.png");
    const std::string longText(2000, 'y');
    eng::log("%s", longText.c_str());
    ASSERT_EQ(lines.seen.size(), 4u);
    EXPECT_EQ(lines.seen[0], (std::pair<std::string, std::string>{"log", "Open s No 5"}));
    EXPECT_EQ(lines.seen[1], (std::pair<std::string, std::string>{"main", "hook called"}));
    EXPECT_EQ(lines.seen[2], (std::pair<std::string, std::string>{"asset", "missing a b.png"}));
    EXPECT_EQ(lines.seen[3].second, longText);
}

TEST(LogDeathTest, FatalLogsUnderEngineAndRunsTheHandler) {
    // This style runs the test binary afresh for the child instead of only forking, which is more
    // dependable when other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            eng::setFatalHandler([](std::string_view message) {
                std::fprintf(stderr, "handler saw <%.*s>\n", int(message.size()), message.data());
            });
            eng::fatal("bad %s %d", "thing", 4);
        },
        "handler saw <bad thing 4>");
    EXPECT_DEATH(ENG_ASSERT(1 + 1 == 3, "sum was %d", 2), "sum was 2");
}

}  // namespace
