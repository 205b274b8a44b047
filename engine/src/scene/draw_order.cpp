/*
 * Lists a node tree in the order it is drawn, with a world transform for each entry. The walk
 * places children with a negative local z before their parent and the others after it. A final
 * sort by global z overrides the tree order.
 */
#include <algorithm>

#include "eng/node.h"

namespace eng {

namespace {
void collect(Node* node, const Affine& parentToWorld, const DrawOrderOptions& opts,
             std::vector<DrawItem>& out) {
    // Skips the whole subtree, not just this node.
    if (!opts.includeInvisible && !node->isVisible()) return;
    const Affine world = parentToWorld * node->nodeToParent();
    // A group becomes one entry, and its children are not listed.
    if (opts.isGroup && opts.isGroup(node)) {
        out.push_back({node, world});
        return;
    }
    const auto& children = node->children();
    std::size_t i = 0;
    // Relies on the children being sorted by local z, as the loop stops at the first one that is
    // not negative.
    for (; i < children.size() && children[i]->localZOrder() < 0; ++i) collect(children[i], world, opts, out);
    out.push_back({node, world});
    for (; i < children.size(); ++i) collect(children[i], world, opts, out);
}
}  // namespace

std::vector<DrawItem> collectDrawOrder(Node* root, const DrawOrderOptions& options) {
    std::vector<DrawItem> items;
    if (!root) return items;
    Affine base = Affine::identity();
    if (options.parentToWorld) {
        base = *options.parentToWorld;
    } else if (root->parent()) {
        base = root->parent()->nodeToWorld();
    }
    collect(root, base, options, items);
    // Must be stable: nodes with equal global z keep their tree order.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.node->globalZOrder() < b.node->globalZOrder();
    });
    return items;
}

}  // namespace eng
