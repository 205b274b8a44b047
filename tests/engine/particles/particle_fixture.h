/*
 * Builds emitter files and drives a running engine scene for the particle tests. Keys go from
 * steadyKeys through plist into a file in a temporary assets folder, ParticleSystem::create reads
 * that file by name, and step runs the director loop so that the system updates frame by frame.
 * The assets folder, caches, random seed, log sink and director are shared engine state, so SetUp
 * puts them in a known condition before the test body. A file has to be written before a system is
 * created from it. compress and base64 produce the picture text that an emitter file can embed.
 */
#pragma once

#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "eng/assets.h"
#include "eng/director.h"
#include "eng/layer.h"
#include "eng/log.h"
#include "eng/particle_system.h"
#include "eng/png.h"
#include "eng/rng.h"
#include "eng/scene.h"
#include "eng/texture.h"
#include "eng/view.h"

namespace particles_test {

// Emitter keys as a property list; values are written as <real> unless given as raw XML.
inline std::string plist(const std::map<std::string, std::string>& keys) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [k, v] : keys) {
        xml += "  <key>" + k + "</key>\n  ";
        // A value of 8 is wrapped as a real element, while one that opens with an angle bracket
        // passes through unchanged. Nothing is escaped, so raw values must already be valid XML.
        xml += v.starts_with("<") ? v : "<real>" + v + "</real>";
        xml += "\n";
    }
    return xml + "</dict>\n</plist>\n";
}

// A steady emitter: `max` particles that each live `life` seconds, still, 8 units wide.
inline std::map<std::string, std::string> steadyKeys(int max, double life, double duration) {
    // The tests rely on a rate of max / life: 100 particles living 10 s come at 10 a second. A
    // duration of -1 means the emitter runs until it is stopped.
    return {{"maxParticles", std::to_string(max)},
            {"particleLifespan", std::to_string(life)},
            {"duration", std::to_string(duration)},
            {"startParticleSize", "8"},
            {"finishParticleSize", "8"},
            {"startColorRed", "1"},
            {"startColorGreen", "1"},
            {"startColorBlue", "1"},
            {"startColorAlpha", "1"},
            {"finishColorRed", "1"},
            {"finishColorGreen", "1"},
            {"finishColorBlue", "1"},
            {"finishColorAlpha", "1"}};
}

inline std::vector<uint8_t> compress(const std::vector<uint8_t>& in, bool gzip) {
    z_stream zs{};
    // 15 window bits select the zlib wrapper; adding 16 gives 31, which selects gzip.
    deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 31 : 15, 8, Z_DEFAULT_STRATEGY);
    // There is no loop to supply more output space, so the buffer must hold the whole result for
    // the single Z_FINISH call to complete.
    std::vector<uint8_t> out(deflateBound(&zs, uLong(in.size())) + 32);
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = uInt(in.size());
    zs.next_out = out.data();
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

inline std::string base64(const std::vector<uint8_t>& in) {
    static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < in.size(); i += 3) {
        const uint32_t v = (uint32_t(in[i]) << 16) | (uint32_t(in[i + 1]) << 8) | in[i + 2];
        for (int s = 18; s >= 0; s -= 6) out += a[(v >> s) & 63];
    }
    // One leftover byte fills two characters and two padding signs, so M becomes TQ==. Two
    // leftover bytes fill three characters and one sign, so Ma becomes TWE=.
    if (i + 1 == in.size()) {
        const uint32_t v = uint32_t(in[i]) << 16;
        out += a[(v >> 18) & 63], out += a[(v >> 12) & 63], out += "==";
    } else if (i + 2 == in.size()) {
        const uint32_t v = (uint32_t(in[i]) << 16) | (uint32_t(in[i + 1]) << 8);
        out += a[(v >> 18) & 63], out += a[(v >> 12) & 63], out += a[(v >> 6) & 63], out += "=";
    }
    return out;
}

// A running scene on a 1024x768 view, an assets folder of our own, and the log collected.
class ParticleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together keep tests that run in parallel processes out of each
        // other's folders.
        dir = std::filesystem::temp_directory_path() /
              ("particles_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        eng::AssetLocator::instance().setAssetsDir(dir.string());
        eng::TextureCache::instance().clear();
        eng::clearParticleTemplateCache();
        eng::rng::setMasterSeed(1);
        // The sink captures this fixture, so TearDown has to reset it before the object is
        // destroyed.
        eng::setLogSink([this](std::string_view tag, std::string_view text) {
            logLines.push_back(std::string(tag) + ": " + std::string(text));
        });

        eng::Director::instance().reset();
        view = eng::makePlainView("test");
        view->setFrameSize(1024, 768);
        view->setDesignResolutionSize(1024, 768, eng::View::Policy::ExactFit);
        eng::Director::instance().setView(view);
        scene = eng::Scene::create();
        layer = eng::Layer::create();
        scene->addChild(layer);
        eng::Director::instance().runWithScene(scene);
    }
    void TearDown() override {
        eng::Director::instance().reset();
        eng::clearParticleTemplateCache();
        eng::TextureCache::instance().clear();
        eng::resetLogSink();
        std::filesystem::remove_all(dir);
    }

    void writeFile(const std::string& name, const std::string& content) {
        // The temporary stream closes at the end of this statement, so the content is written out
        // before the folder is indexed again.
        std::ofstream(dir / name, std::ios::binary) << content;
        // The locator indexes the folder once; files written later need a fresh index.
        eng::AssetLocator::instance().setAssetsDir(dir.string());
    }
    void writeImage(const std::string& name, const eng::Image& image) {
        eng::writePng(image, (dir / name).string());
        eng::AssetLocator::instance().setAssetsDir(dir.string());
    }
    // The layer holds the system once it is added. A test that still reads the system after its
    // removal must take a RefPtr first.
    eng::ParticleSystem* addSystem(const std::string& file, const std::map<std::string, std::string>& keys) {
        writeFile(file, plist(keys));
        eng::ParticleSystem* ps = eng::ParticleSystem::create(file);
        layer->addChild(ps);
        return ps;
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng::Director::instance().mainLoop();
    }
    // Assumes 60 frames a second. Adding 0.5 rounds to the nearest frame, so 0.3 s gives 18 even
    // if the product falls just below it.
    static int frames(double seconds) { return int(seconds * 60.0 + 0.5); }

    std::filesystem::path dir;
    std::vector<std::string> logLines;
    eng::View* view = nullptr;
    eng::Scene* scene = nullptr;
    eng::Layer* layer = nullptr;
};

}  // namespace particles_test
