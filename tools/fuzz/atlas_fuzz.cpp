// libFuzzer entry: an atlas of any bytes must parse, and every region it yields must map a region
// attachment and a mesh onto its page without crashing or reading out of bounds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "eng/atlas.h"
#include "eng/log.h"
#include "eng/skeleton_data.h"
#include "eng/skeleton_pose.h"

// Parses the input as an atlas, then builds a one-bone skeleton around the result with two slots
// for a region, one per attachment shape, and asks the pose for each slot's triangles.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // A static initialiser runs once per process, so the silent log sink is installed on the first
    // input only.
    static const bool quiet = [] {
        eng::setLogSink([](std::string_view, std::string_view) {});
        return true;
    }();
    (void)quiet;

    std::vector<std::string> errors;
    const eng::Atlas atlas =
        eng::Atlas::parse(std::string_view(reinterpret_cast<const char*>(data), size), &errors);
    auto skeleton = std::make_shared<eng::SkeletonData>();
    skeleton->bones.push_back(eng::BoneData{"root"});
    skeleton->pages = atlas.pages();
    skeleton->regions = atlas.regions();
    // The cap bounds the work for one input: at most 64 regions, hence 128 slots.
    const int count = int(std::min<std::size_t>(atlas.regions().size(), 64));
    for (int i = 0; i < count; ++i) {
        for (int kind = 0; kind < 2; ++kind) {
            eng::SlotData slot;
            // Slots are added in this same order, so 2 * i + kind is also the slot's index, which
            // the skin entry below relies on. The mesh of region 3 is slot 7.
            slot.name = std::to_string(2 * i + kind);
            slot.attachment = "a";
            skeleton->slots.push_back(slot);
            eng::Attachment a;
            a.name = "a";
            a.region = i;
            if (kind == 0) {
                a.shape = eng::RegionAttachment{1, 2, 30, 1, 1, 20, 10};
            } else {
                eng::MeshAttachment m;
                // Three corner pairs for one triangle, at corners of the unit square.
                m.uvs = {0, 0, 1, 0, 1, 1};
                m.triangles = {0, 1, 2};
                m.vertices = {0, 0, 5, 0, 5, 5};
                a.shape = m;
            }
            skeleton->skin.entries.push_back({2 * i + kind, a});
        }
    }
    eng::Skeleton pose(skeleton);
    eng::Skeleton::Triangles triangles;
    for (std::size_t slot = 0; slot < pose.slots().size(); ++slot)
        pose.slotTriangles(int(slot), {2, 2}, triangles);
    return 0;
}
