/*
 * Drives a picture-based slider through its properties and synthetic mouse events, then checks
 * both its state and the pixels it draws. The fixture gives it flat-coloured pictures, so a single
 * pixel tells track, fill, pointer and see-through background apart. Its signal handlers record
 * what was reported, and in which order, and can replace the proposed position. The track is 204
 * pixels long for a range of 100, so one position step is 2.04 pixels; most expected numbers
 * follow from that.
 */
#include "controls/ui/SliderPic.h"

#include <QApplication>
#include <QBitmap>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

const QRgb kMagenta = qRgb(255, 0, 255);
const QRgb kTrack = qRgb(0, 127, 128);
const QRgb kFill = qRgb(0, 0, 160);
const QRgb kPointer = qRgb(250, 10, 10);

QImage solid(int width, int height, QRgb colour) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// The pointer with a see-through top-left corner.
QImage pointerPicture(int width, int height) {
    QImage picture = solid(width, height, kPointer);
    picture.setPixel(0, 0, kMagenta);
    return picture;
}

// One PositionChanged report. positionDuring is what CurPosition() returned inside the handler,
// which shows whether the signal came before or after the change.
struct Event {
    int oldPosition;
    int newPosition;
    int positionDuring;
    bool operator==(const Event&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Event;
// without it a failure would print raw bytes.
void PrintTo(const Event& e, std::ostream* os) {
    *os << "(" << e.oldPosition << "->" << e.newPosition << " during " << e.positionDuring << ")";
}

class SliderPicTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_host = std::make_unique<QWidget>();
        m_host->setGeometry(20, 20, 400, 400);
        // The host widget owns the slider through Qt's parent link, so resetting m_host in
        // TearDown deletes it and m_slider must not be deleted separately.
        m_slider = new SliderPic(m_host.get());
        m_slider->move(10, 10);
        // The program's sliders: 0..100, magenta see-through, a 204 x 25 track and an 11 x 21 pointer.
        m_slider->setMaskColor(QColor(kMagenta));
        // setMax returns an Error that tests true on failure, so ASSERT_FALSE means the limit was
        // taken.
        ASSERT_FALSE(m_slider->setMax(100));
        usePictures(false);
        connect();
        m_host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host.get()));
    }
    void TearDown() override { m_host.reset(); }

    // Vertical pictures swap width and height. The see-through pixel stays in the top-left corner
    // either way, which lets one test check both directions with swapped coordinates.
    void usePictures(bool vertical) {
        m_slider->setImageSlider(vertical ? solid(25, 204, kTrack) : solid(204, 25, kTrack));
        m_slider->setImageLeft(vertical ? solid(25, 204, kFill) : solid(204, 25, kFill));
        m_slider->setImagePointer(vertical ? pointerPicture(21, 11) : pointerPicture(11, 21));
    }

    void connect() {
        // The second argument is a reference, so the handler can write back to the slider's own
        // variable. The event is stored before the replacement, so m_events holds the position the
        // slider proposed and not the one the handler chose.
        QObject::connect(m_slider, &SliderPic::PositionChanged, m_slider,
                         [this](int oldPosition, int& newPosition) {
                             m_events.push_back({oldPosition, newPosition, m_slider->CurPosition()});
                             m_log << QStringLiteral("PositionChanged");
                             if (m_replace)
                                 newPosition = *m_replace;
                         });
        QObject::connect(m_slider, &SliderPic::MouseDown, m_slider,
                         [this] { m_log << QStringLiteral("MouseDown"); });
        QObject::connect(m_slider, &SliderPic::MouseUp, m_slider,
                         [this] { m_log << QStringLiteral("MouseUp"); });
        QObject::connect(m_slider, &SliderPic::Click, m_slider, [this] { m_log << QStringLiteral("Click"); });
    }

    // Mouse events as the window system sends them, with the buttons held after the event.
    void send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
        // The event is delivered directly to the slider, so the real cursor plays no part and
        // points outside the widget, such as -30 or 400, can be sent too.
        QMouseEvent event(type, at, m_slider->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(m_slider, &event);
    }
    void press(QPointF at, Qt::MouseButton button = Qt::LeftButton) {
        send(QEvent::MouseButtonPress, at, button, button);
    }
    // A move carries no button of its own, only the held left button. It does not press first, so
    // a test can also send a move that no press began.
    void dragTo(QPointF at) { send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
    void release(QPointF at, Qt::MouseButton button = Qt::LeftButton) {
        send(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    void click(QPointF at, Qt::MouseButton button = Qt::LeftButton) {
        press(at, button);
        release(at, button);
    }
    // A point at the given place along the track, in the middle across.
    QPointF along(double coordinate) const {
        // Orientations 0 and 1 lie flat, 2 and 3 stand upright. In 0 and 2 the position grows with
        // the coordinate, in 1 and 3 it falls.
        const bool horizontal = m_slider->Orientation() < 2;
        return horizontal ? QPointF(coordinate, m_slider->height() / 2)
                          : QPointF(m_slider->width() / 2, coordinate);
    }

    // Where the drawing shows the pointer's leading edge along the track (-1: nowhere).
    int pointerOffset() const {
        const QImage picture = m_slider->picture();
        const bool horizontal = m_slider->Orientation() < 2;
        const int length = horizontal ? picture.width() : picture.height();
        for (int i = 0; i < length; ++i) {
            const QRgb pixel =
                horizontal ? picture.pixel(i, picture.height() / 2) : picture.pixel(picture.width() / 2, i);
            // The alpha byte is forced to opaque because qRgb() constants are opaque, while the
            // picture's own alpha may differ.
            if ((pixel | 0xff000000u) == kPointer)
                return i;
        }
        return -1;
    }
    QRgb pixel(int x, int y) const { return m_slider->picture().pixel(x, y) | 0xff000000u; }

    std::unique_ptr<QWidget> m_host;
    SliderPic* m_slider = nullptr;
    std::vector<Event> m_events;
    QStringList m_log;
    std::optional<int> m_replace;
};

TEST_F(SliderPicTest, TheProgramsSliderPlacesPointerAndFillByPosition) {
    // The length is track plus pointer, 204 + 11 = 215, so the pointer's centre can reach both
    // track ends. The height is that of the taller picture, 25.
    EXPECT_EQ(m_slider->size(), QSize(215, 25));
    // The track starts half a pointer in; the pointer is centred across it.
    EXPECT_EQ(pixel(5, 0), kMagenta);
    struct Case {
        int orientation;
        int position;
        int pointer;
        int lastFill;   // a place on the track's outer line that shows the fill (-1: none)
        int firstTrack; // and one next to it that shows the bare track (-1: none)
    };
    // The track covers pixels 6 to 209. At position 50 the pointer is at 50 * 2.04 = 102, and the
    // fill is 102 pixels long too: 6 to 107 in orientation 0, or 108 to 209 in orientation 1,
    // where it grows from the far end.
    const Case cases[] = {
        {0, 0, 0, -1, 6},       {0, 50, 102, 107, 108}, {0, 100, 204, 209, -1}, {1, 100, 0, 6, -1},
        {1, 50, 102, 108, 107}, {1, 0, 204, -1, 209},   {2, 50, 102, 107, 108}, {2, 100, 204, 209, -1},
        {3, 50, 102, 108, 107}, {3, 0, 204, -1, 209},
    };
    for (const Case& c : cases) {
        const bool vertical = c.orientation >= 2;
        usePictures(vertical);
        // Along the track's outer line, and across the pointer two pixels in from its corner.
        auto onTrack = [&](int i) { return vertical ? pixel(0, i) : pixel(i, 0); };
        auto onPointer = [&](int i) { return vertical ? pixel(2, i) : pixel(i, 2); };
        m_slider->setOrientation(c.orientation);
        m_slider->setCurPosition(c.position);
        EXPECT_EQ(pointerOffset(), c.pointer) << c.orientation << " " << c.position;
        if (c.lastFill >= 0) {
            EXPECT_EQ(onTrack(c.lastFill), kFill) << c.orientation << " " << c.position;
        }
        if (c.firstTrack >= 0) {
            EXPECT_EQ(onTrack(c.firstTrack), kTrack) << c.orientation << " " << c.position;
        }
        // The pointer's see-through corner shows what lies below it.
        EXPECT_NE(onPointer(c.pointer), kPointer) << c.orientation << " " << c.position;
        EXPECT_EQ(onPointer(c.pointer + 1), kPointer) << c.orientation << " " << c.position;
    }
    usePictures(false);
    m_slider->setOrientation(0);
    // Setting the orientation or position from code reports nothing; only the mouse does.
    EXPECT_TRUE(m_events.empty());
    // What is painted on screen must match picture(). Both are brought to one format first, since
    // QImage comparison would otherwise depend on it.
    EXPECT_EQ(m_slider->grab().toImage().convertToFormat(QImage::Format_RGB32),
              m_slider->picture().convertToFormat(QImage::Format_RGB32));
}

TEST_F(SliderPicTest, APressOffThePointerJumpsThereAndReportsBeforeTheChange) {
    struct Case {
        int orientation;
        int start;
        double at;
        int position;
        int pointer;
    };
    // The rows that press at 110 start from an end, because at position 50 the pointer covers 102
    // to 112 and the press would take hold of it. Centred on 110 the pointer begins at 104, and
    // 104 / 2.04 = 50.98 gives position 51, or 100 - 51 = 49 in the reversed orientations. Presses
    // at 0 and 214 stop at the track's ends.
    const Case cases[] = {
        {0, 0, 110, 51, 104}, {0, 50, 0, 0, 0},     {0, 50, 214, 100, 204}, {1, 0, 110, 49, 104},
        {1, 50, 0, 100, 0},   {1, 50, 214, 0, 204}, {2, 0, 110, 51, 104},   {2, 50, 0, 0, 0},
        {3, 0, 110, 49, 104}, {3, 50, 214, 0, 204},
    };
    for (const Case& c : cases) {
        usePictures(c.orientation >= 2);
        m_slider->setOrientation(c.orientation);
        m_slider->setCurPosition(c.start);
        m_events.clear();
        m_log.clear();
        click(along(c.at));
        // The last number is the old position again: the handler runs while CurPosition() still
        // returns it.
        const std::vector<Event> expected = {{c.start, c.position, c.start}};
        EXPECT_EQ(m_events, expected) << c.orientation << " " << c.at;
        EXPECT_EQ(m_slider->CurPosition(), c.position) << c.orientation << " " << c.at;
        EXPECT_EQ(pointerOffset(), c.pointer) << c.orientation << " " << c.at;
        EXPECT_EQ(m_log, QStringList({"MouseDown", "PositionChanged", "MouseUp", "Click"})) << c.orientation;
    }
}

TEST_F(SliderPicTest, AJumpOntoTheCurrentPositionIsReportedToo) {
    // At Min the pointer's first column is not strictly inside the pointer: the press jumps.
    click(along(0));
    EXPECT_EQ(m_events, std::vector<Event>({{0, 0, 0}}));
}

TEST_F(SliderPicTest, DraggingThePointerReportsEveryMove) {
    // At position 0 the pointer covers 0 to 10, so this press lands inside it and only takes hold.
    press(along(5));
    EXPECT_TRUE(m_events.empty());
    // The first move centres the pointer on the mouse.
    dragTo(along(60));
    dragTo(along(400));
    dragTo(along(-30));
    release(along(-30));
    // A mouse at 60 puts the pointer at 54, and 54 / 2.04 = 26.47 gives 26. The moves to 400 and
    // -30 lie outside the slider and stop at 100 and 0.
    EXPECT_EQ(m_events, std::vector<Event>({{0, 26, 0}, {26, 100, 26}, {100, 0, 100}}));
    EXPECT_EQ(m_slider->CurPosition(), 0);

    // After the release, and after a jump, moving with the button held drags nothing.
    m_events.clear();
    dragTo(along(100));
    press(along(150));
    dragTo(along(100));
    release(along(100));
    EXPECT_EQ(m_events, std::vector<Event>({{0, 71, 0}}));
    EXPECT_EQ(m_slider->CurPosition(), 71);
    // The pointer stays at the mouse's pixel, 144, and does not snap to position 71, which would
    // be 71 * 2.04 = 144.84.
    EXPECT_EQ(pointerOffset(), 144);
}

TEST_F(SliderPicTest, OtherButtonsAndAMissingPointerOnlyPassTheMouseOn) {
    press(along(110), Qt::RightButton);
    release(along(110), Qt::RightButton);
    m_slider->setImagePointer(QImage());
    // Without a pointer picture the margin for half a pointer at each end goes too, so the slider
    // shrinks to the bare track.
    EXPECT_EQ(m_slider->size(), QSize(204, 25));
    click(along(110));
    dragTo(along(120));
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(m_slider->CurPosition(), 0);
    // The mouse signals still come for the right button and without a pointer; only the position
    // handling is left out.
    EXPECT_EQ(m_log, QStringList({"MouseDown", "MouseUp", "Click", "MouseDown", "MouseUp", "Click"}));
}

TEST_F(SliderPicTest, TheNewPositionIsTheHandlersToChangeWithinTheRange) {
    const struct {
        int replacement;
        int position;
    } cases[] = {{7, 7}, {500, 100}, {-3, 0}};
    for (const auto& c : cases) {
        m_replace = c.replacement;
        // Brings the pointer back to 102 before each press, so that the press at 30 falls outside
        // it and jumps.
        m_slider->setCurPosition(50);
        click(along(30));
        EXPECT_EQ(m_slider->CurPosition(), c.position) << c.replacement;
        // The pointer stays where the mouse put it.
        EXPECT_EQ(pointerOffset(), 24) << c.replacement;
    }
    // With style 1 every drawing puts the pointer on the position's pixel.
    m_slider->setStyle(1);
    m_slider->setCurPosition(50);
    m_replace = 7;
    click(along(30));
    EXPECT_EQ(m_slider->CurPosition(), 7);
    // The mouse alone would leave the pointer at 24, but the replaced position 7 is at 7 * 2.04 =
    // 14.28, so 14.
    EXPECT_EQ(pointerOffset(), 14);
}

TEST_F(SliderPicTest, PropertySetsKeepTheLimitsSilently) {
    m_slider->setCurPosition(150);
    EXPECT_EQ(m_slider->CurPosition(), 100);
    m_slider->setCurPosition(-5);
    EXPECT_EQ(m_slider->CurPosition(), 0);

    // Equal limits are refused as well, and a refused call leaves the old limit in place.
    const SliderPic::Error min = m_slider->setMin(100);
    EXPECT_EQ(min.number, 513);
    EXPECT_EQ(min.source, QStringLiteral("ActiveSlider"));
    EXPECT_EQ(min.description, QStringLiteral("Minimum must be less than Maximum"));
    EXPECT_EQ(m_slider->Min(), 0);
    ASSERT_FALSE(m_slider->setMin(20));
    const SliderPic::Error max = m_slider->setMax(20);
    EXPECT_EQ(max.number, 514);
    EXPECT_EQ(max.description, QStringLiteral("Maximum must be greater than Minimum"));
    EXPECT_EQ(m_slider->Max(), 100);
    // The successful setMin(20) pulled the position up from 0; the refused setMax(20) after it
    // changed nothing.
    EXPECT_EQ(m_slider->CurPosition(), 20);

    m_slider->setCurPosition(80);
    ASSERT_FALSE(m_slider->setMax(60));
    EXPECT_EQ(m_slider->CurPosition(), 60);
    // 60 in 20..60 is the track's end.
    EXPECT_EQ(pointerOffset(), 204);

    // Values outside the range are ignored and not moved to the nearest limit, so the 20 from
    // before remains.
    for (int intense : {86, -1})
        m_slider->setDisabledIntense(intense);
    EXPECT_EQ(m_slider->DisabledIntense(), 20);
    m_slider->setDisabledIntense(85);
    EXPECT_EQ(m_slider->DisabledIntense(), 85);
    EXPECT_TRUE(m_events.empty());
}

TEST_F(SliderPicTest, DisabledLookBrightensOrDarkensAndTakesNoInput) {
    // At position 100 the fill would cover the whole track, so it is removed to let the track
    // pixel at column 6 be read.
    m_slider->setImageLeft(QImage());
    m_slider->setCurPosition(100);
    const struct {
        int style;
        QRgb track;   // kTrack (0, 127, 128) changed
        QRgb pointer; // kPointer (250, 10, 10) changed
    } cases[] = {
        {0, qRgb(50, 177, 148), qRgb(255, 60, 60)},
        {1, qRgb(0, 77, 108), qRgb(230, 0, 0)},
    };
    m_slider->setSliderEnabled(false);
    for (const auto& c : cases) {
        m_slider->setDisabledStyle(c.style);
        EXPECT_EQ(pixel(6, 0), c.track) << c.style;
        EXPECT_EQ(pixel(205, 12), c.pointer) << c.style;
        // The see-through background keeps its exact colour while disabled; if it were shifted
        // too, it would no longer match the mask colour.
        EXPECT_EQ(pixel(0, 0), kMagenta) << c.style;
    }
    click(along(50));
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(m_slider->CurPosition(), 100);

    // A pixel that would turn into the see-through colour is drawn one step away from it.
    m_slider->setDisabledStyle(0);
    m_slider->setImageSlider(solid(204, 25, qRgb(0, 0, 0)));
    // Black brightened by 50 is exactly this mask colour, so without the one-step shift the track
    // would vanish.
    m_slider->setMaskColor(QColor(50, 50, 50));
    EXPECT_EQ(pixel(6, 0), qRgb(51, 50, 50));

    m_slider->setSliderEnabled(true);
    EXPECT_EQ(pixel(6, 0), qRgb(0, 0, 0));
    click(along(110));
    EXPECT_EQ(m_slider->CurPosition(), 51);
}

TEST_F(SliderPicTest, SeeThroughPixelsLetTheWindowShowAndTakeTheMouse) {
    m_slider->setCurPosition(0);
    // In Qt an empty mask means that the widget is not clipped at all, so with back style 1 the
    // whole rectangle shows and takes the mouse.
    EXPECT_TRUE(m_slider->mask().isEmpty());
    m_slider->setBackStyle(0);
    const QRegion shown = m_slider->mask();
    EXPECT_FALSE(shown.contains(QPoint(0, 2)));  // the pointer's see-through corner over no track
    EXPECT_FALSE(shown.contains(QPoint(3, 0)));  // beside the track, above the pointer
    EXPECT_TRUE(shown.contains(QPoint(1, 2)));   // the pointer
    EXPECT_TRUE(shown.contains(QPoint(100, 0))); // the track
}

TEST_F(SliderPicTest, ANewSliderHasItsOwnPicturesAndRange) {
    SliderPic fresh;
    EXPECT_EQ(fresh.Min(), 0);
    EXPECT_EQ(fresh.Max(), 10);
    EXPECT_EQ(fresh.MaskColor(), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(fresh.BackStyle(), 1);
    // A 30 x 5 track and a 6 x 17 pointer.
    EXPECT_EQ(fresh.size(), QSize(36, 17));
    fresh.setOrientation(SliderPic::Vertical);
    // Turning the slider does not turn its pictures: the width is the wider of 30 and 6, the
    // height is 5 + 17 = 22.
    EXPECT_EQ(fresh.size(), QSize(30, 22));
}

} // namespace
