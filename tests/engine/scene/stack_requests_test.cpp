#include <gtest/gtest.h>

#include <functional>

#include "eng/actions.h"
#include "scene_fixture.h"

namespace eng {
namespace {

using testing_support::SceneTest;

Scene* sceneNamed(const char* name) {
    Scene* s = Scene::create();
    s->setName(name);
    s->addChild(Layer::create());
    return s;
}

// Several stack requests made in one frame: each applies on the stack the previous one left, only
// the top scene runs, and every covered scene is paused, whichever request covered it.
TEST_F(SceneTest, RequestsOfOneFrameLeaveOnlyTheTopSceneRunning) {
    struct Case {
        const char* what;
        std::function<void()> requests;
        std::vector<std::string> stack;
    };
    const Case cases[] = {
        {"two pushes",
         [] {
             Director::instance().pushScene(sceneNamed("b"));
             Director::instance().pushScene(sceneNamed("c"));
         },
         {"a", "b", "c"}},
        {"replace then push",
         [] {
             Director::instance().replaceScene(sceneNamed("b"));
             Director::instance().pushScene(sceneNamed("c"));
         },
         {"b", "c"}},
        {"push then pop",
         [] {
             Director::instance().pushScene(sceneNamed("b"));
             Director::instance().popScene();
         },
         {"a"}},
        {"push, push, pop",
         [] {
             Director::instance().pushScene(sceneNamed("b"));
             Director::instance().pushScene(sceneNamed("c"));
             Director::instance().popScene();
         },
         {"a", "b"}},
        {"push then replace the stack",
         [] {
             Director::instance().pushScene(sceneNamed("b"));
             Director::instance().replaceStack(sceneNamed("c"));
         },
         {"c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        runScene("a");
        step();
        c.requests();
        step();
        std::vector<std::string> names;
        for (int i = 0; i < director().stackDepth(); ++i)
            names.push_back(director().sceneAt(i)->displayName());
        EXPECT_EQ(names, c.stack);
        for (int i = 0; i < director().stackDepth(); ++i) {
            const bool top = i == director().stackDepth() - 1;
            Layer* layer = layerOf(director().sceneAt(i));
            EXPECT_TRUE(layer->isRunning()) << names[i];
            EXPECT_EQ(layer->isPaused(), !top) << names[i];
        }
    }
}

// A scene pushed and covered in the same frame has not started its set-up; its actions count
// from the frame it is uncovered.
TEST_F(SceneTest, ASceneCoveredAsSoonAsPushedStartsItsSetUpWhenUncovered) {
    runScene("a");
    Scene* b = makeScene("b");
    Node* n = Node::create();
    layerOf(b)->addChild(n);
    n->runAction(MoveBy::create(0.5, {30, 0}));
    director().pushScene(b);
    director().pushScene(makeScene("c"));
    step(60);
    EXPECT_FLOAT_EQ(n->positionX(), 0);
    director().popScene();
    step();
    step(15);
    EXPECT_NEAR(n->positionX(), 15, 1e-3);
    step(15);
    EXPECT_FLOAT_EQ(n->positionX(), 30);
}

}  // namespace
}  // namespace eng
