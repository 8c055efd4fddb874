// The full-screen viewer on a fixed 1000 x 800 screen: the picture's size and place at every zoom
// step, actual size, dragging with the mouse, the keys, the popup menu and the slide show, with a
// picture list of three pictures of different shapes standing in for the main window's.
#include "core/Startup.h"
#include "picture/ui/frmFull.h"
#include "platform/Screen.h"
#include "support/ProgramFolderFixture.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <vector>

namespace {

QImage filled(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(30, 90, 150));
    return image;
}

class FullScreenViewerTest : public testing_support::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        platform::setScreenOverride(QSize(1000, 800), 15);
        ASSERT_TRUE(modMain::SetUpLanguage());
        m_pictures = {filled(400, 200), filled(200, 400), filled(100, 100)};
    }
    void TearDown() override {
        delete m_viewer.data();
        platform::clearScreenOverride();
        ProgramFolderTest::TearDown();
    }

    // Opened as the main window opens it: shown, focused, at the fit step.
    frmFull& open() {
        m_viewer = new frmFull(
            nullptr, [this] { return m_current < 0 ? QImage() : m_pictures[std::size_t(m_current)]; },
            [this](int lngMD) { gotoPic(lngMD); });
        m_viewer->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_viewer.data()));
        gZoomIndex = 5;
        m_viewer->Zoom(QStringLiteral("~"));
        return *m_viewer;
    }
    // The main window's list: previous stays on the first picture, next on the last.
    void gotoPic(int lngMD) {
        m_calls.push_back(lngMD);
        const int last = int(m_pictures.size()) - 1;
        const int targets[] = {0, 0, std::max(m_current - 1, 0), std::min(m_current + 1, last), last};
        if (lngMD >= 1 && lngMD <= 4)
            m_current = targets[lngMD];
    }

    QRect shown() const { return m_viewer->Image_Full->geometry(); }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(m_viewer.data(), k, modifiers);
    }

    // Mouse events on the picture at a point of the viewer.
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QLabel* box = m_viewer->Image_Full;
        const QPointF local = box->mapFrom(m_viewer.data(), QPointF(at));
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, local, box->mapToGlobal(local),
                          type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &event);
    }

    std::vector<QImage> m_pictures;
    int m_current = 0;
    std::vector<int> m_calls;
    QPointer<frmFull> m_viewer;
};

TEST_F(FullScreenViewerTest, EveryZoomStepScalesTheFitSizeAndCentresThePicture) {
    // 400 x 200 fits a 1000 x 800 screen at 2.5 times its size.
    struct Step {
        int index;
        QRect place;
        Qt::CursorShape pointer;
    };
    const Step steps[] = {
        {0, {450, 375, 100, 50}, Qt::ArrowCursor},
        {1, {400, 350, 200, 100}, Qt::ArrowCursor},
        {2, {335, 317, 330, 165}, Qt::ArrowCursor},
        {3, {250, 275, 500, 250}, Qt::ArrowCursor},
        {4, {125, 212, 750, 375}, Qt::ArrowCursor},
        {5, {0, 150, 1000, 500}, Qt::ArrowCursor}, // as wide as the screen counts as not wider
        {6, {-250, 25, 1500, 750}, Qt::SizeHorCursor},
        {7, {-500, -100, 2000, 1000}, Qt::SizeAllCursor},
        {8, {-750, -225, 2500, 1250}, Qt::SizeAllCursor},
        {9, {-1000, -350, 3000, 1500}, Qt::SizeAllCursor},
        {10, {-1250, -475, 3500, 1750}, Qt::SizeAllCursor},
    };
    frmFull& v = open();
    const auto check = [&](const Step& s) {
        EXPECT_EQ(gZoomIndex, s.index);
        EXPECT_EQ(shown(), s.place) << "step " << s.index;
        EXPECT_EQ(v.Image_Full->pixmap().size(), s.place.size()) << "step " << s.index;
        EXPECT_EQ(v.Image_Full->cursor().shape(), s.pointer) << "step " << s.index;
        EXPECT_TRUE(v.Image_Full->isVisible());
        EXPECT_EQ(v.opFull(20)->isEnabled(), s.index != 10);
        EXPECT_EQ(v.opFull(21)->isEnabled(), s.index != 0);
        EXPECT_EQ(v.opFull(23)->isChecked(), s.index == 5);
        EXPECT_FALSE(v.opFull(22)->isChecked());
    };
    check(steps[5]);
    for (int i = 4; i >= 0; --i) {
        key(Qt::Key_Minus, Qt::KeypadModifier);
        check(steps[i]);
    }
    key(Qt::Key_Minus, Qt::KeypadModifier); // zoom-out is disabled at step 0
    check(steps[0]);
    for (int i = 1; i <= 10; ++i) {
        v.opFull_Click(20);
        check(steps[i]);
    }
    key(Qt::Key_Plus, Qt::KeypadModifier); // and zoom-in at step 10
    check(steps[10]);
    key(Qt::Key_Minus); // only the keypad's keys zoom
    check(steps[10]);
}

