/*
 * Holds the about box's start tab, initially none chosen.
 */
#include "core/AboutState.h"

int gAboutStartTab = 0;
