/*
 * Loads each emitter file of the repository's placeholder folder and checks that it logs nothing,
 * has a real texture, keeps to the allowed durations and shows particles. The base fixture
 * supplies the scene and the log; this class redirects the asset lookup to the repository after
 * the base setup.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "particle_fixture.h"

using eng::ParticleConfig;
using eng::ParticleSystem;
using particles_test::ParticleTest;

namespace {

// The committed placeholder effects, read through the repository's assets as the game reads them.
class PlaceholderEffects : public ParticleTest {
  protected:
    void SetUp() override {
        ParticleTest::SetUp();
        eng::AssetLocator::instance().setAssetsDir(BRIMVALE_ASSETS_DIR);
        eng::TextureCache::instance().clear();
    }
    void TearDown() override {
        eng::AssetLocator::instance().setAssetsDir("");
        ParticleTest::TearDown();
    }
};

TEST_F(PlaceholderEffects, EveryCommittedEffectLoadsCleanlyAndShowsParticles) {
    int files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(BRIMVALE_ASSETS_DIR) + "/placeholder")) {
        if (entry.path().extension() != ".plist") continue;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        ++files;
        logLines.clear();
        ParticleSystem* ps = ParticleSystem::create(name);
        layer->addChild(ps);
        // The streamed front() is evaluated only when the check fails, so it never touches an
        // empty list.
        EXPECT_TRUE(logLines.empty()) << logLines.front();
        ASSERT_NE(ps->texture(), nullptr);
        EXPECT_GT(ps->texture()->width(), 1);
        const float d = ps->duration();
        // Bursts must last 0.1 to 0.5 s; the small margin absorbs float rounding.
        EXPECT_TRUE(d == ParticleConfig::kUntilStopped || (d >= 0.1f - 1e-4f && d <= 0.5f + 1e-4f)) << d;
        // Something is alive before a burst ends, or within a second of a continuous emitter.
        step(d > 0 ? frames(d) : frames(1.0));
        EXPECT_GT(ps->liveCount(), 0);
        ps->removeFromParent();
    }
    // Adding or removing an effect means changing this number. It also catches a folder where the
    // loop found nothing.
    EXPECT_EQ(files, 22);
}

}  // namespace
