/*
 * Sets up a window-sized scene with a centred pivot, and picks a display name from its own name,
 * its first child's class or a fixed word.
 */
#include "eng/scene.h"

#include "eng/director.h"

namespace eng {

Scene::Scene() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    anchorIsPivotOnly_ = true;
}

bool Scene::init() {
    setContentSize(Director::instance().winSize());
    return true;
}

std::string Scene::displayName() const {
    if (!name().empty()) return name();
    if (!children().empty()) return children().front()->className();
    return "Scene";
}

}  // namespace eng
