#include "controls/ui/DialogLayout.h"

#include "controls/ui/SliderPic.h"
#include "controls/ui/kivA3DButton.h"
#include "controls/ui/modDrawEdge.h"

#include <QDialog>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace controls {
namespace {

class MouseMoveWatch : public QObject {
public:
    MouseMoveWatch(QWidget* window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseMove && m_window)
            modDrawEdge::ResetButtons(m_window);
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_window;
};

// The dialog sliders' pictures: a track and a fill of 204 x 25 pixels (or narrower) and a pointer of
// 11 x 21, magenta where see-through.
const QColor kMagenta(0xFF, 0x00, 0xFF);
constexpr int kTrackWidth = 204;
constexpr int kPointerWidth = 11;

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
    if (maxWidth > 0)
        track = std::min(track, platform::twipsToPixelsX(maxWidth) - kPointerWidth);
    slider->setImageSlider(sliderTrack(QColor(0xF4, 0xF4, 0xF4), track));
    slider->setImageLeft(sliderTrack(QColor(0x3D, 0x6F, 0xA3), track));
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

void resetButtonsOnMouseMoves(QWidget* window, std::initializer_list<QWidget*> areas) {
    auto* watch = new MouseMoveWatch(window);
    window->setMouseTracking(true);
    window->installEventFilter(watch);
    for (QWidget* area : areas) {
        area->setMouseTracking(true);
        area->installEventFilter(watch);
    }
}

} // namespace controls
