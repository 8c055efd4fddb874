#pragma once
// What the main window's pages share besides the control builders: sign pictures for buttons, gallery
// control tags, colours, the busy pointer, tool bar look-ups and combo refills.
#include "controls/ui/DialogLayout.h"
#include "core/ui/BusyPointer.h"

#include <QList>
#include <QString>

class QAction;
class QColor;
class QComboBox;
class QPixmap;
class QToolBar;
class QWidget;

namespace mainwindow {

// The twip-placed control builders live with the program's controls; the pages use them by these
// names.
using controls::innerHeightTwips;
using controls::innerWidthTwips;
using controls::makeBox;
using controls::makeButton;
using controls::makeCheckBox;
using controls::makeCombo;
using controls::makeFrame;
using controls::makeLabel;
using controls::makeTextBox;
using controls::placeTwips;
using controls::twipsOf;

// Small face pictures for the buttons that show a sign instead of a caption.
enum class Glyph { Explore, Clear, Information, Exif, Caption };
QPixmap glyphPicture(Glyph glyph, int width, int height);

// Marks a control of the gallery area that is shown only while the gallery folder exists.
void tagGalleryControl(QWidget* control);

// A control's background and text colours; its text colour alone (labels and text boxes alike).
void setColours(QWidget* control, const QColor& back, const QColor& fore);
void setForeColour(QWidget* control, const QColor& colour);

// The hourglass for the length of a routine, restored on every way out.
using BusyPointer = modTools::BusyPointer;

// A tool bar's button by its key (the action's data).
QAction* toolBarButton(const QToolBar* toolBar, const QString& key);

// Refills a combo box with the language texts of its items and selects the remembered position
// again; a box with no selection keeps none.
void rebuildCombo(QComboBox* combo, const QList<int>& textIds);

} // namespace mainwindow
