#pragma once
// The full-screen viewer: the working picture alone on a black screen, at one of eleven zoom steps
// relative to fit-to-screen, dragged with the mouse when it is larger than the screen, moved through
// the main window's picture list by its popup menu, its keys and a timed slide show.
//
// The viewer takes its two collaborators in its constructor: where the working picture comes from
// (with its turns and flips, never a balance preview) and the main window's GotoPic (1 first,
// 2 previous, 3 next, 4 last), which shows the target and so makes it the working picture.
#include "picture/FullScreenView.h"

#include <QImage>
#include <QRectF>
#include <QWidget>

#include <array>
#include <functional>
#include <map>

class QAction;
class QLabel;
class QMenu;
class QTimer;

class frmFull : public QWidget {
    Q_OBJECT
public:
    using PictureSource = std::function<QImage()>;
    using PictureNavigator = std::function<void(int lngMD)>;

    // Loads the viewer: zoom menu, captions of the current language, the slide show paused with a
    // delay of 2 seconds. It covers the screen and deletes itself when closed.
    frmFull(QWidget* parent, PictureSource picture, PictureNavigator gotoPic);

    // "+" one step in, "-" one step out, "=" actual size, "~" and "" the current step. Draws the
    // current working picture anew every time. An empty working picture leaves the screen black.
    void Zoom(const QString& ZoomType);

    // The menu items by their index: 10 to 13 first, previous, next, last; 20 and 21 zoom in and out;
    // 22 actual size; 23 fit to screen; 30 play; 31 pause; 35 the delay sub-menu; 50 close; the
    // separators 19, 29, 33 and 49. Null for any other index.
    QAction* opFull(int index) const;
    // Runs a menu item as its click does; a disabled zoom item does nothing.
    void opFull_Click(int index);
    // The delay items 0 to 6: 1, 2, 3, 4, 5, 10 and 30 seconds.
    void opDelay_Click(int index);

    // The picture's place and size on the viewer, fractions kept.
    QRectF pictureRect() const { return m_box; }

    QLabel* Image_Full = nullptr;
    QMenu* Image_Full_Menu = nullptr;
    QMenu* mnuDelay = nullptr;
    std::array<QAction*, 7> opDelay{};
    QTimer* timDiashow = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void createMenu();
    QAction* addItem(QMenu* menu, int index, int textId, bool checkable = false);
    void drawPicture(const QString& ZoomType, bool fallenBack);
    void placePicture();
    void showPopupMenu();
    void timDiashow_Timer();
    bool Image_Full_Mouse(QEvent* event);

    PictureSource m_picture;
    PictureNavigator m_gotoPic;
    std::map<int, QAction*> m_opFull;
    QImage m_picLoad; // the unscaled copy of the working picture
    QRectF m_box;
    picture::PictureDrag m_drag;
};
