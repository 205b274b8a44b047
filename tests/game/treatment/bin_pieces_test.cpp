/*
 * Checks how pieces are picked, carried, dropped in a bin and counted, on a small treatment scene
 * built just for this. BinScene forwards the frame's hooks to its BinPieces, and BinFixture plays
 * touches on that scene. Both are templates over a BinSpec, so the same code runs with pieces that
 * lie still and with pieces that drift. The tests wait on falls, which goes up when a fall has
 * ended, before they look at where a piece came to rest.
 */
#include <array>
#include <cmath>

#include "common/coin_panal.h"
#include "common/hand_indication.h"
#include "common/parking.h"
#include "eng/rng.h"
#include "eng/sprite.h"
#include "scene_fixture.h"
#include "treatment/bin_pieces.h"
#include "treatment/scene_factory.h"
#include "treatment/target_tags.h"
#include "treatment/treatment_frame.h"
#include "treatment_fixture.h"

namespace {

using namespace treatment_test;

// kFrame holds the addresses of these two pointers as constants, which is possible only because
// they live at namespace scope.
Hand_Indication* Hand_Bin = nullptr;
coin_panal* Bin_Coin = nullptr;

constexpr eng::Vec2 kMouth{853.59f, 190.46f};
// Pieces count from 1 and this array from 0, so piece k starts at kHomes[k - 1].
constexpr std::array<eng::Vec2, 3> kHomes{{{300, 200}, {500, 200}, {700, 400}}};

// The empty first entry makes the index equal to the tool number; the bin is tool 1.
constexpr std::array<ToolSpec, 2> kTools{{
    {},
    binTool({860, 107.78f}, kMouth, "DT_Thumb_Tool_2_1.png", "DT_Use_Tool_2_1.png"),
}};

constexpr FrameSettings kFrame = [] {
    FrameSettings frame = kTrayFrame;
    frame.handGlobal = &Hand_Bin;
    frame.coinGlobal = &Bin_Coin;
    frame.background = "DT_Bg_5.png";
    frame.shadow = "DT_Dino_Shadow_4.png";
    frame.tools = kTools;
    frame.hitDotPark = kMouth;
    return frame;
}();

// The baseline values; kDrifting copies them and changes only what differs. A guard of 1.0 keeps
// the bin busy for a second after a drop.
constexpr BinSpec kStill{
    .restZ = 1,
    .heldZ = 10,
    .fallingZ = 3,
    .missedZ = 1,
    .dropGuard = 1.0f,
    .visibleOnly = true,
    .dropHidesHand = false,
    .parkedAfterFall = false,
    .wander = false,
    .mouth = {854.36f, 191.49f},
    .drop = {852.82f, 199.68f},
    .particleAt = {855.89f, 98.3f},
};

// Pieces that drift about, fall with no guard at the drop and are parked once binned.
constexpr BinSpec kDrifting = [] {
    BinSpec values = kStill;
    values.restZ = 3;
    values.fallingZ = 8;
    values.missedZ = 3;
    values.dropGuard = 0;
    values.visibleOnly = false;
    values.dropHidesHand = true;
    values.parkedAfterFall = true;
    values.wander = true;
    return values;
}();

// A reference as template argument needs an object with static storage, so the specs have to stay
// at namespace scope.
template <const BinSpec& Values>
class BinScene : public TreatmentFrame {
  public:
    ENG_CREATE(BinScene)
    static eng::Scene* createScene() { return sceneWithLayer<BinScene>(); }
    BinScene() : TreatmentFrame(kFrame) {}
    BinPieces bins{Values};
    int falls = 0;

  protected:
    void buildTargets() override {
        for (eng::Vec2 home : kHomes) bins.add(this, "DT_Tool_Dirt_5_1_1.png", home);
    }
    // The callback runs once a piece has fallen in: it counts the fall and then points the hand at
    // the next piece.
    void toolAction(int) override {
        binPieceAction(bins, [this] {
            ++falls;
            show_hand_hint(1);
        });
    }
    std::optional<eng::Vec2> arrowTarget(int) override { return Values.mouth; }
    void show_hand_hint(int) override { binHandHint(bins); }
    bool pickBeforeThumbs() override { return pickBinPiece(bins); }
    // With a piece in hand, the piece is what follows the finger; otherwise the frame's own choice
    // stands.
    eng::Sprite* chosenDragged(int tool) override {
        return bins.currentPiece() ? bins.currentPiece() : TreatmentFrame::chosenDragged(tool);
    }
    void onToolReleased(int) override { releaseBinPiece(bins); }
};

template <const BinSpec& Values>
class BinFixture : public SceneFixture<BinScene<Values>> {
  protected:
    BinFixture() : SceneFixture<BinScene<Values>>(5, kTools) {}

