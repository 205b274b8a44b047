#include "popups/dino_6_popup.h"

#include <string>

#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "eng/particle_system.h"
#include "eng/progress_timer.h"
#include "popup_fixture.h"
#include "popups/dino_6_popup_tables.h"
#include "treatment/target_tags.h"

namespace {

using namespace popup_test;

constexpr eng::Vec2 kAboveBowl{917.3f, 380.93f};
constexpr eng::Vec2 kBowlZoneMiddle{856.7f, 317.32f};

bool near(eng::Vec2 a, eng::Vec2 b) {
    return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
}

// The bone surgery pushed over a stand-in treatment scene and played by touches alone.
class Dino6PopupTest : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        popup = open<Dino_6_Popup>(6);
        ASSERT_NE(popup, nullptr);
    }

    const PopupTool& tool(int n) const { return d6p::kTools[static_cast<std::size_t>(n)]; }
    bool waitForTool(int n, double seconds = 4.0) {
        return h.advanceUntil([&] { return near(popup->thumb(n)->position(), popup->home(n)); }, seconds);
    }
    // A finger down on thumb n, wherever it stands now.
    void pick(int n) {
        h.touchDown(popup->thumb(n)->position());
        h.step();
    }
    // Moves the finger so that tool n's working tip lands on `at`.
    void moveTip(int n, eng::Vec2 at) {
        h.touchMove(at - tool(n).tip - tool(n).dragOffset);
        h.step();
    }
    void release() {
        h.touchUp({100, 700});
        h.step();
    }
    // A pick of tool n after the pick guard, one move of its tip onto `at`, and the finger lifted.
    void stroke(int n, eng::Vec2 at) {
        h.advance(0.55);
        pick(n);
        ASSERT_TRUE(popup->toolInHand()) << "tool " << n;
        moveTip(n, at);
        release();
    }
    // `moves` moves of tool n's tip to and fro around `at`.
    void rub(int n, eng::Vec2 at, int moves) {
        for (int i = 0; i < moves; ++i) moveTip(n, {at.x + (i % 2 ? 4.0f : -4.0f), at.y});
    }
    void tapHeart() { h.tap(popup->heart()->position()); }
    eng::Vec2 rightEnd(int k) const {
        const eng::Rect box = popup->bone(k)->boundingBox();
        return {box.midX() + 55, box.midY() + 25};
    }
    eng::Vec2 leftEnd(int k) const {
        const eng::Rect box = popup->bone(k)->boundingBox();
        return {box.minX() + 45, box.minY() + 25};
    }

    void injectBothSpots() {
        ASSERT_TRUE(waitForTool(1));
        for (int k = 1; k <= 2; ++k) {
            ASSERT_NO_FATAL_FAILURE(stroke(1, popup->injectionSpot(k)->position()));
            EXPECT_EQ(popup->injectionSpot(k)->tag(), Tag_Done);
            h.advance(1.8);
        }
    }
    void dipCotton() {
        ASSERT_TRUE(waitForTool(2));
        ASSERT_NO_FATAL_FAILURE(stroke(2, kBowlZoneMiddle));
        ASSERT_TRUE(popup->cottonDipped());
        h.advance(0.5);
        ASSERT_TRUE(near(popup->thumb(2)->position(), kAboveBowl));
    }
    void cleanPatch() {
        ASSERT_NO_FATAL_FAILURE(dipCotton());
        pick(2);
        ASSERT_TRUE(popup->toolInHand());
        rub(2, popup->dettolPatch()->position(), 125);
        ASSERT_EQ(popup->dettolPatch()->opacity(), 255);
        release();
    }
    void followLine(int n) {
        ASSERT_TRUE(waitForTool(n));
        h.advance(0.55);
        pick(n);
        for (int k = 1; k <= d6p::kLineDots; ++k) moveTip(n, popup->lineDots().dot(k)->position());
        moveTip(n, {548, 150});  // the move after the last dot ends the step
        EXPECT_FALSE(popup->toolInHand());
        release();
    }
    void placeHeart() {
        ASSERT_TRUE(waitForTool(5));
        ASSERT_NO_FATAL_FAILURE(stroke(5, {400, 350}));
        ASSERT_EQ(popup->heart()->tag(), d6p::kHeartWaiting);
    }
    void wakeHeart() {
        ASSERT_NO_FATAL_FAILURE(placeHeart());
        tapHeart();
        h.advance(1.1);
        tapHeart();
        ASSERT_EQ(popup->heart()->tag(), d6p::kHeartTapped);
    }
    void pluckBones() {
        ASSERT_TRUE(waitForTool(6));
        for (bool left : {false, true}) {
            if (left) h.advance(2.0);
            for (int k = 1; k <= 3; ++k) {
                ASSERT_NO_FATAL_FAILURE(stroke(6, left ? leftEnd(k) : rightEnd(k)));
                h.advance(1.5);
            }
        }
    }
    void swapBones() {
        for (int n : {7, 8}) {
            ASSERT_TRUE(waitForTool(n));
            for (int k = 1; k <= 3; ++k) {
                ASSERT_NO_FATAL_FAILURE(stroke(n, d6p::kBoneSpots[static_cast<std::size_t>(k)]));
                h.advance(1.1);
            }
        }
    }
    void setPins() {
        ASSERT_TRUE(waitForTool(9));
        for (int k = 1; k <= 6; ++k)
            ASSERT_NO_FATAL_FAILURE(stroke(9, d6p::kPinSpots[static_cast<std::size_t>(k)]));
        h.step();
    }
    void stitch() {
        h.advance(0.5);
        tapHeart();
        ASSERT_TRUE(waitForTool(10));
        ASSERT_NO_FATAL_FAILURE(stroke(10, popup->cutLine()->position()));
        h.advance(3.9);
    }
    // Everything before the spray, by touches.
    void playToSpray() {
        ASSERT_NO_FATAL_FAILURE(injectBothSpots());
        ASSERT_NO_FATAL_FAILURE(cleanPatch());
        ASSERT_NO_FATAL_FAILURE(followLine(3));
        ASSERT_NO_FATAL_FAILURE(followLine(4));
        ASSERT_NO_FATAL_FAILURE(wakeHeart());
        ASSERT_NO_FATAL_FAILURE(pluckBones());
        ASSERT_NO_FATAL_FAILURE(swapBones());
        ASSERT_NO_FATAL_FAILURE(setPins());
        ASSERT_NO_FATAL_FAILURE(stitch());
        ASSERT_TRUE(waitForTool(11));
        h.advance(0.55);
    }
    std::vector<uint32_t> startedIds(const std::string& file) const {
        std::vector<uint32_t> ids;
        for (const eng::AudioEvent& e : audio->events())
            if (e.op == eng::AudioEvent::Op::Play && e.file == file) ids.push_back(e.id);
        return ids;
    }

    Dino_6_Popup* popup = nullptr;
};

