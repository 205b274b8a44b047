// game-headless: runs the game without a window, driven by an input script, writing a trace.
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>

#include "eng/application.h"
#include "eng/assets.h"
#include "eng/audio.h"
#include "eng/director.h"
#include "eng/host.h"
#include "eng/host_json.h"
#include "eng/log.h"
#include "eng/rng.h"
#include "eng/scene_renderer.h"
#include "eng/store.h"
#include "eng/view.h"
#include "memory.h"
#include "options.h"
#include "runner.h"
#include "script.h"
#include "streamed_audio.h"
#include "trace.h"
#include "trace_wiring.h"

#ifndef BRIMVALE_ASSETS_DIR
// Used when the build does not define the folder; being relative, it is then looked up from the
// working directory.
#define BRIMVALE_ASSETS_DIR "assets"
#endif

namespace {

// A signal handler gets no argument of its own, so the trace is reached through this global. It is
// null until main has opened the trace, and the handlers test for that.
headless::Trace* g_trace = nullptr;

[[noreturn]] void crash(int sig) {
    static const char msg[] = "game-headless: fatal signal\n";
    (void)!write(2, msg, sizeof msg - 1);
    (void)sig;
    // _exit runs no destructors and flushes no streams, so the trace has to be flushed by hand
    // first.
    if (g_trace) g_trace->flush();
    _exit(headless::kEngineError);
}

// GCC announces the address sanitizer with a macro, Clang through __has_feature. The inner #if is
// nested because a compiler without __has_feature could not parse the call, even behind a
// defined() test on the same line.
bool sanitizerOwnsSignals() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
    return true;
#endif
#endif
    return false;
}

// The engine's fatal handler is set in every build; the signal handlers are left out under a
// sanitizer, whose own report on the crash would otherwise be lost.
void installCrashHandlers() {
    eng::setFatalHandler([](std::string_view) {
        if (g_trace) g_trace->flush();
        _exit(headless::kEngineError);
    });
    if (sanitizerOwnsSignals()) return;
    for (int sig : {SIGSEGV, SIGFPE, SIGABRT, SIGBUS, SIGILL}) std::signal(sig, crash);
}

// A fresh store file in the temporary folder: every run without --store is a first run.
std::string freshStorePath() {
    std::string pattern = (std::filesystem::temp_directory_path() / "game-headless-store-XXXXXX").string();
    // mkstemp writes the chosen name over the X's in place, so the pattern must be a mutable
    // string.
    const int fd = mkstemp(pattern.data());
    if (fd >= 0) close(fd);
    std::filesystem::remove(pattern);
    return pattern;
}

// Points first at the earliest shot command, for the error message; when there is none, first is
// left as it was.
bool scriptHasShots(const headless::Script& script, const headless::Command** first) {
    for (const auto& c : script.commands) {
        if (c.kind == headless::Command::Kind::Shot) {
            *first = &c;
            return true;
        }
    }
    return false;
}

}  // namespace

// Everything that can be wrong with the input is checked first and ends in kBadInput before the
// game is launched. After that the result is the runner's own code, or kEngineError when an
// exception gets out.
int main(int argc, char** argv) {
    std::string error;
    const auto options = headless::parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "game-headless: %s\n%s", error.c_str(), headless::usage());
        return headless::kBadInput;
    }

    std::optional<headless::Script> script;
    if (!options->script.empty()) {
        headless::ParseError parseError;
        script = headless::loadScript(options->script, parseError);
        if (!script) {
            std::fprintf(stderr, "%s\n", parseError.message.c_str());
            return headless::kBadInput;
        }
        const headless::Command* shot = nullptr;
        // Caught before the run, so that a long script does not fail at its first shot; the
        // message names the script's file and line.
        if (options->shots.empty() && scriptHasShots(*script, &shot)) {
            std::fprintf(stderr, "%s:%d: shot needs --shots DIR\n", script->file.c_str(), shot->line);
            return headless::kBadInput;
        }
    }
    if (!options->shots.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options->shots, ec);
        // The error code is tested and not the return value, which is also false when the folder
        // already exists.
        if (ec) {
            std::fprintf(stderr, "game-headless: cannot create %s: %s\n", options->shots.c_str(),
                         ec.message().c_str());
            return headless::kBadInput;
        }
    }

    std::unique_ptr<eng::host::JsonHostBackend> host;
    if (options->host.empty()) {
        host = std::make_unique<eng::host::JsonHostBackend>();
    } else {
        host = eng::host::JsonHostBackend::fromFile(options->host, &error);
        if (!host) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return headless::kBadInput;
        }
    }

    headless::Trace trace;
    if (!trace.open(options->trace)) {
        std::fprintf(stderr, "game-headless: cannot write the trace %s\n", options->trace.c_str());
        return headless::kBadInput;
    }
    // Set before the handlers go in, so that a crash from here on finds a trace to flush.
    g_trace = &trace;
    installCrashHandlers();

    headless::Runner runner(*options, trace);
    // The clock is read from the runner by reference, so the runner has to exist before the trace
    // is connected.
    headless::connectTrace(trace, [&runner] { return runner.now(); });
    // The trace has every host call already; the backend's own list would grow for hours.
    eng::host::JsonHostBackend* answers = host.get();
    // The raw pointer was taken while host still owned the backend; after the move into
    // installBackend below, host is null. The hook relies on the installed backend staying alive
    // during the run.
    runner.setFrameHook([answers] {
        answers->clearCalls();
        return true;
    });

    // From here to the view factory everything is put in place before launchApplication, so that
    // the launch itself already meets the chosen seed, folders, store and host.
    eng::rng::setMasterSeed(options->seed, true);
    eng::setRenderThreads(options->threads);
    eng::AssetLocator::instance().setFallbackDir(BRIMVALE_ASSETS_DIR);
    eng::AssetLocator::instance().setAssetsDir(options->assets.empty() ? BRIMVALE_ASSETS_DIR
                                                                       : options->assets);
    eng::Audio::instance().setBackend(
        std::make_unique<headless::StreamedAudioBackend>([&runner] { return runner.now(); }));
    eng::KeyValueStore::instance().openFile(options->store.empty() ? freshStorePath() : options->store);
    eng::host::installBackend(std::move(host));
    const int width = options->deviceWidth, height = options->deviceHeight;
    // Width and height are captured by value, so the factory does not depend on main's locals.
    eng::View::setFactory([width, height](const std::string& title) {
        eng::View* view = eng::makePlainView(title);
        view->setFrameSize(float(width), float(height));
        return view;
    });

    int rc = headless::kOk;
    try {
        eng::launchApplication();
        // Without a script the runner gets null.
        rc = runner.run(script ? &*script : nullptr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "game-headless: exception escaped a frame: %s\n", e.what());
        rc = headless::kEngineError;
    } catch (...) {
        std::fprintf(stderr, "game-headless: exception escaped a frame\n");
        rc = headless::kEngineError;
    }
    // Reached after an escaped exception too, so a failed run's trace still ends with its memory
    // use.
    const headless::MemoryUse memory = headless::memoryUse();
    trace.write(runner.now(), "memory", {{"resident_kb", memory.residentKb}, {"peak_kb", memory.peakKb}});
    trace.flush();
    return rc;
}
