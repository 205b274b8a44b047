#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class Node;

// Per-node timers and per-frame updates, fired in the director's timer phase. Time is counted
// only in frames in which the owning node runs unpaused; a timer never fires in the frame that
// scheduled it. Order: per-frame updates in the order they were requested, then timers in the
// order they were scheduled (a replaced timer keeps its place).
class Scheduler {
  public:
    using Fn = std::function<void(float)>;
    static constexpr uint32_t kForever = UINT32_MAX;

    static Scheduler& instance();

    // firstDelay < 0 means one interval.
    void schedule(Node* node, const std::string& key, Fn fn, double interval, uint32_t times,
                  double firstDelay);
    void unschedule(Node* node, const std::string& key);
    void unscheduleAll(Node* node);
    bool isScheduled(const Node* node, const std::string& key) const;
    std::vector<std::string> scheduledKeys(const Node* node) const;

    void scheduleUpdate(Node* node);
    void unscheduleUpdate(Node* node);

    // The timer phase of one frame of length dt.
    void update(double dt);
    // Drops everything.
    void reset();

  private:
    struct Timer {
        Node* node;
        std::string key;
        std::shared_ptr<Fn> fn;
        double interval;
        double delay;  // from the last firing (or the scheduling) to the next one
        uint32_t remaining;
        double elapsed;    // counted towards delay, remainders included
        double sinceFire;  // counted time since the last firing, passed to the callback
        uint64_t scheduledFrame;
        uint64_t generation;
        bool alive;
    };
    struct Update {
        Node* node;
        uint64_t scheduledFrame;
        bool alive;
    };
    using TimerList = std::list<Timer>;

    TimerList timers_;
    std::map<std::pair<const Node*, std::string>, TimerList::iterator> index_;
    std::vector<Update> updates_;
    uint64_t generation_ = 0;
    bool updating_ = false;

    static bool counts(const Node* node, uint64_t scheduledFrame, uint64_t frame);
    void kill(TimerList::iterator it);
    void purge();
};

}  // namespace eng
