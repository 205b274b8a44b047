/*
 * Plays skeletal animations in a scene node. Loading reads a skeleton JSON and its atlas, builds a
 * Skeleton through setData and schedules updates. Each update advances the tracks in state_ and
 * writes them into skeleton_, and draw turns the posed slots into tinted triangles. JSON that is
 * missing or unusable is replaced by a generated placeholder figure, while a missing atlas only
 * costs the textures. The animation, update and draw methods dereference skeleton_ without a
 * check, so an init must have succeeded first.
 */
#include <algorithm>
#include <cmath>

#include "eng/assets.h"
#include "eng/log.h"
#include "eng/placeholder_figure.h"
#include "eng/renderer.h"
#include "eng/skeleton.h"
#include "eng/texture.h"

namespace eng {

namespace {

std::string textOf(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Page names are file names; any folder part is dropped (assets live in one flat namespace).
std::string baseName(const std::string& path) {
    // Both separators count: "ui\hero.png" and "ui/hero.png" give "hero.png", and a name without
    // either is returned unchanged.
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

BlendFunc blendFor(SlotBlend b) {
    switch (b) {
        case SlotBlend::Additive:
            return BlendFunc::additive();
        case SlotBlend::Multiply:
            return {blend::DST_COLOR, blend::ONE_MINUS_SRC_ALPHA};
        case SlotBlend::Screen:
            return {blend::ONE, blend::ONE_MINUS_SRC_COLOR};
        case SlotBlend::Normal:
            break;
    }
    return BlendFunc::normal();
}

// Clamping comes before the narrowing cast, so a product above 1 stays at 255 instead of wrapping.
// Halves round up: 0.5 * 255 = 127.5 becomes 128.
uint8_t channel(double v) {
    return uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

// The built-in figure, made once per set of fallback animations.
struct Fallback {
    // The list this figure was built from, kept to detect a changed request.
    std::vector<FigureAnimation> animations;
    std::string json;
    Atlas atlas;
    RefPtr<Texture> page;
};

// Returns one shared instance, rebuilt in place when the wanted list differs in length, order,
// name, motion or duration. A null page marks the first call. Nodes hold their own RefPtr to the
// page, so a rebuild does not swap the texture of figures already shown.
Fallback& fallback() {
    static Fallback f;
    const auto& wanted = fallbackFigureAnimations();
    const bool same =
        f.page && f.animations.size() == wanted.size() &&
        std::equal(wanted.begin(), wanted.end(), f.animations.begin(), [](const auto& a, const auto& b) {
            return a.name == b.name && a.motion == b.motion && a.duration == b.duration;
        });
    if (!same) {
        FigureFiles files = makePlaceholderFigure(0, wanted, "placeholder figure");
        f.animations = wanted;
        f.json = std::move(files.json);
        f.atlas = Atlas::parse(files.atlas);
        f.page = RefPtr<Texture>(Texture::createFromImage("placeholder figure", std::move(files.page), true));
    }
    return f;
}

}  // namespace

SkeletonNode* SkeletonNode::create(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    return make<SkeletonNode>(jsonFile, atlasFile, scale);
}

SkeletonNode* SkeletonNode::createWithData(std::shared_ptr<const SkeletonData> data) {
    return make<SkeletonNode>(std::move(data));
}

// Returns false only if Node::init fails. Every asset problem is logged and still yields a usable
// node.
bool SkeletonNode::init(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    if (!Node::init()) return false;
    // Set before any fallback, so later log lines name the requested file even when the
    // placeholder is showing.
    source_ = jsonFile;
    if (!std::isfinite(scale)) scale = 1;
    AssetLocator& assets = AssetLocator::instance();
    const auto json = assets.readFile(jsonFile);
    if (!json) {
        logTagged("asset", "skeleton %s missing: using the placeholder figure", jsonFile.c_str());
        return initFallback(scale);
    }
    const auto atlasBytes = assets.readFile(atlasFile);
    std::vector<std::string> atlasErrors;
    // A missing atlas is not fatal: the skeleton is loaded against an empty one and the loss is
    // logged below.
    const Atlas atlas = atlasBytes ? Atlas::parse(textOf(*atlasBytes), &atlasErrors) : Atlas{};
    SkeletonLoadResult result = loadSkeletonJson(textOf(*json), atlas, scale);
    if (!result.data) {
        logTagged("asset", "skeleton %s unusable (%s): using the placeholder figure", jsonFile.c_str(),
                  result.error.c_str());
        return initFallback(scale);
    }
    if (!atlasBytes) {
        logTagged("asset", "atlas %s missing: skeleton %s drawn untextured", atlasFile.c_str(),
                  jsonFile.c_str());
    } else if (!atlasErrors.empty()) {
        logTagged("asset", "atlas %s: %zu problem(s), first: %s", atlasFile.c_str(), atlasErrors.size(),
                  atlasErrors.front().c_str());
    }
    // Skipped parts do not stop the load; they are joined into a single log line.
    if (!result.skipped.empty()) {
        std::string list;
        for (const std::string& s : result.skipped) list += (list.empty() ? "" : ", ") + s;
        logTagged("asset", "skeleton %s: skipped %s", jsonFile.c_str(), list.c_str());
    }
    // One entry per atlas page, in page order, because draw indexes pages_ with the region's page
    // number. It has to be filled before result.data is moved away.
    std::vector<RefPtr<Texture>> pages;
    for (const AtlasPage& p : result.data->pages)
        pages.emplace_back(TextureCache::instance().get(baseName(p.name)));
    setData(std::move(result.data), std::move(pages));
    return true;
}

// Unlike the file version, null data or data without bones is refused here and no placeholder is
// used.
bool SkeletonNode::init(std::shared_ptr<const SkeletonData> data) {
    if (!Node::init() || !data || data->bones.empty()) return false;
    std::vector<RefPtr<Texture>> pages;
    for (const AtlasPage& p : data->pages) pages.emplace_back(TextureCache::instance().get(baseName(p.name)));
    setData(std::move(data), std::move(pages));
    return true;
}

bool SkeletonNode::initFallback(float scale) {
    Fallback& f = fallback();
    // The shared JSON is loaded again for each node because scale is applied during loading, so
    // nodes of different scale cannot share the result.
    SkeletonLoadResult result = loadSkeletonJson(f.json, f.atlas, scale);
    ENG_ASSERT(result.data != nullptr, "the placeholder figure does not load: %s", result.error.c_str());
    placeholder_ = true;
    setData(std::move(result.data), {f.page});
    return true;
}

// The Skeleton constructor already sets the setup pose, so the node can be drawn before its first
// update. Tracks are given pointers to animations inside this data, so it must not be replaced
// while tracks still refer to it.
void SkeletonNode::setData(std::shared_ptr<const SkeletonData> data, std::vector<RefPtr<Texture>> pages) {
    skeleton_ = std::make_unique<Skeleton>(std::move(data));
    pages_ = std::move(pages);
    scheduleUpdate();
}

// Returns null for an unknown name after logging it; the callers then leave their track untouched.
const AnimationData* SkeletonNode::animationNamed(const std::string& name) const {
    const AnimationData* a = skeleton_->data().findAnimation(name);
    if (!a) logTagged("asset", "skeleton %s has no animation '%s'", source_.c_str(), name.c_str());
    return a;
}

void SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    const AnimationData* a = animationNamed(name);
    if (a && !state_.setAnimation(track, a, loop)) logTagged("engine", "skeleton: no track %d", track);
}

void SkeletonNode::addAnimation(int track, const std::string& name, bool loop, float delay) {
    const AnimationData* a = animationNamed(name);
    // A NaN or infinite delay is passed on as 0.
    if (a && !state_.addAnimation(track, a, loop, std::isfinite(delay) ? delay : 0)) {
        logTagged("engine", "skeleton: no track %d", track);
    }
}

void SkeletonNode::clearTracks() {
    state_.clearTracks();
}

void SkeletonNode::clearTrack(int track) {
    state_.clearTrack(track);
}

void SkeletonNode::setTimeScale(float scale) {
    // Negative values stop time rather than run it backwards: -2 becomes 0, while NaN or infinity
    // becomes 1.
    timeScale_ = std::isfinite(scale) ? std::max(scale, 0.f) : 1.f;
}

std::string SkeletonNode::currentAnimation(int track) const {
    const AnimationState::Entry* e = state_.current(track);
    return e ? e->animation->name : std::string();
}

std::vector<std::string> SkeletonNode::queuedAnimations(int track) const {
    std::vector<std::string> names;
    for (const AnimationState::Entry* e : state_.queued(track)) names.push_back(e->animation->name);
    return names;
}

double SkeletonNode::trackTime(int track) const {
    const AnimationState::Entry* e = state_.current(track);
    // An empty track reads as 0, the same as an entry at its very start.
    return e ? e->time : 0;
}

bool SkeletonNode::currentLoops(int track) const {
    const AnimationState::Entry* e = state_.current(track);
    return e && e->loop;
}

std::vector<std::string> SkeletonNode::animationNames() const {
    std::vector<std::string> names;
    for (const AnimationData& a : skeleton_->data().animations) names.push_back(a.name);
    return names;
}

void SkeletonNode::update(float dt) {
    state_.update(double(dt) * timeScale_);
    // Applying tracks changes only local poses, so the world matrices must be rebuilt before
    // drawing. When apply reports false, the matrices are left alone.
    if (state_.apply(*skeleton_)) skeleton_->updateWorldTransforms();
}

void SkeletonNode::draw(DrawContext& ctx, const Affine& nodeToWorld) {
    const SkeletonData& data = skeleton_->data();
    const Color3B nodeColor = color();
    const double alpha = opacity() / 255.0;
    std::vector<TexVertex> vertices;
    for (int slot : skeleton_->drawOrder()) {
        const SlotPose& pose = skeleton_->slots()[slot];
        if (!pose.attachment) continue;
        // An attachment without a region gets page -1 and hence a null texture; its triangles are
        // still submitted.
        const int pageIndex = pose.attachment->region >= 0 ? data.regions[pose.attachment->region].page : -1;
        Texture* texture =
            pageIndex >= 0 && pageIndex < int(pages_.size()) ? pages_[pageIndex].get() : nullptr;
        // Converts atlas texels to texels of the loaded texture, which may differ in size. With a
        // page listed as 1024 wide and a 512 wide texture the factor is 0.5, so texel 200 becomes
        // 100. A page without a stated size keeps factor 1.
        Vec2 pageScale(1, 1);
        if (texture && pageIndex >= 0) {
            const AtlasPage& page = data.pages[pageIndex];
            if (page.width > 0 && page.height > 0) {
                pageScale =
                    Vec2(float(texture->width()) / page.width, float(texture->height()) / page.height);
            }
        }
        if (!skeleton_->slotTriangles(slot, pageScale, scratch_)) continue;
        const Color4F& a = pose.attachment->color;
        // Slot and attachment colours are 0..1 and the node colour is 0..255, hence the division.
        // Slot 0.5, attachment 1 and node 128 give 0.251, stored as 64.
        const Color4B tint{channel(pose.color.r * a.r * nodeColor.r / 255.0),
                           channel(pose.color.g * a.g * nodeColor.g / 255.0),
                           channel(pose.color.b * a.b * nodeColor.b / 255.0),
                           channel(pose.color.a * a.a * alpha)};
        // Tested after rounding, so alphas that round to 0 are skipped as well.
        if (tint.a == 0) continue;
        vertices.resize(scratch_.positions.size());
        for (std::size_t i = 0; i < vertices.size(); ++i)
            vertices[i] = {scratch_.positions[i], scratch_.uvs[i]};
        ctx.drawTriangles(texture, vertices, scratch_.indices, nodeToWorld, tint,
                          blendFor(data.slots[slot].blend));
    }
}

}  // namespace eng
