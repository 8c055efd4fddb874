#pragma once
// The full-screen viewer's arithmetic, apart from its window: the zoom steps, the size and place of
// the picture on the screen, the pointer it shows and the limits of dragging it. All measures are
// pixels of the viewer, which covers the screen from its top-left corner; sizes keep their fractions.
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <array>

// The zoom steps in per cent of the fit-to-screen size, and the program-wide current step (0 to 10;
// 5 fits the picture to the screen). The main window sets the step to 5 before each opening.
inline constexpr std::array<int, 11> gZoomLevels{10, 20, 33, 50, 75, 100, 150, 200, 250, 300, 350};
extern int gZoomIndex;

namespace picture {

constexpr int kFitZoomIndex = 5;
constexpr int kLastZoomIndex = static_cast<int>(gZoomLevels.size()) - 1;

// The step after a zoom command: "+" one step in, "-" one step out, each within 0 to 10; "=" (actual
// size), "~" and "" (redraw) keep the step.
int zoomStepAfter(int index, const QString& zoomType);

// How much the picture is scaled: 1 for "=" (actual size); otherwise the step's percentage of the
// factor that fits the whole picture on the screen, enlarging a small picture as well. 0 for a
// picture or a screen without area, so an empty picture is never divided by.
double zoomFactor(const QString& zoomType, int index, QSize screen, QSize picture);

// Where a box of that size is centred on the viewer, along one axis: the spare room rounded to whole
// pixels (halves to even), halved with the fraction dropped. Negative for a box larger than the viewer.
int centredOffset(double viewer, double box);

// The pointer over the picture: arrows along the axes on which it is larger than the viewer (an equal
// size counts as not larger).
enum class DragPointer { Normal, WestEast, NorthSouth, FourWay };
DragPointer dragPointer(QSizeF box, QSizeF viewer);

// Dragging the picture with the mouse. The grabbed point follows the cursor, on each axis only when
// the picture is larger than the viewer there; the picture's left and top edges stop at the viewer's,
// its right and bottom edges 2 pixels inside the viewer's.
class PictureDrag {
public:
    // A button went down at grab (inside the box, whole pixels) with the cursor at cursor (viewer).
    void press(QPointF grab, QPointF cursor);
    void release() { m_dragging = false; }
    bool dragging() const { return m_dragging; }

    // The box's new top-left corner for the cursor, from its place and size; the place as it is when
    // no drag is going on.
    QPointF move(QPointF cursor, QPointF boxPlace, QSizeF box, QSizeF viewer);

private:
    bool m_dragging = false;
    QPointF m_grab;
    QPointF m_last;
};

} // namespace picture
