/*
 * Writes trace events to a file or to stdout as JSON lines, and turns writes and flushes into
 * no-ops while no stream is open.
 */
#include "trace.h"

#include <cmath>

namespace headless {

Trace::~Trace() {
    flush();
    if (ownsFile_) std::fclose(out_);
}

bool Trace::open(const std::string& path) {
    if (path.empty()) return true;
    if (path == "-") {
        out_ = stdout;
        return true;
    }
    out_ = std::fopen(path.c_str(), "w");
    // Stays false for stdout, so the destructor does not close that stream.
    ownsFile_ = out_ != nullptr;
    return out_ != nullptr;
}

void Trace::write(double t, const char* ev, const nlohmann::ordered_json& fields) {
    if (!out_) return;
    nlohmann::ordered_json line;
    line["t"] = std::round(t * 1e4) / 1e4;
    line["ev"] = ev;
    for (const auto& [key, value] : fields.items()) line[key] = value;
    // Replaces invalid UTF-8, which would otherwise make dump throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fputs(text.c_str(), out_);
    std::fputc('\n', out_);
}

void Trace::flush() {
    if (out_) std::fflush(out_);
}

}  // namespace headless
