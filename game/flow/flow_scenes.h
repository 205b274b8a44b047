#pragma once

// Registers every screen of the menus by its class name.
void registerFlowScenes();
