/*
 * Exercises a flat picture button that lifts under the pointer, sinks when pressed and can play a
 * list of images on a timer. The fixture shows one button in a host window whose palette roles
 * have clearly different colours, so the edge style can be read from two pixel columns of the
 * grabbed face. Tests send mouse events and compare grabbed images, picture cache keys and signal
 * counts. The real cursor position matters as well, so it is parked away from the button before
 * each test body. Screen size and twips per pixel are overridden for the whole process and
 * restored afterwards.
 */
#include "controls/ui/kivA3DButton.h"
#include "controls/ui/modDrawEdge.h"
#include "platform/Screen.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A flat picture. Tests identify it later by cacheKey(), which copies of a QPixmap share while
// separately made pixmaps have their own.
QPixmap solid(QColor color, QSize size = QSize(16, 16)) {
    QPixmap pm(size);
    pm.fill(color);
    return pm;
}

class A3DButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the button is created, because its size in pixels depends on the twips per
        // pixel.
        platform::setScreenOverride(QSize(800, 600), 15);
        m_host = std::make_unique<QWidget>();
        QPalette pal = m_host->palette();
        pal.setColor(QPalette::Button, kFace);
        pal.setColor(QPalette::Light, QColor(255, 255, 255));
        pal.setColor(QPalette::Midlight, QColor(220, 220, 0));
        pal.setColor(QPalette::Dark, QColor(128, 128, 128));
        pal.setColor(QPalette::Shadow, QColor(0, 0, 0));
        m_host->setPalette(pal);
        m_host->setGeometry(20, 20, 300, 200);
        m_button = new kivA3DButton(m_host.get());
        m_button->setGeometry(50, 50, 80, 30);
        // The face is drawn for the pointer's position when shown: keep it off the button.
        QCursor::setPos(QPoint(700, 550));
        m_host->show();
        // A fatal failure here keeps the test body from running, so no test grabs or clicks a
        // window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host.get()));
        parkCursor();
    }
    void TearDown() override {
        // Deletes the button with its host first, so the button does not outlive the screen values
        // it was made with.
        m_host.reset();
        platform::clearScreenOverride();
    }

    // The pointer somewhere on the window but away from the button.
    void parkCursor() {
        QCursor::setPos(m_host->mapToGlobal(QPoint(280, 180)));
        // Lets pending events caused by the move be handled now and not in the middle of the test.
        QCoreApplication::processEvents();
    }

    // A plain move (no mouse button held) as the window system sends it while the pointer is over b.
    static void hover(kivA3DButton* b, QPoint p = QPoint(20, 10)) {
        // The cursor is moved and an event is sent, so the button gets the same answer from the
        // event and from the cursor position.
        QCursor::setPos(b->mapToGlobal(p));
        QMouseEvent move(QEvent::MouseMove, p, b->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(b, &move);
    }

    // The two outermost columns of the face at mid height: they tell the edge kind apart.
    std::pair<QColor, QColor> edgeColumns(kivA3DButton* b = nullptr) {
        b = b ? b : m_button;
        const QImage img = b->grab().toImage();
        return {img.pixelColor(0, img.height() / 2), img.pixelColor(1, img.height() / 2)};
    }
    QColor role(QPalette::ColorRole r) const { return m_host->palette().color(r); }

    const QColor kFace{10, 100, 200};
    std::unique_ptr<QWidget> m_host;
    kivA3DButton* m_button = nullptr;
};

