#include <array>

#include "common/coin_panal.h"
#include "common/parking.h"
#include "common/placed_sprite.h"
#include "eng/actions.h"
#include "eng/progress_timer.h"
#include "eng/sprite.h"
#include "treatment/target_tags.h"
#include "treatment/treatment_frame.h"
#include "treatment_fixture.h"

namespace {

using namespace treatment_test;

Hand_Indication* Hand_Test = nullptr;
coin_panal* Test_Coin = nullptr;

constexpr eng::Rect kZone{500, 400, 40, 40};
constexpr eng::Vec2 kZonePoint{520, 420};

constexpr std::array<ToolSpec, 3> kTools{{
    {},
    {{200, 100}, 110, {0, 0}, ThumbAtPick::Hide, ToolReturn::HomeHideThumb, {}, true, false, kZonePoint},
    {{220, 100}, 110, {0, 0}, ThumbAtPick::Hide, ToolReturn::HomeHideThumb, {}, false, false, kZonePoint},
}};

// The frame as the later scenes take it: the gate in the entry of every tool after the first, the
// tray's visibility set once its delay is over, thumbs waiting and leaving on the left, the tray
// made at one point and leaving to another.
constexpr FrameSettings kFrame{
    .handGlobal = &Hand_Test,
    .coinGlobal = &Test_Coin,
    .background = "DT_Bg_10.png",
    .backgroundZ = 0,
    .shadow = "DT_Dino_Shadow_10.png",
    .shadowAt = {550, 140},
    .shadowZ = 0,
    .dinosaurAt = {550, 90},
    .dinosaurTimeScale = 0,
    .tools = kTools,
    .thumbZ = 2,
    .useZ = 10,
    .thumbParkOffsetX = -500,
    .thumbExitX = -500,
    .trayFile = "DT_tool_tray.png",
    .trayRest = {1200, 40.96f},
    .trayEntry = {866.051f, 92},
    .trayZ = 10,
    .trayVisibility = TrayVisibility::AfterDelay,
    .trayExit = eng::Vec2{1200, 92},
    .barZ = 1,
    .barMovesEveryPick = false,
    .hitDotPark = {1200, 92},
    .hitDotZ = -100,
    .gate = GatePlacement::AtStepEntry,
    .pickGuard = GuardNode::Shadow,
    .soundGuard = GuardNode::Background,
    .lockBusyTools = true,
};

// Two one-shot tools on one zone; the first ends its step the usual way.
class TwoToolScene : public TreatmentFrame {
  public:
    ENG_CREATE(TwoToolScene)
    TwoToolScene() : TreatmentFrame(kFrame) {}
    int hits = 0;

  protected:
    explicit TwoToolScene(const FrameSettings& settings) : TreatmentFrame(settings) {}

