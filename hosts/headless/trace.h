#pragma once

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

namespace headless {

// The run's trace: one JSON object per line, each with "t" (runner seconds, rounded to 1e-4) and "ev",
// written in event order and flushed at exit.
class Trace {
  public:
    ~Trace();
    // `path` "-" writes to stdout; an empty path keeps no trace.
    bool open(const std::string& path);
    bool enabled() const { return out_ != nullptr; }
    void write(double t, const char* ev, const nlohmann::ordered_json& fields);
    void flush();

  private:
    std::FILE* out_ = nullptr;
    bool ownsFile_ = false;
};

}  // namespace headless
