/*
 * Runs a wash pass inside a small scene of its own, with soap, shower and towel working on three
 * spots, and checks what each tool may hit and what happens to the bar, the overlay and the
 * sounds. A foam goes from Tag_Todo to Tag_Done when soaped and to Tag_Done_Twice when rinsed;
 * rinsing shows its drop, which the towel then wipes. The scene passes the frame's hooks on to the
 * pass and counts the step ends, while the fixture turns strokes into touches. The tools have to
 * be used in that order, because the shower skips spots without foam.
 */
#include <array>

#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "common/placed_sprite.h"
#include "common/stopped_particle.h"
#include "eng/actions.h"
#include "eng/particle_system.h"
#include "eng/progress_timer.h"
#include "eng/rng.h"
#include "eng/sprite.h"
#include "scene_fixture.h"
#include "treatment/scene_factory.h"
#include "treatment/target_tags.h"
#include "treatment/treatment_frame.h"
#include "treatment/wash_pass.h"
#include "treatment_fixture.h"

namespace {

using namespace treatment_test;

// The frame settings take the addresses of these two pointers, which a constexpr object can do
// only for variables with static storage.
Hand_Indication* Hand_Wash = nullptr;
coin_panal* Wash_Coin = nullptr;

// Spots 1 and 2 lie so close that one tip can reach both boxes, at kBetween.
constexpr std::array<eng::Vec2, 3> kSpots{{{200, 420}, {215, 420}, {600, 420}}};
// It lies 22 right and 10 up from spot 1, and 7 right and 10 up from spot 2, so it falls in both
// boxes, which extend up and to the right.
constexpr eng::Vec2 kBetween{222, 430};
// The drops are 200 apart although spots 1 and 2 are only 15 apart, so the towel can take them one
// at a time.
constexpr std::array<eng::Vec2, 3> kDrops{{{200, 300}, {400, 300}, {600, 300}}};

// The tools differ only in their home and in whether they bring the bar. With a zero tip and a
// lift of 110, the finger has to be 110 below the point to reach: {200, 310} for the spot at {200,
// 420}.
constexpr ToolSpec washTool(eng::Vec2 home, bool bar) {
    return {.home = home,
            .lift = 110,
            .tip = {},
            .thumbAtPick = ThumbAtPick::Hide,
            .release = ToolReturn::HomeHideThumb,
            .rest = {},
            .trayShown = true,
            .barTool = bar,
            .hint = kSpots[0],
            .thumbFile = "DT_Thumb_Tool_5_4.png",
            .useFile = "DT_Use_Tool_5_4.png"};
}

// Soap, shower and towel; the shower comes onto the tray with the soap.
constexpr std::array<ToolSpec, 4> kTools{{
    {},
    washTool({868, 56}, true),
    washTool({760, 56}, true),
    washTool({868, 112}, false),
}};

// Starts from the shared tray settings and replaces only what this scene needs, so a change to
// kTrayFrame reaches these tests too.
constexpr FrameSettings kFrame = [] {
    FrameSettings frame = kTrayFrame;
    frame.handGlobal = &Hand_Wash;
    frame.coinGlobal = &Wash_Coin;
    frame.background = "DT_Bg_5.png";
    frame.shadow = "DT_Dino_Shadow_4.png";
    frame.tools = kTools;
    return frame;
}();

// The gain is far too small for three spots to fill the bar, 3 * 5.26 = 15.78. That tells a bar
// set to 100 at the last spot from one left at the sum of its gains. The zero soapFade and the
// rinseFade of 5 likewise show which tool fades the overlay.
constexpr WashSpec kWash{
    .foamFile = "DT_5_3_bubble.png",
    .dropFile = "DT_5_drop.png",
    .foamZ = 2,
    .dropZ = 5,
    .spotBox = 30,
    .gain = 5.26f,
    .soapFade = 0,
    .rinseFade = 5,
    .soapDoneAt = {510.46f, 292.86f},
    .soapDoneDelay = 0.5f,
    .rinseDoneAt = {521.98f, 222.21f},
    .rinseDoneDelay = 0.1f,
    .dryDoneAt = {521.98f, 222.21f},
    .dryDoneDelay = 0.1f,
    .soapParticleHides = true,
};

// Differs from kWash in the box side alone, so a tip 45 off the spot both ways, missed with 30,
// has to be reached because of the 40.
constexpr WashSpec kWideWash = [] {
    WashSpec values = kWash;
    values.spotBox = 40;
    return values;
}();

// createScene() takes no arguments, so the values come in through the type. A reference template
// parameter needs an object with static storage, which the constexpr values above are.
template <const WashSpec& Values>
class WashScene : public TreatmentFrame {
  public:
    ENG_CREATE(WashScene)
    static eng::Scene* createScene() { return sceneWithLayer<WashScene>(); }
    WashScene() : TreatmentFrame(kFrame) {}
    WashPass pass{Values};
    eng::Sprite* mud = nullptr;
    eng::ParticleSystem* soap = nullptr;
    eng::ParticleSystem* shower = nullptr;
    int stepEnds = 0;

