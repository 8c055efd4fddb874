#pragma once
// The progress strip that a build shows over the status bar: a box with one line of caption, a
// slide inside it that grows with the percentage and draws the same caption in the other colours
// (so the caption seems to change colour where the slide ends), and the cancel button at the right
// end of the status bar. The strip and the button are children of the main window, placed in its
// pixels; the strip is the widget picProgress itself.
#include "controls/ui/ProgressBox.h"

#include <QString>
#include <QWidget>

class kivA3DButton;

class ProgressStrip : public ProgressBox {
    Q_OBJECT
public:
    // window: the main window, parent of the strip and of its cancel button; statusBar and panel:
    // the window's status bar and its first panel, over which the strip is shown. The status bar is
    // kept at least as high as the cancel button, which stands on its top edge: a lower bar would
    // leave the button's bottom below the window.
    ProgressStrip(QWidget* window, QWidget* statusBar, const QWidget* panel);

    // Places the strip over the status bar's first panel with the cancel button at the bar's right
    // end, and shows both.
    void StartProgress();
    // Draws the progress and its caption, then yields to the event loop once.
    void UpdateProgress(int iPercent, const QString& sCaption);
    // Hides the strip and its cancel button.
    void HideProgress();

    // The cancel request: set by the cancel button, kept until the build that sees it has answered it
    // (or a new build starts) and clears it.
    bool cancelRequested() const { return m_cancelCreation; }
    void clearCancelRequest() { m_cancelCreation = false; }

private:
    void cmdCancelCreation_909_Click();

    ProgressBox* picProgressSlide = nullptr;
    // A child of the window, at the status bar's right end.
    kivA3DButton* cmdCancelCreation_909 = nullptr;

    const QWidget* m_statusBar;
    const QWidget* m_panel;
    bool m_cancelCreation = false;
};
