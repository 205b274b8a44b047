#include "excavation/level_4_magnify_glass.h"

#include <gtest/gtest.h>

#include <set>

#include "eng/clipping_node.h"
#include "eng/image.h"
#include "eng/render_texture.h"
#include "excavation_fixture.h"

namespace {

using excavation_test::ExcavationFixture;
using Game = Level_4_Magnify_glass;

// A touch on the magnifier's handle, wherever it stands.
eng::Vec2 gripOf(const Game* game) {
    return game->magnifier()->position();
}

// Where the finger must be for the lens to examine a point.
eng::Vec2 fingerFor(eng::Vec2 examined) {
    return examined - Game::kLensPointOffset;
}

// Examined points a little left of the spot keep the finger on screen for the spots at the right.
constexpr eng::Vec2 kAimOffset{-55, 0};

eng::Color4B pixelAt(const eng::RenderTexture* picture, eng::Vec2 p) {
    return picture->image().at(static_cast<int>(p.x), picture->image().height() - 1 - static_cast<int>(p.y));
}

bool opaqueAt(const eng::RenderTexture* picture, eng::Vec2 p) {
    return pixelAt(picture, p).a > 0;
}

class MagnifierTest : public ExcavationFixture {
  protected:
    Game* begin(int dinosaur = 4) {
        game = start<Game>(dinosaur, 1);
        h.advance(1.7);
        return game;
    }

    void pick() {
        h.touchDown(gripOf(game));
        h.step();
    }
    void moveTo(eng::Vec2 examined) {
        h.touchMove(fingerFor(examined));
        h.step();
    }
    void release(eng::Vec2 examined) {
        h.touchUp(fingerFor(examined));
        h.step();
    }

    // Picks the magnifier and brings the lens over part k in one move, then lifts the finger.
    void search(int k) {
        const eng::Vec2 examined = game->spot(k) + kAimOffset;
        pick();
        moveTo(examined);
        release(examined);
    }

    // Finds part k and waits for the pulse, the pause, the flight and the gate.
    void findPart(int k) {
        search(k);
        h.advance(2.8);
    }

