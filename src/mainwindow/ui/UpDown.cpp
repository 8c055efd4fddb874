/*
 * Both arrows, which repeat while held down, go through step. The number is kept nowhere but in
 * the buddy's text, so typed text counts at the next step.
 */
#include "mainwindow/ui/UpDown.h"

#include "core/Numbers.h"

#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

namespace {

QToolButton* arrow(QWidget* parent, Qt::ArrowType type) {
    auto* button = new QToolButton(parent);
    button->setArrowType(type);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

// minimum must not exceed maximum, as std::clamp requires.
UpDown::UpDown(QWidget* parent, QLineEdit* buddy, int minimum, int maximum)
    : QWidget(parent), m_buddy(buddy), m_minimum(minimum), m_maximum(maximum) {
    m_up = arrow(this, Qt::UpArrow);
    m_down = arrow(this, Qt::DownArrow);
    connect(m_up, &QToolButton::clicked, this, [this] { step(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { step(-1); });
}

void UpDown::step(int delta) {
    // The box may hold anything typed into it: its number is taken into the range first.
    const long long number = std::clamp<long long>(core::roundHalfEven(core::leadingNumber(m_buddy->text())),
                                                   m_minimum, m_maximum);
    // With a range of 1 to 10, a typed 250 counts as 10: down gives 9, up stays at 10.
    const QString stepped = QString::number(std::clamp<long long>(number + delta, m_minimum, m_maximum));
    if (stepped == m_buddy->text())
        return;
    // The text is set before Change, so its receivers read the new number.
    m_buddy->setText(stepped);
    emit Change();
}

void UpDown::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    // The lower arrow takes the odd pixel: a height of 21 splits into 10 and 11.
    m_down->setGeometry(0, half, width(), height() - half);
}
