/*
 * Plays the six steps of the check-up from start to finish, once with a stub for the popup and
 * once with the real one. The fixture's steps lead to a push, the popup ends in a pop, and the
 * opened level is checked only after that.
 */
#include "../popups/surgery_hand.h"
#include "dino_treatment_6_fixture.h"

namespace {

using namespace treatment_test;

// The whole check-up played by touches alone, with the bone-surgery popup standing in or the real
// one played to its end.
class DinoTreatment6PlayTest : public Dino6Fixture, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        Dino6Fixture::SetUp();
        // Has to follow the base SetUp, which installs the stub.
        if (realPopup()) useRealPopups();
    }
    bool realPopup() const { return GetParam(); }
};

TEST_P(DinoTreatment6PlayTest, SixToolsAndTheSurgeryPopupLeadToTheLevelCompletePopup) {
    Open_Level_No = 6;
    start();
    playUpTo(6);
    ASSERT_TRUE(h.advanceUntil([&] { return pushes() == 1; }, 2.0));
    // The last tool alone opens no level; the new value is stored only once the popup has closed.
    EXPECT_EQ(h.store().contents().count("OpenLevelNo"), 0u);
    if (realPopup()) surgery::performTheSurgery(h);
    ASSERT_TRUE(waitForPop(5.0));
    EXPECT_EQ(h.scenes().opened("push"), std::vector<std::string>{"Dino_6_Popup"});
    EXPECT_EQ(h.scenes().opened("pop"), std::vector<std::string>{"Dino_Treatment_6"});
    h.advance(0.2);
    EXPECT_EQ(Open_Level_No, 7);
    EXPECT_EQ(h.store().contents().at("OpenLevelNo").value, 7);

    h.advance(4.0);
    expectNextLeadsOn(D6_Coin);
}

INSTANTIATE_TEST_SUITE_P(Popups, DinoTreatment6PlayTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "RealSurgery" : "StandIn";
                         });

}  // namespace
