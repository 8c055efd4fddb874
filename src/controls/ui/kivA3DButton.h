#pragma once
// The program's own push button: a picture on a flat face, a centred caption over it and a 3-D edge
// that changes under the pointer and while a mouse button is held on it. It can animate its picture
// through a list of images. Nothing in it knows the program's windows.
#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QTimer;

class kivA3DButton : public QWidget {
    Q_OBJECT
    // The language routine sets captions by property name, whatever the control's class.
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)

public:
    // A button as the program's windows keep theirs: shown as a button, etched at rest, thin raised
    // under the pointer, on all four sides, 500 twips square, enabled, the animation timer off at
    // 1000 ms, images from the first, the system button colours.
    explicit kivA3DButton(QWidget* parent = nullptr);
    ~kivA3DButton() override;

    // Size in twips.
    int Height() const;
    void setHeight(int twips);
    int Width() const;
    void setWidth(int twips);

    // Images of the animation. Setting the list shows its next image at once.
    const QList<QPixmap>& Imagelist() const { return m_imagelist; }
    void setImagelist(const QList<QPixmap>& images);

    // False: the face shows only its picture, with no edge, no caption, no mouse looks and no Click.
    bool ShowAsButton() const { return m_showAsButton; }
    void setShowAsButton(bool value);

    // Milliseconds between animation steps; 0 or less never ticks.
    int TimerInterval() const { return m_timerInterval; }
    void setTimerInterval(int milliseconds);
    bool TimerEnabled() const { return m_timerOn; }
    void setTimerEnabled(bool value);

    // The button's own enabled state, kept apart from the widget's (a disabled parent window does not
    // change it). Disabled shows PictureDisabled and ignores presses. Setting it switches the
    // animation timer to the same state.
    bool Enabled() const { return m_enabled; }
    void setButtonEnabled(bool value);

    // The picture now on the face. Setting it repaints, which puts the enabled or disabled picture back.
    QPixmap Picture() const { return m_face.picture; }
    void setPicture(const QPixmap& picture);
    QPixmap PictureDisabled() const { return m_pictureDisabled; }
    void setPictureDisabled(const QPixmap& picture);
    // The animation replaces it.
    QPixmap PictureEnabled() const { return m_pictureEnabled; }
    void setPictureEnabled(const QPixmap& picture);
    // Shown while the pointer is over the face, when Hover is on.
    QPixmap PictureHover() const { return m_pictureHover; }
    void setPictureHover(const QPixmap& picture) { m_pictureHover = picture; }
    bool Hover() const { return m_hover; }
    void setHover(bool value) { m_hover = value; }

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);

    // 0: the timer steps through the images; any other value: a tick changes no picture.
    int Style() const { return m_style; }
    void setStyle(int value);

    // Edge kinds and border flags as in modDrawEdge. ButtonHoverStyle also chooses the pressed edge:
    // deep sunken after a raised hover edge, thin sunken after any other.
    int ButtonHoverStyle() const { return m_buttonHoverStyle; }
    void setButtonHoverStyle(int edge);
    int ButtonStyle() const { return m_buttonStyle; }
    void setButtonStyle(int edge);
    int Borders() const { return m_borders; }
    void setBorders(int borders);

    // Kept with the button for the windows that set them; the face drawing does not use them.
    int PicOffsetLeft() const { return m_picOffsetLeft; }
    void setPicOffsetLeft(int value);
    int PicOffsetTop() const { return m_picOffsetTop; }
    void setPicOffsetTop(int value);

    // Face background and caption colour. An invalid colour follows the system's button colours.
    QColor BackColor() const;
    void setBackColor(const QColor& color);
    QColor ForeColor() const;
    void setForeColor(const QColor& color);

    QString ToolTipText() const { return toolTip(); }
    void setToolTipText(const QString& text) { setToolTip(text); }

    // The animation range, images numbered from 1; LastImageInList 0 runs to the end of the list.
    int FirstImageInList() const { return m_firstImageInList; }
    void setFirstImageInList(int value);
    int LastImageInList() const { return m_lastImageInList; }
    void setLastImageInList(int value);

    // Switch the animation timer on or off; neither repaints.
    void StartAnimation() { setTimerEnabled(true); }
    void StopAnimation() { setTimerEnabled(false); }

    // The normal look whatever the pointer's position: the enabled picture back (a hover picture
    // goes) and the resting edge with the caption.
    void ResetButton();

    QSize sizeHint() const override { return m_designSize; }

signals:
    // A mouse button was released over the face of an enabled button shown as a button. Raised after
    // the face has been redrawn.
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private slots:
    void timMain_Timer();

private:
    // What the face shows: its picture and, once drawn, one look (edge, sides, caption) over it.
    // Changing the picture wipes the look, as a fresh picture covers what was drawn on the old one.
    struct Face {
        QPixmap picture;
        bool lookDrawn = false;
        int edge = 0;
        int borders = 0;
        QString caption;
        bool operator==(const Face& other) const;
    };

    void Repaint();
    void AnimationStep();
    void setFacePicture(const QPixmap& picture);
    void drawLook(int edge, int borders);
    void refresh();
    void applyTimer();
    bool isOver(const QPoint& position) const;

    QTimer* m_timer = nullptr;
    QList<QPixmap> m_imagelist;
    QPixmap m_pictureDisabled;
    QPixmap m_pictureEnabled;
    QPixmap m_pictureHover;
    QString m_caption;
    QColor m_backColor;
    QColor m_foreColor;
    QSize m_designSize;
    bool m_showAsButton = true;
    bool m_timerOn = false;
    bool m_enabled = true;
    bool m_hover = false;
    int m_timerInterval = 1000;
    int m_style = 0;
    int m_buttonHoverStyle = 4;
    int m_buttonStyle = 6;
    int m_borders = 15;
    int m_picOffsetLeft = 0;
    int m_picOffsetTop = 0;
    int m_firstImageInList = 1;
    int m_lastImageInList = 0;

    int m_pressedEdge = 0;
    bool m_resumeAnimation = false;
    int m_imageCounter = 0;

    Face m_face;
    Face m_paintedFace;
    bool m_painted = false;
};
