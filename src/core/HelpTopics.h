#pragma once
// Which help topic belongs to which control: a control carries a help number (0 = none), and each
// number has its anchor on the help page. F1 opens the page at that anchor.
#include <QString>

namespace core {

// The help number of a control, found by its window's name and its own name ("frmMain",
// "txtFileMask"); 0 when the control has none.
int helpNumber(const QString& window, const QString& control);

// The page anchor of a help number: 1000-1003 give "N0"-"N3", 2000-2014 give "M0"-"M14", 3000 and
// 3001 give "X0" and "X1"; any other number gives the empty text.
QString helpAnchor(int number);

// The help page for a language code as it is stored ("EN", "DE"): "help/content_<code>.htm" in the
// program folder, found whatever the letter case of the file name, else the English page. The
// English page's path is returned even when it is missing.
QString helpPage(const QString& languageCode);

} // namespace core
