#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "eng/action.h"

namespace eng {

// Holds every action run on a node and steps them once per frame in the director's action phase.
//
// Start: an action run on a running, unpaused node starts at once; on a node that is not running
// yet or is paused it starts when the node resumes. It is counted from the moment it is run.
// Timing: an action started during the queue, input or timer phase of frame k gets a step of 0 s in
// frame k's action phase; one started during the action phase or later gets its first step, of a
// whole frame, in frame k + 1.
// Order: nodes in the order they received an action while holding none, each node's actions in the
// order they were run. Running and stopping actions from inside a step is safe.
// A step that pauses its own node (a scene pushed from a call) ends at once, and the node's other
// actions wait; after the resume they go on as if started at that moment.
class ActionManager {
  public:
    static ActionManager& instance();

    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    // Every action the node holds that is not done yet, started or waiting.
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    Action* actionByTag(int tag, const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // The action phase of a frame.
    void update(double dt);

    // Drops every action (test harnesses, between runs).
    void reset();

  private:
    // A moment of the frame loop: 2k before frame k's action phase (queue, input, timers), 2k + 1
    // from its action phase until frame k + 1 begins.
    using Moment = uint64_t;

    struct Entry {
        RefPtr<Action> action;
        bool started = false;
        bool removed = false;
        // When the action started or last went on after a pause.
        Moment armed = 0;
    };
    struct TargetRecord {
        Node* node = nullptr;
        std::vector<Entry> entries;
        bool paused = false;
        bool dead = false;
        Moment pausedAt = 0;
    };

    ActionManager() = default;
    TargetRecord* recordFor(const Node* target) const;
    TargetRecord* obtainRecord(Node* target);
    void startEntry(TargetRecord& rec, std::size_t index);
    void removeEntry(TargetRecord& rec, std::size_t index);
    static Moment now();
    void stepRecord(TargetRecord& rec, double dt);
    void dropIfEmpty(TargetRecord& rec);
    void compact();

    std::vector<std::unique_ptr<TargetRecord>> order_;
    std::unordered_map<const Node*, TargetRecord*> byNode_;
    int updating_ = 0;
};

}  // namespace eng
