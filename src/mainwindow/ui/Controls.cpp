/*
 * Draws the small signs for picture buttons, marks and colours single controls, finds tool bar
 * actions by their data and refills combo boxes with language texts. The helpers keep no state of
 * their own apart from what they set on the widgets handed to them. The tag set here is what
 * GalleryArea's folder check searches for later to show or hide the marked controls together.
 */
#include "mainwindow/ui/Controls.h"

#include "controls/ui/kivA3DButton.h"
#include "core/Language.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>

namespace mainwindow {

// The sign keeps its 14 by 14 size whatever the button measures and is only centred: a width of 25
// puts its left edge at 12.5 - 7 = 5.5.
QPixmap glyphPicture(Glyph glyph, int width, int height) {
    QPixmap picture(width, height);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(width / 2.0 - 7, height / 2.0 - 7, 14, 14);
    QPen pen(QColor(0x30, 0x30, 0x30));
    pen.setWidthF(1.5);
    p.setPen(pen);
    switch (glyph) {
    case Glyph::Explore: // an open folder
        p.setBrush(QColor(0xf0, 0xc8, 0x50));
        p.drawRect(box.adjusted(0, 3, 0, 0));
        p.drawRect(QRectF(box.left(), box.top() + 1, 6, 2));
        break;
    case Glyph::Clear: // a cross
        p.drawLine(box.topLeft() + QPointF(2, 2), box.bottomRight() - QPointF(2, 2));
        p.drawLine(box.topRight() + QPointF(-2, 2), box.bottomLeft() + QPointF(2, -2));
        break;
    case Glyph::Information:
    case Glyph::Exif:
    case Glyph::Caption: {
        const QString sign = glyph == Glyph::Information ? QStringLiteral("i")
                             : glyph == Glyph::Exif      ? QStringLiteral("E")
                                                         : QStringLiteral("T");
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(13);
        p.setFont(f);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(box);
        p.drawText(box, Qt::AlignCenter, sign);
        break;
    }
    }
    return picture;
}

// The explicit hide matters: showing the parent frame does not bring the control back, only a
// setVisible on the control itself does.
void tagGalleryControl(QWidget* control) {
    control->setProperty("Tag", QStringLiteral("GALLERYCONTROLS"));
    control->hide();
}

void setColours(QWidget* control, const QColor& back, const QColor& fore) {
    QPalette p = control->palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::WindowText, fore);
    control->setPalette(p);
}

// Labels paint their text with WindowText and line edits with Text, so both roles are set.
void setForeColour(QWidget* control, const QColor& colour) {
    QPalette p = control->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    control->setPalette(p);
}

QAction* toolBarButton(const QToolBar* toolBar, const QString& key) {
    const QList<QAction*> actions = toolBar->actions();
    for (QAction* a : actions)
        if (a->data().toString() == key)
            return a;
    return nullptr;
}

void rebuildCombo(QComboBox* combo, const QList<int>& textIds) {
    // Read before clear(), which drops the index to -1.
    const int position = combo->currentIndex();
    combo->clear();
    for (int id : textIds)
        combo->addItem(modTools::GetLangText(id));
    combo->setCurrentIndex(position < combo->count() ? position : -1);
}

} // namespace mainwindow
