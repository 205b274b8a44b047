#pragma once

#include "eng/image.h"
#include "eng/math.h"
#include "eng/node.h"
#include "eng/renderer.h"

namespace eng {

class Scene;

// Draws `root` and its visible subtree in drawing order (global z, then tree order with negative
// local z behind the parent); clipping nodes draw their content as one group through the
// stencil. `parentToWorld` is the space root's node-to-parent transform ends in.
void drawSubtree(DrawContext& ctx, Node* root, const Affine& parentToWorld);

// Rasterises a whole scene into `target`: cleared to opaque black, then the design space
// (`designSize`, y up) mapped onto the target by exact fit (each axis scaled on its own, y down).
void renderScene(Scene* scene, Framebuffer& target, Size designSize);

// The director's running scene at the view's frame size into `target` (resized to the frame
// size). Hosts call it when they need pixels: the desktop window every shown frame, the headless
// runner only for shots.
void renderFrame(Framebuffer& target);
Image renderFrame();

// Threads that draw a frame's bands (the caller's included): 1 draws on the caller alone. The
// pixels are the same for any number. Started once and kept; 1 until a host asks for more.
void setRenderThreads(int threads);
int renderThreads();

}  // namespace eng
