#pragma once
// Program-wide state of the open gallery.
#include <QString>

// The open gallery's section name (its title as last saved or opened).
extern QString gCurrentGallery;
// Full path of the open gallery's picture text file; follows the title at every open and save.
extern QString gPicTextFile;
// The title as it was when the gallery was opened; a save does not change it.
extern QString gGalleryDisplayName;
