#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "eng/math.h"
#include "eng/ref.h"

namespace eng {

class Node;
class Scene;

enum class KeyCode : int { None = 0, Back = 6 };

enum class TouchPhase { Began, Moved, Ended, Cancelled };
const char* touchPhaseName(TouchPhase phase);

// Passed to listener callbacks alongside the touch or key.
class Event {
  public:
    enum class Type { Touch, Key };
    explicit Event(Type type) : type_(type) {}
    Type type() const { return type_; }

  private:
    Type type_;
};

// One finger. View locations are device pixels with y down; the plain locations are design
// units with y up, converted through the view when the event arrived.
class Touch : public Ref {
  public:
    int id() const { return id_; }
    Vec2 locationInView() const { return view_; }
    Vec2 previousLocationInView() const { return prevView_; }
    Vec2 startLocationInView() const { return startView_; }
    Vec2 location() const { return design_; }
    Vec2 previousLocation() const { return prevDesign_; }
    Vec2 startLocation() const { return startDesign_; }
    Vec2 delta() const { return design_ - prevDesign_; }
    const char* className() const override { return "Touch"; }

  private:
    friend class EventDispatcher;
    Touch() = default;

    int id_ = 0;
    Vec2 view_, prevView_, startView_;
    Vec2 design_, prevDesign_, startDesign_;
};

// A listener is bound to one node: it is served only while that node runs unpaused and is
// removed with the node's cleanup.
class EventListener : public Ref {
  public:
    Node* node() const { return node_; }
    bool isRegistered() const { return registered_; }

  protected:
    EventListener() = default;

  private:
    friend class EventDispatcher;
    Node* node_ = nullptr;
    bool registered_ = false;
    uint64_t order_ = 0;
};

// One-by-one touch listener. Returning true from onBegan claims the touch: its moves and end
// then come to this listener. A cancelled touch reaches onCancelled only (nothing when unset).
class TouchListener : public EventListener {
  public:
    static TouchListener* create();
    const char* className() const override { return "TouchListener"; }

    std::function<bool(Touch*, Event*)> onBegan;
    std::function<void(Touch*, Event*)> onMoved;
    std::function<void(Touch*, Event*)> onEnded;
    std::function<void(Touch*, Event*)> onCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool swallowTouches() const { return swallow_; }

  private:
    bool swallow_ = false;
};

class KeyListener : public EventListener {
  public:
    static KeyListener* create();
    const char* className() const override { return "KeyListener"; }

    std::function<void(KeyCode, Event*)> onPressed;
    std::function<void(KeyCode, Event*)> onReleased;
};

// What hosts and tests inject, as seen by observers (trace, recorders) at delivery.
struct InputRecord {
    Event::Type type;
    TouchPhase phase = TouchPhase::Began;  // touches
    int id = 0;                            // touches
    Vec2 design;                           // touches, design units
    KeyCode key = KeyCode::None;           // keys
    bool pressed = false;                  // keys
    bool delivered = true;                 // false when dropped (dispatcher off)
};

// Serves touches and keys to listeners, front-most node first. Events are queued by the hosts
// and delivered in the next frame's input phase.
class EventDispatcher {
  public:
    using Observer = std::function<void(const InputRecord&)>;

    // Listener priority follows the node's place in the drawing order of its scene.
    void addListener(EventListener* listener, Node* node);
    void removeListener(EventListener* listener);
    void removeListenersForNode(Node* node);
    bool hasListenersFor(const Node* node) const;

    // Off: every touch and key event is dropped, ends of touches in progress included.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Host and test input. `viewPoint` is in device pixels, y down.
    void injectTouch(TouchPhase phase, int id, Vec2 viewPoint);
    void injectKey(KeyCode code, bool pressed);

    int addObserver(Observer observer);
    void removeObserver(int id);

    // Director hooks: the input phase, and the cancels sent when a scene gets covered.
    void dispatchQueued();
    void cancelClaimsInScene(Scene* scene);
    // Drops every listener, claim and queued event.
    void reset();

  private:
    struct Queued {
        Event::Type type;
        TouchPhase phase;
        int id;
        Vec2 view;
        KeyCode key;
        bool pressed;
    };
    struct Claim {
        RefPtr<Touch> touch;
        std::vector<RefPtr<TouchListener>> listeners;
    };

    void dispatchTouch(const Queued& q);
    void dispatchKey(const Queued& q);
    void notify(const InputRecord& r);
    // Active listeners of type L in priority order (front-most node first).
    template <class L>
    std::vector<RefPtr<L>> activeInPriorityOrder() const;
    static bool isActive(const EventListener* l);

    std::vector<RefPtr<EventListener>> listeners_;
    std::vector<Queued> queue_;
    std::map<int, Claim> claims_;
    std::map<int, Observer> observers_;
    int nextObserver_ = 1;
    uint64_t nextOrder_ = 1;
    bool enabled_ = true;
};

}  // namespace eng
