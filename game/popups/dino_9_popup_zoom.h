#pragma once

namespace eng {
class Layer;
class Node;
class Sprite;
}  // namespace eng

// The close-up of the eye that the eye popup opens from step 6 on: a layer of its own over the
// head, waiting off screen at scale 0 until it grows in.
class EyeZoom {
  public:
    // The layer with the close-up picture and its red eye, added to `popup` at z-order 9.
    void build(eng::Node* popup);
    // Placed on screen at once and grown in with its sound.
    void open();
    // Parked off screen at once while its shrink and its sound run.
    void close();

    eng::Layer* layer() const { return layer_; }
    eng::Sprite* redEye() const { return redEye_; }

  private:
    eng::Layer* layer_ = nullptr;
    eng::Sprite* picture_ = nullptr;
    eng::Sprite* redEye_ = nullptr;
};
