/*
 * Holds a view's title, frame size and design size, and converts points between the two spaces.
 * View::create uses the installed factory if there is one and builds a plain view otherwise. Until
 * a design size is set, the frame size stands in for it.
 */
#include "eng/view.h"

#include "eng/log.h"

namespace eng {

namespace {
// A function-local static is built on first use, so a factory may be installed during static
// initialisation.
View::Factory& factory() {
    static View::Factory f;
    return f;
}
GLContextAttrs& attrs() {
    static GLContextAttrs a;
    return a;
}
}  // namespace

View* makePlainView(const std::string& title) {
    View* view = new (std::nothrow) View();
    if (!view) return nullptr;
    view->init(title);
    view->autorelease();
    return view;
}

View* View::create(const std::string& title) {
    if (factory()) return factory()(title);
    return makePlainView(title);
}

void View::setFactory(Factory f) {
    factory() = std::move(f);
}

void View::setGLContextAttrs(GLContextAttrs a) {
    attrs() = a;
}

GLContextAttrs View::glContextAttrs() {
    return attrs();
}

bool View::init(const std::string& title) {
    title_ = title;
    return true;
}

void View::setFrameSize(float width, float height) {
    ENG_ASSERT(width > 0 && height > 0, "setFrameSize: %gx%g is not a size", width, height);
    frame_ = Size(width, height);
}

void View::setDesignResolutionSize(float width, float height, Policy) {
    ENG_ASSERT(width > 0 && height > 0, "setDesignResolutionSize: %gx%g is not a size", width, height);
    design_ = Size(width, height);
    hasDesign_ = true;
}

Size View::designResolutionSize() const {
    return hasDesign_ ? design_ : frame_;
}

float View::scaleX() const {
    return frame_.width / designResolutionSize().width;
}

float View::scaleY() const {
    return frame_.height / designResolutionSize().height;
}

// Scales each axis on its own and flips y, which grows downwards in the view and upwards in the
// design. With frame 800x600 and design 400x300, (200, 150) becomes (100, 225); designToView turns
// it back.
Vec2 View::viewToDesign(Vec2 p) const {
    const Size d = designResolutionSize();
    const double x = double(p.x) * d.width / frame_.width;
    const double y = (double(frame_.height) - p.y) * d.height / frame_.height;
    return Vec2(static_cast<float>(x), static_cast<float>(y));
}

Vec2 View::designToView(Vec2 p) const {
    const Size d = designResolutionSize();
    const double x = double(p.x) * frame_.width / d.width;
    const double y = double(frame_.height) - double(p.y) * frame_.height / d.height;
    return Vec2(static_cast<float>(x), static_cast<float>(y));
}

}  // namespace eng
