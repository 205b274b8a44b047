// game-desktop: the game in an SDL window, played with the mouse.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "ad_overlay.h"
#include "demo_replay.h"
#include "desktop_options.h"
#include "eng/application.h"
#include "eng/assets.h"
#include "eng/audio.h"
#include "eng/director.h"
#include "eng/host.h"
#include "eng/host_json.h"
#include "eng/log.h"
#include "eng/renderer.h"
#include "eng/rng.h"
#include "eng/scene_renderer.h"
#include "eng/store.h"
#include "eng/view.h"
#include "frame_clock.h"
#include "frame_pacer.h"
#include "input_mapper.h"
#include "lifecycle.h"
#include "mixer_audio.h"
#include "trace.h"
#include "trace_wiring.h"
#include "window.h"

#ifndef BRIMVALE_ASSETS_DIR
// Without a path from the build, assets are looked for relative to the working directory.
#define BRIMVALE_ASSETS_DIR "assets"
#endif

namespace {

// Process exit codes: 2 also covers an unwritable trace and a bad --host file, 4 comes from the
// fatal handler, and 5 means SDL or the window did not start.
constexpr int kBadArguments = 2;
constexpr int kEngineError = 4;
constexpr int kNoWindow = 5;

// Lets the fatal handler, which captures nothing, reach the trace that lives in main().
headless::Trace* g_trace = nullptr;

uint64_t clockSeed() {
    return uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
}

void openStore(const std::string& path) {
    std::error_code ec;
    const auto folder = std::filesystem::path(path).parent_path();
    // A bare file name such as store.json has no parent folder, so nothing is created for it. A
    // failure here is only logged and the store is opened anyway.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) eng::logTagged("desktop", "cannot create %s: %s", folder.c_str(), ec.message().c_str());
    eng::KeyValueStore::instance().openFile(path);
}

// Host answers from the --host file; none given means every method is missing.
bool installHost(const std::string& file) {
    if (file.empty()) {
        eng::host::installBackend(std::make_unique<eng::host::JsonHostBackend>());
        return true;
    }
    std::string error;
    auto backend = eng::host::JsonHostBackend::fromFile(file, &error);
    if (!backend) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    eng::host::installBackend(std::move(backend));
    return true;
}

// A fresh store for a replay, so it starts as a first run.
std::string freshStorePath() {
    // The process id keeps replays running at the same time from sharing a store. The file is
    // removed first because an earlier process may have had the same id.
    const auto path = std::filesystem::temp_directory_path() /
                      ("brimvale-demo-store-" + std::to_string(getpid()) + ".json");
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return path.string();
}

class DesktopHost {
  public:
    DesktopHost(const desktop::Options& options, headless::Trace& trace) : options_(options), trace_(trace) {}

