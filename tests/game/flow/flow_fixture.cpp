/*
 * Implements the shared base of the menu tests. Its constructor puts the game globals back,
 * registers the menu scenes and overrides the play scenes with stubs, so a test can go straight to
 * start(). The other helpers find nodes by the picture they show, turn them into touch points, and
 * read the harness's host log and store. Lookups go through the harness's current scene, so they
 * follow scene changes.
 */
#include "flow_fixture.h"

#include <algorithm>

#include "app/globals.h"
#include "eng/director.h"
#include "flow/flow_scenes.h"

namespace flowtest {

namespace {

// Globals outlive a test, so one that a menu changes would leak into the next test unless it is
// set back here. Tests that call h.reset() in a loop set the globals they depend on themselves.
void resetGameGlobals() {
    which_level = 3;
    sub_which_level = 0;
    MaxLevel = 13;
    std::fill(std::begin(LevelValue), std::end(LevelValue), 0);
    std::fill(std::begin(SubLevelValue), std::end(SubLevelValue), 0);
    std::fill(std::begin(Show_Lvl_Thumb), std::end(Show_Lvl_Thumb), 0);
    StoreiconadX = 0;
    StoreiconadY = 0;
    UnistallSelect = 0;
    Device_Resosultion_Height = 1536;
    FullADTimeCount = 0;
    NativeADTimeCount = 0;
    Firebase_FullADTimeCount = 0;
    Firebase_NativeADTimeCount = 0;
    RateUsManage = false;
}

bool showsImage(const eng::Node* node, const std::string& file) {
    // A button is judged by the image it displays at the moment, a sprite by its texture name.
    // Both must match exactly, and nodes of other types do not count.
    if (const auto* button = dynamic_cast<const eng::Button*>(node)) return button->displayedImage() == file;
    if (const auto* sprite = dynamic_cast<const eng::Sprite*>(node)) return sprite->textureName() == file;
    return false;
}

}  // namespace

std::vector<std::string> playSceneNames() {
    std::vector<std::string> names = {"Level_1_Digging", "Level_2_Water_Catch", "Level_3_Bone_Clean",
                                      "Level_4_Magnify_glass", "Jigsaw_puzzle"};
    for (int level = 1; level <= 13; ++level) names.push_back("Dino_Treatment_" + std::to_string(level));
    return names;
}

FlowTest::FlowTest() {
    // The stubs go in after the menu scenes are registered. Tests that reset the harness and then
    // open a play scene repeat the loop below.
    resetGameGlobals();
    registerFlowScenes();
    for (const std::string& name : playSceneNames())
        h.registry().override(name, eng::testing::StubScene::factory(name));
}

void FlowTest::start(eng::Scene* scene) {
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_NE(scene, nullptr);
    // Replacing needs a running scene, so the first scene of a harness goes through runScene
    // instead. The same call works again after h.reset().
    if (h.runningScene())
        eng::Director::instance().replaceScene(scene);
    else
        h.runScene(scene);
    h.step();
}

void FlowTest::push(eng::Scene* scene) {
    ASSERT_NE(scene, nullptr);
    eng::Director::instance().pushScene(scene);
    h.step();
}

eng::Node* FlowTest::withImage(const std::string& file, int nth) const {
    std::vector<eng::Node*> found =
        h.findAll(eng::testing::Query().matching([file](const eng::Node* n) { return showsImage(n, file); }));
    // nth counts from 1 and must be at least 1. With two matches, nth 3 gives null and nth 2 gives
    // found[1].
    if (static_cast<int>(found.size()) < nth) return nullptr;
    return found[static_cast<std::size_t>(nth - 1)];
}

eng::Node* FlowTest::dinoButton(int dinosaur) const {
    return withImage("vq_dino_" + std::to_string(dinosaur) + ".png");
}

void FlowTest::tapNode(const eng::Node* node) {
    ASSERT_NE(node, nullptr);
    h.tap(worldCentre(node));
}

eng::Vec2 FlowTest::worldCentre(const eng::Node* node) {
    // The middle is taken in the node's own space and then converted, so the result follows a
    // scrolled or moved parent.
    const eng::Size s = node->contentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

std::vector<std::string> FlowTest::hostMethods() const {
    std::vector<std::string> names;
    // The cast is needed because h is const in this method; the log is only read.
    for (const auto& call : const_cast<eng::testing::Harness&>(h).host().calls())
        names.push_back(call.method);
    return names;
}

int FlowTest::callCount(const std::string& method) const {
    const std::vector<std::string> names = hostMethods();
    return static_cast<int>(std::count(names.begin(), names.end(), method));
}

int FlowTest::stored(const std::string& key) const {
    const auto& contents = const_cast<eng::testing::Harness&>(h).store().contents();
    auto it = contents.find(key);
    // A missing key reads as 0, so 0 does not tell "never written" from "written as 0". A stored
    // true reads as 1.
    return it == contents.end() ? 0 : it->second.value;
}

void FlowTest::preset(const std::string& key, int value) {
    h.store().set(key, eng::StoreValue::ofInt(value));
}

void FlowTest::presetBool(const std::string& key, bool value) {
    h.store().set(key, eng::StoreValue::ofBool(value));
}

}  // namespace flowtest