    // The base class depends on the template argument, so its members are found only through
    // this->.
    eng::Sprite* piece(int k) { return this->scene_->bins.piece(k); }
    // Picks piece k where it lies now, carries it for a while and drops it on the bin's opening.
    void drop(int k) {
        this->pickAt(piece(k)->position());
        this->moveTip(1, {600, 600});
        this->h.advance(0.6);
        this->moveTip(1, kMouth);
        this->release(this->fingerFor(1, kMouth));
    }
    // A tap where piece k lies now: whether it took the piece.
    bool tapPicks(int k) {
        // Whatever was taken is let go again before returning, so a call leaves nothing in hand
        // for the next one.
        this->pickAt(piece(k)->position());
        const bool picked = this->scene_->toolInHand();
        this->release();
        return picked;
    }
};

using StillBins = BinFixture<kStill>;
using DriftingBins = BinFixture<kDrifting>;

TEST_F(DriftingBins, AFallingPieceTakesNoPickAndItsFallEnds) {
    auto* scene = start();
    h.advance(0.6);
    drop(1);
    // Right after the drop the piece still has its held z of 10; the falling z of 8 shows by the
    // end of the fall.
    EXPECT_EQ(piece(1)->localZOrder(), 10);
    h.advance(0.3);
    EXPECT_FALSE(tapPicks(1));
    // The one sound belongs to the pick inside drop; the refused tap made none.
    EXPECT_EQ(playedCount("tapbutton.mp3"), 1);
    ASSERT_TRUE(h.advanceUntil([&] { return scene->falls == 1; }, 1));
    EXPECT_EQ(piece(1)->localZOrder(), 8);
    EXPECT_EQ(piece(1)->position(), kParking);
    // No guard at the drop: the next piece can be taken at once.
    EXPECT_TRUE(tapPicks(2));
}

TEST_F(StillBins, AFallingPieceTakesNoPickAndTheBinIsBusyAfterADrop) {
    auto* scene = start();
    h.advance(0.6);
    drop(1);
    h.advance(0.3);
    // 0.3 s after the drop both taps fail, for different reasons: piece 1 is falling, while piece
    // 2 is free but the guard of 1 s is still running.
    EXPECT_FALSE(tapPicks(1));
    EXPECT_FALSE(tapPicks(2));  // within the drop's second
    ASSERT_TRUE(h.advanceUntil([&] { return scene->falls == 1; }, 1));
    EXPECT_EQ(piece(1)->localZOrder(), 3);
    // The fall is 120 straight down from the drop point: 199.68 - 120 = 79.68. This piece is
    // hidden there, not parked.
    EXPECT_TRUE(near(piece(1)->position(), {852.82f, 79.68f}));  // hidden where it fell
    EXPECT_FALSE(piece(1)->isVisible());
    h.advance(0.2);
    EXPECT_TRUE(tapPicks(2));
}

TEST_F(StillBins, OnlyAPieceInViewIsPicked) {
    start();
    h.advance(0.6);
    piece(2)->setVisible(false);
    EXPECT_FALSE(tapPicks(2));
    piece(2)->setVisible(true);
    EXPECT_TRUE(tapPicks(2));
}

TEST_F(DriftingBins, PiecesDriftUntilPickedAndAMissedDropLeavesThemStillAtHome) {
    // Each step of a drift draws its time before its distance.
    eng::Rng draws = eng::rng::shared();
    // The generator was copied before the scene draws from it, so the copy yields the same
    // numbers. The draws below must keep the scene's order: time, distance, time, distance.
    // Reading them in another order would predict the wrong places.
    start();
    const auto upTime = static_cast<double>(draws.uniformInt(1, 2));
    const auto up = static_cast<float>(draws.uniformInt(10, 20));
    const auto rightTime = static_cast<double>(draws.uniformInt(1, 2));
    const auto right = static_cast<float>(draws.uniformInt(10, 20));
    h.advance(upTime);
    // Odd pieces set off upwards, even ones to the right.
    // Within a frame's step of the drawn place.
    auto close = [](eng::Vec2 a, eng::Vec2 b) {
        return std::fabs(a.x - b.x) < 1 && std::fabs(a.y - b.y) < 1;
    };
    EXPECT_TRUE(close(piece(1)->position(), {kHomes[0].x, kHomes[0].y + up}));
    h.advance(rightTime);
    EXPECT_TRUE(close(piece(1)->position(), {kHomes[0].x + right, kHomes[0].y + up}));
    EXPECT_GT(piece(2)->position().x, kHomes[1].x);
    // Lets the drift run on, so that piece 2 is picked from wherever it has got to and its return
    // is not trivial.
    h.advance(7.0);

    pickAt(piece(2)->position());
    EXPECT_EQ(piece(2)->localZOrder(), 10);
    moveTip(1, {600, 600});
    release();
    h.advance(0.25);
    EXPECT_EQ(piece(2)->position(), kHomes[1]);
    EXPECT_EQ(piece(2)->localZOrder(), 3);
    // A missed drop ends the drift for good: 5 s is longer than any two steps of at most 2 s, and
    // the piece has not moved.
    h.advance(5.0);
    EXPECT_EQ(piece(2)->position(), kHomes[1]);
    EXPECT_EQ(piece(2)->tag(), Tag_Todo);
}

TEST_F(DriftingBins, TheHandPointsFromTheNextPieceStillToBin) {
    auto* scene = start();
    ASSERT_TRUE(h.advanceUntil([&] { return scene->thumb(1)->numberOfRunningActions() == 0; }, 2));
    // The hand stands at the piece's home, not at its drifting position, which is why a fixed
    // point can be expected.
    EXPECT_TRUE(near(Hand_Bin->hand()->position(), kHomes[0]));
    h.advance(0.6);
    drop(1);
    ASSERT_TRUE(h.advanceUntil([&] { return scene->falls == 1; }, 1));
    EXPECT_TRUE(near(Hand_Bin->hand()->position(), kHomes[1]));
    // Binned out of order on purpose: the count must reach 3 and no home be left, whichever piece
    // goes last.
    drop(3);
    h.advance(0.6);
    drop(2);
    ASSERT_TRUE(h.advanceUntil([&] { return scene->falls == 3; }, 1));
    EXPECT_EQ(scene->bins.binned(), 3);
    EXPECT_FALSE(scene->bins.nextHome());
}

}  // namespace
