#pragma once
// The shared routines that act on the focused control or on a text box.
class QLineEdit;

namespace modTools {

// The key filter of the number boxes applied to a real box; see the text-state overload.
int FilterKeyPress(bool numbersOnly, const QLineEdit* box, int keyAscii, int limit);

// Selects the whole text of the focused control; a control without text is left alone.
void SelectActiveText();

} // namespace modTools
