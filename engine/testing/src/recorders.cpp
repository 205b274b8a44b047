/*
 * Collects scene changes, log lines and input events in lists, subscribing in each constructor and
 * unsubscribing in each destructor. The callbacks capture this, so a recorder must stay at the
 * same address while it is subscribed.
 */
#include "eng/testing/recorders.h"

#include "eng/log.h"

namespace eng::testing {

SceneRecorder::SceneRecorder()
    : observer_(
          Director::instance().addSceneObserver([this](const SceneEvent& e) { events_.push_back(e); })) {}

SceneRecorder::~SceneRecorder() {
    Director::instance().removeSceneObserver(observer_);
}

std::vector<std::string> SceneRecorder::opened(std::string_view op) const {
    std::vector<std::string> names;
    for (const SceneEvent& e : events_) {
        // An empty op selects every event; otherwise the op has to be equal.
        if (op.empty() || e.op == op) names.push_back(e.name);
    }
    return names;
}

LogRecorder::LogRecorder() {
    setLogSink([this](std::string_view tag, std::string_view text) {
        // The tag and text arrive as views, so they are copied to outlive the call.
        lines_.push_back({std::string(tag), std::string(text)});
    });
}

LogRecorder::~LogRecorder() {
    // Resets the sink no matter who set it, so destroying an old recorder after creating a new one
    // would cut off the new one.
    resetLogSink();
}

std::vector<std::string> LogRecorder::lines(std::string_view tag) const {
    std::vector<std::string> texts;
    for (const LogLine& l : lines_) {
        if (l.tag == tag) texts.push_back(l.text);
    }
    return texts;
}

bool LogRecorder::contains(std::string_view tag, std::string_view fragment) const {
    for (const LogLine& l : lines_) {
        if (l.tag == tag && l.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

InputRecorder::InputRecorder()
    : observer_(Director::instance().eventDispatcher().addObserver(
          [this](const InputRecord& r) { events_.push_back(r); })) {}

InputRecorder::~InputRecorder() {
    Director::instance().eventDispatcher().removeObserver(observer_);
}

}  // namespace eng::testing
