/*
 * Holds the open gallery's shared texts, which all start empty.
 */
#include "gallery/GalleryState.h"

QString gCurrentGallery;
QString gPicTextFile;
QString gGalleryDisplayName;
