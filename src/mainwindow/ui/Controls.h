#pragma once
// Small builders for the main window's controls: each control gets its name as objectName() (the
// language routine finds captions by it) and its designed place in twips of its parent.
#include "core/ui/BusyPointer.h"

#include <QList>
#include <QString>

class QAction;
class QCheckBox;
class QColor;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPixmap;
class QToolBar;
class QWidget;
class kivA3DButton;

namespace mainwindow {

QLabel* makeLabel(QWidget* parent, const char* name, int left, int top, int width, int height);
QLineEdit* makeTextBox(QWidget* parent, const char* name, int left, int top, int width, int height);
// editable: a combo box with a text field of its own; else a drop-down list.
QComboBox* makeCombo(QWidget* parent, const char* name, bool editable, int left, int top, int width,
                     int height);
QCheckBox* makeCheckBox(QWidget* parent, const char* name, int left, int top, int width, int height);
QGroupBox* makeFrame(QWidget* parent, const char* name, int left, int top, int width, int height);
QWidget* makeBox(QWidget* parent, const char* name, int left, int top, int width, int height);
// A 3-D button as the program's windows keep theirs.
kivA3DButton* makeButton(QWidget* parent, const char* name, int left, int top, int width, int height);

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
