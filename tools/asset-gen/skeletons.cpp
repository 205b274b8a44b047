#include "commands.h"

int runSkeletons(int, char**) { return 1; }
