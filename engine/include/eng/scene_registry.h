#pragma once

#include <functional>
#include <map>
#include <string>

namespace eng {

class Scene;

// Scenes created by class name, so that one part of a game can open another's scene without
// depending on it, and tests can put stand-ins in their place. An override wins over the
// registered factory; an unknown name gives null (the request using it is then dropped).
class SceneRegistry {
  public:
    using Factory = std::function<Scene*()>;

    static SceneRegistry& instance();
    static void add(const std::string& name, Factory factory);
    static Scene* create(const std::string& name);

    void override(const std::string& name, Factory factory);
    void clearOverrides();
    bool contains(const std::string& name) const;

  private:
    std::map<std::string, Factory> factories_;
    std::map<std::string, Factory> overrides_;
};

}  // namespace eng
