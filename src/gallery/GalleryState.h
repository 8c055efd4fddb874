#pragma once
// Program-wide state of the open gallery.
#include <QString>

// The open gallery's section name (its title as last saved or opened).
extern QString gCurrentGallery;
// Full path of the open gallery's picture text file; follows the title at every open and save.
extern QString gPicTextFile;
// The open gallery's category (".." without one), ".", its name; set when a gallery is opened, not
// by a save. The main window's caption shows it.
extern QString gGalleryDisplayName;
