#pragma once

#include <functional>
#include <string>

#include "eng/scene.h"
#include "eng/scene_registry.h"

namespace eng::testing {

// What a stand-in scene does once it runs.
struct StubOptions {
    // Pops itself this many seconds after it starts running (negative: never).
    double popAfter = -1;
    // Replaces itself by the registry's scene of this name, `replaceAfter` seconds after it starts.
    std::string replaceWith;
    double replaceAfter = 0;
    std::function<void(Scene*)> onEnter;

    static StubOptions popping(double after) {
        StubOptions o;
        o.popAfter = after;
        return o;
    }
    static StubOptions replacing(std::string name, double after) {
        StubOptions o;
        o.replaceWith = std::move(name);
        o.replaceAfter = after;
        return o;
    }
};

// A named scene with one empty layer, standing in for a scene of another part of the game.
class StubScene : public Scene {
  public:
    const char* className() const override { return "StubScene"; }
    static StubScene* create(const std::string& name, StubOptions options = {});
    static SceneRegistry::Factory factory(const std::string& name, StubOptions options = {});

    void onEnter() override;

  private:
    StubOptions options_;
    bool entered_ = false;
};

}  // namespace eng::testing
