#include "generator/PageValues.h"

#include "core/Numbers.h"
#include "core/modIni.h"
#include "core/modTools.h"
#include "gallery/GallerySettings.h"
#include "gallery/GalleryState.h"

QString gHtmlColorBack;
QString gHtmlColorText;
QString gHtmlColorHover;
QString gHtmlColorLine;
bool gCenterGallery = false;
bool gShowPicNrs = false;
QString gPicBorderStyle;
bool gHasIndexPages = false;
bool gShowTopLine = false;
bool gPicTextAbove = false;
bool gShowFooter = true;
QString gBackImageUrl;

namespace modHTML {

namespace {

// The colour as stored in the gallery's section, without a default: the build has just saved every
// look setting there.
QString storedColor(int id) {
    const QString raw = modIni::ReadIni(gCurrentGallery, gallery::settingKey(id), QString(), QString());
    return modTools::ColorToHtml(core::roundHalfEven(core::leadingNumber(raw)));
}

} // namespace

void SetPageValues(const PageSwitches& switches) {
    const QString footer = modTools::IfEmpty(
        modIni::ReadIni(QStringLiteral("Main"), QStringLiteral("ShowFooter"), QString(), QString()),
        QStringLiteral("1"));
    gShowFooter = core::leadingNumber(footer) != 0;
    gHtmlColorBack = storedColor(gallery::kColorBack);
    gHtmlColorText = storedColor(gallery::kColorText);
    gHtmlColorHover = storedColor(gallery::kColorHover);
    gHtmlColorLine = storedColor(gallery::kColorLine);
    gCenterGallery = switches.center;
    gShowPicNrs = switches.showPicNrs;
    gPicBorderStyle = switches.showPicBorder ? QString() : QStringLiteral(" style='border-width: 0'");
    gHasIndexPages = switches.indexStyle != 0;
    gShowTopLine = switches.showTopLine;
    gPicTextAbove = switches.showPicTextAbove;
}

} // namespace modHTML
