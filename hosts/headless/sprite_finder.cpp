/*
 * Finds where an image is drawn at this moment, so touches can be aimed by file name.
 * findShownSpriteCentre() walks the draw order from the front and counts the nodes that pass its
 * tests; findSpriteCentreIn() asks it for the first, second and further matches until one lies in
 * the area.
 */
#include "sprite_finder.h"

#include <string_view>

#include "eng/button.h"
#include "eng/director.h"
#include "eng/node.h"
#include "eng/scene.h"
#include "eng/sprite.h"

namespace headless {

namespace {

// A name against a pattern where '*' stands for any run of characters.
bool matches(std::string_view name, std::string_view pattern) {
    // The text before the first star must match exactly; the rest is then tried at each later
    // position. For "btn_*.png" and "btn_ok.png" the prefix is "btn_", and ".png" matches from
    // position 6.
    const auto star = pattern.find('*');
    if (star == std::string_view::npos) return name == pattern;
    if (name.substr(0, star) != pattern.substr(0, star)) return false;
    const std::string_view rest = pattern.substr(star + 1);
    for (size_t from = star; from <= name.size(); ++from)
        if (matches(name.substr(from), rest)) return true;
    return false;
}

bool drawnWith(const eng::Node* node, const std::string& file) {
    if (const auto* sprite = dynamic_cast<const eng::Sprite*>(node))
        return matches(sprite->textureName(), file);
    if (const auto* button = dynamic_cast<const eng::Button*>(node))
        return matches(button->normalImage(), file);
    return false;
}

}  // namespace

bool noZeroScaleOnChain(const eng::Node* node) {
    for (; node; node = node->parent())
        if (node->scaleX() == 0 || node->scaleY() == 0) return false;
    return true;
}

std::optional<eng::Vec2> findShownSpriteCentre(const std::string& file, int n, bool settledOnly) {
    eng::Scene* scene = eng::Director::instance().runningScene();
    if (!scene) return std::nullopt;
    const auto order = eng::collectDrawOrder(scene);  // visible subtrees only, back to front
    int seen = 0;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (!drawnWith(it->node, file) || !noZeroScaleOnChain(it->node)) continue;
        if (settledOnly && it->node->numberOfRunningActions() > 0) continue;
        // Skips the matches in front of the n-th.
        if (++seen < n) continue;
        const eng::Size size = it->node->contentSize();
        // The middle of the node in its own coordinates, carried to world space by the whole
        // chain's transform.
        return it->nodeToWorld.apply({size.width / 2, size.height / 2});
    }
    return std::nullopt;
}

std::optional<eng::Vec2> findSpriteCentreIn(const std::string& file, const eng::Rect& area) {
    // Ends at the latest when there is no n-th match left.
    for (int n = 1;; ++n) {
        const auto centre = findShownSpriteCentre(file, n);
        if (!centre) return std::nullopt;
        if (centre->x >= area.origin.x && centre->y >= area.origin.y &&
            centre->x <= area.origin.x + area.size.width && centre->y <= area.origin.y + area.size.height)
            return centre;
    }
}

}  // namespace headless
