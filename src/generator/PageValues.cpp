/*
 * Gathers the values shared by a build's pages from two sources: the footer switch and the colours
 * come from the stored settings, the rest from the switches the caller passes in.
 */
#include "generator/PageValues.h"

#include "core/Numbers.h"
#include "core/modIni.h"
#include "core/modTools.h"
#include "gallery/GallerySettings.h"
#include "gallery/GalleryState.h"

namespace modHTML {

namespace {

// The colour as stored in the gallery's section, without a default: the build has just saved every
// look setting there.
QString storedColor(int id) {
    // The section is the one gCurrentGallery names at this moment, so the gallery being built must
    // already be the current one.
    const QString raw = modIni::ReadIni(gCurrentGallery, gallery::settingKey(id), QString(), QString());
    return modTools::ColorToHtml(core::roundHalfEven(core::leadingNumber(raw)));
}

} // namespace

PageValues ReadPageValues(const PageSwitches& switches) {
    PageValues v;
    const QString footer = modTools::IfEmpty(
        modIni::ReadIni(QStringLiteral("Main"), QStringLiteral("ShowFooter"), QString(), QString()),
        QStringLiteral("1"));
    // A stored "0" switches the footer off; an empty entry has become "1" above and leaves it on.
    v.gShowFooter = core::leadingNumber(footer) != 0;
    v.gHtmlColorBack = storedColor(gallery::kColorBack);
    v.gHtmlColorText = storedColor(gallery::kColorText);
    v.gHtmlColorHover = storedColor(gallery::kColorHover);
    v.gHtmlColorLine = storedColor(gallery::kColorLine);
    v.gCenterGallery = switches.center;
    v.gShowPicNrs = switches.showPicNrs;
    // The leading space lets page lines append this straight after another attribute, as in
    // "height=480 style=...".
    v.gPicBorderStyle = switches.showPicBorder ? QString() : QStringLiteral(" style='border-width: 0'");
    v.gHasIndexPages = switches.indexStyle != 0;
    v.gShowTopLine = switches.showTopLine;
    v.gPicTextAbove = switches.showPicTextAbove;
    return v;
}

} // namespace modHTML
