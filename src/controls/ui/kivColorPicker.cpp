#include "controls/ui/kivColorPicker.h"

#include "controls/ColorValues.h"
#include "controls/ui/frmColorPicker.h"
#include "core/Numbers.h"
#include "platform/Screen.h"
#include "platform/Twips.h"

#include <QPointer>
#include <QPushButton>

namespace {

constexpr int kButtonWidth = 285;
constexpr int kInset = 55;

} // namespace

kivColorPicker::kivColorPicker(QWidget* parent) : QWidget(parent) {
    picColor = new QWidget(this);
    picColor->setObjectName(QStringLiteral("picColor"));
    picColor->setAutoFillBackground(true);
    picColor->move(0, 0);
    cmdChoose = new QPushButton(QStringLiteral("..."), picColor);
    cmdChoose->setObjectName(QStringLiteral("cmdChoose"));
    // A push button in a dialog takes Enter while it has the focus, and the first field's button has
    // it when a dialog opens; Enter means the dialog's OK to a user, never "open the chooser". A
    // click or Space opens it.
    cmdChoose->setAutoDefault(false);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    cmdChoose->setFont(font);
    cmdChoose->setGeometry(platform::twipsToPixels(1170, 0, kButtonWidth, 270));
    connect(cmdChoose, &QPushButton::clicked, this, &kivColorPicker::cmdChoose_Click);
    setDefColor(m_defColor);
}

void kivColorPicker::setFieldEnabled(bool value) {
    m_enabled = value;
    cmdChoose->setEnabled(value);
}

void kivColorPicker::setDefColor(qint64 color) {
    m_defColor = color;
    QPalette p = picColor->palette();
    p.setColor(QPalette::Window, controls::colorOfNumber(color));
    picColor->setPalette(p);
}

void kivColorPicker::layoutParts() {
    const int height = platform::pixelsToTwipsY(this->height());
    const int width = platform::pixelsToTwipsX(this->width());
    const int buttonWidth = platform::pixelsToTwipsX(cmdChoose->width());
    if (height <= 200 || width <= buttonWidth)
        return;
    picColor->setGeometry(0, 0, this->width(), this->height());
    cmdChoose->setGeometry(platform::twipsToPixels(width - kButtonWidth - kInset + BtnLeftOffset,
                                                   BtnTopOffset, kButtonWidth + BtnWidthOffset,
                                                   height - kInset + BtnHeightOffset));
}

QPoint kivColorPicker::chooserPlace(const QRect& field, int chooserHeight, int screenHeight) {
    // Below the field, left edges aligned; above it when it would reach past the screen's bottom.
    const int below = field.top() + field.height();
    if (below + chooserHeight > screenHeight)
        return QPoint(field.left(), field.top() - chooserHeight);
    return QPoint(field.left(), below);
}

void kivColorPicker::paintEvent(QPaintEvent* event) {
    layoutParts();
    QWidget::paintEvent(event);
}

void kivColorPicker::showEvent(QShowEvent* event) {
    layoutParts();
    QWidget::showEvent(event);
}

void kivColorPicker::cmdChoose_Click() {
    if (!m_enabled)
        return;
    const QRect field(picColor->mapToGlobal(QPoint(0, 0)), picColor->size());
    QPointer<kivColorPicker> self(this);
    QPointer<frmColorPicker> chooser = new frmColorPicker(window());
    chooser->move(chooserPlace(field, chooser->height(), platform::screenSize().height()));
    chooser->LongTransfer = double(m_defColor);
    chooser->ShowDefColor();
    chooser->exec();
    // The field's window (and the chooser with it) may have gone while the chooser ran its own loop.
    if (!self || !chooser)
        return;
    if (!chooser->IsCanceled)
        setDefColor(core::roundHalfEven(chooser->LongTransfer));
    delete chooser;
    emit FormClosed();
}
