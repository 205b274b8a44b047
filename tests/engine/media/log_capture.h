#pragma once

#include <string>
#include <vector>

#include "eng/log.h"

// Collects the log lines written while it lives.
class LogCapture {
  public:
    LogCapture() {
        eng::setLogSink([this](std::string_view tag, std::string_view text) {
            lines.push_back(std::string(tag) + ": " + std::string(text));
        });
    }
    ~LogCapture() { eng::resetLogSink(); }
    std::vector<std::string> lines;
};
