#pragma once
// The photo pages of a built gallery: one page per picture in pages/, with a link to its index page,
// previous and next icons, a film strip of the seven pictures around it, the picture with its
// caption, the hit count of ASP galleries and the credit footer.
#include "generator/PageText.h"
#include "generator/PageValues.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace generator {
class BuildRecord;
}

namespace modHTML {

// What the build passes to the photo page writer, as the main window holds it.
struct PhotoPageArgs {
    QString galleryFolder; // as typed, without a trailing separator
    QString title;
    int pictureCount = 0;
    QString thumbPrefix;
    QString fileMask;
    int rows = 0;   // 1 to 20
    int perRow = 0; // 2 to 8
    QString targetFrame;
    // The file name (no folder) of the ASP functions file; not empty: the pages are .asp server pages
    // that count their hits.
    QString aspFile;
    bool showTitle = false;
    // Only new photos: a page is written only when it is missing or its text has changed, so the
    // pages equal those of a full run while the untouched ones keep their files and times.
    bool onlyNew = false;
    // The picture list's entries in list order: entry i - 1 names picture i and finds its caption.
    QStringList pictures;
    // What each page was made from, kept from build to build (the gallery's build record); the run
    // notes every page it makes. Only new photos passes over a page that the record vouches for:
    // made from the same inputs as now and still the file as written. None: every page is made.
    generator::BuildRecord* record = nullptr;
    // When given, set to the number of pages made (written, or compared with their files).
    int* pagesMade = nullptr;
};

// The progress strip of the main window. Every member may be left empty.
struct PhotoProgress {
    std::function<void()> show;
    // Draws the percentage and the caption, then lets pending events run once (so the cancel button
    // can be clicked).
    std::function<void(int percent, const QString& caption)> update;
    // Hides the progress strip and its cancel button.
    std::function<void()> hide;
    // The cancel request, polled after each page.
    std::function<bool()> cancelRequested;
};

// The file names of the navigation icons in the open gallery's images folder.
struct PhotoIcons {
    QString index;
    QString nextActive;
    QString nextInactive;
    QString prevActive;
    QString prevInactive;
};

// The icons as the open gallery's look settings name them.
PhotoIcons ReadPhotoIcons();

// Writes the page of picture number (1 to pictureCount) to pagePath with the page values, reading the
// caption from the open gallery's picture text file and the size of the picture in pictures/.
// Result: 0, or the error number of a page that could not be written (error says why).
int CreatePhotoPage(const PageValues& values, const QString& pagePath, int number, const PhotoPageArgs& args,
                    const PhotoIcons& icons, PageError* error = nullptr);

// Writes pages/page_0001.htm (or .asp) and on for every picture, creating pages/ when missing, with
// the progress strip shown and updated before each page. In only-new mode a page whose file already
// holds its text is left as it is, and one the record vouches for is not even made. Result: 0 when
// done; kCancelled (999) when the cancel request was found set after a page; kErrPathNotFound (76)
// when the gallery folder is missing; kErrOverflow (6) for more than 32,767 pictures; otherwise the
// error number of the page that stopped it (error says why). The progress strip is hidden after a
// finished or cancelled run and left as it is after an error.
int CreatePhotoPages(const PageValues& values, const PhotoPageArgs& args, const PhotoProgress& progress,
                     PageError* error = nullptr);

} // namespace modHTML
