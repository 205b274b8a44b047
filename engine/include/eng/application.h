#pragma once

namespace eng {

// The game's application object. It registers itself as the instance on construction.
class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* instance();

    // Asks for surface attributes (View::setGLContextAttrs).
    virtual void surfaceAttributes() {}
    // Builds the view and runs the first scene; false is fatal.
    virtual bool onLaunched() = 0;
    virtual void onBackground() {}
    virtual void onForeground() {}
};

// Defined by the game; every host calls it once at start, before anything else of the game.
void applicationEntryHook();

// The host start sequence after the backends are installed: the entry hook, the surface
// attributes, the launch (failure is fatal), then one drain of the autorelease pool.
void launchApplication();

}  // namespace eng
