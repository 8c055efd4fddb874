#include "controls/ui/DialogLayout.h"

#include "controls/ui/SliderPic.h"
#include "controls/ui/kivA3DButton.h"
#include "controls/ui/modDrawEdge.h"

#include <QDialog>
#include <QEvent>
#include <QImage>
#include <QPainter>

namespace controls {
namespace {

// The window is looked up at each move: a page made before it joins its window resets that window's
// buttons all the same.
class MouseMoveWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseMove && watched->isWidgetType())
            modDrawEdge::ResetButtons(static_cast<QWidget*>(watched)->window());
        return QObject::eventFilter(watched, event);
    }
};

// The dialog sliders' pictures: a track and a fill of 204 x 25 pixels and a pointer of 11 x 21,
// magenta where see-through.
const QColor kMagenta(0xFF, 0x00, 0xFF);

QImage sliderTrack(const QColor& groove) {
    QImage track(204, 25, QImage::Format_RGB32);
    track.fill(kMagenta);
    QPainter p(&track);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.setBrush(groove);
    p.drawRect(0, 9, 203, 6);
    return track;
}

QImage sliderPointer() {
    QImage pointer(11, 21, QImage::Format_RGB32);
    pointer.fill(kMagenta);
    QPainter p(&pointer);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.setBrush(QColor(0xE0, 0xE0, 0xE0));
    p.drawPolygon(QPolygon({QPoint(0, 0), QPoint(10, 0), QPoint(10, 15), QPoint(5, 20), QPoint(0, 15)}));
    return pointer;
}

} // namespace

SliderPic* makeDialogSlider(QWidget* parent, const char* name, int left, int top) {
    auto* slider = new SliderPic(parent);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setImageSlider(sliderTrack(QColor(0xF4, 0xF4, 0xF4)));
    slider->setImageLeft(sliderTrack(QColor(0x3D, 0x6F, 0xA3)));
    slider->setImagePointer(sliderPointer());
    slider->setMaskColor(kMagenta);
    slider->setBackStyle(0);
    slider->setMin(0);
    slider->setMax(100);
    slider->move(platform::twipsToPixels(left, top, 0, 0).topLeft());
    return slider;
}

kivA3DButton* makeDialogButton(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* button = placed(new kivA3DButton(parent), name, left, top, width, height);
    button->setWidth(width);
    button->setHeight(height);
    return button;
}

void makeFixedDialog(QDialog* dialog, int width, int height) {
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setFixedSize(platform::twipsToPixelsX(width), platform::twipsToPixelsY(height));
}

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
