#pragma once

// The analytics screen name of dinosaur L (1..13), or null for any other number.
const char* dinoScreenName(int level);

// Sends the dinosaur's screen name to the host; nothing for a number without one.
void sendDinoScreenName(int level);
