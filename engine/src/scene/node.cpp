/*
 * Keeps the node tree: parent links, child order, running and paused state, and transforms. A
 * parent holds one reference to each child and keeps its children sorted by local z. Adding a
 * child to a running node ends in onEnter, and detaching a running child begins with onExit; both
 * walk down the subtree. Timers and actions are kept by the Scheduler and ActionManager per node,
 * so cleanup and the destructor have to remove them there.
 */
#include "eng/node.h"

#include <algorithm>

#include "eng/action_manager.h"
#include "eng/director.h"
#include "eng/log.h"
#include "eng/scene.h"
#include "eng/scheduler.h"

namespace eng {

namespace {
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

// A retained copy of a child list, so callbacks may change the tree while it is walked.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
    return std::vector<RefPtr<Node>>(children.begin(), children.end());
}
}  // namespace

// The Scheduler holds bare node pointers, so this node's entries must go before its memory does.
// Children may outlive it through other references, hence the parent link is cleared before the
// release.
Node::~Node() {
    ActionManager::instance().removeAllActionsFromTarget(this);
    Scheduler::instance().unscheduleAll(this);
    Director::instance().eventDispatcher().removeListenersForNode(this);
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

bool Node::init() {
    return true;
}

void Node::addChild(Node* child) {
    addChild(child, child ? child->localZ_ : 0);
}

void Node::addChild(Node* child, int localZ) {
    addChild(child, localZ, child ? child->tag_ : kNoTag);
}

void Node::addChild(Node* child, int localZ, int tag) {
    ENG_ASSERT(child != nullptr, "addChild: null child");
    ENG_ASSERT(child != this, "addChild: a node cannot be its own child");
    ENG_ASSERT(child->parent_ == nullptr, "addChild: %s already has a parent", child->className());
    // Adding an ancestor would close a loop, and walks along parent_ would never end.
    for (const Node* n = parent_; n; n = n->parent_) {
        ENG_ASSERT(n != child, "addChild: %s is an ancestor of this node", child->className());
    }
    // This is the tree's own reference; detachChild gives it back.
    child->retain();
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child, localZ);
    // Entering comes last because onEnter reads the paused flag through parent_.
    if (running_) child->onEnter();
}

// Needs children_ sorted by localZ_ and keeps it so. upper_bound finds the first sibling with a
// greater z, so equal values stay in insertion order: a child with z 0 added to 0, 0, 5 lands at
// index 2.
void Node::insertChild(Node* child, int localZ) {
    child->localZ_ = localZ;
    child->arrival_ = nextArrival();
    auto pos = std::upper_bound(children_.begin(), children_.end(), localZ,
                                [](int z, const Node* n) { return z < n->localZ_; });
    children_.insert(pos, child);
}

void Node::setLocalZOrder(int z) {
    if (!parent_) {
        localZ_ = z;
        return;
    }
    // Changing localZ_ in place would break the sort order, so the child is taken out and inserted
    // again. It lands behind siblings of equal z, even if z did not change.
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_->insertChild(this, z);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keeps the child alive through the callbacks and the release below, which may drop its last
    // other reference.
    RefPtr<Node> keep(child);
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // onExit or cleanup may have moved the child already.
    if (child->parent_ != this) return;
    children_.erase(std::find(children_.begin(), children_.end(), child));
    child->parent_ = nullptr;
    child->release();
}

// Skips onExit and onEnter when this node and the new parent agree on running and paused state, so
// actions carry on undisturbed. Otherwise the node exits and enters as usual, but without cleanup,
// so its timers and actions survive the move.
void Node::reparent(Node* newParent, int localZ) {
    ENG_ASSERT(newParent != nullptr, "reparent: null parent");
    if (!parent_) {
        newParent->addChild(this, localZ);
        return;
    }
    RefPtr<Node> keep(this);
    const bool sameState = newParent->running_ == running_ && newParent->paused_ == paused_;
    if (sameState) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        // Gives back the old parent's reference; keep holds the node until addChildKeepingState
        // retains it.
        release();
        parent_ = nullptr;
        newParent->addChildKeepingState(this, localZ);
        return;
    }
    parent_->detachChild(this, false);
    newParent->addChild(this, localZ);
}

void Node::addChildKeepingState(Node* child, int localZ) {
    for (const Node* n = this; n; n = n->parent_) {
        ENG_ASSERT(n != child, "reparent: %s cannot move under its own subtree", child->className());
    }
    child->retain();
    child->parent_ = this;
    insertChild(child, localZ);
}

Node* Node::childByTag(int tag) const {
    for (Node* c : children_) {
        if (c->tag_ == tag) return c;
    }
    return nullptr;
}

