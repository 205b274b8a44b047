/*
 * Checks a Dustbin's waiting place, entry and exit, running each test once for every layout in the
 * list at the end. SetUp() builds the bin parked on a fresh layer; a test then calls enter(),
 * waits out the entry time and calls exit(). Expected places and times come from the layout, not
 * from fixed numbers.
 */
#include <string>
#include <vector>

#include "../common/play_fixture.h"
#include "eng/sprite.h"
#include "treatment/dino_treatment_7_tables.h"
#include "treatment/dustbin.h"

namespace {

// A bin that comes in quickly and goes a shorter way, with things dropped in at higher z.
constexpr DustbinLayout kQuickBin{
    .picture = "DT_Thumb_Tool_2_1.png",
    .front = "DT_Use_Tool_2_1.png",
    .park = {-150, 91.14f},
    .home = {150, 91.14f},
    .z = 50,
    .frontZ = 10,
    .entryTime = 0.2f,
    .exitOffset = 300,
};

class DustbinTest : public play_test::PlayFixture, public ::testing::WithParamInterface<DustbinLayout> {
  protected:
    void SetUp() override {
        layer = runPlayLayer();
        bin.build(layer, GetParam());
    }
    int entrySounds() const { return playedCount("Entry_SFX.mp3"); }

    eng::Layer* layer = nullptr;
    Dustbin bin;
};

TEST_P(DustbinTest, WaitsOffScreenWithItsFrontAtItsCentre) {
    const DustbinLayout& l = GetParam();
    // Without enter() the bin must stay parked and silent, however long the scene runs.
    h.advance(2.0);
    EXPECT_EQ(bin.bin()->position(), l.park);
    EXPECT_EQ(bin.bin()->parent(), layer);
    EXPECT_EQ(bin.bin()->localZOrder(), l.z);
    const eng::Size size = bin.bin()->contentSize();
    EXPECT_EQ(bin.front()->parent(), bin.bin());
    // The front is a child of the bin, so this is in the bin's own coordinates and holds wherever
    // the bin stands.
    EXPECT_EQ(bin.front()->position(), (eng::Vec2{size.width / 2, size.height / 2}));
    EXPECT_EQ(bin.front()->localZOrder(), l.frontZ);
    EXPECT_EQ(entrySounds(), 0);
}

TEST_P(DustbinTest, SlidesToItsHomeInItsEntryTimeWithTheEntrySound) {
    const DustbinLayout& l = GetParam();
    bin.enter();
    h.step();
    EXPECT_EQ(entrySounds(), 1);
    // Brackets the arrival: with an entry time of 0.2 the bin is looked at after about 0.15 and
    // 0.25 seconds.
    h.advance(l.entryTime - 0.05);
    EXPECT_NE(bin.bin()->position(), l.home);
    h.advance(0.1);
    EXPECT_EQ(bin.bin()->position(), l.home);
    EXPECT_EQ(bin.bin()->numberOfRunningActions(), 0u);
    EXPECT_EQ(entrySounds(), 1);
}

TEST_P(DustbinTest, LeavesLeftOfItsHomeInASecondAndOnlyThenRunsWhatFollows) {
    const DustbinLayout& l = GetParam();
    bin.enter();
    h.advance(l.entryTime + 0.1);
    int followed = 0;
    bin.exit([&] { ++followed; });
    h.step();
    // One sound from the entry and one more from the exit.
    EXPECT_EQ(entrySounds(), 2);
    h.advance(Dustbin::kExitTime - 0.05);
    EXPECT_EQ(followed, 0);
    h.advance(0.1);
    // Measured from home, not from the park position: the quick bin ends at 150 - 300 = -150.
    EXPECT_EQ(bin.bin()->position(), (eng::Vec2{l.home.x - l.exitOffset, l.home.y}));
    EXPECT_EQ(followed, 1);
    // More time must not run the callback again.
    h.advance(2.0);
    EXPECT_EQ(followed, 1);
}

TEST_P(DustbinTest, LeavesWithNothingToFollow) {
    const DustbinLayout& l = GetParam();
    bin.enter();
    h.advance(l.entryTime + 0.1);
    bin.exit();
    h.advance(Dustbin::kExitTime + 0.1);
    EXPECT_EQ(bin.bin()->position(), (eng::Vec2{l.home.x - l.exitOffset, l.home.y}));
    EXPECT_EQ(entrySounds(), 2);
}

INSTANTIATE_TEST_SUITE_P(Layouts, DustbinTest, ::testing::Values(d7::kDustbin, kQuickBin),
                         [](const auto& info) {
                             // Test names must be unique within the suite, so a third layout needs
                             // its own name here.
                             return std::string(info.index == 0 ? "SwabBin" : "QuickBin");
                         });

}  // namespace
