#pragma once
// The built gallery's images folder: every picture the pages show besides the photographs (spacer,
// background picture, navigation icons, the place pictures of an ASP gallery).
#include <QString>

namespace generator {

// The credit icon of the page footers: shipped in the program folder's GalleryImages and copied into
// every gallery's images folder under this name, so the pages never load it from elsewhere.
QString CreditIconFile();

// Fills the images folder of the gallery folder (created when missing) anew for the open gallery and
// then removes every other file from it: the background picture stored under its BackImage key as "backpic."
// and its extension, "dummy.gif", the credit icon, the eleven navigation icons under their own file names (a
// later icon with the same file name replaces an earlier one) and, for an ASP gallery, "place1.gif" to
// "place3.gif". Sets backImageUrl to "images/backpic." and the extension, or to the empty text when the
// gallery has no background picture or it could not be copied. Every source is read before the folder is
// emptied, so a picture chosen from this very images folder survives. A source that cannot be read
// (a chosen icon that has gone) is passed over; a file that cannot be written is a failure: the
// result is false and error says which file and why, the other files are still written.
bool CopyGalleryImages(const QString& galleryFolder, bool aspGallery, QString* backImageUrl,
                       QString* error = nullptr);

} // namespace generator
