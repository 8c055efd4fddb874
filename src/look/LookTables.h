#pragma once
// What the gallery look dialogs show and store, without widgets: the navigation icon entries, the
// font size lists, the scrollbar colour fields and the scrollbar preview page.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace look {

// An entry of the icon list: its text (language texts joined by ", ") and its look setting.
struct IconEntry {
    QList<int> textIds;
    int setting;
};
const QList<IconEntry>& iconEntries();

// The entries of a font size list (settings 30 to 34): "10pt", "12pt" ... as the list shows them.
QStringList fontSizeEntries(int setting);

// The entries of the font face list from the families the system reports: each family once, by its
// plain name, sorted by character codes. A family that several makers supply comes as
// "Nimbus Sans [urw]"; a style sheet cannot name that, so the maker in brackets is dropped.
QStringList fontFaceEntries(const QStringList& families);

// The seven scrollbar colour fields in the order of the dialog and of the preview page.
struct ScrollbarField {
    const char* name;     // the colour field's control name
    const char* label;    // its fixed label
    int setting;          // look setting
    const char* property; // the style property, as the page writes it
};
constexpr int kScrollbarFields = 7;
extern const ScrollbarField kScrollbarFieldTable[kScrollbarFields];

// The scrollbar preview page's file name and its bytes for the seven colours (in table order):
// 26 lines in the code page, each ending in CR LF.
inline constexpr const char* kScrollbarPreviewName = "~ryxsbtmp.htm";
QByteArray scrollbarPreviewPage(const std::array<qint64, kScrollbarFields>& colors);

} // namespace look
