/*
 * Builds the controls of the program's windows from coordinates in twips. Most builders create a
 * Qt widget as a child of the given parent and hand it to placed, which names it and sets its
 * rectangle. The dialog slider is moved instead, because its size comes from the pictures drawn
 * here. The other functions fix a window's size, recolour a control or watch mouse moves so that a
 * window's buttons are reset.
 */
#include "controls/ui/DialogLayout.h"

#include "controls/ui/SliderPic.h"
#include "controls/ui/kivA3DButton.h"
#include "controls/ui/modDrawEdge.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>

namespace controls {
namespace {

// The window is looked up at each move: a page made before it joins its window resets that window's
// buttons all the same.
class MouseMoveWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // isWidgetType makes the cast valid. The base class returns false, so the move still
        // reaches the widget.
        if (event->type() == QEvent::MouseMove && watched->isWidgetType())
            modDrawEdge::ResetButtons(static_cast<QWidget*>(watched)->window());
        return QObject::eventFilter(watched, event);
    }
};

// The dialog sliders' pictures: a track and a fill of 204 x 25 pixels (or narrower) and a pointer of
// 11 x 21, magenta where see-through.
const QColor kMagenta(0xFF, 0x00, 0xFF);
constexpr int kTrackWidth = 204;
constexpr int kPointerWidth = 11;

// The groove takes rows 9 to 15 of the 25: with a one-pixel pen drawRect covers one row and one
// column more than the size given, hence width - 1. The magenta around it becomes see-through in
// the slider.
QImage sliderTrack(const QColor& groove, int width) {
    QImage track(width, 25, QImage::Format_RGB32);
    track.fill(kMagenta);
    QPainter p(&track);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.setBrush(groove);
    p.drawRect(0, 9, width - 1, 6);
    return track;
}

QImage sliderPointer() {
    QImage pointer(kPointerWidth, 21, QImage::Format_RGB32);
    pointer.fill(kMagenta);
    QPainter p(&pointer);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.setBrush(QColor(0xE0, 0xE0, 0xE0));
    p.drawPolygon(QPolygon({QPoint(0, 0), QPoint(10, 0), QPoint(10, 15), QPoint(5, 20), QPoint(0, 15)}));
    return pointer;
}

} // namespace

SliderPic* makeDialogSlider(QWidget* parent, const char* name, int left, int top, int maxWidth) {
    auto* slider = new SliderPic(parent);
    slider->setObjectName(QString::fromLatin1(name));
    int track = kTrackWidth;
    // The slider is as wide as track and pointer together, so the pointer comes off the room: 150
    // pixels of room give a track of 139, and 139 + 11 = 150.
    if (maxWidth > 0)
        track = std::min(track, platform::twipsToPixelsX(maxWidth) - kPointerWidth);
    slider->setImageSlider(sliderTrack(QColor(0xF4, 0xF4, 0xF4), track));
    // The fill's setter just stores the picture; the pointer and mask setters that follow redraw
    // the slider with it.
    slider->setImageLeft(sliderTrack(QColor(0x3D, 0x6F, 0xA3), track));
    slider->setImagePointer(sliderPointer());
    slider->setMaskColor(kMagenta);
    slider->setBackStyle(0);
    slider->setMin(0);
    slider->setMax(100);
    slider->move(platform::twipsToPixels(left, top, 0, 0).topLeft());
    return slider;
}

QLabel* makeLabel(QWidget* parent, const char* name, int left, int top, int width, int height) {
    return placed(new QLabel(parent), name, left, top, width, height);
}

QLineEdit* makeTextBox(QWidget* parent, const char* name, int left, int top, int width, int height) {
    return placed(new QLineEdit(parent), name, left, top, width, height);
}

QComboBox* makeCombo(QWidget* parent, const char* name, bool editable, int left, int top, int width,
                     int height) {
    auto* combo = placed(new QComboBox(parent), name, left, top, width, height);
    combo->setEditable(editable);
    // Enter in an editable combo box would otherwise add the typed text to its list.
    if (editable)
        combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

QCheckBox* makeCheckBox(QWidget* parent, const char* name, int left, int top, int width, int height) {
    return placed(new QCheckBox(parent), name, left, top, width, height);
}

QGroupBox* makeFrame(QWidget* parent, const char* name, int left, int top, int width, int height) {
    return placed(new QGroupBox(parent), name, left, top, width, height);
}

QWidget* makeBox(QWidget* parent, const char* name, int left, int top, int width, int height) {
    return placed(new QWidget(parent), name, left, top, width, height);
}

kivA3DButton* makeButton(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* button = placed(new kivA3DButton(parent), name, left, top, width, height);
    button->setWidth(width);
    button->setHeight(height);
    return button;
}

void fixSizeTwips(QWidget* window, int width, int height) {
    window->setFixedSize(platform::twipsToPixelsX(width), platform::twipsToPixelsY(height));
}

// setWindowFlags hides a window that is already showing, so call this before the dialog is shown.
void makeFixedDialog(QDialog* dialog, int width, int height) {
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    fixSizeTwips(dialog, width, height);
}

// Text fields fill with Base and plain widgets with Window, so both roles get the colour.
void setBackground(QWidget* control, QPalette::ColorRole role) {
    QPalette palette = control->palette();
    const QColor colour = QApplication::palette().color(role);
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Window, colour);
    control->setPalette(palette);
}

// One filter serves the widget and its areas and is freed with the widget, its parent. Without
// mouse tracking, Qt sends moves only while a button is held.
void resetButtonsOnMouseMoves(QWidget* widget, std::initializer_list<QWidget*> areas) {
    auto* watch = new MouseMoveWatch(widget);
    widget->setMouseTracking(true);
    widget->installEventFilter(watch);
    for (QWidget* area : areas) {
        area->setMouseTracking(true);
        area->installEventFilter(watch);
    }
}

} // namespace controls
