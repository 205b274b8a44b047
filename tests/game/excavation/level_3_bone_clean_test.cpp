/*
 * Drives the bone-cleaning level with simulated touches. A dirty part is dragged to the station,
 * soap, chisel, spray and towel each do their share, and the clean part flies to the next found
 * slot. Only the lit tool can be picked, so the order is fixed, and clean() runs it in full for
 * one part. The station's sprites serve one part after another, so a second part is sent back
 * until the first is done.
 */
#include "excavation/level_3_bone_clean.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "eng/progress_timer.h"
#include "excavation_fixture.h"

namespace {

using excavation_test::ExcavationFixture;
using Game = Level_3_Bone_Clean;

// Where the finger must be for the held part or tool to sit on a point.
eng::Vec2 fingerFor(eng::Vec2 p) {
    // The held sprite sits at the finger plus kAboveFinger, so that offset is taken off. If it
    // were (0, 80), holding something at (500, 300) would need the finger at (500, 220).
    return p - Game::kAboveFinger;
}

class BoneCleanTest : public ExcavationFixture {
  protected:
    Game* begin(int dinosaur = 3) {
        game = start<Game>(dinosaur, 1);
        h.advance(3.6);
        return game;
    }

    // The dirt-panel slot holding part number n.
    static int slotOfPart(int n) {
        // Searches random_no backwards: if random_no[2] is 5, part 5 lies in slot 2. It needs the
        // order of the running level, so call it after begin().
        for (int k = 1; k <= 6; ++k)
            if (random_no[k] == n) return k;
        return 0;
    }

    void down(eng::Vec2 p) {
        h.touchDown(p);
        h.step();
    }
    void move(eng::Vec2 p) {
        h.touchMove(p);
        h.step();
    }
    void up(eng::Vec2 p) {
        h.touchUp(p);
        h.step();
    }

    // Drags dirty part k onto the station and waits for the tools to slide in.
    void placePart(int k) {
        down(game->dirtSlot(k));
        move(fingerFor(Game::kStation));
        up(fingerFor(Game::kStation));
        h.advance(2.1);
    }

    // Leaves the finger down, so a caller that goes on to another touch must lift it with up()
    // first.
    void pickTool(int tool) { down(game->toolHome(tool)); }

    // Rubs every hidden bubble, the first one first.
    void soap() {
        pickTool(Game::Soap);
        // Ends when no bubble is left, when the tool is no longer held or when thumb 1 dims. The
        // cap of 20 stops the loop if rubbing has no effect.
        for (int rubs = 0; rubs < 20 && game->useSprite()->isVisible() && game->thumb(1)->opacity() == 255;
             ++rubs) {
            int next = 1;
            while (next <= game->bubbleCount() && game->bubble(next)->tag() != -1) ++next;
            if (next > game->bubbleCount()) break;
            move(fingerFor(game->bubble(next)->position()));
        }
        up(fingerFor(Game::kStation));
        h.advance(0.5);
    }

    void chisel() {
        pickTool(Game::Chisel);
        // One touch on the station is enough; the hammering then runs by itself during the wait,
        // with the finger already lifted.
        move(fingerFor(Game::kStation));
        up(fingerFor(Game::kStation));
        h.advance(4.2);
    }

    void spray() {
        pickTool(Game::Spray);
        // Strokes go on until the opacity is 50 or less. The x offset switches between 0 and 1, so
        // no two moves in a row hit the same point.
        for (int strokes = 0; strokes < 60 && game->dirtySprite()->opacity() > 50; ++strokes)
            move(fingerFor(Game::kStation + eng::Vec2(static_cast<float>(strokes % 2), 0)));
        up(fingerFor(Game::kStation));
        h.advance(0.5);
    }

    // Wipes every dripping drop where it is now.
    void towel() {
        pickTool(Game::Towel);
        for (int wipes = 0; wipes < 20; ++wipes) {
            // For drops the tag 10 means still to be wiped, the reverse of bubbles, where 10 means
            // done. The position is read afresh each time because a dripping drop moves.
            int next = 1;
            while (next <= 9 && game->drop(next)->tag() != 10) ++next;
            if (next > 9) break;
            move(fingerFor(game->drop(next)->position()));
        }
        up(fingerFor(Game::kStation));
    }

    void clean(int k) {
        placePart(k);
        soap();
        chisel();
        spray();
        towel();
        h.advance(2.5);
    }

