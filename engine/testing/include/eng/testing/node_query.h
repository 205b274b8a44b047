#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Node;
}

namespace eng::testing {

// What to look for; every field set must match.
struct Query {
    std::string className;
    std::string name;
    std::optional<int> tag;
    // Only nodes shown on screen: the node and every ancestor visible, no zero scale on the chain.
    bool visibleOnly = false;
    // Any further test (a texture name, a label's text...).
    std::function<bool(const Node*)> where;

    static Query ofClass(std::string c) { return Query().withClass(std::move(c)); }
    static Query named(std::string n) { return Query().withName(std::move(n)); }
    static Query tagged(int t) { return Query().withTag(t); }
    Query& withClass(std::string c) { return className = std::move(c), *this; }
    Query& withName(std::string n) { return name = std::move(n), *this; }
    Query& withTag(int t) { return tag = t, *this; }
    Query& shown() { return visibleOnly = true, *this; }
    Query& matching(std::function<bool(const Node*)> fn) { return where = std::move(fn), *this; }
};

// Shown on screen: visible up to the root and no zero scale on the way.
bool isShown(const Node* node);
bool matches(const Node* node, const Query& q);
// Depth-first in child order, root included.
Node* find(Node* root, const Query& q);
std::vector<Node*> findAll(Node* root, const Query& q);
// One line with the node's observable state.
std::string describe(const Node* node);
// describe() of the whole subtree, indented by depth.
std::string dumpTree(const Node* root);

}  // namespace eng::testing
