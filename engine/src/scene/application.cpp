/*
 * Keeps one process-wide pointer to the latest constructed application.
 */
#include "eng/application.h"

namespace eng {

namespace {
Application*& current() {
    static Application* app = nullptr;
    return app;
}
}  // namespace

Application::Application() {
    current() = this;
}

Application::~Application() {
    // A replacement constructed before this one dies stays registered.
    if (current() == this) current() = nullptr;
}

Application* Application::instance() {
    return current();
}

}  // namespace eng