// The pairs to expect, outer column first: etched is dark then light, thin raised is light then
// face, thin sunken is dark then face. The second column is needed because etched and sunken both
// begin dark.
TEST_F(A3DButtonTest, LooksAtRestUnderThePointerAndPressed) {
    m_button->setCaption(QStringLiteral("Go"));
    const QImage rest = m_button->grab().toImage();
    EXPECT_EQ(edgeColumns(), std::make_pair(role(QPalette::Dark), role(QPalette::Light))); // etched

    hover(m_button);
    const QImage over = m_button->grab().toImage();
    EXPECT_EQ(edgeColumns(), std::make_pair(role(QPalette::Light), kFace)); // thin raised

    QTest::mousePress(m_button, Qt::LeftButton, {}, QPoint(20, 10));
    const QImage pressed = m_button->grab().toImage();
    EXPECT_EQ(edgeColumns(), std::make_pair(role(QPalette::Dark), kFace)); // thin sunken
    // Moving off while held shows the resting edge; coming back, the pressed one again.
    QTest::mouseMove(m_button, QPoint(200, 10));
    // The whole image is compared, so the caption has to return to its resting place along with
    // the edge.
    EXPECT_EQ(m_button->grab().toImage(), rest);
    QTest::mouseMove(m_button, QPoint(20, 10));
    EXPECT_EQ(m_button->grab().toImage(), pressed);
    QTest::mouseRelease(m_button, Qt::LeftButton, {}, QPoint(20, 10));
    // After the release the button shows the resting look and not the lifted one, although the
    // mouse is still over it.
    EXPECT_EQ(m_button->grab().toImage(), rest);

    // Guards the comparisons above: if the looks were equal, they would pass without proving
    // anything.
    EXPECT_NE(rest, over);
    EXPECT_NE(rest, pressed);
    EXPECT_NE(over, pressed);
}

TEST_F(A3DButtonTest, PressedEdgeFollowsTheHoverStyle) {
    const struct {
        int hoverStyle;
        // The outer column is dark in each row, so only the second one tells the deep sunken edge
        // from the thin one.
        QColor secondColumn;
    } cases[] = {
        {modDrawEdge::EDGE_RAISED, QColor(0, 0, 0)}, // deep sunken: dark shadow inside
        {modDrawEdge::BDR_RAISEDINNER, QColor(10, 100, 200)},
        {modDrawEdge::EDGE_ETCHED, QColor(10, 100, 200)},
    };
    for (const auto& c : cases) {
        m_button->setButtonHoverStyle(c.hoverStyle);
        QTest::mousePress(m_button, Qt::LeftButton, {}, QPoint(20, 10));
        EXPECT_EQ(edgeColumns(), std::make_pair(role(QPalette::Dark), c.secondColumn)) << c.hoverStyle;
        QTest::mouseRelease(m_button, Qt::LeftButton, {}, QPoint(20, 10));
    }
}

TEST_F(A3DButtonTest, ClickOnlyOnReleaseOverAnEnabledButton) {
    const struct {
        const char* what;
        Qt::MouseButton mouse;
        QPoint releaseAt;
        bool enabled;
        bool showAsButton;
        int clicks;
    } cases[] = {
        {"left inside", Qt::LeftButton, {40, 15}, true, true, 1},
        {"right inside", Qt::RightButton, {40, 15}, true, true, 1},
        {"column and row just past the face", Qt::LeftButton, {80, 30}, true, true, 1},
        {"released right of it", Qt::LeftButton, {81, 15}, true, true, 0},
        {"released above it", Qt::LeftButton, {40, -1}, true, true, 0},
        {"disabled", Qt::LeftButton, {40, 15}, false, true, 0},
        {"only a picture", Qt::LeftButton, {40, 15}, true, false, 0},
    };
    for (const auto& c : cases) {
        // The cases share one button, so both switches are set each time; otherwise a disabled
        // case would leak into the next.
        m_button->setButtonEnabled(c.enabled);
        m_button->setShowAsButton(c.showAsButton);
        // A new spy for each case starts its count at 0.
        QSignalSpy clicks(m_button, &kivA3DButton::Click);
        QTest::mousePress(m_button, c.mouse, {}, QPoint(40, 15));
        // The press alone must not report a click; the release decides.
        EXPECT_EQ(clicks.count(), 0) << c.what;
        QTest::mouseRelease(m_button, c.mouse, {}, c.releaseAt);
        EXPECT_EQ(clicks.count(), c.clicks) << c.what;
    }
}

