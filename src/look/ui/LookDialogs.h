#pragma once
// Opening the look dialogs, and the parts that they share.
#include <QColor>
#include <QList>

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
// Each field takes its look setting's colour, read through the look settings (which store what they
// return, so useDefault stores the defaults at once).
void readColorFields(const QList<kivColorPicker*>& fields, const QList<int>& settings, bool useDefault);
// Stores each field's colour as a decimal number under its look setting, in the fields' order.
void storeColorFields(const QList<kivColorPicker*>& fields, const QList<int>& settings);

// The vertical line between the fields and the preview.
void makeDivider(QWidget* parent, int left, int top, int height);

// A control's background colour; a label's text colour.
void setBack(QWidget* control, const QColor& color);
void setFore(QWidget* control, const QColor& color);

} // namespace look