TEST_F(Dino6PopupTest, ElevenToolsByTouchesAndThePopupClosesTwoSecondsAfterTheFiftiethSprayMove) {
    EXPECT_EQ(D6_Popup_Coin->parent(), popup);
    EXPECT_EQ(popup->frameSprite()->textureName(), "DT_6_Popup.png");
    EXPECT_TRUE(h.log().contains("log", "A--12"));

    ASSERT_NO_FATAL_FAILURE(injectBothSpots());
    EXPECT_FALSE(popup->injectionSpot(2)->isVisible());
    ASSERT_NO_FATAL_FAILURE(cleanPatch());
    EXPECT_FLOAT_EQ(popup->barTimer()->percentage(), 100);
    EXPECT_EQ(playedCount("DT_snd_liquidsuck.mp3"), 1);

    ASSERT_NO_FATAL_FAILURE(followLine(3));
    EXPECT_FLOAT_EQ(popup->drawnLine()->percentage(), 100);
    EXPECT_FLOAT_EQ(popup->guideLine()->percentage(), 0);
    ASSERT_NO_FATAL_FAILURE(followLine(4));
    EXPECT_FLOAT_EQ(popup->cutLine()->percentage(), 100);
    for (int k = 1; k <= d6p::kLineDots; ++k) EXPECT_EQ(popup->lineDots().dot(k)->tag(), Tag_Done_Twice);

    ASSERT_NO_FATAL_FAILURE(wakeHeart());
    EXPECT_EQ(popup->cutLine()->opacity(), 0);
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(popup->bone(k)->isVisible());

    ASSERT_NO_FATAL_FAILURE(pluckBones());
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(popup->bone(k)->tag(), d6p::kBroken);
        EXPECT_EQ(popup->bone(k)->textureName(), "DT_bone_broke.png");
    }
    ASSERT_NO_FATAL_FAILURE(swapBones());
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(popup->bone(k)->tag(), d6p::kNewBone);
        EXPECT_EQ(popup->bone(k)->textureName(), "DT_bone_normal.png");
        EXPECT_EQ(popup->bone(k)->position(), d6p::kBoneSpots[static_cast<std::size_t>(k)]);
    }
    ASSERT_NO_FATAL_FAILURE(setPins());
    EXPECT_FALSE(popup->pin(6)->isVisible());
    EXPECT_EQ(popup->heart()->textureName(), "DT_Popup_Use_Tool_6_5_4.png");
    EXPECT_EQ(popup->cutLine()->opacity(), 255);

    ASSERT_NO_FATAL_FAILURE(stitch());
    EXPECT_FALSE(popup->heart()->isVisible());
    for (int k = 1; k <= 9; ++k) EXPECT_TRUE(popup->stitch(k)->isVisible()) << "stitch " << k;
    EXPECT_EQ(playedCount("DT_Stich_Sound.mp3"), 9);

    ASSERT_TRUE(waitForTool(11));
    h.advance(0.55);
    pick(11);
    EXPECT_EQ(popup->hitDotSprite()->scaleX(), 4);
    rub(11, popup->scar()->position(), 49);
    EXPECT_TRUE(popup->toolInHand());
    rub(11, popup->scar()->position(), 1);
    EXPECT_FALSE(popup->toolInHand());
    EXPECT_EQ(popup->scar()->opacity(), 250);
    EXPECT_EQ(popup->stitch(1)->opacity(), 5);
    EXPECT_EQ(popup->cutLine()->opacity(), 5);
    EXPECT_FLOAT_EQ(popup->barTimer()->percentage(), 100);
    release();
    h.advance(1.9);
    EXPECT_FALSE(popped());
    h.advance(0.2);
    EXPECT_TRUE(popped());
}

