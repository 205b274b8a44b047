/*
 * Turns the command line into Options, starting from the struct's defaults and overwriting one
 * field for each option met, so a repeated option keeps its last value. Numbers are converted with
 * the C library and checked on the spot; the first bad argument ends the parsing with a message in
 * error and no options. Paths are taken as given, without a look at the disk.
 */
#include "options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace headless {

namespace {

// The first number must end exactly at the x and the second at the end of the text, so "2048x1536"
// passes and "2048 x1536" does not. A missing number, as in "x768", reads as 0 and fails the range
// check. w and h are written only on success.
bool parseDevice(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    char* end = nullptr;
    const long pw = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + x) return false;
    const long ph = std::strtol(text.c_str() + x + 1, &end, 10);
    if (*end != '\0') return false;
    if (pw < 1 || ph < 1 || pw > 16384 || ph > 16384) return false;
    w = int(pw);
    h = int(ph);
    return true;
}

}  // namespace

const char* usage() {
    return "usage: game-headless [--assets DIR] [--store FILE] [--host FILE] [--device WxH] [--script FILE]\n"
           "                     [--seconds S] [--trace FILE|-] [--shots DIR] [--seed N]\n"
           "                     [--threads N]\n";
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string opt = argv[i];
        if (opt == "--help" || opt == "-h") {
            error = usage();
            return std::nullopt;
        }
        // Every option past the help ones takes a value, and the next argument is used whatever it
        // looks like: "--store --seed" names a store file "--seed".
        if (i + 1 >= argc) {
            error = "option " + opt + " needs a value";
            return std::nullopt;
        }
        const std::string value = argv[++i];
        if (opt == "--assets") {
            o.assets = value;
        } else if (opt == "--store") {
            o.store = value;
        } else if (opt == "--host") {
            o.host = value;
        } else if (opt == "--device") {
            if (!parseDevice(value, o.deviceWidth, o.deviceHeight)) {
                error = "--device expects WxH, got '" + value + "'";
                return std::nullopt;
            }
        } else if (opt == "--script") {
            o.script = value;
        } else if (opt == "--seconds") {
            char* end = nullptr;
            // strtod reports overflow only through errno and does not clear it on success, so it
            // is zeroed first. The isfinite test turns away "inf" and "nan", which strtod accepts.
            errno = 0;
            o.seconds = std::strtod(value.c_str(), &end);
            if (errno || *end || !std::isfinite(o.seconds) || o.seconds < 0) {
                error = "--seconds expects a number >= 0, got '" + value + "'";
                return std::nullopt;
            }
        } else if (opt == "--trace") {
            o.trace = value;
        } else if (opt == "--shots") {
            o.shots = value;
        } else if (opt == "--seed") {
            char* end = nullptr;
            errno = 0;
            o.seed = std::strtoull(value.c_str(), &end, 10);
            // strtoull accepts a minus sign and wraps the number round, so "-1" would become the
            // largest seed without this test.
            if (errno || *end || value.empty() || value[0] == '-') {
                error = "--seed expects a whole number, got '" + value + "'";
                return std::nullopt;
            }
        } else if (opt == "--threads") {
            char* end = nullptr;
            errno = 0;
            const long n = std::strtol(value.c_str(), &end, 10);
            if (errno || *end || value.empty() || n < 1 || n > 64) {
                error = "--threads expects a whole number from 1 to 64, got '" + value + "'";
                return std::nullopt;
            }
            o.threads = int(n);
        } else {
            error = "unknown option " + opt;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace headless