TEST_F(A3DButtonTest, ClickComesAfterTheFaceIsRedrawnAndAfterTheFocusLeftATextBox) {
    auto* box = new QLineEdit(m_host.get());
    box->setGeometry(50, 100, 80, 20);
    box->show();
    m_host->activateWindow();
    // A widget only has the focus while its window is active, so the checks on the text box would
    // fail without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_host.get()));
    box->setFocus();
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClicks(box, QStringLiteral("12"));

    const QImage rest = m_button->grab().toImage();
    bool boxCommitted = false;
    // QLineEdit emits editingFinished when it loses the focus, so the flag shows that the typed
    // text was finished before Click ran.
    QObject::connect(box, &QLineEdit::editingFinished, [&] { boxCommitted = true; });
    int clicks = 0;
    // These checks run inside the click, at the moment a real handler would read the text box.
    // Checking after mouseClick() returned could not show the order.
    QObject::connect(m_button, &kivA3DButton::Click, [&] {
        ++clicks;
        EXPECT_TRUE(boxCommitted);
        EXPECT_FALSE(box->hasFocus());
        EXPECT_EQ(m_button->grab().toImage(), rest);
    });
    QTest::mouseClick(m_button, Qt::LeftButton, {}, QPoint(20, 10));
    // Without this count the test would pass if Click never came, since the checks inside the
    // handler would not run.
    EXPECT_EQ(clicks, 1);
}