  protected:
    void buildTargets() override {}
    void toolAction(int tool) override {
        if (useSprite(tool)->tag() != Tag_Todo || !tipMeets(kZone)) return;
        ++hits;
        useSprite(tool)->setTag(Tag_Done);
        completeStep(tool);
        endDrag();
        std::vector<eng::FiniteTimeAction*> back = homeAndThumb(tool);
        back.push_back(eng::Call::create([this, tool] { stepEnd(tool, 0, 0.5f); }));
        runToolSequence(tool, back);
    }
    std::optional<eng::Vec2> arrowTarget(int tool) override { return whileUnused(tool, kZonePoint); }
};

class FrameSettingsTest : public TreatmentFixture {
  protected:
    template <class Scene = TwoToolScene>
    Scene* start() {
        h.setDeviceSize(2048, 1536);
        Device_Resosultion_Height = 1536;
        Scene* layer = Scene::create();
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(layer);
        h.runScene(scene);
        h.step();
        return layer;
    }
    bool arrived(TreatmentFrame* scene, int tool) {
        return scene->thumb(tool)->position() == kTools[static_cast<std::size_t>(tool)].home &&
               scene->thumb(tool)->numberOfRunningActions() == 0;
    }
    // Picks the tool on its home and brings it onto the zone.
    void useOnce(int tool) {
        h.touchDown(kTools[static_cast<std::size_t>(tool)].home);
        h.step();
        h.touchMove({kZonePoint.x, kZonePoint.y - 110});
        h.step();
        h.touchUp({0, 0});
        h.step();
    }
};

TEST_F(FrameSettingsTest, TheGateSitsInTheEntryAndTheTrayTakesItsLookAfterTheDelay) {
    TwoToolScene* scene = start();
    EXPECT_EQ(scene->thumb(2)->position(), (eng::Vec2{220 - 500, 100}));
    ASSERT_TRUE(h.advanceUntil([&] { return arrived(scene, 1); }, 2));

    Firebase_NativeADTimeCount = 60;
    NativeADTimeCount = 60;
    h.touchDown({200, 100});
    h.step();
    h.touchMove({kZonePoint.x, kZonePoint.y - 110});
    h.step();
    h.touchUp({0, 0});
    h.step();
    EXPECT_EQ(scene->hits, 1);
    h.advance(0.3);  // home, then the step end: the entry of tool 2 waits behind the native ad
    EXPECT_TRUE(scene->tray()->isVisible());
    h.advance(0.6);
    EXPECT_EQ(scene->thumb(1)->position(), (eng::Vec2{-500, 100}));
    EXPECT_EQ(scene->tray()->position(), (eng::Vec2{1200, 92}));
    h.advance(2.0);
    EXPECT_EQ(scene->thumb(2)->position(), (eng::Vec2{220 - 500, 100}));
    EXPECT_TRUE(scene->tray()->isVisible());

    h.tap(kContinue);
    h.advance(0.4);  // still within the entry's delay
    EXPECT_TRUE(scene->tray()->isVisible());
    h.advance(0.2);
    EXPECT_FALSE(scene->tray()->isVisible());
    EXPECT_TRUE(h.advanceUntil([&] { return arrived(scene, 2); }, 1));
}

// A scene without a tray or a bar whose thumbs wait and leave on the left, its gate in the step
// ends; its first tool is a bar tool, so the missing bar is asked for.
constexpr FrameSettings kBareFrame = [] {
    FrameSettings frame = kFrame;
    frame.trayFile = nullptr;
    frame.progressBar = false;
    frame.gate = GatePlacement::AtStepEnd;
    return frame;
}();

constexpr std::array<ToolSpec, 3> kBarTools = [] {
    std::array<ToolSpec, 3> tools = kTools;
    tools[1].barTool = true;
    return tools;
}();

constexpr FrameSettings kBareBarFrame = [] {
    FrameSettings frame = kBareFrame;
    frame.tools = kBarTools;
    return frame;
}();

constexpr FrameSettings kToolessFrame = [] {
    FrameSettings frame = kBareFrame;
    frame.tools = {};
    return frame;
}();

// The tray leaves with the look of the leaving tool.
constexpr FrameSettings kExitLookFrame = [] {
    FrameSettings frame = kFrame;
    frame.trayVisibilityAtExit = true;
    return frame;
}();

template <const FrameSettings& Settings>
class SettingsScene : public TwoToolScene {
  public:
    ENG_CREATE(SettingsScene)
    SettingsScene() : TwoToolScene(Settings) {}
};

TEST_F(FrameSettingsTest, WithoutTrayOrBarToolsComeAndGoAloneAndSilently) {
    auto* scene = start<SettingsScene<kBareBarFrame>>();
    EXPECT_EQ(scene->tray(), nullptr);
    EXPECT_EQ(scene->progressFrame(), nullptr);
    ASSERT_TRUE(h.advanceUntil([&] { return arrived(scene, 1); }, 2));
    useOnce(1);
    EXPECT_EQ(scene->hits, 1);
    h.advance(0.8);
    EXPECT_EQ(scene->thumb(1)->position(), (eng::Vec2{-500, 100}));
    EXPECT_TRUE(h.advanceUntil([&] { return arrived(scene, 2); }, 2));
    EXPECT_EQ(playedCount("Entry_SFX.mp3"), 0);
}

TEST_F(FrameSettingsTest, WithoutToolsNothingEntersAndTouchesPickNothing) {
    auto* scene = start<SettingsScene<kToolessFrame>>();
    h.advance(3);
    h.tap({200, 100});
    h.touchDown({520, 420});
    h.step();
    h.touchMove({500, 300});
    h.step();
    h.touchUp({500, 300});
    h.step();
    EXPECT_FALSE(scene->toolInHand());
    EXPECT_EQ(playedCount("tapbutton.mp3"), 0);
    EXPECT_EQ(playedCount("Entry_SFX.mp3"), 0);
}

TEST_F(FrameSettingsTest, TheTrayCanTakeTheLeavingToolsLookAsItLeaves) {
    auto* scene = start<SettingsScene<kExitLookFrame>>();
    ASSERT_TRUE(h.advanceUntil([&] { return arrived(scene, 1); }, 2));
    scene->tray()->setVisible(false);
    useOnce(1);
    h.advance(0.3);  // the step end
    EXPECT_TRUE(scene->tray()->isVisible());
}

// Tool 1 is dragged by its thumb and needs two hits, each followed by a second's return of the
// thumb; use sprite 1 stands on its home as a picture while the tool is in play and goes as it
// leaves. Tool 2 brings a helper in with it.
constexpr std::array<ToolSpec, 3> kThumbTools{{
    {},
    {{200, 100},
     110,
     {0, 0},
     ThumbAtPick::Keep,
     ToolReturn::ByScene,
     {},
     true,
     false,
     kZonePoint,
     DraggedSprite::Thumb},
    {{220, 100}, 110, {0, 0}, ThumbAtPick::Hide, ToolReturn::HomeHideThumb, {}, true, false, kZonePoint},
}};

constexpr FrameSettings kThumbFrame = [] {
    FrameSettings frame = kFrame;
    frame.tools = kThumbTools;
    return frame;
}();

constexpr eng::Vec2 kHelperAt{700, 300};

class HookScene : public TreatmentFrame {
  public:
    ENG_CREATE(HookScene)
    HookScene() : TreatmentFrame(kThumbFrame) {}
    eng::Sprite* helper = nullptr;
    int hits = 0;

