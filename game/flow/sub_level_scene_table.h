#pragma once

#include "flow/scene_switch.h"

// Which scene opens sub-level s of dinosaur L: 1 its excavation game, 2 the jigsaw, 3 its treatment,
// 4 the dinosaur list. Scenes are created by class name through the scene registry, so a play scene
// opens as soon as it is registered.

// How far a caller's copy of the table goes: the menus stop at the treatment; only the inter-level
// loading screen knows the way back to the list.
enum class SubLevelRows { UpToTreatment = 3, UpToList = 4 };

// Class name of the scene for (level, subLevel), or null outside the table or past `rows`.
const char* SubLevelSceneTable(int level, int subLevel, SubLevelRows rows);

// Opens that scene. Returns false, leaving the running scene as it is, when the table has no entry
// or no such scene is registered.
bool openSubLevelScene(int level, int subLevel, SubLevelRows rows, SceneSwap swap);
