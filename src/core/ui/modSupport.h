#pragma once
// Context help: F1 in a window opens the help page at the focused control's topic.
class QWidget;

namespace modSupport {

// Opens the help window modally at the anchor of the focused control's help number, and returns
// when it closes; a control without a help number gets nothing.
void ShowContextHelp();

// The help number of a control: its own, or that of the control it is a part of (the text field
// inside a combo or spin box); 0 for none.
int HelpNumberOf(const QWidget* control);

} // namespace modSupport
