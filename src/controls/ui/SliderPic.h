#pragma once
// The program's own slider: a pointer picture that the user drags, or moves by clicking, along a track
// picture, with a fill picture shown on the track between its start and the pointer. It chooses a whole
// position between Min and Max and reports every change from the mouse before it is taken. It draws
// itself from its three pictures; pixels of the mask colour are see-through. Its size always follows
// from the pictures. Nothing in it knows the program's windows. All geometry is in pixels.
#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

class SliderPic : public QWidget {
    Q_OBJECT

public:
    // Orientations: 0 horizontal with Min at the left, 1 horizontal with Max at the left, 2 vertical
    // with Min at the top, 3 vertical with Max at the top. Any other value lies vertical, with no fill
    // and every position on the track's start.
    enum { Horizontal = 0, HorizontalReversed = 1, Vertical = 2, VerticalReversed = 3 };

    // What a refused Min or Max reports; number 0 means the value was taken.
    struct Error {
        int number = 0;
        QString source;
        QString description;
        explicit operator bool() const { return number != 0; }
    };

    // A new slider: enabled, position 0 in 0..10, horizontal, opaque, mask colour light grey, the
    // pointer where the mouse puts it, a brighter disabled look of strength 20, and small built-in
    // pictures.
    explicit SliderPic(QWidget* parent = nullptr);
    ~SliderPic() override;

    // The slider's own enabled state, kept apart from the widget's: False takes no mouse or key input
    // and draws the disabled look.
    bool Enabled() const { return m_enabled; }
    void setSliderEnabled(bool value);

    int Orientation() const { return m_orientation; }
    void setOrientation(int value);

    // Setting the position keeps it within Min..Max and raises no PositionChanged.
    int CurPosition() const { return m_curPosition; }
    void setCurPosition(int value);
    // Min must stay below Max: a value that breaks that is refused with error 513 (Min) or 514 (Max)
    // and nothing changes. The position is pulled into the new range without an event.
    int Min() const { return m_min; }
    Error setMin(int value);
    int Max() const { return m_max; }
    Error setMax(int value);

    // The track, the fill and the pointer. A null image is "no picture": without a fill nothing is
    // drawn on the track, without a pointer the mouse moves nothing.
    QImage ImageSlider() const { return m_imageSlider; }
    void setImageSlider(const QImage& picture);
    QImage ImageLeft() const { return m_imageLeft; }
    void setImageLeft(const QImage& picture);
    QImage ImagePointer() const { return m_imagePointer; }
    void setImagePointer(const QImage& picture);

    // 0: the pointer stands where the mouse put it; 1: every drawing puts it on the position's pixel.
    int Style() const { return m_style; }
    void setStyle(int value) { m_style = value; }

    // 0: pixels of the mask colour are see-through (for the eye and for the mouse); 1: opaque.
    int BackStyle() const { return m_backStyle; }
    void setBackStyle(int value);
    QColor MaskColor() const { return m_maskColor; }
    void setMaskColor(const QColor& color);

    // The disabled look: 0 brighter, 1 darker, by DisabledIntense (0 to 85; other values are ignored).
    int DisabledStyle() const { return m_disabledStyle; }
    void setDisabledStyle(int value);
    int DisabledIntense() const { return m_disabledIntense; }
    void setDisabledIntense(int value);

    // The pointer's offset along the track for a position, and the position for a mouse coordinate
    // along the track (x in the horizontal orientations, y in the vertical ones).
    int PositionToPixel(int position) const;
    int PixelToPosition(double coordinate) const;

    // The composed drawing, as the control shows it.
    QImage picture() const { return m_picture; }

    QSize sizeHint() const override { return QSize(m_totalWidth, m_totalHeight); }

signals:
    // Raised by a press on the track and by every drag move, before the position changes, also when
    // both are equal. The position then takes newPosition as the handlers leave it (kept within
    // Min..Max). Connect directly: newPosition is the handlers' to change.
    void PositionChanged(int oldPosition, int& newPosition);
    // The usual events, passed on to the window; the mouse events come before the slider's own
    // handling, with coordinates in pixels.
    void Click();
    void DblClick();
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void KeyPress(const QString& text);
    void KeyUp(int key, Qt::KeyboardModifiers modifiers);
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool horizontal() const { return m_orientation == Horizontal || m_orientation == HorizontalReversed; }
    // The pointer's offset along the track, whichever axis that is.
    int& pointerAlong() { return horizontal() ? m_pointerX : m_pointerY; }
    void placePointer();
    void Relayout();
    void DrawSlider();
    void applyDisabledLook();
    // A press off the pointer or a drag move: the pointer's centre goes under the mouse, within the track.
    void moveTo(double coordinate);

    bool m_enabled = true;
    int m_orientation = Horizontal;
    int m_curPosition = 0;
    int m_min = 0;
    int m_max = 10;
    QImage m_imageSlider;
    QImage m_imageLeft;
    QImage m_imagePointer;
    int m_style = 0;
    int m_backStyle = 1;
    QColor m_maskColor;
    int m_disabledStyle = 0;
    int m_disabledIntense = 20;

    int m_sliderWidth = 0;
    int m_sliderHeight = 0;
    int m_sliderX = 0;
    int m_sliderY = 0;
    int m_pointerWidth = 0;
    int m_pointerHeight = 0;
    int m_pointerX = 0;
    int m_pointerY = 0;
    bool m_noDragH = true;
    bool m_noDragV = true;
    int m_totalWidth = 0;
    int m_totalHeight = 0;
    bool m_pressed = false;

    QImage m_picture;
};
