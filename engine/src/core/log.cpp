/*
 * Formats printf-style messages and hands them to one process-wide sink, or to stderr while none
 * is set. The logging calls differ just in the tag they pass to emit. fatal takes its own path and
 * aborts the process unless its handler does not return.
 */
#include "eng/log.h"

#include <cstdio>
#include <cstdlib>

namespace eng {

namespace {
// The function-local static is built on first use, so logging also works while other files
// initialise their statics.
LogSink& sink() {
    static LogSink s;
    return s;
}
FatalHandler& fatalHandler() {
    static FatalHandler h;
    return h;
}

void emit(std::string_view tag, std::string_view text) {
    if (sink()) {
        sink()(tag, text);
    } else {
        std::fprintf(stderr, "[%.*s] %.*s\n", int(tag.size()), tag.data(), int(text.size()), text.data());
    }
}
}  // namespace

std::string vformat(const char* fmt, va_list args) {
    char stack[512];
    va_list copy;
    // Formatting may run twice and a va_list can be walked only once, so the first pass consumes a
    // copy.
    va_copy(copy, args);
    const int n = std::vsnprintf(stack, sizeof stack, fmt, copy);
    va_end(copy);
    if (n < 0) return std::string();
    if (static_cast<size_t>(n) < sizeof stack) return std::string(stack, static_cast<size_t>(n));
    // Texts of 512 characters or more land here; the extra byte takes the terminator and is cut
    // off again.
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), fmt, args);
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string s = vformat(fmt, args);
    va_end(args);
    return s;
}

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const std::string s = vformat(fmt, args);
    va_end(args);
    emit("log", s);
}

void platformLog(LogLevel, const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const std::string s = vformat(fmt, args);
    va_end(args);
    emit(tag, s);
}

void logTagged(const char* tag, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const std::string s = vformat(fmt, args);
    va_end(args);
    emit(tag, s);
}

void setLogSink(LogSink s) { sink() = std::move(s); }
void resetLogSink() { sink() = nullptr; }
void setFatalHandler(FatalHandler h) { fatalHandler() = std::move(h); }

void fatal(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const std::string s = vformat(fmt, args);
    va_end(args);
    std::fprintf(stderr, "engine error: %s\n", s.c_str());
    // The sink gets the message in addition to stderr here, not instead of it as in emit.
    if (sink()) sink()("engine", s);
    if (fatalHandler()) fatalHandler()(s);
    std::abort();
}

}  // namespace eng
