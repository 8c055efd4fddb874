#pragma once
// The face drawing shared by every 3-D button, the pointer-over test and the reset that windows call
// from their mouse-move handlers.
#include <QString>

class QColor;
class QFont;
class QPainter;
class QPalette;
class QRect;
class QWidget;

namespace modDrawEdge {

// Edge kinds: an outer and an inner line, each raised or sunken, combined by adding.
constexpr int BDR_RAISEDOUTER = 1;
constexpr int BDR_SUNKENOUTER = 2;
constexpr int BDR_RAISEDINNER = 4;
constexpr int BDR_SUNKENINNER = 8;
constexpr int EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr int EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr int EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr int EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;

// Border flags: the sides of the rectangle that get the edge.
constexpr int BF_LEFT = 1;
constexpr int BF_TOP = 2;
constexpr int BF_RIGHT = 4;
constexpr int BF_BOTTOM = 8;
constexpr int BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;

// Draws a 3-D edge inside rect on the chosen sides. Light comes from the top left: a raised line is
// light there and dark at the bottom right, a sunken one the other way round. An edge of an inner
// line only is drawn as a single line on the rectangle's border. Colours come from the palette:
// Light (highlight), Midlight (light face), Dark (shadow) and Shadow (dark shadow).
void DrawEdge(QPainter& painter, const QRect& rect, int edge, int borders, const QPalette& palette);

// One look of a button face: the caption centred in foreColor (one pixel lower right with the thin
// sunken edge, so a pressed button's text seems to move in), then the edge over the whole face.
// An empty caption prints nothing; the edge is still drawn.
void DrawButtonEdge(QPainter& painter, const QRect& face, int edge, int borders, const QString& caption,
                    const QFont& font, const QColor& foreColor, const QPalette& palette);

// Whether the mouse pointer is over the control. Both ends count, so the column just right of the
// control and the row just below it are still "over". No control is never under the pointer.
bool IsMouseOver(const QWidget* control);

// The same test for a point in the control's own coordinates.
bool IsPointOver(const QWidget* control, int x, int y);

// Gives every 3-D button of the window its normal look. A button stops getting mouse moves once the
// pointer has left it, so the window's own mouse-move handlers call this to take the hover look off.
// Buttons of other windows (a dialog owned by this one) are left alone.
void ResetButtons(QWidget* window);

} // namespace modDrawEdge