TEST_F(FullScreenViewerTest, ActualSizeAndFitToScreenAreTheFitStepAndZoomOnFromThere) {
    frmFull& v = open();
    v.opFull_Click(22);
    EXPECT_EQ(shown(), QRect(300, 300, 400, 200));
    EXPECT_TRUE(v.opFull(22)->isChecked());
    EXPECT_FALSE(v.opFull(23)->isChecked());
    // The next step in is 150 % of the fit size, not of the actual size.
    v.opFull_Click(20);
    EXPECT_EQ(shown(), QRect(-250, 25, 1500, 750));
    EXPECT_FALSE(v.opFull(22)->isChecked());
    v.opFull_Click(23);
    EXPECT_EQ(shown(), QRect(0, 150, 1000, 500));
    EXPECT_TRUE(v.opFull(23)->isChecked());
    EXPECT_FALSE(v.opFull(22)->isChecked());
}

TEST_F(FullScreenViewerTest, DraggingMovesALargePictureWithinTheScreenEdges) {
    frmFull& v = open();
    v.opFull_Click(20);
    v.opFull_Click(20); // step 7: 2000 x 1000 at (-500, -100)
    mouse(QEvent::MouseButtonPress, {100, 200});
    mouse(QEvent::MouseMove, {400, 250});
    EXPECT_EQ(shown().topLeft(), QPoint(-200, -50));
    mouse(QEvent::MouseMove, {900, 500});
    EXPECT_EQ(shown().topLeft(), QPoint(0, 0));
    // Dragged fully to the left and up, 2 pixels of background show at the right and bottom.
    mouse(QEvent::MouseMove, {-400, -400});
    EXPECT_EQ(shown().topLeft(), QPoint(-1002, -202));
    mouse(QEvent::MouseButtonRelease, {-400, -400});
    mouse(QEvent::MouseMove, {500, 500});
    EXPECT_EQ(shown().topLeft(), QPoint(-1002, -202));
    EXPECT_EQ(shown().size(), QSize(2000, 1000)); // the picture only moves

    // A picture that fits the screen does not move.
    v.opFull_Click(23);
    mouse(QEvent::MouseButtonPress, {500, 400});
    mouse(QEvent::MouseMove, {100, 100});
    mouse(QEvent::MouseButtonRelease, {100, 100});
    EXPECT_EQ(shown(), QRect(0, 150, 1000, 500));
}

TEST_F(FullScreenViewerTest, KeysMoveThroughTheListAndShowEachPictureAtTheCurrentStep) {
    struct Case {
        Qt::Key key;
        int lngMD;
        int current;
        QRect place; // at the fit step
    };
    const Case cases[] = {
        {Qt::Key_Right, 3, 1, {300, 0, 400, 800}},    {Qt::Key_Down, 3, 2, {100, 0, 800, 800}},
        {Qt::Key_PageDown, 3, 2, {100, 0, 800, 800}}, {Qt::Key_Left, 2, 1, {300, 0, 400, 800}},
        {Qt::Key_Up, 2, 0, {0, 150, 1000, 500}},      {Qt::Key_PageUp, 2, 0, {0, 150, 1000, 500}},
        {Qt::Key_End, 4, 2, {100, 0, 800, 800}},      {Qt::Key_Home, 1, 0, {0, 150, 1000, 500}},
    };
    open();
    for (const Case& c : cases) {
        m_calls.clear();
        key(c.key);
        EXPECT_EQ(m_calls, std::vector<int>{c.lngMD}) << c.key;
        EXPECT_EQ(m_current, c.current) << c.key;
        EXPECT_EQ(shown(), c.place) << c.key;
    }
    // The next picture keeps the step it is viewed at.
    key(Qt::Key_Minus, Qt::KeypadModifier);
    key(Qt::Key_Right);
    EXPECT_EQ(shown(), QRect(350, 100, 300, 600)); // 75 % of 400 x 800
}

