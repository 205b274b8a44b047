/*
 * Feeds literal texts to the script parser and literal argument lists to the options parser,
 * without starting a runner or a scene. Accepted input is checked field by field in the parsed
 * result. Rejected input must give no result, and for scripts the exact message as well, so a
 * change in wording or in line counting fails here.
 */
#include <gtest/gtest.h>

#include "options.h"
#include "script.h"

using headless::Command;

TEST(ScriptParse, ReadsEveryCommandWithItsArguments) {
    const char* text =
        "# comment line\n"
        "wait 1.5\n"
        "\n"
        "tap 10 20   # trailing comment\n"
        "drag 1 2 3 4 0.5\n"
        "tap-sprite \"Panel Entry.png\" 2\n"
        "drag-sprite a.png 100,200 1\n"
        "drag-sprite a.png b.png 1\n"
        "wait-scene Main_Screen 3\n"
        "quit\n";
    headless::ParseError err;
    const auto s = headless::parseScript("road.txt", text, err);
    ASSERT_TRUE(s) << err.message;
    // Ten lines of text give eight commands, as the comment line and the blank line add none.
    ASSERT_EQ(s->commands.size(), 8u);
    EXPECT_EQ(s->commands[0].kind, Command::Kind::Wait);
    EXPECT_EQ(s->commands[0].line, 2);
    EXPECT_DOUBLE_EQ(s->commands[0].seconds, 1.5);
    EXPECT_EQ(s->commands[1].a, eng::Vec2(10, 20));
    EXPECT_EQ(s->commands[2].b, eng::Vec2(3, 4));
    EXPECT_EQ(s->commands[3].name, "Panel Entry.png");
    EXPECT_EQ(s->commands[3].index, 2);
    // An empty target means the drag ends at the point in b; a second picture's name goes into
    // target instead.
    EXPECT_EQ(s->commands[4].target, "");
    EXPECT_EQ(s->commands[4].b, eng::Vec2(100, 200));
    EXPECT_EQ(s->commands[5].target, "b.png");
    EXPECT_EQ(s->commands[6].name, "Main_Screen");
    EXPECT_EQ(s->commands[7].kind, Command::Kind::Quit);
}

TEST(ScriptParse, BadLinesNameFileAndLine) {
    struct Case {
        const char* text;
        const char* expect;
    } cases[] = {
        {"wait 1\njump 3\n", "s.txt:2: unknown command 'jump'"},
        {"tap 10\n", "s.txt:1: tap: wrong number of arguments"},
        {"tap ten 20\n", "s.txt:1: tap: expected X Y"},
        {"wait -1\n", "s.txt:1: wait: expected a time in seconds >= 0"},
        {"tap-sprite a.png 0\n", "s.txt:1: tap-sprite: N must be a whole number >= 1"},
        {"\n\nshot ../x\n", "s.txt:3: shot: a shot name is a plain file name"},
        {"tap-sprite \"open\n", "s.txt:1: unterminated quote"},
        {"wait nan\n", "s.txt:1: wait: expected a time in seconds >= 0"},
        {"monkey\n", "s.txt:1: monkey: wrong number of arguments"},
        {"monkey -3\n", "s.txt:1: monkey: expected a time in seconds >= 0, then scene names"},
        {"recover 60\n", "s.txt:1: recover: wrong number of arguments"},
        {"recover 60 via home.png\n", "s.txt:1: recover: expected scene names"},
    };
    for (const auto& c : cases) {
        headless::ParseError err;
        EXPECT_FALSE(headless::parseScript("s.txt", c.text, err)) << c.text;
        EXPECT_EQ(err.message, c.expect);
    }
}

TEST(RunnerOptions, ParsesAndRejects) {
    const char* good[] = {"game-headless", "--device", "1920x1080", "--seed", "7", "--seconds", "2.5"};
    std::string err;
    // The count of 7 includes the program name in front of the three option pairs.
    const auto o = headless::parseOptions(7, const_cast<char**>(good), err);
    ASSERT_TRUE(o) << err;
    EXPECT_EQ(o->deviceWidth, 1920);
    EXPECT_EQ(o->deviceHeight, 1080);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_DOUBLE_EQ(o->seconds, 2.5);

    // In order: a size without a height, a zero width, a negative seed, an unknown option, a
    // missing value and a value that is no number.
    const std::vector<std::vector<const char*>> bad = {
        {"x", "--device", "1920"}, {"x", "--device", "0x10"}, {"x", "--seed", "-1"},
        {"x", "--bogus", "1"},     {"x", "--trace"},          {"x", "--seconds", "soon"},
    };
    for (const auto& args : bad) {
        EXPECT_FALSE(headless::parseOptions(int(args.size()), const_cast<char**>(args.data()), err))
            << args[1];
    }
}
