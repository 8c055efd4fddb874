#pragma once
// Creating and deleting galleries, the first gallery of the settings file and the category list.
#include "gallery/GalleryPage.h"
#include "gallery/GallerySave.h"

#include <QString>
#include <QStringList>

namespace gallery {

// "Main" in any letter case, blanks around it ignored: the program's own section, never a gallery.
bool isReservedSection(const QString& name);

// The first gallery section of the settings file: the first line that starts with "[" and is not
// "[MAIN]" in any letter case, with every "[" and "]" removed. Empty when there is none or the
// file cannot be read. (The gallery list scan has its own, different test for [Main].)
QString GetFirstGallery();

// Deletes a gallery's whole section; its picture text file stays. The program's own section and an
// empty name are never deleted (false, error left empty). False too when the settings file could not
// be read or replaced: it stays as it was, and error (when given) names it and the system's reason.
bool removeGallerySection(const QString& name, QString* error = nullptr);

// The title of a new gallery: language text 235, " (", today's date in the short date format, ")";
// when a section of that title exists already, " 2", " 3", ... is appended until none has it.
QString newGalleryTitle();

// The page of a new gallery: the folders, file mask, title box, thumbnail prefix, ASP box and path,
// target frame and scrollbar box reset; every other field keeps what the previous gallery showed.
GalleryPage newGalleryPage(const GalleryPage& current);

// Creates, stores and opens a new gallery from the page now shown: gCurrentGallery becomes the new
// title and the page is saved under it (so the caller clears its rename marker, then rebuilds the
// recent menu). Returns the new page; outcome tells how the save went.
GalleryPage createNewGallery(const GalleryPage& current, SaveOutcome* outcome = nullptr);

// The file side of deleting the open gallery, after the user agreed: deletes its section and
// returns the gallery to open next (the first gallery of the file), empty when none is left (the
// caller then creates a new gallery). The caller opens it and then calls
// SaveLastGalleries("", deleted name) so the deleted gallery leaves the recent list.
// When the deletion could not be stored, error (when given) names the file and the system's reason,
// and nothing changed: gCurrentGallery stays the open gallery, which is returned.
QString deleteOpenGallery(QString* error = nullptr);

// FillCboKategorie: every distinct non-empty category, in the order of the alphabetically first
// gallery (exact character order) that uses it.
QStringList categoryList();

} // namespace gallery
