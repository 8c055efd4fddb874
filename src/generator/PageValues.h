#pragma once
// The values that every page of a build reads: taken once per build, before the first page is
// written, and handed to each page writer, so a page carries the colours of the build that wrote it.
#include <QString>

namespace modHTML {

// The members keep the names the page writers use for these values.
struct PageValues {
    // The page colours as "#RRGGBB".
    QString gHtmlColorBack;
    QString gHtmlColorText;
    QString gHtmlColorHover;
    QString gHtmlColorLine;
    bool gCenterGallery = false;
    bool gShowPicNrs = false;
    // Empty when pictures get a border, else " style='border-width: 0'".
    QString gPicBorderStyle;
    bool gHasIndexPages = false;
    bool gShowTopLine = false;
    bool gPicTextAbove = false;
    bool gShowFooter = true;
    // "images/backpic." and the background picture's extension, or empty without a background
    // picture. Set when the gallery's images folder is filled, not by ReadPageValues.
    QString gBackImageUrl;
};

// The gallery page's switches that the page values come from.
struct PageSwitches {
    bool center = false;
    bool showPicNrs = false;
    bool showPicBorder = false;
    int indexStyle = 0; // 0 no index pages, 1 numbers, 2 icons, 3 select list
    bool showTopLine = false;
    bool showPicTextAbove = false;
};

// The page values for a build: the footer switch from [Main] ShowFooter (empty counts as on), the
// four colours from the open gallery's section as stored, and the rest from the switches; no
// background picture address yet.
PageValues ReadPageValues(const PageSwitches& switches);

} // namespace modHTML
