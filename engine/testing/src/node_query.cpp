/*
 * Searches a node tree for tests and prints it as text. Both searches share one depth-first walk
 * that tests a node before its children, so results come in the order in which the dump lists the
 * nodes. A null root is accepted by the searches and by the dump, and gives an empty result.
 */
#include "eng/testing/node_query.h"

#include "eng/action_manager.h"
#include "eng/log.h"
#include "eng/node.h"
#include "eng/scheduler.h"

namespace eng::testing {

// Walks up to the root, because a hidden or zero-scaled ancestor hides the node too. Opacity and
// position play no part.
bool isShown(const Node* node) {
    for (const Node* n = node; n; n = n->parent()) {
        if (!n->isVisible() || n->scaleX() == 0 || n->scaleY() == 0) return false;
    }
    return true;
}

// Criteria left unset match anything, and those that are set must all hold. The where function
// comes last, so it is called just for nodes that passed the other tests.
bool matches(const Node* node, const Query& q) {
    if (!q.className.empty() && q.className != node->className()) return false;
    if (!q.name.empty() && q.name != node->name()) return false;
    if (q.tag && *q.tag != node->tag()) return false;
    if (q.visibleOnly && !isShown(node)) return false;
    return !q.where || q.where(node);
}

namespace {
void collect(Node* node, const Query& q, std::vector<Node*>& out, bool firstOnly) {
    if (matches(node, q)) {
        out.push_back(node);
        if (firstOnly) return;
    }
    for (Node* c : node->children()) {
        collect(c, q, out, firstOnly);
        // Ends the walk at each level on the way back up, so a first-only search leaves exactly
        // one node in the list.
        if (firstOnly && !out.empty()) return;
    }
}

void dump(const Node* node, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += describe(node);
    out += '\n';
    for (const Node* c : node->children()) dump(c, depth + 1, out);
}
}  // namespace

Node* find(Node* root, const Query& q) {
    if (!root) return nullptr;
    std::vector<Node*> found;
    collect(root, q, found, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<Node*> findAll(Node* root, const Query& q) {
    std::vector<Node*> found;
    if (root) collect(root, q, found, false);
    return found;
}

std::string describe(const Node* n) {
    if (!n) return "(null)";
    const Rect box = n->boundingBox();
    const Color3B c = n->color();
    std::string keys;
    for (const std::string& k : Scheduler::instance().scheduledKeys(n)) {
        keys += keys.empty() ? "" : ",";
        // Keys that start with the byte 1 are printed as <member>; other keys appear as they are,
        // for example stub-pop.
        keys += k.rfind("\x01", 0) == 0 ? std::string("<member>") : k;
    }
    // The arguments must keep the order and types of the format string, such as %zu for the child
    // count.
    return format(
        "%s name='%s' tag=%d pos=(%g,%g) scale=(%g,%g) rot=%g opacity=%d color=(%d,%d,%d) visible=%d z=%d "
        "gz=%g size=(%gx%g) box=(%g,%g,%g,%g) actions=%d timers=[%s] %s children=%zu",
        n->className(), n->name().c_str(), n->tag(), n->positionX(), n->positionY(), n->scaleX(), n->scaleY(),
        n->rotation(), n->opacity(), c.r, c.g, c.b, n->isVisible() ? 1 : 0, n->localZOrder(),
        n->globalZOrder(), n->contentSize().width, n->contentSize().height, box.minX(), box.minY(),
        box.size.width, box.size.height, n->numberOfRunningActions(), keys.c_str(),
        n->isRunning() ? (n->isPaused() ? "paused" : "running") : "idle", n->children().size());
}

std::string dumpTree(const Node* root) {
    std::string out;
    if (root) dump(root, 0, out);
    return out;
}

}  // namespace eng::testing
