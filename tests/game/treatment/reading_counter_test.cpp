/*
 * Runs the counter's action sequences on a tool sprite and watches the label, the display and the
 * tick sounds. The tests start either the bare reading or the whole tool sequence, then let
 * readToTheEnd() step until the sprite has no running actions. What it records in seen and the
 * final count are compared with the expected climb to 100.
 */
#include <string>
#include <vector>

#include "../common/play_fixture.h"
#include "eng/actions.h"
#include "eng/label.h"
#include "eng/layer.h"
#include "eng/sprite.h"
#include "treatment/reading_counter.h"

namespace {

class ReadingCounterTest : public play_test::PlayFixture {
  protected:
    void SetUp() override {
        layer = runPlayLayer();
        counter_.build(layer);
        tool = eng::Sprite::create("DT_Use_Tool_6_4.png");
        layer->addChild(tool, 10);
    }

    // Steps frame by frame until the reading tool's sequence is over, noting every new text of
    // the label and whether the display stood open at that moment.
    void readToTheEnd() {
        // The condition doubles as a probe run while stepping: it records a text only when it
        // differs from the last one, and the tool's idle state ends the wait. The limit of 20
        // seconds leaves room for a full reading of about 10.
        ASSERT_TRUE(h.advanceUntil(
            [&] {
                const std::string& text = counter_.label()->string();
                if (seen.empty() || seen.back() != text) {
                    seen.push_back(text);
                    openWhenShown.push_back(counter_.display()->isVisible() &&
                                            counter_.backdrop()->isVisible());
                }
                return tool->numberOfRunningActions() == 0;
            },
            20));
    }

    eng::Layer* layer = nullptr;
    ReadingCounter counter_;
    eng::Sprite* tool = nullptr;
    // The sequences write their progress here, so it must outlive the actions running on the tool.
    int count = 0;
    std::vector<std::string> seen;
    std::vector<bool> openWhenShown;
};

TEST_F(ReadingCounterTest, CountsOneToAHundredWithOneTickEachThenClosesAndStaysAtAHundred) {
    EXPECT_EQ(counter_.label()->string(), "0");
    EXPECT_EQ(counter_.label()->fontFile(), "JX_Font.ttf");
    EXPECT_FALSE(counter_.display()->isVisible());
    EXPECT_FALSE(counter_.backdrop()->isVisible());

    const double begin = h.now();
    tool->runAction(eng::Sequence::create(counter_.reading(count)));
    readToTheEnd();
    const double took = h.now() - begin;

    // The leading 0 is the text the label holds before the first tick.
    std::vector<std::string> expected{"0"};
    for (int i = 1; i <= 100; ++i) expected.push_back(std::to_string(i));
    EXPECT_EQ(seen, expected);
    // Starts at 1 because entry 0 was noted before any number was counted.
    for (std::size_t i = 1; i < openWhenShown.size(); ++i) EXPECT_TRUE(openWhenShown[i]) << seen[i];
    EXPECT_EQ(playedCount("snd_ClockTick.mp3"), 100);
    // 100 ticks in 10 seconds make 0.1 seconds a tick.
    EXPECT_NEAR(took, 10.0, 0.1);
    EXPECT_EQ(count, 100);
    EXPECT_FALSE(counter_.display()->isVisible());
    EXPECT_FALSE(counter_.backdrop()->isVisible());
    EXPECT_EQ(counter_.label()->string(), "100");
}

TEST_F(ReadingCounterTest, ACounterAlreadyHighOnlyClimbsToAHundred) {
    struct Case {
        int start;
        int ticks;
        std::string first;
    };
    // From 98 the label shows 99 and 100, which is two ticks; from 100 or 150 there is nothing
    // left to count, so the label keeps its 0.
    for (const Case& c : {Case{98, 2, "99"}, Case{100, 0, "0"}, Case{150, 0, "0"}}) {
        // All cases share one fixture, so the sounds, label and texts of the last case must be
        // cleared before the next is counted.
        audio->clearEvents();
        counter_.label()->setString("0");
        count = c.start;
        seen.clear();
        tool->runAction(eng::Sequence::create(counter_.reading(count)));
        readToTheEnd();
        EXPECT_EQ(playedCount("snd_ClockTick.mp3"), c.ticks) << c.start;
        // A start above 100 is kept, not lowered: 150 stays 150.
        EXPECT_EQ(count, std::max(c.start, 100)) << c.start;
        ASSERT_FALSE(seen.empty());
        // seen[0] is the reset 0, so the first counted number is seen[1]; with no ticks only
        // seen[0] exists.
        EXPECT_EQ(seen.size() > 1 ? seen[1] : seen[0], c.first) << c.start;
        EXPECT_EQ(counter_.label()->string(), c.start >= 100 ? "0" : "100") << c.start;
    }
}

TEST_F(ReadingCounterTest, TheToolPulsesWaitsReadsAndGoesHomeHidden) {
    constexpr eng::Vec2 at{747.66f, 544.77f};
    constexpr eng::Vec2 home{869.71f, 86.02f};
    tool->runAction(eng::Sequence::create(counter_.toolSequence(at, home, count)));
    h.step();
    EXPECT_EQ(tool->position(), at);
    h.advance(0.15);
    EXPECT_GT(tool->scaleX(), 1.0f);
    // Together with the 0.15 before it this is about 1.25 seconds, and the next 0.2 brings it to
    // 1.45, so the two checks bracket the opening at 1.4.
    h.advance(1.1);
    EXPECT_FALSE(counter_.display()->isVisible()) << "the display opens 1.4 s after the drop";
    h.advance(0.2);
    EXPECT_TRUE(counter_.display()->isVisible());
    EXPECT_EQ(tool->position(), at) << "the tool stays while it reads";
    // Waits for the whole tool sequence, including the way home after the reading, so the checks
    // below see its final state.
    readToTheEnd();
    EXPECT_EQ(tool->position(), home);
    EXPECT_FALSE(tool->isVisible());
    EXPECT_EQ(tool->scaleX(), 1.0f);
    EXPECT_EQ(count, 100);
    EXPECT_EQ(playedCount("snd_ClockTick.mp3"), 100);
}

}  // namespace
