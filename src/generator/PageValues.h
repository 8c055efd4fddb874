#pragma once
// Values that every page of a build reads: set once per build, before the first page is written,
// and kept until the next build, so a page carries the colours of the build that wrote it.
#include <QString>

// The page colours as "#RRGGBB".
extern QString gHtmlColorBack;
extern QString gHtmlColorText;
extern QString gHtmlColorHover;
extern QString gHtmlColorLine;
extern bool gCenterGallery;
extern bool gShowPicNrs;
// Empty when pictures get a border, else " style='border-width: 0'".
extern QString gPicBorderStyle;
extern bool gHasIndexPages;
extern bool gShowTopLine;
extern bool gPicTextAbove;
extern bool gShowFooter;
// "images/backpic." and the background picture's extension, or empty without a background picture.
// Set when the gallery's images folder is filled, not by SetPageValues.
extern QString gBackImageUrl;

namespace modHTML {

// The gallery page's switches that the page values come from.
struct PageSwitches {
    bool center = false;
    bool showPicNrs = false;
    bool showPicBorder = false;
    int indexStyle = 0; // 0 no index pages, 1 numbers, 2 icons, 3 select list
    bool showTopLine = false;
    bool showPicTextAbove = false;
};

// Sets the page values for a build: the footer switch from [Main] ShowFooter (empty counts as on),
// the four colours from the open gallery's section as stored, and the rest from the switches.
void SetPageValues(const PageSwitches& switches);

} // namespace modHTML