TEST_F(FullScreenViewerTest, EnterEscapeAndADoubleClickCloseTheViewer) {
    for (const Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        open();
        key(k);
        EXPECT_FALSE(m_viewer->isVisible()) << k;
        QTRY_VERIFY(m_viewer.isNull()); // closing unloads it
    }
    open();
    mouse(QEvent::MouseButtonDblClick, {500, 400});
    QTRY_VERIFY(m_viewer.isNull());
}

TEST_F(FullScreenViewerTest, MenuCaptionsAndTheAltKeyAndRightButtonOpenIt) {
    frmFull& v = open();
    const std::pair<int, const char*> captions[] = {
        {10, "First picture"},   {11, "Previous picture"}, {12, "Next picture"},     {13, "Last picture"},
        {20, "Zoom in"},         {21, "Zoom out"},         {22, "Actual size"},      {23, "Fit to screen"},
        {30, "Play slide show"}, {31, "Pause slide show"}, {35, "Interval: 2 sec."}, {50, "Close"},
    };
    for (const auto& [index, text] : captions)
        EXPECT_EQ(v.opFull(index)->text(), QString::fromLatin1(text)) << index;
    for (int separator : {19, 29, 33, 49})
        EXPECT_TRUE(v.opFull(separator)->isSeparator()) << separator;
    QStringList delays;
    for (QAction* item : v.opDelay)
        delays << item->text();
    EXPECT_EQ(delays, QStringList({"1 sec.", "2 sec.", "3 sec.", "4 sec.", "5 sec.", "10 sec.", "30 sec."}));
    EXPECT_TRUE(v.opDelay[1]->isChecked());

    key(Qt::Key_Alt);
    EXPECT_TRUE(v.Image_Full_Menu->isVisible());
    v.Image_Full_Menu->hide();
    mouse(QEvent::MouseButtonPress, {500, 400}, Qt::RightButton);
    EXPECT_TRUE(v.Image_Full_Menu->isVisible());
    v.Image_Full_Menu->hide();
}

TEST_F(FullScreenViewerTest, SpacePlaysAndPausesAndTheDelayKeepsThatState) {
    frmFull& v = open();
    EXPECT_FALSE(v.timDiashow->isActive());
    EXPECT_EQ(v.timDiashow->interval(), 2000);
    EXPECT_TRUE(v.opFull(31)->isChecked());

    // Paused, a new delay keeps the show paused.
    v.opDelay_Click(4);
    EXPECT_FALSE(v.timDiashow->isActive());
    EXPECT_EQ(v.timDiashow->interval(), 5000);
    EXPECT_EQ(v.opFull(35)->text(), QStringLiteral("Interval: 5 sec."));
    std::vector<bool> checks;
    for (QAction* item : v.opDelay)
        checks.push_back(item->isChecked());
    EXPECT_EQ(checks, (std::vector<bool>{false, false, false, false, true, false, false}));

    key(Qt::Key_Space);
    EXPECT_TRUE(v.timDiashow->isActive());
    EXPECT_TRUE(v.opFull(30)->isChecked());
    EXPECT_FALSE(v.opFull(31)->isChecked());
    // Playing, a new delay plays on at the new pace.
    v.opDelay_Click(6);
    EXPECT_TRUE(v.timDiashow->isActive());
    EXPECT_EQ(v.timDiashow->interval(), 30000);
    key(Qt::Key_Space);
    EXPECT_FALSE(v.timDiashow->isActive());
    EXPECT_TRUE(v.opFull(31)->isChecked());
    EXPECT_FALSE(v.opFull(30)->isChecked());
}

TEST_F(FullScreenViewerTest, TheSlideShowShowsTheNextPictureOnEveryTickAndStaysOnTheLast) {
    frmFull& v = open();
    v.opFull_Click(30);
    v.timDiashow->setInterval(10);
    QTRY_COMPARE(m_current, 2);
    QTRY_VERIFY(m_calls.size() >= 4);
    EXPECT_EQ(m_current, 2);
    EXPECT_EQ(shown(), QRect(100, 0, 800, 800));
    v.opFull_Click(31);
}

TEST_F(FullScreenViewerTest, AnEmptyPictureLeavesTheScreenBlack) {
    m_pictures.push_back(QImage());
    frmFull& v = open();
    v.opFull_Click(13);
    EXPECT_FALSE(v.Image_Full->isVisible());
    v.opFull_Click(20); // still no division by the empty size
    EXPECT_FALSE(v.Image_Full->isVisible());
    v.opFull_Click(11);
    EXPECT_EQ(shown(), QRect(-100, -200, 1200, 1200)); // 100 x 100 at step 6
}

} // namespace
