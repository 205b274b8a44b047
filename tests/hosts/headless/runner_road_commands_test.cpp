// The commands that let one road follow what the scenes show: points in the running scene's
// layer, waiting for a picture to come on the screen, a tap on a button only when it shows, and
// drags until a picture has come on the screen.
#include <gtest/gtest.h>

#include <cmath>

#include "eng/actions.h"
#include "eng/director.h"
#include "eng/layer.h"
#include "eng/log.h"
#include "eng/scene.h"
#include "eng/sprite.h"
#include "eng/view.h"
#include "runner.h"
#include "script.h"
#include "sprite_finder.h"

namespace {

// A layer squeezed to 3/4 of its height towards the bottom edge, as a play scene is under a
// banner, with a picture that glides onto the screen from the right.
class RoadCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::setLogSink([](std::string_view, std::string_view) {});
        eng::Director::instance().reset();
        eng::View* view = eng::makePlainView("points");
        view->setFrameSize(1024, 768);
        view->setDesignResolutionSize(1024, 768, eng::View::Policy::ExactFit);
        eng::Director::instance().setView(view);
        eng::Scene* scene = eng::Scene::create();
        layer = eng::Layer::create();
        layer->setAnchorPoint({0.5f, 0});
        layer->setScaleY(0.75f);
        scene->addChild(layer);
        auto* l = eng::TouchListener::create();
        auto note = [this](eng::Touch* t) { seen.push_back(t->location()); };
        l->onBegan = [note](eng::Touch* t, eng::Event*) { return note(t), true; };
        l->onMoved = [note](eng::Touch* t, eng::Event*) { note(t); };
        l->onEnded = [note](eng::Touch* t, eng::Event*) { note(t); };
        eng::Director::instance().eventDispatcher().addListener(l, layer);
        glider = eng::Sprite::create("glider.png");
        glider->setPosition(1500, 400);
        layer->addChild(glider);
        glider->runAction(eng::MoveTo::create(1.0, {500, 400}));
        eng::Director::instance().runWithScene(scene);
    }
    void TearDown() override {
        eng::Director::instance().reset();
        eng::resetLogSink();
    }
    int run(const char* text) {
        headless::ParseError err;
        auto script = headless::parseScript("s.txt", text, err);
        EXPECT_TRUE(script) << err.message;
        return script ? runner.run(&*script) : -1;
    }
    eng::Vec2 onScreen(eng::Vec2 inLayer) const { return layer->convertToWorldSpace(inLayer); }

    eng::Layer* layer = nullptr;
    eng::Sprite* glider = nullptr;
    std::vector<eng::Vec2> seen;  // touch points in design coordinates
    headless::Options options;
    headless::Trace trace;
    headless::Runner runner{options, trace};
};

void expectNear(eng::Vec2 a, eng::Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
}

// The squeezed layer's (100, 400) is the screen's (100, 300); "points screen" goes back to the
// screen's own coordinates, and a drag-sprite's end point follows the mode too.
TEST_F(RoadCommands, LayerPointsFollowTheSqueezeUntilScreenPointsComeBack) {
    ASSERT_EQ(run("points layer\ntap 100 400\ndrag 0 0 200 800 0\ndown 50 50\nmove 60 60\nup 70 70\n"
                  "points screen\ntap 100 400\n"),
              headless::kOk);
    const eng::Vec2 expected[] = {onScreen({100, 400}), onScreen({100, 400}),
                                  onScreen({0, 0}),     onScreen({200, 800}),
                                  onScreen({200, 800}), onScreen({50, 50}),
                                  onScreen({60, 60}),   onScreen({70, 70}),
                                  {100, 400},           {100, 400}};
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); ++i) expectNear(seen[i], expected[i], std::to_string(i).c_str());
    expectNear(onScreen({100, 400}), {100, 300}, "the squeeze");

    seen.clear();
    ASSERT_EQ(run("points layer\nwait 1\ndrag-sprite glider.png 100,400 0\n"), headless::kOk);
    ASSERT_EQ(seen.size(), 3u);
    expectNear(seen.back(), onScreen({100, 400}), "drag-sprite's end");
}

// wait-sprite steps until the picture's centre is on the screen, then goes on at once; a picture
// that never comes fails the script with its name.
TEST_F(RoadCommands, WaitSpriteGoesOnOnceThePictureIsOnTheScreen) {
    ASSERT_EQ(run("wait-sprite glider.png 2\n"), headless::kOk);
    const long long frames = std::llround(runner.now() * 60);
    EXPECT_GT(frames, 0);
    EXPECT_LT(frames, 60);
    EXPECT_LE(glider->convertToWorldSpace({glider->contentSize().width / 2, 0}).x, 1024);
    ASSERT_EQ(run("wait-sprite glider.png 2\n"), headless::kOk);
    EXPECT_EQ(std::llround(runner.now() * 60), frames) << "already there: no frame";
    EXPECT_EQ(run("points layer\nwait-sprite glider.png 0.5 0,0 400,768\n"), headless::kCheckFailed);
    ASSERT_EQ(run("points layer\nwait-sprite glider.png 0.5 400,0 600,768\n"), headless::kOk);

    glider->setVisible(false);
    EXPECT_EQ(run("wait-sprite glider.png 0.5\n"), headless::kCheckFailed);
    EXPECT_EQ(run("wait-sprite nothing.png 0.1\n"), headless::kCheckFailed);
}

