#pragma once
// The built gallery's images folder: every picture the pages show besides the photographs (spacer,
// background picture, navigation icons, the place pictures of an ASP gallery).
#include <QString>

namespace generator {

// Empties the images folder of the gallery folder (created when missing) and fills it anew for the
// open gallery: the background picture stored under its BackImage key as "backpic." and its
// extension, "dummy.gif", the eleven navigation icons under their own file names (a later icon with
// the same file name replaces an earlier one) and, for an ASP gallery, "place1.gif" to "place3.gif".
// Sets gBackImageUrl to "images/backpic." and the extension, or to the empty text when the gallery
// has no background picture or it could not be copied. Every source is read before the folder is
// emptied, so a picture chosen from this very images folder survives. A file that cannot be read or
// written is passed over.
void CopyGalleryImages(const QString& galleryFolder, bool aspGallery);

} // namespace generator
