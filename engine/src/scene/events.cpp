/*
 * Queues touch and key input and delivers it to listeners attached to nodes, topmost node first. A
 * touch that begins is offered to the active listeners, and those that accept it form a claim;
 * later moves and the end go to the claim's listeners alone. Callbacks may add or remove
 * listeners, so delivery works on copies and checks again before each call. Observers receive a
 * record of input, including what is dropped.
 */
#include "eng/events.h"

#include <algorithm>
#include <unordered_map>

#include "eng/director.h"
#include "eng/log.h"
#include "eng/node.h"
#include "eng/scene.h"

namespace eng {

const char* touchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Cancelled:
            return "cancelled";
    }
    return "?";
}

TouchListener* TouchListener::create() {
    auto* l = new (std::nothrow) TouchListener();
    if (l) l->autorelease();
    return l;
}

KeyListener* KeyListener::create() {
    auto* l = new (std::nothrow) KeyListener();
    if (l) l->autorelease();
    return l;
}

void EventDispatcher::addListener(EventListener* listener, Node* node) {
    ENG_ASSERT(listener != nullptr, "addListener: null listener");
    ENG_ASSERT(node != nullptr, "addListener: null node");
    ENG_ASSERT(!listener->registered_, "addListener: listener already added");
    listener->node_ = node;
    listener->registered_ = true;
    // Rises with each listener added; it breaks ties between listeners whose nodes rank equally.
    listener->order_ = nextOrder_++;
    listeners_.emplace_back(listener);
}

void EventDispatcher::removeListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    // Cleared before the lists change, because a delivery in progress holds its own copy of the
    // listeners and skips this one by the flag.
    listener->registered_ = false;
    for (auto& [id, claim] : claims_) {
        std::erase_if(claim.listeners, [&](const RefPtr<TouchListener>& l) { return l.get() == listener; });
    }
    // A claim without listeners is removed, so the rest of that touch finds nothing and is
    // ignored.
    std::erase_if(claims_, [](const auto& entry) { return entry.second.listeners.empty(); });
    std::erase_if(listeners_, [&](const RefPtr<EventListener>& l) { return l.get() == listener; });
}

void EventDispatcher::removeListenersForNode(Node* node) {
    // Collected first, since removeListener erases from listeners_ and would invalidate the loop.
    std::vector<EventListener*> doomed;
    for (const auto& l : listeners_) {
        if (l->node_ == node) doomed.push_back(l.get());
    }
    for (EventListener* l : doomed) removeListener(l);
}

bool EventDispatcher::hasListenersFor(const Node* node) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const RefPtr<EventListener>& l) { return l->node_ == node; });
}

bool EventDispatcher::isActive(const EventListener* l) {
    // registered_ is tested first, so the node is not consulted for a listener that has been
    // removed.
    return l->registered_ && l->node_->isRunning() && !l->node_->isPaused();
}

// Picks the active listeners of one type and sorts them by draw order, last drawn first. The
// result holds references, so a listener removed during delivery stays valid until the loop ends.
template <class L>
std::vector<RefPtr<L>> EventDispatcher::activeInPriorityOrder() const {
    std::vector<RefPtr<L>> found;
    for (const auto& l : listeners_) {
        if (auto* typed = dynamic_cast<L*>(l.get()); typed && isActive(typed)) found.emplace_back(typed);
    }
    if (found.empty()) return found;
    Scene* top = Director::instance().runningScene();
    DrawOrderOptions all;
    // Hidden nodes must be ranked too, as isActive does not look at visibility.
    all.includeInvisible = true;
    std::unordered_map<const Node*, std::size_t> rank;
    // The size before insertion is the rank: the first node drawn gets 0, the next 1, and so on.
    for (const DrawItem& item : collectDrawOrder(top, all)) rank.emplace(item.node, rank.size());
    // Nodes outside the running scene's tree cannot be active; they go last, defensively.
    auto rankOf = [&](const L* l) {
        auto it = rank.find(l->node());
        return it == rank.end() ? -1 : static_cast<long long>(it->second);
    };
    std::stable_sort(found.begin(), found.end(), [&](const RefPtr<L>& a, const RefPtr<L>& b) {
        const long long ra = rankOf(a.get()), rb = rankOf(b.get());
        if (ra != rb) return ra > rb;
        // On the same node, the listener added last comes first.
        return a->order_ > b->order_;
    });
    return found;
}

void EventDispatcher::injectTouch(TouchPhase phase, int id, Vec2 viewPoint) {
    const Queued q{Event::Type::Touch, phase, id, viewPoint, KeyCode::None, false};
    // Refused input is reported at once with a final false and is not queued. Accepted input is
    // reported when it is dispatched.
    if (!enabled_ || !Director::instance().isAnimating()) {
        notify({Event::Type::Touch, phase, id, Director::instance().convertToGL(viewPoint), KeyCode::None,
                false, false});
        return;
    }
    queue_.push_back(q);
}

void EventDispatcher::injectKey(KeyCode code, bool pressed) {
    const Queued q{Event::Type::Key, TouchPhase::Began, 0, Vec2(), code, pressed};
    if (!enabled_ || !Director::instance().isAnimating()) {
        notify({Event::Type::Key, TouchPhase::Began, 0, Vec2(), code, pressed, false});
        return;
    }
    queue_.push_back(q);
}

void EventDispatcher::dispatchQueued() {
    std::vector<Queued> events;
    // Input injected by a callback goes into the emptied queue and waits for the next dispatch.
    events.swap(queue_);
    for (const Queued& q : events) {
        if (q.type == Event::Type::Touch) {
            dispatchTouch(q);
        } else {
            dispatchKey(q);
        }
    }
}

