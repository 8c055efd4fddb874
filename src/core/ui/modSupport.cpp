/*
 * Finds the help topic of the focused control by its object name and its window's, and shows it
 * modally.
 */
#include "core/ui/modSupport.h"

#include "core/HelpTopics.h"
#include "core/ui/frmHelp.h"

#include <QApplication>
#include <QWidget>

namespace modSupport {

int HelpNumberOf(const QWidget* control) {
    if (!control)
        return 0;
    const QString window = control->window()->objectName();
    // Climbs from the inner part outwards and stops before the window itself.
    for (const QWidget* w = control; w && !w->isWindow(); w = w->parentWidget())
        if (const int number = core::helpNumber(window, w->objectName()))
            return number;
    return 0;
}

void ShowContextHelp() {
    QWidget* focused = QApplication::focusWidget();
    const int number = HelpNumberOf(focused);
    // No focus also gives 0, so focused is not null below.
    if (number <= 0)
        return;
    frmHelp::HelpTag = core::helpAnchor(number);
    frmHelp help(focused->window());
    help.exec();
}

} // namespace modSupport
