#pragma once

// Registers the clinic popups by class name.
void registerPopupScenes();
