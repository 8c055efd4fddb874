/*
 * Builds the strip hidden, then places it afresh at each StartProgress from the current geometry
 * of the status bar and panel. StartProgress comes before UpdateProgress, which measures the slide
 * and the caption against the strip's size at that moment. A cancel click only sets a flag; it
 * gets through during a build when UpdateProgress yields to the event loop.
 */
#include "mainwindow/ui/ProgressStrip.h"

#include "controls/ui/kivA3DButton.h"
#include "mainwindow/ProgressMeasures.h"
#include "mainwindow/ui/Controls.h"
#include "platform/EventLoop.h"

#include <QColor>

#include <algorithm>

namespace {

// The slide's colour: #6464F0.
const QColor kSlideColour(0x64, 0x64, 0xF0);

} // namespace

ProgressStrip::ProgressStrip(QWidget* window, QWidget* statusBar, const QWidget* panel)
    : ProgressBox(window), m_statusBar(statusBar), m_panel(panel) {
    setObjectName(QStringLiteral("picProgress"));
    hide();
    picProgressSlide = new ProgressBox(this);
    picProgressSlide->setObjectName(QStringLiteral("picProgressSlide"));
    picProgressSlide->move(0, 0);

    cmdCancelCreation_909 = new kivA3DButton(window);
    cmdCancelCreation_909->setObjectName(QStringLiteral("cmdCancelCreation_909"));
    cmdCancelCreation_909->setWidth(1485);
    cmdCancelCreation_909->setHeight(360);
    cmdCancelCreation_909->hide();
    statusBar->setMinimumHeight(cmdCancelCreation_909->height());
    connect(cmdCancelCreation_909, &kivA3DButton::Click, this, [this] { cmdCancelCreation_909_Click(); });
}

void ProgressStrip::StartProgress() {
    const QRect statusBar = m_statusBar->geometry();
    const QRect panel = m_panel->geometry();
    const QPalette& colours = parentWidget()->palette();
    clearCaption();
    setColours(colours.color(QPalette::Button), colours.color(QPalette::ButtonText));

    const int cancelWidth = cmdCancelCreation_909->width();
    // The panel's position is relative to the status bar, so the bar's left edge is added to get
    // window pixels. A panel 50 wide beside a button 99 wide would give -50, which becomes 0.
    setGeometry(statusBar.left() + panel.left(), statusBar.top() + 1,
                std::max(0, panel.width() - cancelWidth - 1), std::max(0, statusBar.height() - 1));
    cmdCancelCreation_909->move(statusBar.width() - cancelWidth - 18, statusBar.top());

    picProgressSlide->clearCaption();
    picProgressSlide->setColours(kSlideColour, colours.color(QPalette::HighlightedText));
    // height() is the strip's new height, so the strip must be placed first.
    picProgressSlide->setGeometry(0, 0, 1, height());

    cmdCancelCreation_909->show();
    cmdCancelCreation_909->raise();
    show();
    raise();
}

void ProgressStrip::UpdateProgress(int iPercent, const QString& sCaption) {
    clearCaption();
    picProgressSlide->clearCaption();
    picProgressSlide->resize(mainwindow::progressSlideWidth(iPercent, width()), picProgressSlide->height());
    // The slide sits at the strip's top left corner, so one top value lines up both captions.
    const int top = mainwindow::progressTextTop(height(), fontMetrics().height());
    setCaption(sCaption, top);
    picProgressSlide->setCaption(sCaption, top);
    if (isVisible())
        repaint();
    // A waiting cancel click can run here, so cancelRequested() may change during this call.
    platform::yieldToEventLoop();
}

// The button is the window's child, so hiding the strip alone would leave it showing.
void ProgressStrip::HideProgress() {
    cmdCancelCreation_909->hide();
    hide();
}

void ProgressStrip::cmdCancelCreation_909_Click() {
    m_cancelCreation = true;
}
