#pragma once
// What the program's dialogs share: controls named as the language routine expects and placed in
// twips, a fixed dialog size in twips, and the mouse moves that take the hover look off 3-D buttons.
#include "platform/Twips.h"

#include <QString>

#include <initializer_list>

class QDialog;
class QWidget;
class SliderPic;
class kivA3DButton;

namespace controls {

// Names the control and places it at a rectangle in twips of its parent.
template <typename T> T* placed(T* control, const char* name, int left, int top, int width, int height) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(platform::twipsToPixels(left, top, width, height));
    return control;
}

// A 3-D button as the dialogs keep theirs.
kivA3DButton* makeDialogButton(QWidget* parent, const char* name, int left, int top, int width, int height);

// A picture slider from 0 to 100 with the dialogs' track, fill and pointer, see-through on magenta,
// at a point in twips of its parent; its size follows from the pictures. maxWidth (twips, 0: none)
// is the room up to the next control: the track is shortened to stay within it.
SliderPic* makeDialogSlider(QWidget* parent, const char* name, int left, int top, int maxWidth = 0);

// A dialog of a fixed size in twips, with a title bar but no close, minimise or maximise box.
void makeFixedDialog(QDialog* dialog, int width, int height);

// Mouse moves over the window and over each area (frames, boxes) reset the window's 3-D buttons.
void resetButtonsOnMouseMoves(QWidget* window, std::initializer_list<QWidget*> areas);

} // namespace controls
