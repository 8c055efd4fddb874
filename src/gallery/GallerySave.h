#pragma once
// Opening and saving a gallery section, the rename of a gallery by a title edit, and the checks
// that keep a title from breaking the settings file.
#include "gallery/GalleryPage.h"
#include "gallery/PictureText.h"

#include <QString>

namespace gallery {

enum class TitleProblem {
    None,
    Empty,         // empty or only blanks
    Reserved,      // "Main" in any letter case: the program's own section
    BadCharacter,  // "[", "]", "|", "@", a line break, or a character the settings file cannot hold
    NoCaptionFile, // its picture text file name would be empty or the settings file itself
    Duplicate,     // another stored gallery has this title (letter case aside)
    EdgeBlank,     // begins or ends with a blank: the settings file drops it from the section name
};

// Checks a title before it becomes a section name. ownSection is the section the page was loaded
// under: finding the title there is no clash, so a change of letter case only is a rename.
TitleProblem checkTitle(const QString& title, const QString& ownSection);

// The language text that explains a refused title to the user (0 for None).
int titleProblemTextId(TitleProblem problem);

// Whether a section name stands for the same section of the settings file as another one: section
// names match without letter case and without surrounding blanks.
bool sameSection(const QString& a, const QString& b);

// Whether the settings file holds a section of that name.
bool sectionExists(const QString& name);

// The gallery that an open shows: the requested name, or [Main] LastGallery1 when it is empty.
QString galleryToOpen(const QString& requested);

// Opens a gallery for the page: sets gCurrentGallery, gGalleryDisplayName and gPicTextFile and
// returns the page read from its section (see readGalleryPage). The caller clears its rename marker
// and shows the page. Writes nothing.
GalleryPage openGallery(const QString& requested, const GalleryPage& current);

// The title box's change rule: the rename marker to keep after the title text changed. A title that
// differs from gCurrentGallery marks a pending rename from the name the page was loaded under.
QString trackTitleEdit(const QString& title, const QString& oldGalleryName);

struct SaveOutcome {
    TitleProblem refused = TitleProblem::None; // not None: nothing was written, the page stays unsaved
    bool written = false;                      // false also when a write failed part way
    bool renamed = false;                      // the section moved from the rename marker's name
    TextFileRename textFile = TextFileRename::SameFile;
    QString error; // a failed write: the settings file's name and the system's reason
};

// Stores the page under its title (page.galleryTitle), with oldGalleryName the rename marker (empty
// when no rename is pending): recent list, the page keys in their order, the 32 look settings (from
// the marker's section during a rename, with their defaults), the rename of the section and of the
// picture text file, gCurrentGallery and gPicTextFile. A refused title writes nothing and changes no
// state. The caller then rebuilds the recent menu and the category list, shows the stored category
// and clears its rename marker.
SaveOutcome saveGallery(const GalleryPage& page, const QString& oldGalleryName);

} // namespace gallery
