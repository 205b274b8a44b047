/*
 * Runs actions on nodes, with one record per node holding its actions in the order they were
 * added. Code called by an action may add, remove or pause actions while the lists are being
 * walked, so removal only marks entries and records, and compact() erases them once no update is
 * in progress. Each started entry remembers the moment it was armed, which decides whether it gets
 * no step, a step of 0 s or the full dt.
 */
#include "eng/action_manager.h"

#include <algorithm>

#include "eng/director.h"
#include "eng/log.h"
#include "eng/node.h"

namespace eng {

namespace {

// Started before the frame's action phase: it still gets a step of 0 s in this frame.
bool beforeActionPhase(FramePhase phase) {
    return phase == FramePhase::Queue || phase == FramePhase::Input || phase == FramePhase::Timers;
}

}  // namespace

ActionManager& ActionManager::instance() {
    // Never destroyed: actions released at process exit could reach back into the manager.
    static ActionManager* manager = new ActionManager();
    return *manager;
}

ActionManager::TargetRecord* ActionManager::recordFor(const Node* target) const {
    auto it = byNode_.find(target);
    return it == byNode_.end() ? nullptr : it->second;
}

ActionManager::TargetRecord* ActionManager::obtainRecord(Node* target) {
    if (TargetRecord* rec = recordFor(target)) return rec;
    auto rec = std::make_unique<TargetRecord>();
    rec->node = target;
    // Actions added to a node that is paused or not running wait unstarted until resumeTarget().
    rec->paused = !target->isRunning() || target->isPaused();
    rec->pausedAt = now();
    TargetRecord* raw = rec.get();
    order_.push_back(std::move(rec));
    // The map points at the heap object that order_ owns, so the pointer stays valid while order_
    // grows.
    byNode_[target] = raw;
    return raw;
}

ActionManager::Moment ActionManager::now() {
    const Director& d = Director::instance();
    // Each frame has two moments: in frame 5, anything before the action phase is 10, and the
    // action phase and what follows is 11.
    return 2 * d.frameIndex() + (beforeActionPhase(d.phase()) ? 0 : 1);
}

void ActionManager::startEntry(TargetRecord& rec, std::size_t index) {
    Entry& e = rec.entries[index];
    e.started = true;
    e.armed = now();
    // Starting may run code that removes this action or changes the entries, so a local reference
    // keeps the action alive and e is not used after the call.
    RefPtr<Action> action = e.action;
    action->startWithTarget(rec.node);
}

void ActionManager::addAction(Action* action, Node* target) {
    ENG_ASSERT(action && target, "runAction needs an action and a node");
    // held_ also catches an action still waiting on a paused node, which isRunning() alone would
    // miss.
    if (action->held_ || action->isRunning()) {
        logTagged("engine", "%s is already running; not run again", action->className());
        return;
    }
    TargetRecord* rec = obtainRecord(target);
    action->held_ = true;
    rec->entries.push_back(Entry{RefPtr<Action>(action)});
    if (!rec->paused) startEntry(*rec, rec->entries.size() - 1);
}

void ActionManager::removeEntry(TargetRecord& rec, std::size_t index) {
    Entry& e = rec.entries[index];
    if (e.removed) return;
    // Marked before stop() is called, so a nested removal of the same entry returns at once. The
    // slot itself stays, which keeps the indexes of loops in progress correct.
    e.removed = true;
    RefPtr<Action> action = std::move(e.action);
    action->held_ = false;
    // An action that never started is not stopped. The local reference keeps it alive during the
    // call, and dropIfEmpty() comes last so that an action run from stop() can still join this
    // record.
    if (e.started) action->stop();
    dropIfEmpty(rec);
}

void ActionManager::dropIfEmpty(TargetRecord& rec) {
    if (rec.dead) return;
    bool empty =
        std::all_of(rec.entries.begin(), rec.entries.end(), [](const Entry& e) { return e.removed; });
    if (!empty) return;
    // A dead record leaves the map at once, so the next action on the node gets a fresh record at
    // the end of order_. The record's memory stays until compact(), since a caller may still be
    // using it.
    rec.dead = true;
    auto it = byNode_.find(rec.node);
    if (it != byNode_.end() && it->second == &rec) byNode_.erase(it);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    auto removeFrom = [&](TargetRecord& rec) {
        for (std::size_t i = 0; i < rec.entries.size(); ++i) {
            if (!rec.entries[i].removed && rec.entries[i].action.get() == action) {
                removeEntry(rec, i);
                return true;
            }
        }
        return false;
    };
    // The action's own target is the quick way in. An action waiting on a paused node has not been
    // given that target yet, so all live records are searched if this finds nothing.
    if (TargetRecord* rec = action->target() ? recordFor(action->target()) : nullptr) {
        if (removeFrom(*rec)) return;
    }
    for (std::size_t r = 0; r < order_.size(); ++r) {
        if (!order_[r]->dead && removeFrom(*order_[r])) return;
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    TargetRecord* rec = recordFor(target);
    if (!rec) return;
    for (std::size_t i = 0; i < rec->entries.size(); ++i) {
        const Entry& e = rec->entries[i];
        if (!e.removed && e.action->tag() == tag) {
            removeEntry(*rec, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    TargetRecord* rec = recordFor(target);
    if (!rec) return;
    // Stops may run more actions on the node; those are removed too.
    for (std::size_t i = 0; i < rec->entries.size() && !rec->dead; ++i) removeEntry(*rec, i);
}

// Counts every entry not removed, including those still waiting to be started on a paused node.
std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    const TargetRecord* rec = recordFor(target);
    if (!rec) return 0;
    return static_cast<std::size_t>(
        std::count_if(rec->entries.begin(), rec->entries.end(), [](const Entry& e) { return !e.removed; }));
}

Action* ActionManager::actionByTag(int tag, const Node* target) const {
    const TargetRecord* rec = recordFor(target);
    if (!rec) return nullptr;
    for (const Entry& e : rec->entries) {
        if (!e.removed && e.action->tag() == tag) return e.action.get();
    }
    return nullptr;
}

void ActionManager::pauseTarget(Node* target) {
    TargetRecord* rec = recordFor(target);
    // A second pause keeps the first pausedAt, so resumeTarget() measures from when the pause
    // really began.
    if (!rec || rec->paused) return;
    rec->paused = true;
    rec->pausedAt = now();
}

void ActionManager::resumeTarget(Node* target) {
    TargetRecord* rec = recordFor(target);
    if (!rec) return;
    // Paused at 10, before frame 5's action phase, the missed step is at 11, so resuming at 11
    // counts as missed. Paused at 11, the next is at 13, so resuming at 11 or 12 misses nothing.
    const Moment resumedAt = now();
    // Whether an action phase (at moment 2k + 1 for frame k) went by while paused; a node moved
    // to another parent within one phase misses nothing and keeps its timing.
    const bool missedAStep = rec->paused && (rec->pausedAt + 1) / 2 * 2 + 1 <= resumedAt;
    rec->paused = false;
    for (std::size_t i = 0; i < rec->entries.size(); ++i) {
        // Starting an entry can run code that pauses the node again or removes its actions, so
        // this is checked on every turn.
        if (rec->dead || rec->paused) return;
        Entry& e = rec->entries[i];
        if (e.removed) continue;
        if (!e.started) {
            startEntry(*rec, i);
        } else if (missedAStep) {
            // Paused time is not counted: it goes on as if started now.
            e.armed = resumedAt;
        }
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const TargetRecord* rec = recordFor(target);
    return rec && rec->paused;
}

void ActionManager::stepRecord(TargetRecord& rec, double dt) {
    // A step may release the node's last owner (a call removing it); keep it until the step ends.
    RefPtr<Node> keep(rec.node);
    const Moment early = 2 * Director::instance().frameIndex();
    // Taken before the loop, so actions added by these steps are not visited in this pass.
    const std::size_t count = rec.entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (rec.dead || rec.paused) return;
        Entry& e = rec.entries[i];
        // In frame 5 early is 10: an entry armed at 9 gets dt, one armed at 10 gets 0 s, and one
        // armed at 11 is skipped until frame 6.
        if (e.removed || !e.started || e.armed > early) continue;
        // Started before this action phase in this same frame: a step of 0 s.
        const double stepDt = e.armed == early ? 0.0 : dt;
        RefPtr<Action> action = e.action;
        action->step(stepDt);
        // The entry is looked up again by index because the step may have changed the list; if the
        // step already removed it, nothing is left to do.
        if (!rec.entries[i].removed && action->isDone()) removeEntry(rec, i);
    }
}

void ActionManager::update(double dt) {
    ++updating_;
    // Walked by index because steps can append records for other nodes.
    for (std::size_t r = 0; r < order_.size(); ++r) {
        TargetRecord& rec = *order_[r];
        if (!rec.dead && !rec.paused) stepRecord(rec, dt);
    }
    --updating_;
    // The counter makes a nested update leave the erasing to the outermost one, whose loops still
    // hold indexes and references.
    if (updating_ == 0) compact();
}

void ActionManager::compact() {
    for (auto& rec : order_) {
        std::erase_if(rec->entries, [](const Entry& e) { return e.removed; });
    }
    std::erase_if(order_, [](const std::unique_ptr<TargetRecord>& rec) { return rec->dead; });
}

void ActionManager::reset() {
    // Stopping an action may run code that runs actions; repeat until nothing is left.
    for (int pass = 0; pass < 8 && !order_.empty(); ++pass) {
        // At most eight passes are made, so actions that keep running new ones when stopped cannot
        // hold this up forever.
        for (std::size_t r = 0; r < order_.size(); ++r) {
            TargetRecord& rec = *order_[r];
            for (std::size_t i = 0; i < rec.entries.size(); ++i) removeEntry(rec, i);
        }
        if (updating_ == 0) compact();
    }
    byNode_.clear();
    // During an update the records must outlive this call, because stepRecord() may still be
    // working on one; update() compacts them when it ends.
    if (updating_ == 0) order_.clear();
}

}  // namespace eng