  protected:
    void buildTargets() override {
        mud = addSprite(this, "DT_Tool_Dirt_5_4_1.png", {500, 300}, 1);
        // The pass numbers its spots from 1 in the order they are added, so kSpots[0] becomes
        // foam(1) and drop(1).
        for (std::size_t i = 0; i < kSpots.size(); ++i) pass.addSpot(this, kSpots[i], kDrops[i]);
        pass.setOverlay(mud);
        soap = addStoppedParticle(this, "L3_bubblesSoap.plist", {512000, 384000}, 500);
        // Being a child of the shower's sprite, this particle moves with the tool, while the
        // soap's particle is a child of the scene.
        shower = addStoppedParticle(uses_[2], "DT_5_shower.plist", {72, 205}, -1, true);
    }
    void toolAction(int tool) override {
        // Called after a tool has dealt with its last spot. The count rises a little later than
        // the last hit, which is why the tests wait for it with advanceUntil.
        auto end = [this, tool] {
            ++stepEnds;
            stepEnd(tool, 0, 1.0f);
        };
        if (tool == 1) soapSpot(1, pass, soap, end);
        if (tool == 2) rinseSpot(2, pass, shower, end);
        if (tool == 3) dryDrop(3, pass, end);
    }
    std::optional<eng::Vec2> arrowTarget(int tool) override {
        if (tool == 1) return pass.nextToSoap();
        if (tool == 2) return pass.nextToRinse();
        return pass.nextToDry();
    }
    // Slides the shower's thumb home with the same delay as the soap's entry, so the shower can be
    // picked while spots are still waiting for soap.
    void onToolEntering(int tool, float delay) override {
        if (tool == 1)
            thumbs_[2]->runAction(eng::Sequence::create(
                {eng::Delay::create(delay), eng::MoveTo::create(0.5, toolSpec(2).home)}));
    }
    void onToolPicked(int tool) override {
        if (tool == 1) pickSoap(soap);
        if (tool == 2) pickShower(shower);
    }
    // Stops the particles when the tool is let go with spots left; the next pick starts them
    // again.
    void onToolReleased(int tool) override {
        if (tool == 1) soap->stopSystem();
        if (tool == 2) shower->stopSystem();
    }
};

struct SpotBoxCase {
    const char* name;
    eng::Vec2 offset;  // of the tip from the spot
    bool foams;
};

// The base depends on the template argument, so its members have to be named through this-> inside
// the template. The test classes built on a fixed set of values can use them directly.
template <const WashSpec& Values = kWash>
class WashFixture : public SceneFixture<WashScene<Values>> {
  protected:
    using Base = SceneFixture<WashScene<Values>>;
    WashFixture() : Base(5, kTools) {}

