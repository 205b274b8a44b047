/*
 * Parses small tab-separated asset catalogues from memory and checks what comes out: the names a
 * brace pattern expands to, the entry a row turns into, and what becomes of bad rows and unknown
 * names. The expansion tests call expandBraces directly; the others go through Catalogue::parse or
 * load and then query the result. The fixture swaps the global log sink around each test, so the
 * logged "asset" lines can be compared with the errors the catalogue itself keeps.
 */
#include "eng/catalogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/log.h"

using eng::AssetKind;
using eng::Catalogue;
using eng::expandBraces;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Collects "asset" log lines and keeps stderr quiet while a test runs.
class CatalogueTest : public testing::Test {
  protected:
    void SetUp() override {
        eng::setLogSink([this](std::string_view tag, std::string_view text) {
            // Lines with other tags are dropped. The text is copied because a string_view does not
            // own its characters.
            if (tag == "asset") assetLines.emplace_back(text);
        });
    }
    // The sink captures this, so it has to go before the fixture does; a later log line would
    // otherwise write into a destroyed vector.
    void TearDown() override { eng::resetLogSink(); }
    std::vector<std::string> assetLines;
};

// Order counts, as whole vectors are compared: {3..1} runs downwards, and in a product the
// leftmost group changes slowest (J_1_1, J_1_2, J_1_3, then J_2_1). Zero padding is kept, so
// {08..10} starts with 08, and the empty alternative in {,_2} gives the bare name.
TEST(CatalogueExpand, RangesListsAndCrossProducts) {
    struct Case {
        const char* pattern;
        std::vector<std::string> names;
    } cases[] = {
        {"plain name.png", {"plain name.png"}},
        {"a_{1..3}.png", {"a_1.png", "a_2.png", "a_3.png"}},
        {"a_{3..1}", {"a_3", "a_2", "a_1"}},
        {"t_{1,4,8}", {"t_1", "t_4", "t_8"}},
        {"x{,_2}.png", {"x.png", "x_2.png"}},
        {"{08..10}", {"08", "09", "10"}},
        {"J_{1..2}_{1..3}", {"J_1_1", "J_1_2", "J_1_3", "J_2_1", "J_2_2", "J_2_3"}},
        {"{a,b}{1..2}", {"a1", "a2", "b1", "b2"}},
        {"n_{5..5}", {"n_5"}},
    };
    for (const auto& c : cases) {
        auto got = expandBraces(c.pattern);
        ASSERT_TRUE(got) << c.pattern;
        EXPECT_EQ(*got, c.names) << c.pattern;
    }
}

