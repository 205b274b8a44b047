#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "eng/math.h"
#include "eng/ref.h"

namespace eng {

class Action;
class DrawContext;
class Scene;
class Touch;

// Base of everything in the scene graph. Parents retain their children; a node is running while
// it is part of the tree of a scene on the director's stack, and paused while that scene is
// covered by a pushed one. Actions, timers and listeners of a node only advance while it runs
// unpaused.
class Node : public Ref {
  public:
    static constexpr int kNoTag = -1;
    static constexpr uint32_t kForever = std::numeric_limits<uint32_t>::max();
    using TimerFn = std::function<void(float)>;

    ENG_CREATE(Node)
    Node() = default;
    ~Node() override;
    const char* className() const override { return "Node"; }
    virtual bool init();

    // --- tree ---
    void addChild(Node* child);
    void addChild(Node* child, int localZ);
    void addChild(Node* child, int localZ, int tag);
    void removeFromParent(bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    // Moves this node under newParent keeping it alive with its tag, actions, timers and listeners.
    void reparent(Node* newParent, int localZ);
    Node* parent() const { return parent_; }
    // Ordered by local z; equal z in arrival order.
    const std::vector<Node*>& children() const { return children_; }
    Node* childByTag(int tag) const;
    Node* childByName(std::string_view name) const;
    // The scene at the root of this node's tree, or null.
    Scene* scene() const;
    bool isRunning() const { return running_; }
    // Running but its scene is covered by a pushed scene.
    bool isPaused() const { return paused_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops every action, unschedules every timer and removes every listener of the subtree.
    virtual void cleanup();

    // --- properties ---
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    Vec2 position() const { return position_; }
    float positionX() const { return position_.x; }
    float positionY() const { return position_.y; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 anchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    Size contentSize() const { return contentSize_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
    void setScaleX(float sx) { scaleX_ = sx; }
    void setScaleY(float sy) { scaleY_ = sy; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    float scale() const { return scaleX_; }
    // Degrees, positive clockwise on screen.
    void setRotation(float degrees) { rotation_ = degrees; }
    float rotation() const { return rotation_; }
    // Clamped to 0..255 on every set; applies to this node's own drawing only.
    virtual void setOpacity(int opacity);
    int opacity() const { return opacity_; }
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B color() const { return color_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // Makes this node the newest arrival among its siblings of the same z.
    void setLocalZOrder(int z);
    int localZOrder() const { return localZ_; }
    void setGlobalZOrder(float z) { globalZ_ = z; }
    float globalZOrder() const { return globalZ_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& name() const { return name_; }

    // --- geometry ---
    // Axis-aligned box of (0, 0, w, h) in the parent's space.
    virtual Rect boundingBox() const;
    Affine nodeToParent() const;
    Affine nodeToWorld() const;
    // Inverse of nodeToWorld; all NaN when the chain has a zero scale.
    Affine worldToNode() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    int numberOfRunningActions() const;

    // --- timers ---
    // Fires `times` times (kForever: until unscheduled), first after `firstDelay` seconds
    // (negative: one interval), then every `interval`. Scheduling a key again replaces the timer.
    void schedule(TimerFn fn, const std::string& key, float interval, uint32_t times = kForever,
                  float firstDelay = -1);
    void scheduleOnce(TimerFn fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Member-function forms, keyed by the member pointer.
    template <class T>
    void schedule(void (T::*method)(float), float interval, uint32_t times = kForever,
                  float firstDelay = -1) {
        T* self = static_cast<T*>(this);
        schedule([self, method](float dt) { (self->*method)(dt); }, memberKey(method), interval, times,
                 firstDelay);
    }
    template <class T>
    void scheduleOnce(void (T::*method)(), float delay) {
        T* self = static_cast<T*>(this);
        scheduleOnce([self, method](float) { (self->*method)(); }, delay, memberKey(method));
    }
    template <class T>
    void scheduleOnce(void (T::*method)(float), float delay) {
        T* self = static_cast<T*>(this);
        scheduleOnce([self, method](float dt) { (self->*method)(dt); }, delay, memberKey(method));
    }
    template <class M>
    requires std::is_member_function_pointer_v<M>
    void unschedule(M method) { unschedule(memberKey(method)); }
    template <class M>
    requires std::is_member_function_pointer_v<M>
    bool isScheduled(M method) const { return isScheduled(memberKey(method)); }

    // update(dt) every frame, in the order scheduleUpdate was called.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);

    // --- drawing ---
    // Draws this node's own content (not its children) with the given node-to-world transform.
    virtual void draw(DrawContext& ctx, const Affine& nodeToWorld);

    // The frame index from which this node counts time: the frame in which it last started running
    // unpaused. Timers and actions do not advance in that frame's timer and action phases before it.
    uint64_t activeSinceFrame() const { return activeSince_; }

    // Key used by the member-function forms of the scheduler.
    template <class M>
    static std::string memberKey(M method) {
        std::string key = "\x01member:";
        const auto* bytes = reinterpret_cast<const unsigned char*>(&method);
        static constexpr char hex[] = "0123456789abcdef";
        for (std::size_t i = 0; i < sizeof(M); ++i) {
            key += hex[bytes[i] >> 4];
            key += hex[bytes[i] & 15];
        }
        return key;
    }

  protected:
    // Layers and scenes: the position ignores the anchor, which only serves as the pivot.
    bool anchorIsPivotOnly_ = false;

  private:
    friend class Director;

    void insertChild(Node* child, int localZ);
    void detachChild(Node* child, bool cleanup);
    void addChildKeepingState(Node* child, int localZ);
    // Director-driven pause of a covered scene and its resume at the pop.
    void setPausedRecursive(bool paused);

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    int opacity_ = 255;
    Color3B color_;
    bool visible_ = true;
    int localZ_ = 0;
    uint64_t arrival_ = 0;
    float globalZ_ = 0;
    int tag_ = kNoTag;
    std::string name_;
    bool running_ = false;
    bool paused_ = false;
    uint64_t activeSince_ = 0;
};

// One entry of a subtree in drawing order, with its node-to-world transform.
struct DrawItem {
    Node* node;
    Affine nodeToWorld;
};

struct DrawOrderOptions {
    // Also list invisible nodes and their subtrees (touch priority counts every node).
    bool includeInvisible = false;
    // When it answers true for a node, the node is listed but its subtree is not: the caller
    // handles that subtree as one group (clipping).
    std::function<bool(const Node*)> isGroup;
    // Transform of root's parent space to world; by default the real one of root's parent chain.
    std::optional<Affine> parentToWorld;
};

// The subtree of root (root included) in drawing order: in tree order each node's negative-z
// children come before it and the others after it, equal z in arrival order; then the whole list
// is sorted by global z, stably. Drawing walks it front to back; touch priority walks it backwards.
std::vector<DrawItem> collectDrawOrder(Node* root, const DrawOrderOptions& options = {});

}  // namespace eng
