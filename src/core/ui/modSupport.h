#pragma once
// Context help: F1 in a window opens the help page at the focused control's topic.

namespace modSupport {

// Opens the help window at the anchor of the focused control's help number; a control without a
// help number gets nothing. The help window is not part of the program yet, so for now no control
// has a topic and F1 shows nothing.
void ShowContextHelp();

} // namespace modSupport
