/*
 * Shows one picture on a black window over the screen, with zooming, dragging, a popup menu and a
 * timed slide show. Menu items, keys and the double click meet in opFull_Click under the item's
 * number. Zoom settles the step in gZoomIndex, then drawPicture fetches the picture through
 * m_picture, scales it and places the label. Moving to another picture calls m_gotoPic before
 * Zoom, so that the fetch comes after the move. m_box holds the picture's unrounded place and size
 * in window coordinates, and a drag changes only its corner.
 */
#include "picture/ui/frmFull.h"

#include "core/Language.h"
#include "core/Numbers.h"
#include "core/ui/BusyPointer.h"
#include "platform/Screen.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>

using modTools::GetLangText;

namespace {

// Read with the same index as opDelay, so it needs an entry for each item of that array.
constexpr int kDelaySeconds[] = {1, 2, 3, 4, 5, 10, 30};
constexpr int kStartDelay = 1; // 2 seconds

QString delayText(int seconds) {
    return GetLangText(180).replace(QLatin1String("%var%"), QString::number(seconds));
}

int whole(double pixels) {
    return static_cast<int>(core::roundHalfEven(pixels));
}

} // namespace

frmFull::frmFull(QWidget* parent, PictureSource picture, PictureNavigator gotoPic)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool), m_picture(std::move(picture)),
      m_gotoPic(std::move(gotoPic)) {
    setObjectName(QStringLiteral("frmFull"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    // Covers the screen from its top-left corner.
    setGeometry(QRect(QPoint(0, 0), platform::screenSize()));

    Image_Full = new QLabel(this);
    Image_Full->setObjectName(QStringLiteral("Image_Full"));
    Image_Full->setScaledContents(false);
    Image_Full->setMargin(0);
    QPalette white = Image_Full->palette();
    white.setColor(QPalette::Window, Qt::white);
    Image_Full->setPalette(white);
    // The label paints its own background, so transparent parts of a picture appear white instead
    // of black.
    Image_Full->setAutoFillBackground(true);
    Image_Full->hide();
    Image_Full->installEventFilter(this);

    timDiashow = new QTimer(this);
    timDiashow->setObjectName(QStringLiteral("timDiashow"));
    connect(timDiashow, &QTimer::timeout, this, &frmFull::timDiashow_Timer);

    createMenu();
    Form_Load();
}

// A textId of 0 makes a separator. It is registered under its number like the other items but gets
// no handler.
QAction* frmFull::addItem(QMenu* menu, int index, int textId, bool checkable) {
    QAction* item = textId > 0 ? menu->addAction(GetLangText(textId)) : menu->addSeparator();
    item->setObjectName(QStringLiteral("opFull(%1)").arg(index));
    item->setCheckable(checkable);
    if (textId > 0)
        connect(item, &QAction::triggered, this, [this, index] { opFull_Click(index); });
    m_opFull[index] = item;
    return item;
}

void frmFull::createMenu() {
    Image_Full_Menu = new QMenu(this);
    Image_Full_Menu->setObjectName(QStringLiteral("Image_Full_Menu"));
    QMenu* m = Image_Full_Menu;
    addItem(m, 10, 165);
    addItem(m, 11, 166);
    addItem(m, 12, 167);
    addItem(m, 13, 168);
    addItem(m, 19, 0);
    addItem(m, 20, 181);
    addItem(m, 21, 182);
    addItem(m, 22, 184, true);
    addItem(m, 23, 183, true);
    addItem(m, 29, 0);
    addItem(m, 30, 177, true);
    addItem(m, 31, 178, true);
    addItem(m, 33, 0);

    mnuDelay = m->addMenu(QString());
    mnuDelay->setObjectName(QStringLiteral("mnuDelay"));
    QAction* delay = mnuDelay->menuAction();
    delay->setObjectName(QStringLiteral("opFull(35)"));
    // Registered by hand, since addItem makes no submenus; opFull(35) is later used to write the
    // chosen delay into the submenu's title.
    m_opFull[35] = delay;
    for (int i = 0; i < static_cast<int>(opDelay.size()); ++i) {
        QAction* item = mnuDelay->addAction(QString());
        item->setObjectName(QStringLiteral("opDelay(%1)").arg(i));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, i] { opDelay_Click(i); });
        opDelay[static_cast<std::size_t>(i)] = item;
    }

    addItem(m, 49, 0);
    addItem(m, 50, 55);
}