    Game* game = nullptr;
};

TEST_F(MagnifierTest, HiddenPartsWaitAtTheirSpotsAndFillThePanelFromTheTopInFindingOrder) {
    begin();
    std::set<int> numbers;
    for (int k = 1; k <= 6; ++k) {
        numbers.insert(random_no[k]);
        EXPECT_EQ(texture(game->part(k)), eng::format("JP_Thumb_Item_4_%d.png", random_no[k]));
        EXPECT_EQ(game->part(k)->position(), game->spot(k));
        EXPECT_FALSE(game->part(k)->isVisible());
    }
    EXPECT_EQ(numbers, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(game->magnifier()->position(), Game::kMagnifierHome);
    EXPECT_EQ(game->lensView()->stencil(), game->lens());

    const int order[] = {5, 2, 6, 1, 4, 3};
    for (int n = 0; n < 6; ++n) {
        findPart(order[n]);
        EXPECT_EQ(game->foundCount(), n + 1);
        EXPECT_TRUE(game->part(order[n])->isVisible());
        EXPECT_EQ(game->part(order[n])->position(), game->slotPoint(n + 1)) << "find " << n + 1;
        EXPECT_TRUE(h.log().contains("log", eng::format("Find_Part %d", n + 1)));
    }
    EXPECT_EQ(playedCount("snd_find_part.mp3"), 6);
}

TEST_F(MagnifierTest, TheLensShowsTheGroundAndTheUnfoundPartsOnlyDuringADrag) {
    begin();
    const eng::RenderTexture* picture = game->lensPicture();
    const eng::Vec2 elsewhere{512, 700};
    EXPECT_FALSE(opaqueAt(picture, elsewhere));

    pick();
    EXPECT_TRUE(game->lens()->isVisible());
    EXPECT_TRUE(opaqueAt(picture, elsewhere));
    const eng::Color4B partPixel = pixelAt(picture, game->spot(2));
    const eng::Color4B slotPixel = pixelAt(picture, game->slotPoint(1));
    moveTo(elsewhere);
    release(elsewhere);
    EXPECT_FALSE(game->lens()->isVisible());
    EXPECT_FALSE(opaqueAt(picture, elsewhere));
    EXPECT_EQ(game->magnifier()->position(), Game::kMagnifierHome);

    // After a find the picture goes dark with the pulse, and the found part is left out of the next one.
    search(2);
    EXPECT_TRUE(opaqueAt(picture, elsewhere));
    h.advance(0.7);
    EXPECT_FALSE(game->lens()->isVisible());
    EXPECT_FALSE(opaqueAt(picture, elsewhere));
    h.advance(2.2);
    pick();
    EXPECT_NE(pixelAt(picture, game->spot(2)), partPixel);
    // The found part, now in the panel, is not drawn there either.
    EXPECT_EQ(pixelAt(picture, game->slotPoint(1)), slotPixel);
    moveTo(game->spot(2) + kAimOffset);
    EXPECT_EQ(game->foundCount(), 1);
}

TEST_F(MagnifierTest, AfterAFindTheMagnifierStaysAndRefusesPicksUntilItsPauseEnds) {
    begin();
    search(3);
    const eng::Vec2 stayed = game->spot(3) + kAimOffset - Game::kLensPointOffset + Game::kMagnifierOffset;
    EXPECT_EQ(game->magnifier()->position(), stayed);
    const int taps = playedCount("tapbutton.mp3");

    h.advance(2.4);
    pick();
    EXPECT_EQ(playedCount("tapbutton.mp3"), taps);
    EXPECT_FALSE(game->lens()->isVisible());
    release(game->spot(3));
    EXPECT_EQ(game->magnifier()->position(), stayed);

    h.advance(0.4);
    pick();
    EXPECT_EQ(playedCount("tapbutton.mp3"), taps + 1);
    EXPECT_TRUE(game->lens()->isVisible());
}

TEST_F(MagnifierTest, ALensOverTwoHiddenPartsFindsTheLowerNumberedOne) {
    begin();
    game->part(5)->setPosition(game->spot(2) + eng::Vec2(60, 0));
    pick();
    moveTo(game->spot(2) + eng::Vec2(30, 0));
    EXPECT_EQ(game->foundCount(), 1);
    EXPECT_EQ(game->part(2)->tag(), 10);
    EXPECT_EQ(game->part(5)->tag(), -1);
}

TEST_F(MagnifierTest, ACancelledDragPutsTheMagnifierBackAndTheNextTouchPicksAfresh) {
    begin();
    const eng::Vec2 nowhere{512, 700};
    pick();
    moveTo(nowhere);
    h.touchCancel(fingerFor(nowhere));
    h.step();
    EXPECT_EQ(game->magnifier()->position(), Game::kMagnifierHome);
    EXPECT_FALSE(game->lens()->isVisible());
    EXPECT_FALSE(opaqueAt(game->lensPicture(), nowhere));

    // A touch away from the magnifier drags nothing; the next pick on it finds as usual.
    h.touchDown({900, 700});
    h.step();
    h.touchMove(fingerFor(game->spot(1) + kAimOffset));
    h.step();
    h.touchUp({900, 700});
    h.step();
    EXPECT_EQ(game->foundCount(), 0);
    findPart(1);
    EXPECT_EQ(game->foundCount(), 1);
}

class MagnifierPlayTest : public MagnifierTest, public ::testing::WithParamInterface<int> {};

TEST_P(MagnifierPlayTest, SixFindsSlideTheMagnifierOffAndBringTheNextButton) {
    begin(GetParam());
    EXPECT_EQ(L4_Coin, game->overlay());
    for (int k = 1; k <= 5; ++k) findPart(k);
    h.advance(5);
    EXPECT_EQ(playedCount("ZR_Full_Screen.mp3"), 0);

    search(6);
    // The gate comes 2.2 s after the find, the burst 2 s later, the cheer and Next 4 s after the gate.
    h.advance(2.3);
    EXPECT_EQ(game->part(6)->position(), game->slotPoint(6));
    EXPECT_GT(game->magnifier()->position().x, 1024);
    h.advance(2.1);
    EXPECT_EQ(playedCount("ZR_Full_Screen.mp3"), 1);
    EXPECT_FALSE(nextButtonShown(L4_Coin));
    h.advance(2);
    EXPECT_TRUE(nextButtonShown(L4_Coin));
    EXPECT_EQ(playedCount("KT_cheer.mp3"), 1);

    pressNext();
    EXPECT_EQ(sub_which_level, 2);
    EXPECT_EQ(h.runningSceneName(), "Loading_AD");
}

INSTANTIATE_TEST_SUITE_P(MagnifierDinosaurs, MagnifierPlayTest, ::testing::Values(4, 12));

}  // namespace
