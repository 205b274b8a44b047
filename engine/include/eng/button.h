#pragma once

#include <functional>
#include <string>

#include "eng/ref.h"
#include "eng/texture.h"
#include "eng/widget.h"

namespace eng {

// A picture that answers touches. Its box is the normal image's size. While a touch that began on
// it is held, it is highlighted: it shows the pressed image, or, without one, draws enlarged by the
// zoom scale around its centre (drawing only: scale, box and hit test stay as they are).
//
// Events for one touch: Began when it starts on the button; Moved on every move; then Ended if it
// is lifted on the button, else Canceled (lifted outside, cancelled by the system or a covering
// scene, or taken over by an enclosing scroll view once it drags the list). A hit button claims the
// touch whether or not it has a handler, so a full-screen button blocks everything behind it.
class Button : public Widget {
  public:
    using TouchCallback = std::function<void(Ref* sender, TouchEvent event)>;

    // Empty pressed or disabled names mean none; the normal name may equal the pressed one.
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "");
    const char* className() const override { return "Button"; }
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled);

    void addTouchEventListener(TouchCallback callback) { callback_ = std::move(callback); }

    // Extra scale drawn while highlighted without a pressed image; 0 turns the feedback off.
    void setZoomScale(float zoom) { zoomScale_ = zoom; }
    float zoomScale() const { return zoomScale_; }
    bool isHighlighted() const { return highlighted_; }
    // A disabled button shows its disabled image (when it has one) and takes no touches.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    const std::string& normalImage() const { return normal_.name; }
    // The image drawn now, and the visual scale it is drawn at (1 unless zoomed while pressed).
    const std::string& displayedImage() const;
    float displayedScale() const;

    void draw(DrawContext& ctx, const Affine& nodeToWorld) override;

  protected:
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

  private:
    struct Picture {
        std::string name;
        RefPtr<Texture> texture;
    };
    static Picture load(const std::string& name);
    const Picture& displayed() const;
    void fire(TouchEvent event);
    // Ends the touch as Canceled without telling the scroll view (which owns it from now on).
    void cancelForScroll();

    Picture normal_, pressed_, disabled_;
    TouchCallback callback_;
    float zoomScale_ = 0.1f;
    bool highlighted_ = false;
    bool enabled_ = true;
    // The scroll view took the current touch over: the button only passes it on.
    bool scrollOwnsTouch_ = false;
};

}  // namespace eng
