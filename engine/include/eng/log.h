#pragma once

#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

// printf-style formatting into a std::string.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string vformat(const char* fmt, va_list args);

// The game's log: tag "log".
void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The platform log (the entry hook writes under tag "main").
enum class LogLevel { Debug, Info, Warn, Error };
void platformLog(LogLevel level, const char* tag, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
// Engine notices under their own tag ("asset", "engine").
void logTagged(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// Where log lines go. With no sink installed they are written to stderr as "[tag] text".
using LogSink = std::function<void(std::string_view tag, std::string_view text)>;
void setLogSink(LogSink sink);
void resetLogSink();

// Engine errors: print, log under "engine", run the fatal handler (hosts flush and exit),
// else abort.
[[noreturn]] void fatal(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
using FatalHandler = std::function<void(std::string_view message)>;
void setFatalHandler(FatalHandler handler);

}  // namespace eng

#define ENG_ASSERT(cond, ...)                                                            \
    do {                                                                                 \
        if (!(cond)) ::eng::fatal("%s:%d: %s", __FILE__, __LINE__,                       \
                                  ::eng::format(__VA_ARGS__).c_str());                   \
    } while (0)
