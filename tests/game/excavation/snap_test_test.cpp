/*
 * Pins down when a dragged piece fits a target. SnapTest gets the two nodes and a box size, and
 * its answer depends on their distance on each axis, on equal tags and on the target not being
 * marked placed. firstFittingTarget applies the same rules to a list and gives an index, or -1
 * when nothing fits. The fixture holds one reference to each node it makes and gives it back after
 * the test.
 */
#include "excavation/snap_test.h"

#include <gtest/gtest.h>

#include <vector>

#include "eng/node.h"
#include "eng/ref.h"

namespace {

// A 40x40 node centred on `centre`, carrying `tag`.
eng::Node* boxAt(eng::Vec2 centre, int tag) {
    eng::Node* n = eng::Node::create();
    n->setContentSize({40, 40});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(centre);
    n->setTag(tag);
    // This is the reference the fixture's destructor releases, so a node made here must also end
    // up in its list.
    n->retain();
    return n;
}

class SnapTestFixture : public ::testing::Test {
  protected:
    ~SnapTestFixture() override {
        for (eng::Node* n : nodes) n->release();
        eng::autorelease_pool::drain();  // no frame runs here to drain it
    }
    eng::Node* make(eng::Vec2 centre, int tag) { return nodes.emplace_back(boxAt(centre, tag)); }
    std::vector<eng::Node*> nodes;
};

TEST_F(SnapTestFixture, BoxesAtTheCentresMeetInclusivelyInEveryDirection) {
    struct Case {
        eng::Vec2 offset;
        bool fits;
    };
    // Size 50 limits each axis separately: (50, 50) and (-30, 49) fit although both lie more than
    // 50 away in a straight line. Exactly 50 still fits, 50.5 does not, and (70, 10) fails on x
    // alone.
    const Case cases[] = {
        {{0, 0}, true},      {{50, 50}, true},     {{-50, -50}, true}, {{50, -50}, true},
        {{50.5f, 0}, false}, {{0, -50.5f}, false}, {{-30, 49}, true},  {{70, 10}, false},
    };
    eng::Node* target = make({400, 300}, 3);
    for (const Case& c : cases) {
        eng::Node* piece = make(eng::Vec2(400, 300) + c.offset, 3);
        EXPECT_EQ(SnapTest(piece, target, 50), c.fits) << c.offset.x << "," << c.offset.y;
    }
}

TEST_F(SnapTestFixture, BoxSizeIsTheCallersChoice) {
    eng::Node* target = make({100, 100}, 1);
    // The offset is (25, -20), so x decides: 25 is over a size of 20 and exactly at a size of 25.
    eng::Node* piece = make({125, 80}, 1);
    EXPECT_FALSE(SnapTest(piece, target, 20));
    EXPECT_TRUE(SnapTest(piece, target, 25));
}

TEST_F(SnapTestFixture, AnotherTagOrAPlacedTargetNeverFits) {
    eng::Node* piece = make({200, 200}, 4);
    eng::Node* other = make({200, 200}, 5);
    eng::Node* same = make({200, 200}, 4);
    EXPECT_FALSE(SnapTest(piece, other, 50));
    EXPECT_TRUE(SnapTest(piece, same, 50));
    // The same pair fitted just before, so the mark alone turns the answer to false.
    markPlaced(same);
    EXPECT_TRUE(isPlaced(same));
    EXPECT_FALSE(SnapTest(piece, same, 50));
    EXPECT_FALSE(SnapTest(piece, nullptr, 50));
}

TEST_F(SnapTestFixture, FirstFittingTargetPassesOverWrongAndPlacedTargets) {
    eng::Node* piece = make({300, 300}, 2);
    eng::Node* nearWrong = make({300, 300}, 1);
    eng::Node* placedRight = make({310, 300}, 2);
    eng::Node* farRight = make({340, 330}, 2);
    markPlaced(placedRight);
    std::vector<eng::Node*> targets{nearWrong, placedRight, farRight};
    // The result is an index into targets: 0 has the wrong tag, 1 is placed, and 2 lies (40, 30)
    // away, within 50 on both axes.
    EXPECT_EQ(firstFittingTarget(piece, targets, 50), 2);
    markPlaced(farRight);
    EXPECT_EQ(firstFittingTarget(piece, targets, 50), -1);
}

}  // namespace
