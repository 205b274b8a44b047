/*
 * Actions that take effect in a single execute call: placing, showing or hiding the target, or
 * running a function.
 */
#include "eng/actions.h"
#include "eng/node.h"

namespace eng {

Place* Place::create(Vec2 position) {
    return make<Place>(position);
}

bool Place::init(Vec2 position) {
    position_ = position;
    return true;
}

void Place::execute() {
    target_->setPosition(position_);
}
Place* Place::clone() const {
    return create(position_);
}
// Reversing does not restore the earlier position; the copy places the node at the same point.
Place* Place::reverse() const {
    return clone();
}

Show* Show::create() {
    return make<Show>();
}
void Show::execute() {
    target_->setVisible(true);
}
Show* Show::clone() const {
    return create();
}
Show* Show::reverse() const {
    return clone();
}

Hide* Hide::create() {
    return make<Hide>();
}
void Hide::execute() {
    target_->setVisible(false);
}
Hide* Hide::clone() const {
    return create();
}
// The reverse hides as well; it does not turn into a Show.
Hide* Hide::reverse() const {
    return clone();
}

Call* Call::create(std::function<void()> fn) {
    return make<Call>(std::move(fn));
}

bool Call::init(std::function<void()> fn) {
    fn_ = std::move(fn);
    return true;
}

void Call::execute() {
    // An empty function is allowed and does nothing; calling it unchecked would throw
    // std::bad_function_call.
    if (fn_) fn_();
}

Call* Call::clone() const {
    return create(fn_);
}
Call* Call::reverse() const {
    return clone();
}

}  // namespace eng
