/*
 * Holds the build's shared cancel flag and window size, initially zero.
 */
#include "generator/BuildState.h"

bool gCancelCreation = false;
long gBuildHeight = 0;
long gBuildWidth = 0;