void frmFull::Form_Load() {
    // Every opening starts paused with a delay of 2 seconds; the main window then sets the fit step.
    timDiashow->setInterval(kDelaySeconds[kStartDelay] * 1000);
    // Item 30 stands for a running show and item 31 for a paused one. Setting a check mark in code
    // does not emit triggered, so opFull_Click is not run here.
    opFull(31)->setChecked(true);
    for (int i = 0; i < static_cast<int>(opDelay.size()); ++i) {
        opDelay[static_cast<std::size_t>(i)]->setText(delayText(kDelaySeconds[i]));
        opDelay[static_cast<std::size_t>(i)]->setChecked(i == kStartDelay);
    }
    opFull(35)->setText(GetLangText(179) + QStringLiteral(": ") + delayText(kDelaySeconds[kStartDelay]));
}

// Returns null for a number that was never registered. The callers use the result unchecked, so
// the numbers they pass must be among those made in createMenu.
QAction* frmFull::opFull(int index) const {
    const auto it = m_opFull.find(index);
    return it == m_opFull.end() ? nullptr : it->second;
}

void frmFull::Zoom(const QString& ZoomType) {
    modTools::BusyPointer busy;
    // Stays hidden until drawPicture has a new result to show; without a picture it is not shown
    // again.
    Image_Full->hide();
    gZoomIndex = picture::zoomStepAfter(gZoomIndex, ZoomType);
    drawPicture(ZoomType, false);
}

