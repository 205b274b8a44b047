/*
 * Runs the blood collector's and the syringe's actions on a bare play layer, with no treatment
 * scene around them, and checks them along their timeline. In both, the target is tagged and the
 * tool put in its working place as soon as the action starts, before a frame has passed. Sounds,
 * scaling, texture changes and fading then follow with simulated time, so the advances in a test
 * add up and cannot be changed singly.
 */
#include <array>

#include "../common/play_fixture.h"
#include "common/hand_indication.h"
#include "common/placed_sprite.h"
#include "eng/actions.h"
#include "eng/sprite.h"
#include "treatment/blood_collector.h"
#include "treatment/injection_shot.h"
#include "treatment/target_tags.h"

namespace {

constexpr eng::Vec2 kHome{872.01f, 87.04f};
constexpr eng::Vec2 kPatchAt{495.88f, 303.1f};
// Differs from the target's own place, so the tests can tell that the tool goes to the point it is
// given.
constexpr eng::Vec2 kWorkAt{494.34f, 381.95f};

// A play layer with a background, a hint layer, a tool in hand and one target.
class WoundCareTest : public play_test::PlayFixture {
  protected:
    void SetUp() override {
        layer = runPlayLayer();
        background = addSprite(layer, "DT_Bg_2.png", {512, 384});
        hints = Hand_Indication::create();
        layer->addChild(hints, 100);
        tool = addSprite(layer, "DT_Use_Tool_3_4.png", {700, 300}, 10);
        target = addSprite(layer, "DT_Tool_Dirt_3_4_1.png", kPatchAt, 1);
        h.step();
    }

    eng::Layer* layer = nullptr;
    eng::Sprite* background = nullptr;
    Hand_Indication* hints = nullptr;
    eng::Sprite* tool = nullptr;
    eng::Sprite* target = nullptr;
};

TEST_F(WoundCareTest, TheCollectorTakesBloodWithTwoSucksGrowsThePatchAndGoesHomeHidden) {
    // Starts the patch at nothing, so that a scale of 1 later shows it has grown.
    target->setScale(0);
    tool->runAction(eng::Sequence::create(collectBlood(background, hints, tool, target, kWorkAt, kHome)));
    EXPECT_EQ(target->tag(), Tag_Done);
    EXPECT_EQ(tool->position(), kWorkAt);
    h.step();
    EXPECT_EQ(playedCount("DT_blood_collect.mp3"), 1);
    // The second suck has started and the patch is full size by now, but the closing sound is
    // still to come.
    h.advance(0.7);
    EXPECT_EQ(playedCount("DT_blood_collect.mp3"), 2);
    EXPECT_FLOAT_EQ(target->scaleX(), 1);
    EXPECT_EQ(tool->position(), kWorkAt);  // still pulsing
    EXPECT_EQ(playedCount("tool_particle.mp3"), 0);
    h.advance(0.4);
    EXPECT_EQ(playedCount("tool_particle.mp3"), 1);
    h.advance(0.2);
    EXPECT_EQ(tool->position(), kHome);
    EXPECT_FALSE(tool->isVisible());
    // The pulse has to end at the normal size, or the tool would come back scaled at its next use.
    EXPECT_FLOAT_EQ(tool->scaleX(), 1);
    EXPECT_EQ(playedCount("DT_blood_collect.mp3"), 2);
}

TEST_F(WoundCareTest, TheShotPlaysTheSyringeFramesAndTheMarkAndItsTurningHintGo) {
    std::array<eng::Sprite*, 2> hintMarks{addSprite(layer, "DT_Hint.png", kPatchAt, 1),
                                          addSprite(layer, "DT_Hint.png", kWorkAt, 1)};
    // Hidden first, so that their being visible below is the work of spinInjectionHints.
    for (eng::Sprite* m : hintMarks) m->setVisible(false);
    spinInjectionHints(hintMarks);
    h.advance(0.5);
    for (eng::Sprite* m : hintMarks) {
        EXPECT_TRUE(m->isVisible());
        EXPECT_NE(m->rotation(), 0);
    }

    tool->runAction(injectAt(hints, tool, target, hintMarks[0], kWorkAt));
    EXPECT_EQ(target->tag(), Tag_Done);
    EXPECT_EQ(tool->position(), kWorkAt);
    EXPECT_EQ(playedCount("DT_Injection.mp3"), 1);
    EXPECT_FALSE(hintMarks[0]->isVisible());
    EXPECT_EQ(hintMarks[0]->numberOfRunningActions(), 0);
    // Only the mark passed to injectAt stops turning.
    EXPECT_EQ(hintMarks[1]->numberOfRunningActions(), 1);  // the other spot still waits
    h.step();
    EXPECT_EQ(tool->textureName(), "DT_Use_Tool_1_4.png");
    h.advance(0.6);
    EXPECT_EQ(tool->textureName(), "DT_Use_Tool_1_4_1.png");
    // The target keeps its full opacity through the first texture change and is gone only after
    // the last one, about 1.4 s in.
    EXPECT_EQ(target->opacity(), 255);
    h.advance(0.5);
    EXPECT_EQ(tool->textureName(), "DT_Use_Tool_1_4_2.png");
    h.advance(0.3);
    EXPECT_EQ(target->opacity(), 0);
    EXPECT_EQ(playedCount("tool_particle.mp3"), 1);
    h.advance(0.2);
    EXPECT_EQ(tool->numberOfRunningActions(), 0);
}

}  // namespace
