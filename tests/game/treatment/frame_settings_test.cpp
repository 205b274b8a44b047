#include <array>

#include "common/coin_panal.h"
#include "eng/actions.h"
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
// tray's visibility set once its delay is over, thumbs waiting and leaving on the left.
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
    TwoToolScene* startTwoTools() {
        h.setDeviceSize(2048, 1536);
        Device_Resosultion_Height = 1536;
        TwoToolScene* layer = TwoToolScene::create();
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(layer);
        h.runScene(scene);
        h.step();
        return layer;
    }
    bool arrived(TwoToolScene* scene, int tool) {
        return scene->thumb(tool)->position() == kTools[static_cast<std::size_t>(tool)].home &&
               scene->thumb(tool)->numberOfRunningActions() == 0;
    }
};

TEST_F(FrameSettingsTest, TheGateSitsInTheEntryAndTheTrayTakesItsLookAfterTheDelay) {
    TwoToolScene* scene = startTwoTools();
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

}  // namespace