Node* Node::childByName(std::string_view name) const {
    for (Node* c : children_) {
        if (c->name_ == name) return c;
    }
    return nullptr;
}

Scene* Node::scene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // Null when the root of the tree is not a Scene.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::onEnter() {
    running_ = true;
    // Set before the children enter, because they copy the flag from their parent.
    paused_ = parent_ && parent_->paused_;
    if (!paused_) {
        // Scheduler::counts wants a later frame than this one, so updates and timers begin on the
        // next frame.
        activeSince_ = Director::instance().frameIndex();
        ActionManager::instance().resumeTarget(this);
    }
    for (auto& c : snapshot(children_)) {
        // An earlier child's callback may have moved this one away or already had it entered.
        if (c->parent_ == this && !c->running_) c->onEnter();
    }
}

void Node::onExit() {
    running_ = false;
    paused_ = false;
    ActionManager::instance().pauseTarget(this);
    for (auto& c : snapshot(children_)) {
        if (c->parent_ == this && c->running_) c->onExit();
    }
}

// Unlike the destructor, this reaches the whole subtree, running or not.
void Node::cleanup() {
    ActionManager::instance().removeAllActionsFromTarget(this);
    Scheduler::instance().unscheduleAll(this);
    Director::instance().eventDispatcher().removeListenersForNode(this);
    for (auto& c : snapshot(children_)) c->cleanup();
}

void Node::setPausedRecursive(bool paused) {
    // A node that is not running is left alone, as onEnter takes the flag from the parent. An
    // unchanged flag is skipped too, so activeSince_ is not pushed forward.
    if (running_ && paused_ != paused) {
        paused_ = paused;
        if (paused) {
            ActionManager::instance().pauseTarget(this);
        } else {
            activeSince_ = Director::instance().frameIndex();
            ActionManager::instance().resumeTarget(this);
        }
    }
    for (auto& c : snapshot(children_)) c->setPausedRecursive(paused);
}

void Node::setPosition(Vec2 p) {
    position_ = p;
}

void Node::setOpacity(int opacity) {
    opacity_ = std::clamp(opacity, 0, 255);
}

// Moves the anchor to the origin, scales, rotates, then places the result. With content 100x50,
// anchor (0.5, 0.5), position (200, 100) and no rotation or scaling, the local origin lands at
// (150, 75). With anchorIsPivotOnly_ the anchor offset is added back, so it lands at (200, 100).
Affine Node::nodeToParent() const {
    const double ax = double(anchor_.x) * contentSize_.width;
    const double ay = double(anchor_.y) * contentSize_.height;
    const Affine rs = Affine::rotate(rotation_) * Affine::scale(scaleX_, scaleY_);
    if (anchorIsPivotOnly_) {
        return Affine::translate(double(position_.x) + ax, double(position_.y) + ay) * rs *
               Affine::translate(-ax, -ay);
    }
    return Affine::translate(position_.x, position_.y) * rs * Affine::translate(-ax, -ay);
}

Affine Node::nodeToWorld() const {
    Affine t = nodeToParent();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParent() * t;
    return t;
}

Affine Node::worldToNode() const {
    return nodeToWorld().inverse();
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return worldToNode().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorld().apply(local);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->location());
}

Rect Node::boundingBox() const {
    return nodeToParent().applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

void Node::schedule(TimerFn fn, const std::string& key, float interval, uint32_t times, float firstDelay) {
    Scheduler::instance().schedule(this, key, std::move(fn), interval, times, firstDelay);
}

void Node::scheduleOnce(TimerFn fn, float delay, const std::string& key) {
    Scheduler::instance().schedule(this, key, std::move(fn), delay, 1, delay);
}

void Node::unschedule(const std::string& key) {
    Scheduler::instance().unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
    // Also ends the per-frame update, which Scheduler::unscheduleAll drops along with the keyed
    // timers.
    Scheduler::instance().unscheduleAll(this);
}

bool Node::isScheduled(const std::string& key) const {
    return Scheduler::instance().isScheduled(this, key);
}

void Node::scheduleUpdate() {
    Scheduler::instance().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    Scheduler::instance().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::draw(DrawContext&, const Affine&) {}

Action* Node::runAction(Action* action) {
    ENG_ASSERT(action != nullptr, "runAction: null action on %s", className());
    ActionManager::instance().addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    ActionManager::instance().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (action) ActionManager::instance().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    ActionManager::instance().removeActionByTag(tag, this);
}

int Node::numberOfRunningActions() const {
    return static_cast<int>(ActionManager::instance().numberOfRunningActionsInTarget(this));
}

}  // namespace eng
