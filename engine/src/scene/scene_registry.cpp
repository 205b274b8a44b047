/*
 * Maps names to scene factories. An override wins over the normal factory of the same name until
 * clearOverrides, which leaves the normal ones in place.
 */
#include "eng/scene_registry.h"

#include "eng/log.h"

namespace eng {

SceneRegistry& SceneRegistry::instance() {
    static SceneRegistry registry;
    return registry;
}

void SceneRegistry::add(const std::string& name, Factory factory) {
    // A name added twice keeps the later factory.
    instance().factories_[name] = std::move(factory);
}

Scene* SceneRegistry::create(const std::string& name) {
    const SceneRegistry& r = instance();
    // Overrides are searched first; a name found in neither map is logged and yields null.
    if (auto it = r.overrides_.find(name); it != r.overrides_.end()) return it->second();
    if (auto it = r.factories_.find(name); it != r.factories_.end()) return it->second();
    logTagged("engine", "no scene registered as %s", name.c_str());
    return nullptr;
}

void SceneRegistry::override(const std::string& name, Factory factory) {
    overrides_[name] = std::move(factory);
}

void SceneRegistry::clearOverrides() {
    overrides_.clear();
}

bool SceneRegistry::contains(const std::string& name) const {
    return overrides_.count(name) != 0 || factories_.count(name) != 0;
}

}  // namespace eng