// fallenBack is true only when the function calls itself after a failed scaling, which limits it
// to one retry.
void frmFull::drawPicture(const QString& ZoomType, bool fallenBack) {
    opFull(20)->setEnabled(gZoomIndex != picture::kLastZoomIndex);
    opFull(21)->setEnabled(gZoomIndex != 0);
    // Items 22 and 23 share the fit step, and only ZoomType separates them: "=" checks 22, while
    // any other text, also the empty one passed after a change of picture, checks 23.
    const bool fit = gZoomIndex == picture::kFitZoomIndex;
    opFull(22)->setChecked(fit && ZoomType == QLatin1String("="));
    opFull(23)->setChecked(fit && ZoomType != QLatin1String("="));

    m_picLoad = m_picture ? m_picture() : QImage();
    const double d = picture::zoomFactor(ZoomType, gZoomIndex, platform::screenSize(), m_picLoad.size());
    if (d <= 0) {
        // No picture to show (one the loader could not read): the screen stays black.
        Image_Full->clear();
        Image_Full->unsetCursor();
        m_box = QRectF();
        return;
    }
    const QSizeF box(m_picLoad.width() * d, m_picLoad.height() * d);
    // A picture of 1000 x 3 at factor 0.1 has a box of 100 x 0.3 and a drawn size of 100 x 0. Such
    // a size is not scaled, because the null result would be taken for a picture too large to
    // hold.
    const QSize drawn(whole(box.width()), whole(box.height()));
    QImage scaled;
    if (!drawn.isEmpty()) {
        // Once per step or picture, without smoothing; dragging only moves the result.
        scaled = m_picLoad.scaled(drawn, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (scaled.isNull() && !fallenBack) {
            // Too large to hold: once more at actual size.
            gZoomIndex = picture::kFitZoomIndex;
            drawPicture(QStringLiteral("="), true);
            return;
        }
    }
    Image_Full->setPixmap(QPixmap::fromImage(scaled));
    m_box = QRectF(picture::centredOffset(width(), box.width()),
                   picture::centredOffset(height(), box.height()), box.width(), box.height());
    placePicture();
    Image_Full->show();

    // Set anew after each drawing, as the label would otherwise keep the pointer of the picture
    // before.
    switch (picture::dragPointer(box, QSizeF(size()))) {
    case picture::DragPointer::WestEast:
        Image_Full->setCursor(Qt::SizeHorCursor);
        break;
    case picture::DragPointer::NorthSouth:
        Image_Full->setCursor(Qt::SizeVerCursor);
        break;
    case picture::DragPointer::FourWay:
        Image_Full->setCursor(Qt::SizeAllCursor);
        break;
    case picture::DragPointer::Normal:
        Image_Full->unsetCursor();
        break;
    }
}

void frmFull::placePicture() {
    // Only the label gets rounded values. m_box keeps its fractions, so rounding does not add up
    // over the many small moves of a drag.
    Image_Full->setGeometry(whole(m_box.left()), whole(m_box.top()), whole(m_box.width()),
                            whole(m_box.height()));
}

void frmFull::opFull_Click(int index) {
    switch (index) {
    case 10:
    case 11:
    case 12:
    case 13:
        // Items 10 to 13 become the steps 1 to 4; item 12, the one for Page Down, passes 3, as the
        // slide show's timer does.
        if (m_gotoPic)
            m_gotoPic(index - 9);
        Zoom(QString());
        return;
    case 20:
    case 21:
        // The keys call this function directly and so pass by the disabled menu item; the check
        // stops them at the last and first step.
        if (opFull(index)->isEnabled())
            Zoom(index == 20 ? QStringLiteral("+") : QStringLiteral("-"));
        return;
    case 22:
    case 23:
        gZoomIndex = picture::kFitZoomIndex;
        Zoom(index == 22 ? QStringLiteral("=") : QStringLiteral("~"));
        return;
    case 30:
    case 31:
        if (index == 30)
            timDiashow->start();
        else
            timDiashow->stop();
        // A click flips the check mark of a checkable item, so choosing the active one again would
        // clear it. Setting both keeps exactly one checked.
        opFull(30)->setChecked(index == 30);
        opFull(31)->setChecked(index == 31);
        return;
    case 50:
        // With WA_DeleteOnClose Qt deletes the window later from the event loop, so the handler
        // that led here can still finish.
        close();
        return;
    default:
        return;
    }
}

void frmFull::opDelay_Click(int index) {
    if (index < 0 || index >= static_cast<int>(opDelay.size()))
        return;
    for (QAction* item : opDelay)
        item->setChecked(false);
    opDelay[static_cast<std::size_t>(index)]->setChecked(true);
    opFull(35)->setText(GetLangText(179) + QStringLiteral(": ") + delayText(kDelaySeconds[index]));
    // A paused slide show stays paused.
    timDiashow->stop();
    timDiashow->setInterval(kDelaySeconds[index] * 1000);
    // The timer has just been stopped, so the check mark of item 30 is what tells whether the show
    // was running. A restart waits the full new delay.
    if (opFull(30)->isChecked())
        timDiashow->start();
}

void frmFull::timDiashow_Timer() {
    // At the last picture the main window stays there, and so does the show.
    if (m_gotoPic)
        m_gotoPic(3);
    // Runs on every tick, so the picture is fetched and drawn again even when the move changed
    // nothing.
    Zoom(QString());
}

void frmFull::showPopupMenu() {
    Image_Full_Menu->popup(QCursor::pos());
}

void frmFull::keyPressEvent(QKeyEvent* event) {
    // Plus and minus zoom only from the number pad. From the main keys they do nothing, yet the
    // event is still accepted.
    const bool keypad = event->modifiers().testFlag(Qt::KeypadModifier);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        opFull_Click(50);
        break;
    case Qt::Key_Alt:
        showPopupMenu();
        break;
    case Qt::Key_Space:
        opFull_Click(opFull(30)->isChecked() ? 31 : 30);
        break;
    case Qt::Key_PageUp:
    case Qt::Key_Left:
    case Qt::Key_Up:
        opFull_Click(11);
        break;
    case Qt::Key_PageDown:
    case Qt::Key_Right:
    case Qt::Key_Down:
        opFull_Click(12);
        break;
    case Qt::Key_End:
        opFull_Click(13);
        break;
    case Qt::Key_Home:
        opFull_Click(10);
        break;
    case Qt::Key_Plus:
        if (keypad)
            opFull_Click(20);
        break;
    case Qt::Key_Minus:
        if (keypad)
            opFull_Click(21);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

bool frmFull::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps the event from the label; what Image_Full_Mouse does not use goes on as
    // usual.
    if (watched == Image_Full && Image_Full_Mouse(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool frmFull::Image_Full_Mouse(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            showPopupMenu();
            return true;
        }
        m_drag.press(mouse->position(), Image_Full->mapTo(this, mouse->position()));
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_drag.dragging())
            return false;
        // Measured in window coordinates because the label moves along with the drag: a position
        // within the label would hardly change while the cursor travels.
        const QPointF cursor = Image_Full->mapTo(this, static_cast<QMouseEvent*>(event)->position());
        m_box.moveTopLeft(m_drag.move(cursor, m_box.topLeft(), m_box.size(), QSizeF(size())));
        placePicture();
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_drag.release();
        return true;
    case QEvent::MouseButtonDblClick:
        opFull_Click(50);
        return true;
    default:
        return false;
    }
}
