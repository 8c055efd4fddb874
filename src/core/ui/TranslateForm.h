#pragma once
// Windows take their captions from the current language file by the names of their controls.
class QWidget;

namespace modTools {

// Every control of window whose objectName() ends in "_" and three characters gets the language text
// of the number those characters begin with (0 when they begin with no digit), with every "~" made a
// blank: labels, push, check and option buttons, group boxes, menus, menu and tool bar actions, and
// any widget with a writable "Caption" property. Text boxes, lists, combo boxes and picture holders
// keep what they show. When captionNumber is above 0 the window's title becomes that text, "~"
// kept. Running it again on the same window gives the same texts.
void TranslateForm(QWidget* window, int captionNumber);

} // namespace modTools