TEST_F(Dino6PopupTest, TheHeartTakesTwoTapsASecondApartAndOnlyThenBringsThePlucker) {
    ASSERT_NO_FATAL_FAILURE(injectBothSpots());
    ASSERT_NO_FATAL_FAILURE(cleanPatch());
    ASSERT_NO_FATAL_FAILURE(followLine(3));
    ASSERT_NO_FATAL_FAILURE(followLine(4));
    ASSERT_TRUE(waitForTool(5));
    tapHeart();  // not placed yet
    EXPECT_EQ(playedCount("DT_Heart_Click.mp3"), 0);
    ASSERT_NO_FATAL_FAILURE(placeHeart());

    tapHeart();
    EXPECT_EQ(popup->heart()->textureName(), "DT_Popup_Use_Tool_6_5_1.png");
    h.advance(0.8);
    tapHeart();  // within a second of the first: nothing
    EXPECT_EQ(playedCount("DT_Heart_Click.mp3"), 1);
    EXPECT_EQ(popup->heart()->tag(), d6p::kHeartWaiting);
    h.advance(2.0);
    EXPECT_EQ(popup->thumb(6)->position(), (eng::Vec2{popup->home(6).x + 500, popup->home(6).y}));

    tapHeart();
    EXPECT_EQ(playedCount("DT_Heart_Click.mp3"), 2);
    EXPECT_EQ(popup->heart()->tag(), d6p::kHeartTapped);
    EXPECT_TRUE(waitForTool(6, 1.6));
    h.advance(1.1);
    tapHeart();  // tapped out
    EXPECT_EQ(playedCount("DT_Heart_Click.mp3"), 2);
    EXPECT_TRUE(popup->heart()->textureName() == "DT_Popup_Use_Tool_6_5_2.png" ||
                popup->heart()->textureName() == "DT_Popup_Use_Tool_6_5_3.png");
}

