#pragma once
// What a user sees cut or covered in a window, found by walking its widget tree and measuring with
// each widget's own font: texts of labels, check boxes, option buttons, buttons and frame titles (all
// lines, descenders included) that leave the visible part of their control; controls that leave their
// window; input controls lying on each other or on the line or title of their frame; list columns
// narrower than their header or, up to half the list's width, than their widest entry.
#include <QString>
#include <QStringList>

class QWidget;

namespace testing_support {

// One line per fault, naming the control by its object names from the window down.
QStringList layoutProblems(const QWidget* window);

// Writes the window's picture to <folder>/<name>.png when the environment variable
// MIROVANT_SCREENSHOTS names a folder; does nothing otherwise.
void saveScreenshot(QWidget* window, const QString& name);

} // namespace testing_support