  protected:
    void buildTargets() override { helper = addSprite(this, "dummy_dot.png", kParking, 5); }
    void toolAction(int tool) override {
        if (tool != 1 || !tipMeets(kZone)) return;
        ++hits;
        endDrag();
        if (hits == 2) completeStep(1);
        runToolSequence(1, thumb(1), {eng::MoveTo::create(1.0, toolSpec(1).home), eng::Call::create([this] {
                                          if (hits == 2) stepEnd(1, 0, 0.5f);
                                      })});
    }
    std::optional<eng::Vec2> arrowTarget(int) override { return kZonePoint; }
    void onToolEntered(int tool) override {
        if (tool == 1) uses_[1]->setPosition(toolSpec(1).home);
    }
    void onToolEntering(int tool, float delay) override {
        if (tool == 2)
            helper->runAction(
                eng::Sequence::create({eng::Delay::create(delay), eng::MoveTo::create(0.5, kHelperAt)}));
    }
    void onToolLeaving(int tool, float) override {
        if (tool == 1) uses_[1]->setVisible(false);
    }
    void onToolReleased(int tool) override {
        if (tool == 1) thumb(1)->runAction(eng::MoveTo::create(0.2, toolSpec(1).home));
    }
};

TEST_F(FrameSettingsTest, AThumbDraggedToolTakesNoPickWhileItsSequenceRunsOnTheThumb) {
    auto* scene = start<HookScene>();
    ASSERT_TRUE(h.advanceUntil([&] { return arrived(scene, 1); }, 2));
    h.advance(0.6);
    useOnce(1);
    EXPECT_EQ(scene->hits, 1);
    h.advance(0.6);  // the thumb is still on its way home
    const eng::Vec2 midway = scene->thumb(1)->position();
    h.touchDown(midway);
    h.step();
    EXPECT_FALSE(scene->toolInHand());
    h.touchUp(midway);
    h.step();
    EXPECT_EQ(playedCount("tapbutton.mp3"), 1);
    EXPECT_TRUE(h.advanceUntil([&] { return arrived(scene, 1); }, 1));

    useOnce(1);
    EXPECT_EQ(scene->hits, 2);
    EXPECT_EQ(playedCount("tapbutton.mp3"), 2);
}

TEST_F(FrameSettingsTest, ExtrasStartWithAToolsEntryAndItsExit) {
    auto* scene = start<HookScene>();
    ASSERT_TRUE(h.advanceUntil([&] { return arrived(scene, 1); }, 2));
    EXPECT_TRUE(scene->useSprite(1)->isVisible());
    EXPECT_EQ(scene->useSprite(1)->position(), kThumbTools[1].home);
    h.advance(0.6);
    useOnce(1);
    ASSERT_TRUE(h.advanceUntil([&] { return arrived(scene, 1); }, 1.5));
    h.advance(0.6);
    useOnce(1);
    EXPECT_TRUE(h.advanceUntil([&] { return !scene->useSprite(1)->isVisible(); }, 1.1));
    EXPECT_EQ(scene->thumb(1)->position(), kThumbTools[1].home);  // hidden as the exit starts

    h.advance(0.45);  // within the entry's delay
    EXPECT_EQ(scene->helper->position(), kParking);
    EXPECT_TRUE(h.advanceUntil([&] { return arrived(scene, 2); }, 1));
    EXPECT_EQ(scene->helper->position(), kHelperAt);
}

}  // namespace
