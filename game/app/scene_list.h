#pragma once

// Registers every scene of the game with the scene registry under its class name. Called once at
// start-up: registration is an explicit call, so nothing depends on static initialisers surviving
// the link.
void registerGameScenes();
