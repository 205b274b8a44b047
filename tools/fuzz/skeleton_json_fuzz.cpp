// libFuzzer entry: a skeleton file of any bytes must load or be refused, and a loaded one must pose,
// animate through its tracks and give its triangles without crashing, hanging or reading out of
// bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "eng/animation_state.h"
#include "eng/atlas.h"
#include "eng/log.h"
#include "eng/skeleton_data.h"
#include "eng/skeleton_pose.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        eng::setLogSink([](std::string_view, std::string_view) {});
        return true;
    }();
    (void)quiet;
    static const eng::Atlas atlas = eng::Atlas::parse(
        "p.png\nsize: 64,64\na\n  xy: 0, 0\n  size: 8, 8\nb\n  rotate: true\n  xy: 8, 0\n  size: 8, 4\n"
        "  orig: 10, 6\n  offset: 1, 1\n");

    const eng::SkeletonLoadResult r =
        eng::loadSkeletonJson(std::string_view(reinterpret_cast<const char*>(data), size), atlas, 1.5f);
    if (!r.data) return 0;
    eng::Skeleton skeleton(r.data);
    eng::AnimationState state;
    int track = 0;
    for (const eng::AnimationData& a : r.data->animations) {
        state.addAnimation(track % 3, &a, track % 2 == 0, track % 4 == 3 ? 0.1f : 0.f);
        ++track;
    }
    eng::Skeleton::Triangles triangles;
    for (int frame = 0; frame < 8; ++frame) {
        state.update(0.37);
        state.apply(skeleton);
        skeleton.updateWorldTransforms();
        for (std::size_t slot = 0; slot < skeleton.slots().size(); ++slot) {
            skeleton.slotTriangles(int(slot), {1, 1}, triangles);
        }
    }
    return 0;
}