// The last two patterns are well formed but too large: 100000 names from one range, and 200 x 200
// = 40000 from a product of two.
TEST(CatalogueExpand, MalformedGroupsAreRejectedWithAReason) {
    for (const char* bad : {"a_{1..3", "a_1..3}", "a_{x..3}", "a_{1..2..3}", "a_{{1,2}}", "a_{solo}", "a_{}",
                            "a_{1..100000}", "{1..200}{1..200}"}) {
        std::string why;
        EXPECT_FALSE(expandBraces(bad, &why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

// Comment lines and blank lines give no entry. Six colour digits imply alpha FF while eight carry
// their own, so 00000000 is fully transparent. The font row ends in \r\n, and the exact path
// comparison fails if the \r is left on the last field.
TEST_F(CatalogueTest, RowsGiveSizeKindColourAndFontPath) {
    const auto cat = Catalogue::parse(
        "# backgrounds\n"
        "\n"
        "DT_Bg_1.png\t1024\t768\tbg\t6FB98F\n"
        "RM_BG_Trans.png\t1024\t768\tblocker\t00000000\n"
        "My Font.ttf\t-\t-\tfont\t/usr/share/fonts/x.ttf\r\n"
        "tap.mp3\t-\t-\tsound\t-\n");
    ASSERT_TRUE(cat.ok()) << cat.errors().front();

    const auto* bg = cat.find("DT_Bg_1.png");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->width, 1024);
    EXPECT_EQ(bg->height, 768);
    EXPECT_EQ(bg->kind, AssetKind::Bg);
    EXPECT_EQ(bg->colour, (eng::Color4B{0x6F, 0xB9, 0x8F, 0xFF}));
    EXPECT_EQ(cat.find("RM_BG_Trans.png")->colour.a, 0);

    const auto* font = cat.find("My Font.ttf");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->kind, AssetKind::Font);
    EXPECT_EQ(font->fontPath, "/usr/share/fonts/x.ttf");
    EXPECT_EQ(cat.find("tap.mp3")->kind, AssetKind::Sound);
    EXPECT_TRUE(assetLines.empty());
}

TEST_F(CatalogueTest, ExactRowBeatsPatternsAndTheLaterPatternWins) {
    const auto cat = Catalogue::parse(
        "T_5_1.png\t1200\t300\ttool\t112233\n"  // exact, listed before the patterns
        "T_{1..9}_{1..3}.png\t110\t110\ttool\t445566\n"
        "T_{4..6}_1.png\t120\t120\ttool\t778899\n");
    ASSERT_TRUE(cat.ok());
    EXPECT_EQ(cat.find("T_5_1.png")->width, 1200);  // exact beats both patterns
    EXPECT_EQ(cat.find("T_4_1.png")->width, 120);   // later pattern
    EXPECT_EQ(cat.find("T_4_2.png")->width, 110);   // only the first pattern
    // 10 lies outside 1..9; the name must match as a whole, not by its first digit.
    EXPECT_EQ(cat.find("T_10_1.png"), nullptr);
}

TEST_F(CatalogueTest, UnknownNamesGetTheMagentaDefault) {
    const auto cat = Catalogue::parse("a.png\t10\t10\tdot\tFFFFFF\n");
    // find answers null for an unknown name, while lookup always has an entry to refer to, so its
    // callers need no null check.
    const auto& entry = cat.lookup("missing.png");
    EXPECT_EQ(cat.find("missing.png"), nullptr);
    EXPECT_EQ(entry.width, 100);
    EXPECT_EQ(entry.height, 100);
    EXPECT_EQ(entry.kind, AssetKind::Sprite);
    EXPECT_EQ(entry.colour, (eng::Color4B{255, 0, 255, 255}));
}

// Two exact rows for one name are an error, unlike overlapping patterns, where the later one
// silently wins. The message gives the line of the rejected row (2) and of the row that stays (1).
TEST_F(CatalogueTest, DuplicateExactRowIsALoadErrorAndTheFirstRowStays) {
    const auto cat = Catalogue::parse(
        "a.png\t10\t10\tsprite\tFFFFFF\n"
        "a.png\t20\t20\tsprite\tFFFFFF\n");
    ASSERT_EQ(cat.errors().size(), 1u);
    EXPECT_THAT(cat.errors()[0], HasSubstr(":2:"));
    EXPECT_THAT(cat.errors()[0], HasSubstr("line 1"));
    EXPECT_EQ(cat.find("a.png")->width, 10);
    EXPECT_EQ(assetLines.size(), 1u);
}

TEST_F(CatalogueTest, MalformedRowsAreSkippedEachWithOneLogLine) {
    const auto cat = Catalogue::parse(
        "good.png\t10\t10\tsprite\tFFFFFF\n"
        "two fields\t10\n"
        "nokind.png\t10\t10\twidget\tFFFFFF\n"
        "badsize.png\t-5\t10\tsprite\tFFFFFF\n"
        "hugesize.png\t100000\t10\tsprite\tFFFFFF\n"
        "badcolour.png\t10\t10\tsprite\tGG0000\n"
        "shortcolour.png\t10\t10\tsprite\tFFF\n"
        "nopath.ttf\t-\t-\tfont\t-\n"
        "brace_{1..3.png\t10\t10\tsprite\tFFFFFF\n"
        "\t10\t10\tsprite\tFFFFFF\n"
        "also good.png\t12\t14\tbutton\tFFFFFF80\n");
    // Eleven rows less the two good ones; each bad row costs one error and one log line, and
    // parsing goes on to the last row.
    EXPECT_EQ(cat.errors().size(), 9u);
    EXPECT_EQ(assetLines.size(), 9u);
    EXPECT_NE(cat.find("good.png"), nullptr);
    EXPECT_EQ(cat.find("also good.png")->colour.a, 0x80);
    // brace_1.png is in the list to show that a pattern with an unclosed group is not expanded in
    // part.
    for (const char* skipped : {"nokind.png", "badsize.png", "hugesize.png", "badcolour.png",
                                "shortcolour.png", "nopath.ttf", "brace_1.png"})
        EXPECT_EQ(cat.find(skipped), nullptr) << skipped;
}

TEST_F(CatalogueTest, GarbageAndMissingFilesNeverCrash) {
    const char garbageBytes[] = "\0\xff\t\t\t\t\n{{{{\t}}}\n\t\t\t\t\t\t\n";
    // The length is passed explicitly because the text begins with a null byte; built from the
    // pointer alone, the string would be empty. The 1 taken off is the literal's own terminator.
    const std::string garbage(garbageBytes, sizeof garbageBytes - 1);
    const auto fromGarbage = Catalogue::parse(garbage);
    EXPECT_FALSE(fromGarbage.ok());
    EXPECT_TRUE(fromGarbage.names().empty());

    // A file that cannot be read gives one error and a catalogue that still answers lookups with
    // the 100 x 100 default.
    const auto missing = Catalogue::load("/nonexistent/catalog.tsv");
    ASSERT_EQ(missing.errors().size(), 1u);
    EXPECT_EQ(missing.lookup("x.png").width, 100);
}

TEST_F(CatalogueTest, NamesListsEveryMatchedNameOnce) {
    const auto cat = Catalogue::parse(
        "b_{1..2}.png\t10\t10\tsprite\tFFFFFF\n"
        "b_1.png\t10\t10\tsprite\tFFFFFF\n"
        "a.mp3\t-\t-\tsound\t-\n");
    // b_1.png is matched by the pattern and by its own row but appears once. The names come out
    // sorted: a.mp3 is first although its row is last.
    EXPECT_THAT(cat.names(), ElementsAre("a.mp3", "b_1.png", "b_2.png"));
}

}  // namespace
