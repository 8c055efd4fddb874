/*
 * Reads or changes the selection of text controls.
 */
#include "core/ui/modToolsUi.h"

#include "core/modTools.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace modTools {

int FilterKeyPress(bool numbersOnly, const QLineEdit* box, int keyAscii, int limit) {
    if (!box)
        return FilterKeyPress(numbersOnly, QString(), 0, 0, keyAscii, limit);
    // Without a selection selectionStart() is -1, so the cursor position stands in with length 0.
    // With "23" selected in "1234", start is 1 and length 2.
    const int start = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    const int length = box->hasSelectedText() ? static_cast<int>(box->selectedText().size()) : 0;
    return FilterKeyPress(numbersOnly, box->text(), start, length, keyAscii, limit);
}

// Without a focused control each cast gives null and nothing happens.
void SelectActiveText() {
    QWidget* w = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        line->selectAll();
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // A combo box that is not editable has no line edit.
        if (combo->lineEdit())
            combo->lineEdit()->selectAll();
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
        spin->selectAll();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        plain->selectAll();
    } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
        rich->selectAll();
    }
}

} // namespace modTools
