#pragma once
// Opening the look dialogs, and the parts that they share.
#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <utility>

class QWidget;
class kivColorPicker;

namespace look {

// Each opens its dialog modally over parent and returns when it has closed.
void showColorDialog(QWidget* parent);
void showIconDialog(QWidget* parent);
void showFontDialog(QWidget* parent);
void showScrollbarDialog(QWidget* parent);

// A colour field as the dialogs keep theirs: 1410 x 300 twips, white.
kivColorPicker* makeColorField(QWidget* parent, const char* name, int left, int top);
// Stores look settings' values in the open gallery's section in one replacement of the settings
// file. A store that fails shows why (box 75 with the file and the system's reason) and gives false;
// the file stays as it was.
bool storeSettings(const QList<std::pair<int, QString>>& values);

// Runs reads of look settings, whose values are written back as they are read, in one replacement of
// the settings file; a write-back that fails shows why (box 75 with the file and the system's reason).
void readSettings(const std::function<void()>& reads);

// Each field takes its look setting's colour, read through the look settings (which store what they
// return), as readSettings does.
void readColorFields(const QList<kivColorPicker*>& fields, const QList<int>& settings);
// Each field takes its look setting's default colour, stored at once as storeColorFields does; false
// when the store failed (the fields show the defaults all the same).
bool resetColorFields(const QList<kivColorPicker*>& fields, const QList<int>& settings);
// Stores each field's colour as a decimal number under its look setting, in the fields' order, as
// storeSettings does.
bool storeColorFields(const QList<kivColorPicker*>& fields, const QList<int>& settings);

// The vertical line between the fields and the preview.
void makeDivider(QWidget* parent, int left, int top, int height);

// A control's background colour; a label's text colour.
void setBack(QWidget* control, const QColor& color);
void setFore(QWidget* control, const QColor& color);

} // namespace look
