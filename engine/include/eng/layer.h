#pragma once

#include "eng/events.h"
#include "eng/node.h"

namespace eng {

// Full-window container. Its position ignores the anchor (0.5, 0.5), which only serves as the
// pivot for scale and rotation; it can listen to keys.
class Layer : public Node {
  public:
    ENG_CREATE(Layer)
    const char* className() const override { return "Layer"; }
    Layer();
    bool init() override;

    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const;
    virtual void onKeyPressed(KeyCode code, Event* event);
    virtual void onKeyReleased(KeyCode code, Event* event);

  private:
    RefPtr<KeyListener> keyListener_;
};

}  // namespace eng