    // Picks the tool and brings its tip onto each point in turn, one move each, then lets go.
    void stroke(int tool, std::initializer_list<eng::Vec2> points) {
        this->pick(tool);
        for (eng::Vec2 p : points) this->moveTip(tool, p);
        this->release();
        // Gives the tool time to get home and show its thumb again, so that another stroke can
        // follow at once.
        this->h.advance(0.6);
    }
    // A move takes at most one spot, so three spots need three points. A failed ASSERT leaves only
    // this helper, and the calling test goes on.
    void soapAll() {
        ASSERT_TRUE(this->waitForTool(1));
        stroke(1, {kSpots[0], kSpots[1], kSpots[2]});
    }
    void rinseAll() {
        ASSERT_TRUE(this->waitForTool(2));
        stroke(2, {kSpots[0], kSpots[1], kSpots[2]});
    }
    float bar() { return this->scene_->barTimer()->percentage(); }
    // Uses spot 3 because it stands 385 from its nearest neighbour, so no other spot can take the
    // hit instead.
    void checkSpotBox(const SpotBoxCase& c) {
        auto* scene = this->start();
        ASSERT_TRUE(this->waitForTool(1));
        this->pick(1);
        this->moveTip(1, {kSpots[2].x + c.offset.x, kSpots[2].y + c.offset.y});
        EXPECT_EQ(scene->pass.foam(3)->tag() == Tag_Done, c.foams) << c.name;
        EXPECT_EQ(scene->pass.foam(3)->isVisible(), c.foams) << c.name;
    }
};

using WashPassTest = WashFixture<>;

class SpotBox : public WashFixture<>, public ::testing::WithParamInterface<SpotBoxCase> {};
// A class of its own because the box side is part of the fixture's type and cannot be a test
// parameter.
class WideSpotBox : public WashFixture<kWideWash>, public ::testing::WithParamInterface<SpotBoxCase> {};

// The box lies up and to the right of the spot: a tip on the foam's lower left reaches nothing.
constexpr std::array kSideThirty{
    SpotBoxCase{"OnTheCentre", {0, 0}, true},
    SpotBoxCase{"UpRight", {25, 25}, true},
    SpotBoxCase{"DownLeftOnTheFoam", {-15, -15}, false},
    SpotBoxCase{"BeyondTheSide", {45, 45}, false},
};
constexpr std::array kSideForty{
    SpotBoxCase{"WithinTheWiderSide", {45, 45}, true},
    SpotBoxCase{"BeyondTheWiderSide", {55, 55}, false},
};

TEST_P(SpotBox, TheSoapReachesASpotThroughItsBox) {
    checkSpotBox(GetParam());
}
TEST_P(WideSpotBox, TheSoapReachesASpotThroughItsBox) {
    checkSpotBox(GetParam());
}
INSTANTIATE_TEST_SUITE_P(WashPass, SpotBox, ::testing::ValuesIn(kSideThirty),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(WashPass, WideSpotBox, ::testing::ValuesIn(kSideForty),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WashPassTest, TheSoapFoamsOneSpotPerMoveThatBreathesAndFillsTheBarAtTheLast) {
    WashScene<kWash>* scene = start();
    ASSERT_TRUE(waitForTool(1));
    pick(1);
    EXPECT_TRUE(scene->soap->isActive());
    // Both boxes are under the tip, yet only the spot with the lower number foams.
    moveTip(1, kBetween);
    EXPECT_EQ(scene->pass.foam(1)->tag(), Tag_Done);
    EXPECT_TRUE(scene->pass.foam(1)->isVisible());
    EXPECT_EQ(scene->pass.foam(2)->tag(), Tag_Todo);
    EXPECT_NEAR(bar(), 5.26f, 1e-4);
    EXPECT_TRUE(h.log().contains("log", "counter 1"));
    h.advance(3.0);
    EXPECT_GT(scene->pass.foam(1)->scaleX(), 1.01f);
    release();

    // Letting go keeps the foam and the bar; the next pick goes on without bringing the bar again.
    h.advance(0.6);
    const int entries = playedCount("Entry_SFX.mp3");
    pick(1);
    // The same point again: spot 1 is already foamed, so the move goes on to spot 2 and the bar to
    // 2 * 5.26 = 10.52.
    moveTip(1, kBetween);
    EXPECT_EQ(scene->pass.foam(2)->tag(), Tag_Done);
    EXPECT_EQ(playedCount("Entry_SFX.mp3"), entries);
    EXPECT_NEAR(bar(), 10.52f, 1e-4);
    moveTip(1, kSpots[2]);
    // Set to full at the last spot; the gains alone would give 15.78.
    EXPECT_FLOAT_EQ(bar(), 100);
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_FALSE(scene->soap->isActive());
    EXPECT_FALSE(scene->soap->isVisible());
    EXPECT_EQ(scene->mud->opacity(), 255);             // this pass's soap leaves the overlay
    EXPECT_EQ(playedCount("L3_snd_Soap_Rub.mp3"), 2);  // the third spot came within the clip
    release();
    EXPECT_TRUE(h.advanceUntil([&] { return scene->stepEnds == 1; }, 0.3));
    EXPECT_TRUE(scene->thumb(1)->isVisible());
}

TEST_F(WashPassTest, TheShowerRinsesOnlyFoamedSpotsOnePerMove) {
    WashScene<kWash>* scene = start();
    ASSERT_TRUE(waitForTool(1));
    // Leaves out spot 2, so the soap step stays open and the shower meets a spot without foam.
    stroke(1, {kSpots[0], kSpots[2]});

    // The shower came in with the soap: it passes over the spot that has no soap.
    pick(2);
    EXPECT_TRUE(loopStarted("DT_Shower.mp3"));
    EXPECT_EQ(scene->hitDotSprite()->scaleX(), 5);
    EXPECT_EQ(scene->hitDotSprite()->scaleY(), 7);
    moveTip(2, {300, 420});
    EXPECT_EQ(scene->pass.foam(2)->tag(), Tag_Todo);
    EXPECT_FALSE(scene->pass.drop(2)->isVisible());
    EXPECT_EQ(scene->mud->opacity(), 255);
    release();
    EXPECT_TRUE(lastStopped("DT_Shower.mp3"));
    h.advance(0.6);
    EXPECT_EQ(scene->hitDotSprite()->scaleX(), 5);  // wide until the shower is done

    // The last missing foam ends the soap step within the stroke's closing wait.
    stroke(1, {kSpots[1]});
    ASSERT_EQ(scene->stepEnds, 1);
    ASSERT_TRUE(waitForTool(2));
    EXPECT_EQ(bar(), 0);  // the bar left with the soap

    // Spots 1 and 2 both lie under the wide tip: one move rinses the first, the next passes over
    // it and rinses the second.
    pick(2);
    moveTip(2, kSpots[0]);
    EXPECT_EQ(scene->pass.foam(1)->tag(), Tag_Done_Twice);
    EXPECT_EQ(scene->pass.foam(1)->scaleX(), 0);
    EXPECT_TRUE(scene->pass.drop(1)->isVisible());
    EXPECT_EQ(scene->pass.foam(2)->tag(), Tag_Done);
    // One rinse takes rinseFade from the overlay: 255 - 5 = 250.
    EXPECT_EQ(scene->mud->opacity(), 250);
    moveTip(2, kSpots[0]);
    EXPECT_EQ(scene->pass.foam(2)->tag(), Tag_Done_Twice);
    EXPECT_EQ(scene->mud->opacity(), 245);
    // Both spots under the tip are rinsed by now, so a third move changes nothing.
    moveTip(2, kSpots[0]);
    EXPECT_EQ(scene->mud->opacity(), 245);
    moveTip(2, kSpots[2]);
    EXPECT_EQ(scene->stepEnds, 1);
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_EQ(scene->hitDotSprite()->scaleX(), 1);
    // The last rinse clears the overlay completely; another step of 5 would have left 240.
    EXPECT_EQ(scene->mud->opacity(), 0);
    EXPECT_FALSE(scene->shower->isActive());
    EXPECT_TRUE(h.advanceUntil([&] { return scene->stepEnds == 2; }, 0.3));
}

TEST_F(WashPassTest, TheShowerEndsWithTheBarAtTheSumOfItsGains) {
    WashScene<kWash>* scene = start();
    soapAll();
    ASSERT_TRUE(waitForTool(2));
    pick(2);
    moveTip(2, kSpots[0]);
    moveTip(2, kSpots[1]);
    moveTip(2, kSpots[2]);
    // Unlike the soap, the shower does not set the bar to full when it is done.
    EXPECT_NEAR(bar(), 3 * 5.26f, 1e-4);
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_TRUE(lastStopped("DT_Shower.mp3"));
    EXPECT_EQ(scene->barTimer()->tag(), Tag_Done);  // still in, until the step end takes it out
}

TEST_F(WashPassTest, ARinsedDropRunsDownByItsDrawnStepsAndWaitsItsDrawnPauses) {
    WashScene<kWash>* scene = start();
    soapAll();
    ASSERT_TRUE(waitForTool(2));
    pick(2);
    // A copy of the shared generator, taken right before the rinse, gives the same numbers the
    // scene is about to draw without using them up. The four draws below have to keep the scene's
    // order and ranges, and nothing else may draw between the copy and the move.
    eng::Rng draws = eng::rng::shared();
    moveTip(2, kSpots[0]);
    const auto p = static_cast<float>(draws.uniformInt(5, 10));
    const auto q = static_cast<float>(draws.uniformInt(5, 10));
    const auto r = static_cast<double>(draws.uniformInt(1, 2));
    const double s = draws.uniformReal(0.5, 0.7);
    eng::Sprite* drop = scene->pass.drop(1);
    h.advance(1.0);
    EXPECT_TRUE(near(drop->position(), {kDrops[0].x, kDrops[0].y - p}));
    h.advance(1.0);
    EXPECT_TRUE(near(drop->position(), {kDrops[0].x, kDrops[0].y - p - q}));
    // In the third second the drop fades out, then goes back to its start unseen; the extra 0.05 s
    // puts the check just past that.
    h.advance(1.05);
    EXPECT_EQ(drop->opacity(), 0);
    EXPECT_EQ(drop->position(), kDrops[0]);
    // The checks fall about 0.05 s before and after the end of the pause. With r = 1 and s = 0.6
    // the drop is still hidden at 1.55 s and back at 1.65 s.
    h.advance(r + s - 0.1);
    EXPECT_EQ(drop->opacity(), 0);
    h.advance(0.1);
    EXPECT_EQ(drop->opacity(), 255);
}

TEST_F(WashPassTest, TheTowelWipesEveryDropEvenMidFadeAndEndsTheStep) {
    WashScene<kWash>* scene = start();
    soapAll();
    rinseAll();
    ASSERT_TRUE(waitForTool(3));
    h.advance(2.5);  // the drops are fading
    pick(3);
    // The drops run down and return, so their position is read at the moment of the wipe instead
    // of taken from kDrops.
    moveTip(3, scene->pass.drop(1)->position());
    EXPECT_EQ(scene->pass.drop(1)->tag(), Tag_Done);
    EXPECT_FALSE(scene->pass.drop(1)->isVisible());
    moveTip(3, scene->pass.drop(2)->position());
    moveTip(3, scene->pass.drop(3)->position());
    EXPECT_EQ(playedCount("L3_towel_rub.mp3"), 1);  // three wipes within one clip
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_TRUE(h.advanceUntil([&] { return scene->stepEnds == 3; }, 0.3));
    EXPECT_TRUE(scene->thumb(3)->isVisible());
}

TEST_F(WashPassTest, ACancelledTouchMidShowerEndsLikeAReleaseAndStopsTheLoop) {
    WashScene<kWash>* scene = start();
    soapAll();
    ASSERT_TRUE(waitForTool(2));
    pick(2);
    moveTip(2, kSpots[0]);
    h.touchCancel(fingerFor(2, kSpots[0]));
    h.step();
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_TRUE(lastStopped("DT_Shower.mp3"));
    EXPECT_FALSE(scene->shower->isActive());
    h.advance(0.6);
    EXPECT_FALSE(scene->useSprite(2)->isVisible());
    EXPECT_TRUE(scene->thumb(2)->isVisible());

    pick(2);
    EXPECT_TRUE(scene->toolInHand());
    // Spot 1 lies under the wide tip here too and would be taken first if it still waited, so this
    // also shows that its rinse outlived the cancel.
    moveTip(2, kSpots[1]);
    EXPECT_EQ(scene->pass.foam(2)->tag(), Tag_Done_Twice);
}

}  // namespace