    Game* game = nullptr;
};

TEST_F(BoneCleanTest, EachToolTakesItsShareOfDirtAndTheCleanPartFliesToTheNextSlot) {
    begin();
    // Part 5 of dinosaur 3 has three bubbles: the bar reads a third per bubble before it fills.
    const int k = slotOfPart(5);
    placePart(k);
    EXPECT_EQ(game->dirtySprite()->opacity(), 255);
    EXPECT_EQ(texture(game->dirtySprite()), "L3_Dirty_Part_Use_3_5.png");
    EXPECT_EQ(game->dirtyPart(k)->opacity(), 0);
    EXPECT_EQ(game->bubbleCount(), 3);

    pickTool(Game::Soap);
    std::vector<float> readings;
    for (int i = 1; i <= 3; ++i) {
        move(fingerFor(game->bubble(i)->position()));
        readings.push_back(game->progressBar()->percentage());
    }
    // The shares are whole numbers: 100 / 3 gives 33, two make 66, and the last bubble fills the
    // bar to 100 instead of 99.
    EXPECT_EQ(readings, (std::vector<float>{33, 66, 100}));
    EXPECT_EQ(game->dirtySprite()->opacity(), 135);
    up(fingerFor(Game::kStation));
    h.advance(0.5);
    EXPECT_EQ(game->thumb(Game::Soap)->opacity(), 150);
    EXPECT_EQ(game->thumb(Game::Chisel)->opacity(), 255);

    chisel();
    EXPECT_EQ(game->cleanSprite()->opacity(), 150);
    EXPECT_EQ(playedCount("L1_Hammer.mp3"), 5);

    spray();
    EXPECT_EQ(game->dirtySprite()->opacity(), 49);
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(game->drop(i)->tag(), 10) << "drop " << i;

    towel();
    h.advance(1.2);
    EXPECT_EQ(game->foundCount(), 1);
    EXPECT_TRUE(game->foundThumbnail(1)->isVisible());
    EXPECT_EQ(texture(game->foundThumbnail(1)), "JP_Thumb_Item_3_5.png");
    // The station is free again for the next part.
    EXPECT_EQ(game->dirtySprite()->tag(), -1);
    EXPECT_FALSE(game->dirtySprite()->isVisible());
    EXPECT_EQ(game->cleanSprite()->opacity(), 0);
}

TEST_F(BoneCleanTest, TwoBubblesOnOnePointTakeTwoRubs) {
    begin();
    placePart(slotOfPart(4));
    ASSERT_EQ(game->bubbleCount(), 8);
    pickTool(Game::Soap);
    const eng::Vec2 shared{398.39f, 377.86f};
    move(fingerFor(shared));
    EXPECT_EQ(game->bubble(1)->tag(), 10);
    EXPECT_EQ(game->bubble(2)->tag(), -1);
    // One unit aside makes this a new move that still touches the bubble. The first rub took only
    // the lower-numbered of the pair.
    move(fingerFor(shared + eng::Vec2(1, 0)));
    EXPECT_EQ(game->bubble(2)->tag(), 10);
}

TEST_F(BoneCleanTest, OnlyTheLitToolCanBePickedAndAReleasedToolKeepsItsProgress) {
    begin();
    placePart(1);
    pickTool(Game::Spray);
    EXPECT_FALSE(game->useSprite()->isVisible());
    up(game->toolHome(Game::Spray));

    pickTool(Game::Soap);
    EXPECT_TRUE(game->useSprite()->isVisible());
    move(fingerFor(game->bubble(1)->position()));
    up(fingerFor(Game::kStation));
    h.advance(0.3);
    EXPECT_FALSE(game->useSprite()->isVisible());
    EXPECT_EQ(game->bubble(1)->tag(), 10);

    pickTool(Game::Soap);
    move(fingerFor(game->bubble(2)->position()));
    EXPECT_EQ(game->bubble(2)->tag(), 10);
    // Two rubs at 13 each leave 229, so the one made before the release still counts.
    EXPECT_EQ(game->dirtySprite()->opacity(), 255 - 2 * 13);
}

TEST_F(BoneCleanTest, APartDroppedOnTheTakenStationGoesBackToItsSlot) {
    begin();
    placePart(1);
    down(game->dirtSlot(2));
    move(fingerFor(Game::kStation));
    EXPECT_EQ(game->dirtyPart(2)->tag(), -1);
    up(fingerFor(Game::kStation));
    h.advance(0.4);
    EXPECT_EQ(game->dirtyPart(2)->position(), game->dirtSlot(2));
    EXPECT_EQ(game->dirtyPart(2)->opacity(), 255);
}

TEST_F(BoneCleanTest, AToolPickedWhileAReleasedPartFliesBackIsTheOneDragged) {
    begin();
    placePart(1);
    down(game->dirtSlot(2));
    move({700, 600});
    up({700, 600});
    // Short enough that part 2 is still flying home when the soap is picked.
    h.advance(0.1);

    pickTool(Game::Soap);
    move(fingerFor(game->bubble(1)->position()));
    EXPECT_EQ(game->useSprite()->position(), game->bubble(1)->position());
    EXPECT_EQ(game->bubble(1)->tag(), 10);
    up(fingerFor(Game::kStation));
    h.advance(0.5);
    EXPECT_FALSE(game->useSprite()->isVisible());
    EXPECT_EQ(game->dirtyPart(2)->position(), game->dirtSlot(2));

    // Nothing is left blocking the tools: the part cleans to the end.
    soap();
    chisel();
    spray();
    towel();
    h.advance(2.5);
    EXPECT_EQ(game->foundCount(), 1);
}

TEST_F(BoneCleanTest, ACancelledSprayGoesHomeAndStopsItsLoopingSound) {
    begin();
    placePart(1);
    soap();
    chisel();
    pickTool(Game::Spray);
    // Zero stands for no spray sound found. The loop keeps the last match, so the id is that of
    // the newest spray.
    uint32_t sprayId = 0;
    for (const eng::AudioEvent& e : audio->events())
        if (e.op == eng::AudioEvent::Op::Play && e.file == "Spray.mp3") sprayId = e.id;
    ASSERT_NE(sprayId, 0u);
    move(fingerFor(Game::kStation));
    const int dirt = game->dirtySprite()->opacity();
    EXPECT_LT(dirt, 135);
    h.touchCancel(fingerFor(Game::kStation));
    h.step();
    h.advance(0.3);
    EXPECT_FALSE(game->useSprite()->isVisible());
    const std::vector<uint32_t> stopped = stoppedIds();
    EXPECT_NE(std::find(stopped.begin(), stopped.end(), sprayId), stopped.end());

    // The next touch away from the tools drags nothing; the spray picks up where it stopped.
    down({700, 650});
    move(fingerFor(Game::kStation));
    up(fingerFor(Game::kStation));
    // Nothing is held, so the move across the station must leave the dirt as it was at the cancel.
    EXPECT_EQ(game->dirtySprite()->opacity(), dirt);
    spray();
    EXPECT_EQ(game->dirtySprite()->opacity(), 49);
}

class BoneCleanPlayTest : public BoneCleanTest, public ::testing::WithParamInterface<int> {};

TEST_P(BoneCleanPlayTest, SixCleanedPartsBringTheNextButtonWithoutAnIconAd) {
    begin(GetParam());
    EXPECT_EQ(L3_Coin, game->overlay());
    EXPECT_EQ(StoreiconadX, -20000);
    for (int k = 1; k <= 5; ++k) clean(k);
    EXPECT_EQ(playedCount("ZR_Full_Screen.mp3"), 0);
    clean(6);
    for (int n = 1; n <= 6; ++n) {
        EXPECT_TRUE(game->foundThumbnail(n)->isVisible());
        // Parts are cleaned in slot order here, so the nth find shows the part number in
        // random_no[n].
        EXPECT_EQ(texture(game->foundThumbnail(n)),
                  eng::format("JP_Thumb_Item_%d_%d.png", GetParam(), random_no[n]));
    }
    EXPECT_EQ(playedCount("ZR_Full_Screen.mp3"), 1);
    h.advance(0.5);
    EXPECT_TRUE(nextButtonShown(L3_Coin));
    EXPECT_EQ(playedCount("KT_cheer.mp3"), 1);

    pressNext();
    EXPECT_EQ(sub_which_level, 2);
    EXPECT_EQ(h.runningSceneName(), "Loading_AD");
}

INSTANTIATE_TEST_SUITE_P(BoneCleanDinosaurs, BoneCleanPlayTest, ::testing::Values(3, 7));

}  // namespace