    // Returns the process exit code: 0 after interactive play, the script's own result after a
    // replay, kNoWindow when no window opened.
    int run() {
        // The window draws every frame at the device size: its bands on every core, up to eight.
        eng::setRenderThreads(int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)));
        // The factory must be set before the launch, so that a view the game creates while
        // starting goes through createView() and opens the window.
        eng::View::setFactory([this](const std::string& title) { return createView(title); });
        eng::launchApplication();
        // A game that never asks for a view still gets a window to show its frames in.
        auto& director = eng::Director::instance();
        if (!director.view()) director.setView(eng::View::create("Brimvale"));
        if (!window_) return kNoWindow;
        int rc = 0;
        if (options_.demo.empty())
            loop();
        else
            rc = replay();
        eng::Director::instance().reset();
        // Closed here and not left to the destructor, which runs only after main() has called
        // SDL_Quit().
        window_.reset();
        return rc;
    }

    // Game time, counted in frames and not by the clock: 120 frames at an interval of 1/60 give 2
    // seconds.
    double now() const { return double(frames_) * eng::Director::instance().animationInterval(); }

  private:
    eng::View* createView(const std::string& title) {
        eng::View* view = eng::makePlainView(title);
        view->setFrameSize(float(options_.deviceWidth), float(options_.deviceHeight));
        // Only the first view opens a window; later ones share it, and their titles do not change
        // it. If opening fails, window_ stays null and run() gives up.
        if (!window_) window_ = desktop::Window::open(title, options_.deviceWidth, options_.deviceHeight);
        return view;
    }

    void loop() {
        auto& director = eng::Director::instance();
        desktop::FramePacer pacer(director.animationInterval());
        desktop::FrameClock clock;
        // The callback holds references to the pacer and the clock, so both are declared before
        // the lifecycle. Resetting them drops the time spent in the background.
        desktop::Lifecycle lifecycle([&] {
            pacer.reset();
            clock.restart();
        });
        desktop::InputMapper input(lifecycle);
        eng::Framebuffer frame;
        const Uint64 start = SDL_GetTicks64();
        for (bool running = true; running;) {
            // Read again on each pass because the window can be resized.
            const desktop::WindowMapping mapping = window_->mapping();
            SDL_Event event;
            while (SDL_PollEvent(&event))
                if (!input.handle(event, mapping)) running = false;
            // The game may change its animation interval while it runs, so the pacer follows it.
            pacer.setInterval(director.animationInterval());
            // A lap of 0.05 s at an interval of 1/60 gives three game steps but only one drawn
            // frame below.
            const int steps = pacer.advance(clock.lap());
            for (int i = 0; i < steps; ++i) {
                director.mainLoop();
                ++frames_;
            }
            // The limit here is wall time since the loop began, time in the background included;
            // replay() measures it in game time.
            if (options_.seconds > 0 && double(SDL_GetTicks64() - start) >= options_.seconds * 1000)
                running = false;
            if (steps > 0 && !window_->isMinimized()) {
                eng::renderFrame(frame);
                ads_.drawOnto(frame.color());
                window_->present(frame);
            }
            // Without a step or vsync nothing else holds the loop back, so it sleeps until the
            // next step is due. With 10 ms gathered of a 16.67 ms interval it waits 6 ms; the
            // bounds keep the wait between 1 and 100 ms.
            if (steps == 0 || !window_->hasVsync())
                SDL_Delay(Uint32(std::clamp(pacer.untilNextStep() * 1000, 1.0, 100.0)));
        }
    }

    // The script plays instead of the mouse; the window only shows the frames and can be closed
    // (or Escape pressed) to end it.
    int replay() {
        eng::Framebuffer frame;
        // The callback counts a frame, then returns false to end the replay. No input mapper is
        // involved, so losing the focus does not send the game to the background.
        return desktop::replayScript(options_.demo, trace_, [&] {
            ++frames_;
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (event.type == SDL_QUIT) return false;
                if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) return false;
            }
            // Game time makes the limit fall on the same frame however fast the machine draws.
            if (options_.seconds > 0 && now() >= options_.seconds) return false;
            if (!window_->isMinimized()) {
                eng::renderFrame(frame);
                ads_.drawOnto(frame.color());
                window_->present(frame);
            }
            return true;
        });
    }

    // Both references point at objects in main(), which must outlive the host.
    const desktop::Options& options_;
    headless::Trace& trace_;
    std::unique_ptr<desktop::Window> window_;
    desktop::AdOverlay ads_;
    long long frames_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = desktop::parseOptions(argc, argv, clockSeed(), error);
    if (!options) {
        std::fprintf(stderr, "game-desktop: %s\n%s", error.c_str(), desktop::usage());
        return kBadArguments;
    }
    headless::Trace trace;
    if (!trace.open(options->trace)) {
        std::fprintf(stderr, "game-desktop: cannot write the trace %s\n", options->trace.c_str());
        return kBadArguments;
    }
    g_trace = &trace;
    // _exit() runs no destructors and flushes no buffers, so the trace has to be flushed by hand
    // first.
    eng::setFatalHandler([](std::string_view) {
        if (g_trace) g_trace->flush();
        _exit(kEngineError);
    });
    if (!installHost(options->host)) return kBadArguments;

    // Audio is left out on purpose of this call: openMixerAudio() starts it separately, and a
    // machine without sound can still play.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "game-desktop: cannot start SDL: %s\n", SDL_GetError());
        return kNoWindow;
    }
    DesktopHost host(*options, trace);
    headless::connectTrace(trace, [&host] { return host.now(); });

    eng::logTagged("desktop", "seed %llu, store %s", (unsigned long long)options->seed,
                   options->store.c_str());
    eng::rng::setMasterSeed(options->seed, !options->demo.empty());
    // The built-in folder stays the fallback even when --assets names another one.
    eng::AssetLocator::instance().setFallbackDir(BRIMVALE_ASSETS_DIR);
    eng::AssetLocator::instance().setAssetsDir(options->assets.empty() ? BRIMVALE_ASSETS_DIR
                                                                       : options->assets);
    eng::Audio::instance().setBackend(desktop::openMixerAudio());
    // The path is empty for a replay that was given no --store.
    openStore(options->store.empty() ? freshStorePath() : options->store);

    const int rc = host.run();
    // The mixer backend's destructor still calls SDL and SDL_mixer, so it is let go before
    // SDL_Quit().
    eng::Audio::instance().setBackend(nullptr);
    trace.flush();
    SDL_Quit();
    return rc;
}