TEST_F(A3DButtonTest, DisabledShowsItsPictureAndSwitchesTheTimer) {
    const QPixmap on = solid(Qt::green);
    const QPixmap off = solid(Qt::gray);
    m_button->setPictureEnabled(on);
    m_button->setPictureDisabled(off);
    EXPECT_EQ(m_button->Picture().cacheKey(), on.cacheKey());

    m_button->setButtonEnabled(false);
    EXPECT_EQ(m_button->Picture().cacheKey(), off.cacheKey());
    EXPECT_FALSE(m_button->TimerEnabled());
    EXPECT_EQ(m_button->grab().toImage().pixelColor(8, 8), QColor(Qt::gray));
    const QImage disabledLook = m_button->grab().toImage();
    QTest::mousePress(m_button, Qt::LeftButton, {}, QPoint(20, 10));
    // A press on a disabled button draws no sunken edge.
    EXPECT_EQ(m_button->grab().toImage(), disabledLook);
    QTest::mouseRelease(m_button, Qt::LeftButton, {}, QPoint(20, 10));

    m_button->setButtonEnabled(true);
    EXPECT_EQ(m_button->Picture().cacheKey(), on.cacheKey());
    EXPECT_TRUE(m_button->TimerEnabled());
    // The timer is a child object found by its object name, so renaming it breaks this lookup.
    const auto* timer = m_button->findChild<QTimer*>(QStringLiteral("timMain"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    // The interval of a button on which none was set.
    EXPECT_EQ(timer->interval(), 1000);

    // Disabling the window is the window's business: the button's own state stays.
    m_host->setEnabled(false);
    // Enabled() is separate from QWidget::isEnabled(), which turns false together with the parent
    // window.
    EXPECT_TRUE(m_button->Enabled());
    EXPECT_TRUE(m_button->TimerEnabled());
    m_host->setEnabled(true);

    // An interval of 0 never ticks instead of spinning.
    m_button->setTimerInterval(0);
    EXPECT_TRUE(m_button->TimerEnabled());
    // QTimer with interval 0 fires on each pass of the event loop. TimerEnabled() keeps the wish
    // to run, so a later positive interval starts the timer again without another call.
    EXPECT_FALSE(timer->isActive());
    m_button->setTimerInterval(40);
    EXPECT_TRUE(timer->isActive());
}

TEST_F(A3DButtonTest, AnimationStepsThroughItsRange) {
    const QList<QPixmap> images = {solid(Qt::red), solid(Qt::green), solid(Qt::blue), solid(Qt::yellow)};
    // Gives the shown image's place in the list counted from 1, as the range properties count, or
    // 0 when the picture is none of them.
    auto shown = [&](const kivA3DButton& b) {
        for (int i = 0; i < images.size(); ++i)
            if (b.Picture().cacheKey() == images[i].cacheKey())
                return i + 1;
        return 0;
    };
    const struct {
        int first, last, style;
        std::vector<int> expected; // after setting the list, then after each tick
    } cases[] = {
        {1, 0, 0, {1, 2, 3, 4, 1, 2}},
        {2, 3, 0, {2, 3, 2, 3, 2}},
        {2, 0, 0, {2, 3, 4, 4, 2, 3}}, // the fourth step names image 5, which does not exist
        {1, 0, 1, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        kivA3DButton b(m_host.get());
        // The range and style are set before the list, because setting the list already shows the
        // first image of the range.
        b.setFirstImageInList(c.first);
        b.setLastImageInList(c.last);
        b.setStyle(c.style);
        std::vector<int> got;
        b.setImagelist(images);
        got.push_back(shown(b));
        while (got.size() < c.expected.size()) {
            // Calls the tick by name, so steps are exact and need no waiting. The name has to
            // remain known to Qt's meta-object system, or the call does nothing and the images
            // stay put.
            QMetaObject::invokeMethod(&b, "timMain_Timer");
            got.push_back(shown(b));
        }
        EXPECT_EQ(got, c.expected) << c.first << "-" << c.last << " style " << c.style;
    }
}

TEST_F(A3DButtonTest, TimerAdvancesTheFramesAndAPressPausesIt) {
    const QList<QPixmap> images = {solid(Qt::red), solid(Qt::green), solid(Qt::blue)};
    m_button->setImagelist(images);
    EXPECT_EQ(m_button->Picture().cacheKey(), images[0].cacheKey());
    m_button->setTimerInterval(5);
    m_button->StartAnimation();
    // Here the real timer runs. The wait handles events until the third image appears and gives up
    // after 3 seconds.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return m_button->Picture().cacheKey() == images[2].cacheKey(); }, 3000));
    m_button->StopAnimation();
    // Ties the drawing to the property: the pixel inside the drawn image must have the colour of
    // the current frame.
    EXPECT_EQ(m_button->grab().toImage().pixelColor(8, 8), m_button->Picture().toImage().pixelColor(0, 0));
    m_button->StartAnimation();

    QSignalSpy clicks(m_button, &kivA3DButton::Click);
    QTest::mousePress(m_button, Qt::LeftButton, {}, QPoint(20, 10));
    // The press pauses the animation and the release resumes it, so the frame does not change
    // while the button is held.
    EXPECT_FALSE(m_button->TimerEnabled());
    QTest::mouseRelease(m_button, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_TRUE(m_button->TimerEnabled());
    // Released elsewhere: no Click, but the animation does not stay frozen.
    QTest::mousePress(m_button, Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mouseRelease(m_button, Qt::LeftButton, {}, QPoint(200, 10));
    EXPECT_TRUE(m_button->TimerEnabled());
    // Only the first release was over the button, so two presses give one click.
    EXPECT_EQ(clicks.count(), 1);

    // A press does not start a timer that was off.
    m_button->StopAnimation();
    QTest::mouseClick(m_button, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_FALSE(m_button->TimerEnabled());
}

TEST_F(A3DButtonTest, ResetButtonsTakesTheHoverLookOffThisWindowsButtonsOnly) {
    const QPixmap normal = solid(Qt::green);
    const QPixmap lit = solid(Qt::white);
    m_button->setPictureEnabled(normal);
    m_button->setPictureHover(lit);
    // The hover picture is used only after this switch; the lifted edge does not need it.
    m_button->setHover(true);
    // Taken before any hovering, as the look that the reset has to bring back.
    const auto rest = edgeColumns();

    // The dialog is a child of the host but a window of its own through Qt::Window. That is the
    // case to tell apart: a search that simply walked down the host's children would reach its
    // button too.
    auto* dialog = new QWidget(m_host.get(), Qt::Window);
    dialog->setGeometry(400, 20, 100, 50);
    auto* other = new kivA3DButton(dialog);
    other->setGeometry(0, 0, 80, 30);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));

    const auto otherRest = edgeColumns(other);
    hover(other);
    const auto otherLifted = edgeColumns(other);
    EXPECT_NE(otherLifted, otherRest);
    // The other button stays lifted when the pointer moves on to this one, so both are lifted
    // before the reset.
    hover(m_button);
    EXPECT_EQ(m_button->Picture().cacheKey(), lit.cacheKey());
    const auto lifted = edgeColumns();
    EXPECT_NE(lifted, rest);

    // Leaving the button sends it nothing: it keeps its hover look until the window resets it.
    parkCursor();
    EXPECT_EQ(edgeColumns(), lifted);
    modDrawEdge::ResetButtons(m_host.get());
    EXPECT_EQ(edgeColumns(), rest);
    EXPECT_EQ(m_button->Picture().cacheKey(), normal.cacheKey());
    // The dialog's button keeps its lifted edge, which shows that the reset stops at the window's
    // border.
    EXPECT_EQ(edgeColumns(other), otherLifted);
}

TEST_F(A3DButtonTest, OnlyAPictureWhenNotShownAsButton) {
    m_button->setPictureEnabled(solid(Qt::green, QSize(10, 10)));
    m_button->setShowAsButton(false);
    const QImage plain = m_button->grab().toImage();
    // Column 0 below the 10 x 10 picture would hold an edge on a normal button; here it is plain
    // face colour.
    EXPECT_EQ(plain.pixelColor(0, 20), kFace);
    EXPECT_EQ(plain.pixelColor(5, 5), QColor(Qt::green));
    m_button->setCaption(QStringLiteral("Hidden"));
    hover(m_button);
    QTest::mousePress(m_button, Qt::LeftButton, {}, QPoint(20, 10));
    // One comparison covers three things: no caption, no lifted edge and no sunken edge.
    EXPECT_EQ(m_button->grab().toImage(), plain);
    QTest::mouseRelease(m_button, Qt::LeftButton, {}, QPoint(20, 10));
}

TEST_F(A3DButtonTest, CaptionIsAPropertyTheLanguageRoutineCanSet) {
    const QImage empty = m_button->grab().toImage();
    // setProperty() returns true only for a declared property; for an unknown name it would add a
    // dynamic one and return false.
    ASSERT_TRUE(m_button->setProperty("Caption", QStringLiteral("Bild~erstellen")));
    // The "~" is kept as it is, so reading the caption back gives the text that was set.
    EXPECT_EQ(m_button->Caption(), QStringLiteral("Bild~erstellen"));
    EXPECT_EQ(m_button->property("Caption").toString(), QStringLiteral("Bild~erstellen"));
    EXPECT_NE(m_button->grab().toImage(), empty);
    m_button->setCaption(QString());
    // An empty caption leaves no trace of the earlier text in the drawing.
    EXPECT_EQ(m_button->grab().toImage(), empty);
}

TEST_F(A3DButtonTest, SizeInTwips) {
    const struct {
        int twipsPerPixel, twips, pixels;
    } cases[] = {{15, 1200, 80}, {15, 500, 33}, {12, 500, 42}, {15, 0, 0}};
    for (const auto& c : cases) {
        platform::setScreenOverride(QSize(800, 600), c.twipsPerPixel);
        m_button->setWidth(c.twips);
        m_button->setHeight(c.twips);
        EXPECT_EQ(m_button->size(), QSize(c.pixels, c.pixels)) << c.twips << "/" << c.twipsPerPixel;
        // Reading back goes through whole pixels, so the value can differ from the one set: 500
        // twips at 15 per pixel come back as 33 * 15 = 495.
        EXPECT_EQ(m_button->Width(), c.pixels * c.twipsPerPixel);
    }
    platform::setScreenOverride(QSize(800, 600), 15);
    EXPECT_EQ(kivA3DButton().size(), QSize(33, 33));
}

} // namespace
