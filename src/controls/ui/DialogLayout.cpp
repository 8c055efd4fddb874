#include "controls/ui/DialogLayout.h"

#include "controls/ui/kivA3DButton.h"
#include "controls/ui/modDrawEdge.h"

#include <QDialog>
#include <QEvent>
#include <QPointer>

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

} // namespace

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
