/*
 * Supplies the look dialogs with fixed tables, computed list entries and the text of the
 * scroll-bar preview page. The functions work from their arguments and constant tables alone, so
 * they can be called in any order. The scroll-bar table ties a dialog field to its setting and its
 * style property, and the preview page walks that table by index to pair it with the caller's
 * colours.
 */
#include "look/LookTables.h"

#include "core/modTools.h"
#include "gallery/GallerySettings.h"
#include "platform/Cp1252.h"

namespace look {

// The list is built on the first call and shared afterwards, so the reference stays good until the
// program ends.
const QList<IconEntry>& iconEntries() {
    using namespace gallery;
    // 121 index, 122 previous, 125 next, 126 first, 127 last, 123 active, 124 inactive, 128 start,
    // 129 pause.
    static const QList<IconEntry> entries = {
        {{121}, kIconIndex},
        {{125, 123}, kIconNextActive},
        {{125, 124}, kIconNextInactive},
        {{122, 123}, kIconPrevActive},
        {{122, 124}, kIconPrevInactive},
        {{126, 123}, kIconFirstActive},
        {{126, 124}, kIconFirstInactive},
        {{127, 123}, kIconLastActive},
        {{127, 124}, kIconLastInactive},
        {{128}, kIconStart},
        {{129}, kIconPause},
    };
    return entries;
}

QStringList fontFaceEntries(const QStringList& families) {
    QStringList faces;
    for (QString family : families) {
        if (family.endsWith(u']')) {
            // The cut is made at the last " [", so "Nimbus Sans [urw]" becomes "Nimbus Sans". A
            // name without that text gives -1 and one that starts with it gives 0; both stay
            // whole, so the cut cannot leave an empty entry.
            const qsizetype open = family.lastIndexOf(QStringLiteral(" ["));
            if (open > 0)
                family.truncate(open);
        }
        // The test comes after the cut, so that one family from two makers gives a single entry.
        // It minds upper and lower case.
        if (!faces.contains(family))
            faces.append(family);
    }
    // The sort takes the index of the last entry, which is -1 when there are no families.
    modTools::SortStrings(faces, 0, int(faces.size()) - 1, false);
    return faces;
}

QStringList fontSizeEntries(int setting) {
    int first = 0, last = 0, step = 1;
    // The step stays 1 unless a case changes it: the title list runs 10pt, 12pt and so on to 24pt,
    // eight entries, and the text list 8pt to 14pt, seven. A setting that is no font size gives an
    // empty list.
    switch (setting) {
    case gallery::kFontTitle:
        first = 10, last = 24, step = 2;
        break;
    case gallery::kFontSubTitle:
        first = 8, last = 22, step = 2;
        break;
    case gallery::kFontText:
        first = 8, last = 14;
        break;
    case gallery::kFontNavText:
        first = 8, last = 12;
        break;
    case gallery::kFontPicText:
        first = 6, last = 12;
        break;
    default:
        return {};
    }
    QStringList entries;
    for (int size = first; size <= last; size += step)
        entries.append(QString::number(size) + QStringLiteral("pt"));
    return entries;
}

// Row i belongs to colour i of the array given to scrollbarPreviewPage, so moving a row means
// moving the colour in the callers' arrays too.
const ScrollbarField kScrollbarFieldTable[kScrollbarFields] = {
    {"cpkArrow", "Arrow:", gallery::kScrollbarArrow, "scrollbar-arrow-color: "},
    {"cpk3DLight", "3D-Light:", gallery::kScrollbar3DLight, "scrollbar-3dlight-color: "},
    {"cpkHighlight", "Highlight:", gallery::kScrollbarHighlight, "scrollbar-highlight-color: "},
    {"cpkFace", "Face:", gallery::kScrollbarFace, "scrollbar-face-color: "},
    {"cpkShadow", "Shadow:", gallery::kScrollbarShadow, "scrollbar-shadow-color: "},
    {"cpkDarkshadow", "Darkshadow:", gallery::kScrollbarDarkshadow, "scrollbar-darkshadow-color: "},
    {"cpkTrack", "Track:", gallery::kScrollbarTrack, "scrollbar-track-color: "},
};

// Three opening lines, seven colours, three lines to close the style and open the body, twelve
// paragraphs and one closing line make the 26 lines.
QByteArray scrollbarPreviewPage(const std::array<qint64, kScrollbarFields>& colors) {
    QStringList lines = {QStringLiteral("<html><head>"), QStringLiteral("<style>"), QStringLiteral("BODY{")};
    for (int i = 0; i < kScrollbarFields; ++i)
        lines.append(QString::fromLatin1(kScrollbarFieldTable[i].property) +
                     modTools::ColorToHtml(colors[i]) + u';');
    lines << QStringLiteral("}") << QStringLiteral("</style>") << QStringLiteral("</head><body>");
    for (int i = 0; i < 12; ++i)
        lines.append(QStringLiteral("<p>Test</p>"));
    lines.append(QStringLiteral("</body></html>"));
    return platform::joinLines(lines);
}

} // namespace look
