// The full-screen viewer's arithmetic: centring with its rounding, the zoom factor of an empty
// picture, and the drag limits on one axis and on both.
#include "picture/FullScreenView.h"

#include <gtest/gtest.h>

namespace {

using picture::PictureDrag;

TEST(FullScreenView, CentringRoundsTheSpareRoomHalvesToEvenThenHalvesItTowardsZero) {
    struct Case {
        double viewer;
        double box;
        int offset;
    };
    const Case cases[] = {
        {800, 400, 200},   {800, 334.5, 233}, // 465.5 rounds to 466 before it is halved
        {800, 801, 0},                        // -1 halved towards zero
        {600, 1001, -200},                    // -401 halved towards zero
        {1000, 1000, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(picture::centredOffset(c.viewer, c.box), c.offset) << c.viewer << " " << c.box;
}

TEST(FullScreenView, AnEmptyPictureOrScreenGivesNoZoomFactor) {
    EXPECT_EQ(picture::zoomFactor(QStringLiteral("~"), 5, QSize(800, 600), QSize()), 0.0);
    EXPECT_EQ(picture::zoomFactor(QStringLiteral("="), 5, QSize(800, 600), QSize(0, 10)), 0.0);
    EXPECT_EQ(picture::zoomFactor(QStringLiteral("~"), 5, QSize(), QSize(10, 10)), 0.0);
    EXPECT_EQ(picture::zoomFactor(QStringLiteral("="), 9, QSize(800, 600), QSize(10, 10)), 1.0);
}

TEST(FullScreenView, DragFollowsTheCursorUntilAnEdgeStops) {
    // A 2000 x 1000 picture on a 1000 x 800 viewer, grabbed at (600, 300) of the box at (-500, -100).
    const QSizeF box(2000, 1000);
    const QSizeF viewer(1000, 800);
    struct Step {
        QPointF cursor;
        QPointF place;
    };
    const Step steps[] = {
        {{400, 250}, {-200, -50}},     // follows the cursor
        {{900, 500}, {0, 0}},          // left and top edges stop at the viewer's
        {{850, 450}, {-50, -50}},      // the grab moved with the stop: the way back starts at once
        {{-400, -400}, {-1002, -202}}, // right and bottom edges stop 2 pixels inside
        {{-300, -300}, {-902, -102}},
    };
    PictureDrag drag;
    QPointF place(-500, -100);
    drag.press(QPointF(600.4, 299.6), QPointF(100, 200));
    for (const Step& s : steps) {
        place = drag.move(s.cursor, place, box, viewer);
        EXPECT_EQ(place, s.place) << s.cursor.x() << "," << s.cursor.y();
    }
    drag.release();
    EXPECT_EQ(drag.move(QPointF(0, 0), place, box, viewer), place);
}

TEST(FullScreenView, DragMovesOnlyAlongTheAxesOnWhichThePictureIsLarger) {
    PictureDrag drag;
    // Wider only: sideways.
    drag.press(QPointF(10, 10), QPointF(10, 30));
    EXPECT_EQ(drag.move(QPointF(-90, 80), QPointF(0, 20), QSizeF(1500, 750), QSizeF(1000, 800)),
              QPointF(-100, 20));
    // As large as the viewer: no move at all.
    drag.press(QPointF(10, 10), QPointF(10, 10));
    EXPECT_EQ(drag.move(QPointF(-90, -90), QPointF(0, 0), QSizeF(1000, 800), QSizeF(1000, 800)),
              QPointF(0, 0));
}

} // namespace
