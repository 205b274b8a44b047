#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "eng/atlas.h"
#include "eng/skeleton_data.h"

namespace eng::test {

// Loads a skeleton that the test expects to be usable.
inline std::shared_ptr<const SkeletonData> load(const std::string& json, const std::string& atlas = {},
                                                float scale = 1) {
    SkeletonLoadResult r = loadSkeletonJson(json, Atlas::parse(atlas), scale);
    EXPECT_TRUE(r.data) << r.error;
    return r.data;
}

// One bone "b" under a root, one slot, and animations written by the test (the JSON text of the
// "animations" object). Older format unless `version` says otherwise.
inline std::string oneBone(const std::string& animations, const std::string& version = "3.8.99") {
    return R"({"skeleton": {"spine": ")" + version + R"("},
      "bones": [{"name": "root"}, {"name": "b", "parent": "root", "x": 1, "y": 2}],
      "slots": [{"name": "s", "bone": "b", "attachment": "pic"}],
      "skins": {"default": {"s": {"pic": {"width": 10, "height": 10}, "other": {"width": 4, "height": 4}}}},
      "animations": )" +
           animations + "}";
}

}  // namespace eng::test
