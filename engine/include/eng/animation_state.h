#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "eng/skeleton_data.h"

namespace eng {

class Skeleton;

// Which animation plays on which track, and what is queued behind it. Entries switch at once (no
// mixing). Times are in skeleton seconds (already multiplied by any time scale).
class AnimationState {
  public:
    static constexpr int kMaxTracks = 16;

    struct Entry {
        const AnimationData* animation = nullptr;
        bool loop = false;
        // Queued entries: the previous entry's track time at which this one takes over.
        double startAt = 0;
        // Seconds since the entry became current.
        double time = 0;
    };

    // Replaces the track's entry at once and drops its queue. False for a bad track.
    bool setAnimation(int track, const AnimationData* animation, bool loop);
    // Queues behind the track's last entry; on an empty track it starts at once. With delay <= 0 it
    // takes over when the last entry completes (the end of its current loop iteration, or its end),
    // plus delay; with delay > 0, that many seconds after the last entry started.
    bool addAnimation(int track, const AnimationData* animation, bool loop, float delay);
    void clearTrack(int track);
    void clearTracks();

    void update(double dt);
    // Poses the skeleton from the setup pose through every track in order; false, leaving the pose
    // untouched, when no track has an entry.
    bool apply(Skeleton& skeleton) const;

    const Entry* current(int track) const;
    std::vector<const Entry*> queued(int track) const;
    int trackCount() const { return int(tracks_.size()); }

    // Seconds into the animation that `entry` shows.
    static double animationTime(const Entry& entry);

  private:
    struct Track {
        std::optional<Entry> current;
        std::deque<Entry> queue;
    };
    Track* track(int index, bool create);
    const Track* track(int index) const;

    std::vector<Track> tracks_;
};

}  // namespace eng