TEST_F(Dino6PopupTest, TheCleanCottonIsNotPickedAgainAndThePenThenIs) {
    ASSERT_NO_FATAL_FAILURE(injectBothSpots());
    ASSERT_NO_FATAL_FAILURE(cleanPatch());
    const int taps = playedCount("tapbutton.mp3");
    h.advance(0.3);  // the cotton has flown home and its thumb stands on the pen's home
    EXPECT_TRUE(near(popup->thumb(2)->position(), {886.6f, 81.92f}));
    EXPECT_TRUE(popup->thumb(2)->isVisible());
    h.tap(popup->thumb(2)->position());
    EXPECT_FALSE(popup->toolInHand());
    h.advance(0.6);  // on its way out
    h.tap(popup->thumb(2)->position());
    EXPECT_FALSE(popup->toolInHand());
    EXPECT_EQ(playedCount("tapbutton.mp3"), taps);
    ASSERT_NO_FATAL_FAILURE(followLine(3));
    EXPECT_EQ(popup->currentTool(), 3);
    EXPECT_TRUE(waitForTool(4));
}

TEST_F(Dino6PopupTest, TheSprayLoopStopsAtTheFiftiethMoveAndAFingerLeftOnItsThumbStartsNoOther) {
    ASSERT_NO_FATAL_FAILURE(playToSpray());
    pick(11);
    rub(11, popup->scar()->position(), 50);
    ASSERT_FALSE(popup->toolInHand());
    h.advance(0.3);  // the spray's thumb is back in view
    h.touchDown(popup->thumb(11)->position());
    h.step();
    for (int i = 0; i < 300 && !popped(); ++i) {
        h.touchMove(popup->thumb(11)->position());
        h.step();
    }
    ASSERT_TRUE(popped());
    const std::vector<uint32_t> loops = startedIds("Spray.mp3");
    ASSERT_EQ(loops.size(), 1u);
    const std::vector<uint32_t> stops = stoppedIds();
    EXPECT_NE(std::find(stops.begin(), stops.end(), loops[0]), stops.end());
}

TEST_F(Dino6PopupTest, TheSyringeInjectsOneSpotPerTouchAndTheCottonRubsOnlyOnceDipped) {
    ASSERT_TRUE(waitForTool(1));
    h.advance(0.55);
    pick(1);
    moveTip(1, popup->injectionSpot(1)->position());
    moveTip(1, popup->injectionSpot(2)->position());
    release();
    EXPECT_EQ(popup->injectionSpot(1)->tag(), Tag_Done);
    EXPECT_EQ(popup->injectionSpot(2)->tag(), Tag_Todo);
    h.advance(1.8);
    ASSERT_NO_FATAL_FAILURE(stroke(1, popup->injectionSpot(2)->position()));
    h.advance(1.8);

    ASSERT_TRUE(waitForTool(2));
    h.advance(0.55);
    pick(2);
    rub(2, popup->dettolPatch()->position(), 10);  // dry
    EXPECT_EQ(popup->dettolPatch()->opacity(), 0);
    release();
    EXPECT_TRUE(near(popup->thumb(2)->position(), {886.6f, 81.92f}));
    h.advance(0.55);
    pick(2);
    moveTip(2, kBowlZoneMiddle);
    release();
    h.advance(0.5);
    pick(2);
    rub(2, popup->dettolPatch()->position(), 30);
    EXPECT_EQ(popup->dettolPatch()->opacity(), 60);
    EXPECT_FLOAT_EQ(popup->barTimer()->percentage(), 24);
    release();  // the wet cotton loses its dip, the patch keeps what it has
    EXPECT_FALSE(popup->cottonDipped());
    EXPECT_TRUE(near(popup->thumb(2)->position(), {886.6f, 81.92f}));
    h.advance(0.55);
    pick(2);
    rub(2, popup->dettolPatch()->position(), 10);
    EXPECT_EQ(popup->dettolPatch()->opacity(), 60);
    EXPECT_TRUE(Hand_Popup_D6->arrow()->isVisible());  // back at the bowl
    EXPECT_EQ(Hand_Popup_D6->arrow()->position().x, 885.83f);
}

