/*
 * Draws one of three pictures according to the enabled and highlighted flags, and turns a touch
 * into Began, Moved, Ended and Canceled callbacks. An accepted touch is shown to the nearest
 * enclosing scroll view at each phase, before the callback runs. Once that view takes the touch
 * over, the button reports Canceled and only forwards what follows, so a scroll does not count as
 * a press.
 */
#include "eng/button.h"

#include "eng/renderer.h"
#include "eng/scroll_view.h"

namespace eng {

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    return make<Button>(normal, pressed, disabled);
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    if (!Widget::init()) return false;
    normal_ = load(normal);
    pressed_ = load(pressed);
    disabled_ = load(disabled);
    setContentSize(normal_.texture ? normal_.texture->contentSize() : Size());
    return true;
}

Button::Picture Button::load(const std::string& name) {
    // An empty name gives a picture without a texture, which displayed() treats as not supplied.
    if (name.empty()) return {};
    return {name, RefPtr<Texture>(TextureCache::instance().get(name))};
}

void Button::setEnabled(bool enabled) {
    enabled_ = enabled;
    // A touch may still be down: while disabled, its moves leave the highlight off and its end
    // reports Canceled.
    if (!enabled) highlighted_ = false;
}

const Button::Picture& Button::displayed() const {
    // Disabled wins over highlighted, and a missing picture falls through to the normal one.
    if (!enabled_ && disabled_.texture) return disabled_;
    if (highlighted_ && pressed_.texture) return pressed_;
    return normal_;
}

const std::string& Button::displayedImage() const {
    return displayed().name;
}

float Button::displayedScale() const {
    // The zoom stands in for a missing pressed picture: with zoomScale_ at 0.1, a highlighted
    // button is drawn at 1.1.
    return highlighted_ && !pressed_.texture ? 1 + zoomScale_ : 1;
}

void Button::draw(DrawContext& ctx, const Affine& nodeToWorld) {
    Texture* texture = displayed().texture.get();
    if (!texture) return;
    const Size box = contentSize();
    const Size image = texture->contentSize();
    const double zoom = displayedScale();
    // Each picture is centred in the box; the zoom grows it around the box centre.
    const Affine toWorld = nodeToWorld * Affine::translate(box.width / 2.0, box.height / 2.0) *
                           Affine::scale(zoom, zoom) *
                           Affine::translate(-image.width / 2.0, -image.height / 2.0);
    const Color3B c = color();
    const Color4B tint{c.r, c.g, c.b, static_cast<uint8_t>(opacity())};
    ctx.drawQuad(texture, Rect(0, 0, image.width, image.height), image, toWorld, tint, BlendFunc::normal());
}

void Button::fire(TouchEvent event) {
    if (!callback_) return;
    // The handler may remove the button or replace its callback.
    RefPtr<Button> keep(this);
    // A copy is called because assigning callback_ from inside the handler would destroy the
    // function still running.
    TouchCallback callback = callback_;
    callback(this, event);
}

bool Button::onTouchBegan(Touch* touch) {
    if (!enabled_ || !hitTest(touch->location())) return false;
    RefPtr<Button> keep(this);
    highlighted_ = true;
    scrollOwnsTouch_ = false;
    if (ScrollView* view = enclosingScrollView()) view->onChildTouch(TouchPhase::Began, touch);
    fire(TouchEvent::Began);
    return true;
}

void Button::onTouchMoved(Touch* touch) {
    RefPtr<Button> keep(this);
    ScrollView* view = enclosingScrollView();
    if (scrollOwnsTouch_) {
        if (view) view->onChildTouch(TouchPhase::Moved, touch);
        return;
    }
    if (view && view->onChildTouch(TouchPhase::Moved, touch)) {
        cancelForScroll();
        return;
    }
    // The highlight follows the finger: it goes off outside the button and comes back on return.
    highlighted_ = enabled_ && hitTest(touch->location());
    fire(TouchEvent::Moved);
}

void Button::onTouchEnded(Touch* touch) {
    RefPtr<Button> keep(this);
    // After a takeover cancelForScroll() has already sent Canceled, so the end of an owned touch
    // must not fire again.
    const bool owned = scrollOwnsTouch_;
    scrollOwnsTouch_ = false;
    if (ScrollView* view = enclosingScrollView()) view->onChildTouch(TouchPhase::Ended, touch);
    if (owned) return;
    highlighted_ = false;
    // Lifting outside the button, or after it was disabled, is no press.
    fire(enabled_ && hitTest(touch->location()) ? TouchEvent::Ended : TouchEvent::Canceled);
}

void Button::onTouchCancelled(Touch* touch) {
    RefPtr<Button> keep(this);
    const bool owned = scrollOwnsTouch_;
    scrollOwnsTouch_ = false;
    if (ScrollView* view = enclosingScrollView()) view->onChildTouch(TouchPhase::Cancelled, touch);
    if (owned) return;
    highlighted_ = false;
    fire(TouchEvent::Canceled);
}

void Button::cancelForScroll() {
    scrollOwnsTouch_ = true;
    highlighted_ = false;
    fire(TouchEvent::Canceled);
}

}  // namespace eng
