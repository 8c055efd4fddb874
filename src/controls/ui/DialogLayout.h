#pragma once
// What the program's windows share: controls named as the language routine expects and placed in
// twips, a fixed window size in twips, and the mouse moves that take the hover look off 3-D buttons.
// The one home of these builders: dialogs, the main window's pages and the upload windows use them.
#include "controls/ui/TwipPlacement.h"
#include "platform/Twips.h"

#include <QPalette>
#include <QString>

#include <initializer_list>

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;
class SliderPic;
class kivA3DButton;

namespace controls {

// Names the control and places it at a rectangle in twips of its parent.
template <typename T> T* placed(T* control, const char* name, int left, int top, int width, int height) {
    control->setObjectName(QString::fromLatin1(name));
    placeTwips(control, left, top, width, height);
    return control;
}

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

// A picture slider from 0 to 100 with the dialogs' track, fill and pointer, see-through on magenta,
// at a point in twips of its parent; its size follows from the pictures. maxWidth (twips, 0: none)
// is the room up to the next control: the track is shortened to stay within it.
SliderPic* makeDialogSlider(QWidget* parent, const char* name, int left, int top, int maxWidth = 0);

// A window whose size is fixed at the given twips.
void fixSizeTwips(QWidget* window, int width, int height);
// A dialog of a fixed size in twips, with a title bar but no close, minimise or maximise box.
void makeFixedDialog(QDialog* dialog, int width, int height);

// The control's background (its base and window colours) in a colour of the program's palette.
void setBackground(QWidget* control, QPalette::ColorRole role);

// Mouse moves over the widget and over each area (frames, boxes, pages) reset the 3-D buttons of the
// window they lie in: a button keeps its hover look until its window sees the pointer elsewhere. The
// one way every window takes the hover look off its buttons.
void resetButtonsOnMouseMoves(QWidget* widget, std::initializer_list<QWidget*> areas = {});

} // namespace controls