void EventDispatcher::dispatchTouch(const Queued& q) {
    const Vec2 design = Director::instance().convertToGL(q.view);
    // Switched off by an earlier event of this phase: the rest is dropped too.
    notify({Event::Type::Touch, q.phase, q.id, design, KeyCode::None, false, enabled_});
    if (!enabled_) return;
    Event event(Event::Type::Touch);

    if (q.phase == TouchPhase::Began) {
        // A new touch with an id still in use replaces the old claim, without a cancel callback.
        claims_.erase(q.id);
        RefPtr<Touch> touch(new Touch());
        // Drops the reference from construction, leaving the RefPtr as the owner.
        touch->release();
        touch->id_ = q.id;
        touch->view_ = touch->prevView_ = touch->startView_ = q.view;
        touch->design_ = touch->prevDesign_ = touch->startDesign_ = design;
        Claim claim{touch, {}};
        for (const auto& l : activeInPriorityOrder<TouchListener>()) {
            // Checked again here, because an earlier onBegan may have removed this listener or
            // paused its node.
            if (!isActive(l.get()) || !l->onBegan) continue;
            if (!l->onBegan(touch.get(), &event)) continue;
            claim.listeners.push_back(l);
            // Listeners further down are not offered a swallowed touch; those that accepted it
            // earlier keep their claim.
            if (l->swallowTouches()) break;
        }
        // Listeners removed during the began callbacks have no claim.
        std::erase_if(claim.listeners, [](const RefPtr<TouchListener>& l) { return !l->registered_; });
        if (!claim.listeners.empty()) claims_[q.id] = std::move(claim);
        return;
    }

    auto found = claims_.find(q.id);
    // Nobody accepted the start of this touch, so its later phases reach the observers only.
    if (found == claims_.end()) return;
    // Copied because callbacks may change claims_ and invalidate the iterator. The Touch itself is
    // shared through its pointer, so the positions set below carry over to the next move.
    Claim claim = found->second;
    // Erased before the callbacks, so the claim is already gone while the end or cancel is being
    // handled.
    if (q.phase != TouchPhase::Moved) claims_.erase(found);
    Touch* touch = claim.touch.get();
    // The previous position is the one from the last delivered phase: after points 10 and 14, a
    // move to 20 has 14 as previous.
    touch->prevView_ = touch->view_;
    touch->prevDesign_ = touch->design_;
    touch->view_ = q.view;
    touch->design_ = design;
    for (const auto& l : claim.listeners) {
        if (!isActive(l.get())) continue;
        switch (q.phase) {
            case TouchPhase::Moved:
                if (l->onMoved) l->onMoved(touch, &event);
                break;
            case TouchPhase::Ended:
                if (l->onEnded) l->onEnded(touch, &event);
                break;
            case TouchPhase::Cancelled:
                if (l->onCancelled) l->onCancelled(touch, &event);
                break;
            case TouchPhase::Began:
                break;
        }
    }
}

void EventDispatcher::dispatchKey(const Queued& q) {
    notify({Event::Type::Key, TouchPhase::Began, 0, Vec2(), q.key, q.pressed, enabled_});
    if (!enabled_) return;
    Event event(Event::Type::Key);
    for (const auto& l : activeInPriorityOrder<KeyListener>()) {
        // Keys have no claims and are not swallowed: each listener still active gets both presses
        // and releases.
        if (!isActive(l.get())) continue;
        const auto& fn = q.pressed ? l->onPressed : l->onReleased;
        if (fn) fn(q.key, &event);
    }
}

void EventDispatcher::cancelClaimsInScene(Scene* scene) {
    Event event(Event::Type::Touch);
    // The ids are gathered first and looked up one by one, since a cancel callback may add or
    // erase claims.
    std::vector<int> ids;
    for (const auto& [id, claim] : claims_) ids.push_back(id);
    for (int id : ids) {
        auto found = claims_.find(id);
        if (found == claims_.end()) continue;
        Claim claim = found->second;
        std::vector<RefPtr<TouchListener>> covered;
        // Only listeners in the given scene lose the touch. They leave the claim before their
        // callbacks run, so a nested call cannot cancel them twice.
        std::erase_if(found->second.listeners, [&](const RefPtr<TouchListener>& l) {
            if (l->node_->scene() != scene) return false;
            covered.push_back(l);
            return true;
        });
        if (found->second.listeners.empty()) claims_.erase(found);
        for (const auto& l : covered) {
            // Tests registered_ and not isActive, because the director has already paused the
            // covered scene and isActive would turn its listeners away.
            if (l->registered_ && l->onCancelled) l->onCancelled(claim.touch.get(), &event);
        }
    }
}

int EventDispatcher::addObserver(Observer observer) {
    observers_[nextObserver_] = std::move(observer);
    return nextObserver_++;
}

void EventDispatcher::removeObserver(int id) {
    observers_.erase(id);
}

void EventDispatcher::notify(const InputRecord& r) {
    // A copy lets an observer add or remove observers while it is being called.
    const auto observers = observers_;
    for (const auto& [id, observer] : observers) observer(r);
}

void EventDispatcher::reset() {
    // Listeners may outlive the dispatcher's lists, and addListener refuses one whose flag is
    // still set. The counters for order and observer ids are not reset, so old ids are not handed
    // out again.
    for (const auto& l : listeners_) l->registered_ = false;
    listeners_.clear();
    claims_.clear();
    queue_.clear();
    observers_.clear();
    enabled_ = true;
}

}  // namespace eng
