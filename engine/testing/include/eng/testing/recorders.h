#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "eng/director.h"
#include "eng/events.h"

namespace eng::testing {

// Every applied scene-stack change, in order.
class SceneRecorder {
  public:
    SceneRecorder();
    ~SceneRecorder();
    SceneRecorder(const SceneRecorder&) = delete;
    SceneRecorder& operator=(const SceneRecorder&) = delete;

    const std::vector<SceneEvent>& events() const { return events_; }
    // Names of the scenes opened by the given op ("" for any), in order.
    std::vector<std::string> opened(std::string_view op = "") const;
    void clear() { events_.clear(); }

  private:
    std::vector<SceneEvent> events_;
    int observer_;
};

struct LogLine {
    std::string tag;
    std::string text;
};

// Captures every log line while it exists (instead of stderr).
class LogRecorder {
  public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    const std::vector<LogLine>& all() const { return lines_; }
    // Texts of the lines with this tag.
    std::vector<std::string> lines(std::string_view tag) const;
    bool contains(std::string_view tag, std::string_view fragment) const;
    void clear() { lines_.clear(); }

  private:
    std::vector<LogLine> lines_;
};

// Every touch and key event as the dispatcher delivered (or dropped) it.
class InputRecorder {
  public:
    InputRecorder();
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    const std::vector<InputRecord>& events() const { return events_; }
    void clear() { events_.clear(); }

  private:
    std::vector<InputRecord> events_;
    int observer_;
};

}  // namespace eng::testing