// The button is tapped once it has grown in; without it nothing is touched and the time passes.
TEST_F(RoadCommands, TapIfShownTapsASettledButtonOrWaitsOutItsTime) {
    eng::Sprite* button = eng::Sprite::create("button.png");
    button->setPosition(300, 200);
    button->setScale(0);
    layer->addChild(button);
    button->runAction(eng::Sequence::create({eng::Delay::create(0.5), eng::ScaleTo::create(0.5, 1)}));
    ASSERT_EQ(run("tap-if-shown button.png 3\n"), headless::kOk);
    ASSERT_EQ(seen.size(), 2u);
    expectNear(seen[0], onScreen({300, 200}), "the button's centre");
    EXPECT_EQ(std::llround(runner.now() * 60), 60 + 2) << "a second to grow in, then the tap";

    seen.clear();
    ASSERT_EQ(run("tap-if-shown absent.png 0.5\n"), headless::kOk);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(std::llround(runner.now() * 60), 62 + 30);
}

// Given an area, a moving picture is tapped where it is once its centre has come into the area.
TEST_F(RoadCommands, TapIfShownInAnAreaTapsAMovingPictureThere) {
    ASSERT_EQ(run("tap-if-shown glider.png 0.2 0,0 1024,768\n"), headless::kOk);
    EXPECT_TRUE(seen.empty()) << "still off the screen after 0.2 s";
    ASSERT_EQ(run("points layer\ntap-if-shown glider.png 2 0,0 1000,768\n"), headless::kOk);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_LE(seen[0].x, onScreen({1000, 0}).x);
    EXPECT_GT(seen[0].x, 900);
    EXPECT_GT(glider->numberOfRunningActions(), 0u) << "tapped while it moves";
}

// Each drag moves the picture 200 to the left; it takes three to bring it from 1500 onto the
// screen, none once it is there, and a picture that never comes fails after ten.
TEST_F(RoadCommands, DragUntilShownDragsOnlyUntilThePictureIsOnTheScreen) {
    glider->stopAllActions();
    auto* l = eng::TouchListener::create();
    eng::Vec2 last;
    l->onBegan = [&](eng::Touch* t, eng::Event*) { return last = t->location(), true; };
    l->onMoved = [&](eng::Touch* t, eng::Event*) {
        glider->setPositionX(glider->positionX() + (t->location().x - last.x));
        last = t->location();
    };
    eng::Director::instance().eventDispatcher().addListener(l, glider);
    ASSERT_EQ(run("drag-until-shown glider.png 600,100 400,100 0.1\n"), headless::kOk);
    EXPECT_NEAR(glider->positionX(), 900, 0.01);
    const size_t touches = seen.size();
    ASSERT_EQ(run("drag-until-shown glider.png 600,100 400,100 0.1\n"), headless::kOk);
    EXPECT_EQ(seen.size(), touches);
    EXPECT_EQ(run("drag-until-shown absent.png 600,100 400,100 0\n"), headless::kCheckFailed);
}

// A '*' in a file stands for any run of characters, in every command that looks for a picture.
TEST_F(RoadCommands, AStarInAFileMatchesAnyRunOfCharacters) {
    glider->stopAllActions();
    glider->setPosition(200, 200);
    const struct {
        const char* pattern;
        bool found;
    } cases[] = {{"glider.png", true}, {"gl*.png", true},   {"*", true},          {"*der.png", true},
                 {"g*i*r.png", true},  {"glider*", true},   {"*.jpg", false},     {"glider", false},
                 {"x*", false},        {"g*z*.png", false}, {"glider.png*", true}};
    for (const auto& c : cases)
        EXPECT_EQ(headless::findShownSpriteCentre(c.pattern, 1).has_value(), c.found) << c.pattern;
    ASSERT_EQ(run("tap-sprite gli*.png\n"), headless::kOk);
    ASSERT_EQ(seen.size(), 2u);
    expectNear(seen[0], onScreen({200, 200}), "the glider's centre");
}

TEST(RoadCommandsParse, BadArgumentsAreNamed) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"points world\n", "s.txt:1: points: expected layer or screen"},
        {"points\n", "s.txt:1: points: wrong number of arguments"},
        {"wait-sprite a.png\n", "s.txt:1: wait-sprite: wrong number of arguments"},
        {"wait-sprite a.png -1\n", "s.txt:1: wait-sprite: expected FILE S [X1,Y1 X2,Y2]"},
        {"wait-sprite a.png 1 0,0\n", "s.txt:1: wait-sprite: expected FILE S [X1,Y1 X2,Y2]"},
        {"tap-if-shown a.png\n", "s.txt:1: tap-if-shown: wrong number of arguments"},
        {"tap-if-shown a.png 1 0,0 x\n", "s.txt:1: tap-if-shown: expected FILE S [X1,Y1 X2,Y2]"},
        {"drag-until-shown a.png 1,1 2 0.5\n", "s.txt:1: drag-until-shown: expected FILE X1,Y1 X2,Y2 S"},
    };
    for (const auto& c : cases) {
        headless::ParseError err;
        EXPECT_FALSE(headless::parseScript("s.txt", c.text, err)) << c.text;
        EXPECT_EQ(err.message, c.message);
    }
}

}  // namespace
