#pragma once

#include <memory>
#include <string>
#include <vector>

#include "eng/animation_state.h"
#include "eng/node.h"
#include "eng/ref.h"
#include "eng/skeleton_data.h"
#include "eng/skeleton_pose.h"

namespace eng {

class Texture;

// A skeletal-animated node: a skeleton from a JSON skeleton file and its text atlas, posed every
// frame by its animation tracks (a per-frame update, so it stands still while its scene is paused)
// and drawn slot by slot in draw order: region attachments as textured quads, meshes as triangle
// lists, each tinted by its slot colour, the node's colour and the node's opacity. The skeleton's
// origin is the node's origin; the node's content size is 0x0.
//
// A missing or unusable skeleton file gives the built-in placeholder figure (see
// placeholder_figure.h) with one log line, so callers always get a working node.
class SkeletonNode : public Node {
  public:
    static SkeletonNode* create(const std::string& jsonFile, const std::string& atlasFile, float scale = 1);
    // A node on data already loaded; atlas pages are looked up by name in the texture cache.
    static SkeletonNode* createWithData(std::shared_ptr<const SkeletonData> data);

    SkeletonNode() = default;
    const char* className() const override { return "SkeletonNode"; }
    bool init(const std::string& jsonFile, const std::string& atlasFile, float scale);
    bool init(std::shared_ptr<const SkeletonData> data);

    // Starts `name` on the track at once, dropping what was queued there. An unknown name is ignored
    // with a log line.
    void setAnimation(int track, const std::string& name, bool loop);
    // Queues `name` behind the track's last entry (see AnimationState::addAnimation); on an empty
    // track it starts at once.
    void addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    // Empties the tracks; the pose stays as it is.
    void clearTracks();
    void clearTrack(int track);
    // Multiplies the time the animations advance by (0 or more).
    void setTimeScale(float scale);
    float timeScale() const { return timeScale_; }

    // Inspection: "" when the track is empty.
    std::string currentAnimation(int track) const;
    std::vector<std::string> queuedAnimations(int track) const;
    // Skeleton seconds since the track's current entry started; 0 when the track is empty.
    double trackTime(int track) const;
    bool currentLoops(int track) const;
    std::vector<std::string> animationNames() const;
    bool isPlaceholderFigure() const { return placeholder_; }
    const std::string& sourceName() const { return source_; }

    Skeleton& skeleton() { return *skeleton_; }
    const Skeleton& skeleton() const { return *skeleton_; }

    void update(float dt) override;
    void draw(DrawContext& ctx, const Affine& nodeToWorld) override;

  private:
    bool initFallback(float scale);
    void setData(std::shared_ptr<const SkeletonData> data, std::vector<RefPtr<Texture>> pages);
    const AnimationData* animationNamed(const std::string& name) const;

    std::unique_ptr<Skeleton> skeleton_;
    AnimationState state_;
    std::vector<RefPtr<Texture>> pages_;
    float timeScale_ = 1;
    bool placeholder_ = false;
    std::string source_;
    Skeleton::Triangles scratch_;
};

}  // namespace eng
