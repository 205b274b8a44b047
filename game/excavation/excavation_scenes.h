#pragma once

// Registers the built sub-level 1 and 2 scenes by their class names.
void registerExcavationScenes();
