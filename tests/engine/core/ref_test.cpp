/*
 * Checks who keeps a reference-counted object alive by counting the Probe objects that exist after
 * creation, retain, release and a drain of the autorelease pool.
 */
#include <gtest/gtest.h>

#include "eng/ref.h"

namespace {
int liveObjects = 0;

struct Probe : eng::Ref {
    bool ok = false;
    Probe() { ++liveObjects; }
    ~Probe() override { --liveObjects; }
    bool init(bool succeed) {
        ok = succeed;
        return succeed;
    }
};
}  // namespace

TEST(RefTest, TwoPhaseCreationAutoreleasesOrDeletes) {
    // Draining comes before zeroing: a Probe still in the pool would be destroyed later and pull
    // the count below zero.
    eng::autorelease_pool::drain();
    liveObjects = 0;
    Probe* p = eng::make<Probe>(true);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(liveObjects, 1);
    EXPECT_EQ(eng::make<Probe>(false), nullptr);
    EXPECT_EQ(liveObjects, 1);  // the failed one is gone at once

    p->retain();
    eng::autorelease_pool::drain();
    EXPECT_EQ(liveObjects, 1);  // retained survives the drain
    // The drain gave up the pool's reference, so only the retain above is left and the next
    // release destroys the object.
    EXPECT_EQ(p->refCount(), 1u);
    p->release();
    EXPECT_EQ(liveObjects, 0);

    eng::make<Probe>(true);
    eng::autorelease_pool::drain();
    EXPECT_EQ(liveObjects, 0);  // nobody retained it
}

TEST(RefTest, RefPtrAndRefVectorRetain) {
    eng::autorelease_pool::drain();
    liveObjects = 0;
    {
        eng::RefPtr<Probe> held = eng::make<Probe>(true);
        eng::RefVector<Probe> kept;
        kept.push_back(eng::make<Probe>(true));
        // After this the pool holds nothing, and the pointer and the vector each keep one object
        // alive until the scope ends.
        eng::autorelease_pool::drain();
        EXPECT_EQ(liveObjects, 2);
        EXPECT_EQ(kept.size(), 1u);
    }
    EXPECT_EQ(liveObjects, 0);
}
