#pragma once
// The index pages of a built gallery: rows of thumbnails linking to the photo pages, with a
// navigation between the pages in one of three styles.
#include "generator/PageText.h"
#include "generator/PageValues.h"

#include <QString>

#include <functional>

namespace modHTML {

// What the build passes to the index page writers, as the main window holds it.
struct IndexPageArgs {
    QString galleryFolder; // as typed, without a trailing separator
    QString title;
    int pictureCount = 0;
    QString thumbPattern; // thumbnail prefix followed by the file mask
    int rows = 0;         // 1 to 20
    int perRow = 0;       // 2 to 8
    QString targetFrame;
    int aspMode = 0; // 1: the photo pages are .asp and the statistics page is linked
    bool showTitle = false;
    bool slideShow = false;
    // Only new photos: a page whose file already holds its text is left as it is, as the photo pages
    // are.
    bool onlyNew = false;
    // The cancel request, polled after each page; none: the pages are all written.
    std::function<bool()> cancelRequested;
};

// Each writer writes index.htm, index02.htm, ... into the gallery folder with the page values, reading
// the open gallery's navigation icons. Result: 0 when every page was written (none for a gallery
// without pictures); kCancelled (999) when the cancel request was found set after a page; otherwise
// the error number of the page that could not be written (error says why). Pages written before a
// cancel or an error stay.
// numbered cells
int CreateIndexPagesNumbers(const PageValues& values, const IndexPageArgs& args, PageError* error = nullptr);
// icons, nine pages
int CreateIndexPagesIcons(const PageValues& values, const IndexPageArgs& args, PageError* error = nullptr);
// drop-down list
int CreateIndexPagesSelect(const PageValues& values, const IndexPageArgs& args, PageError* error = nullptr);

} // namespace modHTML
