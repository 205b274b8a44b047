#pragma once

#include <functional>
#include <string>

#include "eng/math.h"
#include "eng/ref.h"

namespace eng {

// Surface attributes the game asks for at start-up (recorded; the software renderer always has
// 8-bit RGBA and an 8-bit stencil).
struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, samples = 0;
};

// The device surface: its frame size in pixels (y down) and the design resolution the game
// works in (y up). Only exact fit is offered: each axis scales independently.
class View : public Ref {
  public:
    enum class Policy { ExactFit };
    using Factory = std::function<View*(const std::string& title)>;

    // Creates a view through the factory the host installed (a plain 1024x768 view without one).
    static View* create(const std::string& title);
    static void setFactory(Factory factory);
    static void setGLContextAttrs(GLContextAttrs attrs);
    static GLContextAttrs glContextAttrs();

    const char* className() const override { return "View"; }
    const std::string& title() const { return title_; }

    Size frameSize() const { return frame_; }
    void setFrameSize(float width, float height);
    void setDesignResolutionSize(float width, float height, Policy policy);
    bool hasDesignResolution() const { return hasDesign_; }
    // The frame size until a design resolution is set.
    Size designResolutionSize() const;
    float scaleX() const;
    float scaleY() const;

    // Device pixels (y down) <-> design units (y up).
    Vec2 viewToDesign(Vec2 viewPoint) const;
    Vec2 designToView(Vec2 designPoint) const;

  protected:
    View() = default;
    bool init(const std::string& title);
    friend View* makePlainView(const std::string& title);

  private:
    std::string title_;
    Size frame_{1024, 768};
    Size design_;
    bool hasDesign_ = false;
};

// A view without any backing window (headless hosts, tests).
View* makePlainView(const std::string& title);

}  // namespace eng