TEST_F(Dino6PopupTest, OnlyTheNextDotOfTheLineCountsAndTheCutterStaysRightOf707) {
    ASSERT_NO_FATAL_FAILURE(injectBothSpots());
    ASSERT_NO_FATAL_FAILURE(cleanPatch());
    ASSERT_TRUE(waitForTool(3));
    h.advance(0.55);
    pick(3);
    for (int k = 1; k <= 3; ++k) moveTip(3, popup->lineDots().dot(k)->position());
    moveTip(3, popup->lineDots().dot(5)->position());
    EXPECT_EQ(popup->lineDots().dot(5)->tag(), Tag_Todo);
    EXPECT_EQ(popup->doneCount(), 3);
    h.step();
    EXPECT_FALSE(Hand_Popup_D6->arrow()->isVisible());
    release();
    h.advance(0.55);
    pick(3);
    h.step();
    EXPECT_TRUE(Hand_Popup_D6->arrow()->isVisible());
    EXPECT_EQ(Hand_Popup_D6->arrow()->position().x, popup->lineDots().dot(4)->position().x);
    EXPECT_NEAR(Hand_Popup_D6->arrow()->position().y, popup->lineDots().dot(4)->position().y + 5, 5);
    for (int k = 4; k <= d6p::kLineDots; ++k) moveTip(3, popup->lineDots().dot(k)->position());
    release();  // lifted right after the last dot: the next pick's first move ends the step
    h.advance(0.55);
    pick(3);
    h.step();
    EXPECT_FALSE(Hand_Popup_D6->arrow()->isVisible());
    moveTip(3, {548, 100});
    EXPECT_FALSE(popup->toolInHand());
    release();

    ASSERT_TRUE(waitForTool(4));
    h.advance(0.55);
    pick(4);
    h.touchMove({300, 400});
    h.step();
    EXPECT_EQ(popup->useSprite(4)->position(), (eng::Vec2{707, 600}));
    EXPECT_EQ(popup->hitDotSprite()->position(), (eng::Vec2{327, 375}));
}

TEST_F(Dino6PopupTest, APlucksTakesARightEndFirstAndTheLeftEndsOnlyOnceAllRightEndsAreDone) {
    ASSERT_NO_FATAL_FAILURE(injectBothSpots());
    ASSERT_NO_FATAL_FAILURE(cleanPatch());
    ASSERT_NO_FATAL_FAILURE(followLine(3));
    ASSERT_NO_FATAL_FAILURE(followLine(4));
    ASSERT_NO_FATAL_FAILURE(wakeHeart());
    ASSERT_TRUE(waitForTool(6));
    ASSERT_NO_FATAL_FAILURE(stroke(6, leftEnd(1)));
    EXPECT_EQ(popup->bone(1)->tag(), Tag_Todo);
    ASSERT_NO_FATAL_FAILURE(stroke(6, rightEnd(1)));
    EXPECT_EQ(popup->bone(1)->tag(), d6p::kRightPlucked);
    h.advance(1.5);
    ASSERT_NO_FATAL_FAILURE(stroke(6, leftEnd(1)));
    EXPECT_EQ(popup->bone(1)->tag(), d6p::kRightPlucked);
    for (int k = 2; k <= 3; ++k) {
        h.advance(1.5);
        ASSERT_NO_FATAL_FAILURE(stroke(6, rightEnd(k)));
    }
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(popup->bone(k)->tag(), d6p::kReadyForLeft);
    ASSERT_NO_FATAL_FAILURE(stroke(6, leftEnd(2)));
    EXPECT_EQ(popup->bone(2)->tag(), d6p::kBroken);
}

}  // namespace
