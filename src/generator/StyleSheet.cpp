/*
 * Builds the text of gallery.css in memory, rule by rule, and writes it with one save at the end.
 * The general colours come from the page values passed in, while the font face, font sizes and
 * scroll-bar colours are fetched from the open gallery's settings as the text is put together. The
 * two lambdas write the opening of rules that begin alike and leave the rule open, so the code
 * after them must add the colours and the closing brace. The order of lines within a rule matters,
 * because a later declaration replaces an earlier one.
 */
#include "generator/StyleSheet.h"

#include "core/Numbers.h"
#include "core/modTools.h"
#include "gallery/GallerySettings.h"
#include "generator/PageText.h"
#include "platform/ProgramFolder.h"

namespace modHTML {

namespace {

// A scroll-bar colour as "#RRGGBB" (the setting comes back as a decimal colour number).
QString scrollbarColor(int id) {
    // The setting is text, so its leading number is taken and rounded to a whole colour number
    // before the conversion.
    return modTools::ColorToHtml(core::roundHalfEven(core::leadingNumber(modMain::GetGallerySetting(id))));
}

// The stored text goes into the rule unchanged, so it must carry its own unit, as the "10pt"
// entries of the font size list do.
QString size(int id) {
    return modMain::GetGallerySetting(id);
}

} // namespace

bool CreateStyleSheet(const PageValues& v, const QString& galleryFolder, bool showScrollbar,
                      PageError* error) {
    using namespace gallery;
    const QString& back = v.gHtmlColorBack;
    const QString& text = v.gHtmlColorText;
    const QString& hover = v.gHtmlColorHover;
    const QString& line = v.gHtmlColorLine;
    // The chosen face stands first and the others are fallbacks for a visitor whose system lacks
    // it: "Verdana" gives "verdana, arial, helvetica, sans-serif".
    const QString font =
        modMain::GetGallerySetting(kFontType).toLower() + QStringLiteral(", arial, helvetica, sans-serif");

    PageText css;
    css.line("body {");
    // This branch closes the body rule on its background line; the other one keeps it open until
    // the track colour, the last of the seven.
    if (!showScrollbar) {
        css.line(" background-color: ", back, "; }");
    } else {
        // The loop relies on the seven settings being numbered in sequence from kScrollbarArrow,
        // in the order of the lines below: c[3] is read from kScrollbarArrow + 3 and written as
        // the face colour.
        QString c[7];
        for (int i = 0; i < 7; ++i)
            c[i] = scrollbarColor(kScrollbarArrow + i);
        css.line(" background-color: ", back, "; ");
        css.line(" scrollbar-arrow-color: ", c[0], "; ");
        css.line(" scrollbar-3dlight-color: ", c[1], "; ");
        css.line(" scrollbar-highlight-color: ", c[2], "; ");
        css.line(" scrollbar-face-color: ", c[3], "; ");
        css.line(" scrollbar-shadow-color: ", c[4], "; ");
        css.line(" scrollbar-darkshadow-color: ", c[5], "; ");
        css.line(" scrollbar-track-color: ", c[6], "; }");
    }
    css.blank();
    css.line("hr {");
    css.line(" color: ", line, "; }");
    css.blank();
    css.line("td { ");
    css.line(" font-family: ", font, "; ");
    css.line(" color: ", text, "; ");
    css.line(" font-size: ", size(kFontText), " }");
    css.blank();
    css.line("td.header3 { ");
    css.line(" font-family: ", font, "; ");
    css.line(" font-size: ", size(kFontTitle), "; ");
    css.line(" font-weight: bold;  ");
    css.line(" color : ", text, ";}");
    css.blank();
    css.line("td.header2t {");
    css.line(" font-family: ", font, ";");
    css.line(" font-size: ", size(kFontSubTitle), ";");
    css.line(" color : ", text, ";}");
    css.blank();
    // Both navact rules share their first five lines; navact2 then turns the colours round.
    const auto navactStart = [&] {
        css.line(" font-family: ", font, "; ");
        css.line(" font-size: ", size(kFontNavText), "; ");
        css.line(" font-weight: bold;");
        css.line(" text-align: center;  ");
        css.line(" color : ", back, "; ");
    };
    css.line("td.navact {");
    navactStart();
    css.line(" background-color: ", hover, " } ");
    css.blank();
    css.line("td.navact2 {");
    navactStart();
    // This second text colour replaces the one that navactStart wrote, as the last declaration in
    // a rule wins. So navact shows the back colour on hover, and navact2 hover on back; moved
    // above the call, the line would have no effect.
    css.line(" color : ", hover, "; ");
    css.line(" background-color: ", back, " } ");
    css.blank();
    // No text colour is set here. The three rules that use this differ just in the colour line
    // that follows, which also closes the rule.
    const auto navnextStart = [&](const char* rule) {
        css.line(rule);
        css.line(" font-family: ", font, "; ");
        css.line(" font-size: ", size(kFontNavText), "; ");
        css.line(" font-weight: bold; ");
        css.line(" text-align: center; ");
    };
    navnextStart("td.navnext {");
    css.line(" color : ", hover, ";}");
    css.blank();
    navnextStart("td.navnext2 {");
    css.line(" color : ", text, ";}");
    css.blank();
    navnextStart("td.navinactive {");
    css.line(" color : ", line, ";}");
    css.blank();
    css.line("td.thumbcell {");
    css.line(" text-align: center; ");
    css.line(" font-family: ", font, ";");
    css.line(" font-size: ", size(kFontPicText), "; ");
    css.line(" color: ", text, ";}");
    css.blank();
    // The thumbnail cell with its colours turned round: text in the back colour on the hover
    // colour. The sample in the colour dialog shows its second cell in the same way.
    css.line("td.thumbcellbold {");
    css.line(" text-align: center; ");
    css.line(" font-family: ", font, ";");
    css.line(" font-size: ", size(kFontPicText), "; ");
    css.line(" color: ", back, ";");
    css.line(" font-weight: bold; ");
    css.line(" background-color: ", hover, ";}");
    css.blank();
    css.line("td.menu {");
    css.line(" font-family: ", font, ";");
    css.line(" font-size: ", size(kFontText), ";");
    css.line(" color : ", hover, " }");
    css.blank();
    css.line("td.created {");
    css.line(" font-family: ", font, ";");
    css.line(" color: ", line, ";");
    // A fixed size, here and in the a.mini rules below; the font size settings do not reach these
    // texts.
    css.line(" font-size: 7pt; }");
    css.blank();
    css.line("img {");
    css.line(" border-style: solid;");
    css.line(" border-color: ", line, ";");
    css.line(" border-width: 1px}");
    css.blank();
    css.line("a img{ ");
    css.line(" border-color: ", line, ";}");
    css.blank();
    css.line("img.selected {");
    css.line(" border-style: solid;");
    css.line(" border-width: 1px;");
    css.line(" border-color: ", line, ";}");
    css.blank();
    // The order of these four matters: the selectors weigh the same, so the last one that matches
    // wins. Hover must come after link and visited to show at all, and active, being last, brings
    // the line colour back while the link is pressed.
    css.line("a.mini:link { font-family: ", font, "; color: ", line, "; font-size: 7pt }");
    css.line("a.mini:visited { font-family: ", font, "; color: ", line, "; font-size: 7pt }");
    css.line("a.mini:hover { font-family: ", font, "; color: ", hover, "; font-size: 7pt }");
    css.line("a.mini:active { font-family: ", font, "; color: ", line, "; font-size: 7pt }");
    // The sheet is not written before this point. The outcome and the error detail of the save go
    // to the caller as they are.
    return css.save(platform::joinPath(galleryFolder, QStringLiteral("gallery.css")), error);
}

} // namespace modHTML
