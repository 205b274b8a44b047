#include "sprite_finder.h"

#include "eng/button.h"
#include "eng/director.h"
#include "eng/node.h"
#include "eng/scene.h"
#include "eng/sprite.h"

namespace headless {

namespace {

bool drawnWith(const eng::Node* node, const std::string& file) {
    if (const auto* sprite = dynamic_cast<const eng::Sprite*>(node)) return sprite->textureName() == file;
    if (const auto* button = dynamic_cast<const eng::Button*>(node)) return button->normalImage() == file;
    return false;
}

bool noZeroScaleOnChain(const eng::Node* node) {
    for (; node; node = node->parent())
        if (node->scaleX() == 0 || node->scaleY() == 0) return false;
    return true;
}

}  // namespace

std::optional<eng::Vec2> findShownSpriteCentre(const std::string& file, int n) {
    eng::Scene* scene = eng::Director::instance().runningScene();
    if (!scene) return std::nullopt;
    const auto order = eng::collectDrawOrder(scene);  // visible subtrees only, back to front
    int seen = 0;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (!drawnWith(it->node, file) || !noZeroScaleOnChain(it->node)) continue;
        if (++seen < n) continue;
        const eng::Size size = it->node->contentSize();
        return it->nodeToWorld.apply({size.width / 2, size.height / 2});
    }
    return std::nullopt;
}

std::optional<eng::Vec2> findSpriteCentreOnScreen(const std::string& file) {
    const eng::Size screen = eng::Director::instance().winSize();
    for (int n = 1;; ++n) {
        const auto centre = findShownSpriteCentre(file, n);
        if (!centre) return std::nullopt;
        if (centre->x >= 0 && centre->y >= 0 && centre->x <= screen.width && centre->y <= screen.height)
            return centre;
    }
}

}  // namespace headless
