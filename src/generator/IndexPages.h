#pragma once
// The index pages of a built gallery: rows of thumbnails linking to the photo pages, with a
// navigation between the pages in one of three styles.
#include "generator/PageText.h"

#include <QString>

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
};

// Each writer writes index.htm, index02.htm, ... into the gallery folder, reading the page values
// and the open gallery's navigation icons. Result: 0 when every page was written (none for a gallery
// without pictures); kCancelled (999) when the cancel request was found set after a page; otherwise
// the error number of the page that could not be written (error says why). Pages written before a
// cancel or an error stay.
int CreateIndexPagesNumbers(const IndexPageArgs& args, PageError* error = nullptr); // numbered cells
int CreateIndexPagesIcons(const IndexPageArgs& args, PageError* error = nullptr);   // icons, nine pages
int CreateIndexPagesSelect(const IndexPageArgs& args, PageError* error = nullptr);  // drop-down list

} // namespace modHTML
