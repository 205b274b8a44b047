#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/button.h"
#include "eng/scene.h"
#include "eng/sprite.h"
#include "eng/testing/harness.h"
#include "eng/testing/stub_scene.h"

namespace flowtest {

inline constexpr const char* kActivity = "org/velmar/cpp/AppActivity";
inline constexpr const char* kBanner = "org/velmar/cpp/BannerAd";
inline constexpr const char* kQuorvex = "com/sdk/quorvex/QuorvexVelmar";

// Every play scene the menus can open, stood in for by named stubs.
std::vector<std::string> playSceneNames();

// The menus on a headless engine: game globals at their load values, the menus registered, every
// play scene a stub, and a host that has no method until a test gives it one.
class FlowTest : public ::testing::Test {
  protected:
    FlowTest();

    // Runs the scene (first, or in place of the running one) and steps one frame.
    void start(eng::Scene* scene);
    // Pushes the scene over the running one, as a play scene's overlay does.
    void push(eng::Scene* scene);

    // The first node of the running scene shown with this picture (sprite texture or button image).
    eng::Node* withImage(const std::string& file, int nth = 1) const;
    eng::Node* dinoButton(int dinosaur) const;
    // Taps the centre of that node.
    void tapNode(const eng::Node* node);
    void tapImage(const std::string& file) { tapNode(withImage(file)); }

    // Names of the host methods called since the last clear, in order.
    std::vector<std::string> hostMethods() const;
    int callCount(const std::string& method) const;
    // The centre of a node in design coordinates.
    static eng::Vec2 worldCentre(const eng::Node* node);

    int stored(const std::string& key) const;
    void preset(const std::string& key, int value);
    void presetBool(const std::string& key, bool value);

    eng::testing::Harness h;
};

}  // namespace flowtest
