#pragma once
// What the balance dialog needs besides its controls: the main window's two picture routines it
// works through, and the texts and positions of its value boxes.
#include <QString>

namespace picture {

// The main window's side of the balance dialog.
class BalanceHost {
public:
    virtual ~BalanceHost() = default;
    // Draws the working picture with one table from its unchanged pixels: type 0 brightness,
    // 1 contrast, 2 gamma; channel 0 all, 1 red, 2 green, 3 blue; amount 0..100, 50 unchanged.
    virtual void DoPicBalance(int type, int channel, int amount) = 0;
    // Drops every unsaved edit: the picture is shown again from its file.
    virtual void EndPicBalance() = 0;
};

// The gamma of a slider position, 10 ^ ((p - 50) / 50): 0.1 at 0, 1 at 50, 10 at 100.
double gammaOfPosition(int position);
// The gamma box's text: the first four characters of gamma with two decimals in the user's number
// format ("1.00" or "1,00", "10.0", "0.32").
QString gammaText(int position);

// A value box read back into its slider when it loses the focus.
struct BoxReading {
    int position = 0; // the slider's new position, 0..100
    QString boxText;  // the box's new text; null when the box keeps what was typed
};
// Brightness and contrast boxes hold the position; the gamma box holds gamma (at or below 0 counts as
// the lowest gamma). A number beyond the slider's range puts the slider at that end and the box shows
// the end's value; an empty box counts as 0; a text that is no number puts the slider at 0 and stays.
BoxReading readBalanceBox(const QString& text, bool gamma);

} // namespace picture
