#pragma once
// The main window's stored place: [Main] WindowPosition ("left, top, width, height" in twips) and
// WindowMaximized. Widget-free, so the parsing rules can be checked on their own.
#include <QSize>
#include <QString>

namespace mainwindow {

// A window rectangle in twips.
struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const TwipRect&, const TwipRect&) = default;
};

// Where the window starts. An empty text centres the current size on the screen (screen size in
// twips). Otherwise the text is split at every ", " into exactly four parts (cut or padded with
// empty parts); each part gives the leading number of its trimmed text rounded to a whole number,
// halves to even. A part keeps the current measure when it is empty, does not begin with a number,
// does not fit 32 bits, or would give a negative width or height.
TwipRect startRect(const QString& windowPosition, const TwipRect& current, QSize screenTwips);

// WindowMaximized read as a truth value: "True"/"False" in any letter case, or a number (not 0 is
// true). Anything else counts as "False".
bool readMaximized(const QString& windowMaximized);

// The text stored as WindowPosition: the four measures joined by ", ".
QString formatWindowPosition(const TwipRect& rect);

// The text stored as WindowMaximized.
QString formatMaximized(bool maximized);

} // namespace mainwindow
