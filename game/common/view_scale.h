#pragma once

namespace eng {
class Node;
}

// Starts the one-second tick on a scene's layer: one tick at once, then one every second for as
// long as the layer runs. It stands still while the scene is covered or the app is in the
// background. Play scenes call it on themselves at the end of their set-up.
void viewScale(eng::Node* node);
