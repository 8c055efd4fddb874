#pragma once
// The working picture of the picture page: a 24-bit pixel buffer (see modGDI.h) beside the box it is
// bound to, which always carries the current state as its picture. Rotations and flips change the
// buffer and the box's picture and add up; a brightness, contrast or gamma preview is drawn from the
// unchanged buffer into the box's drawing only, so previews never add up and never become the
// picture.
#include "picture/PictureBox.h"
#include "picture/clsImgProcess.h"
#include "platform/RgbPicture.h"

#include <QImage>

class clsPictureEx {
public:
    enum ProcessType { FlipImage = 0, RotateImage = 1 };

    clsPictureEx() = default;
    clsPictureEx(const clsPictureEx&) = delete;
    clsPictureEx& operator=(const clsPictureEx&) = delete;

    // The bound box's picture: the working picture with every rotation and flip, without previews.
    // Null while no box is bound.
    QImage Picture() const;
    // Makes the picture the working picture, dropping every edit. A null picture (a file that could
    // not be read) leaves nothing to work on: the commands below then do nothing.
    void setPicture(const QImage& picture);
    // The same with the pixel buffer itself, taken over without a copy.
    void setPicture(platform::Picture buffer);
    // Hands the pixel buffer out, leaving no picture (as setPicture with none): for a caller that
    // drops the picture anyway and can use its memory for the next.
    platform::Picture takeBuffer();

    // Binds the box (not owned; it must outlive this object or be bound before it goes). Bind it
    // once, before anything else.
    void BoundPictureBox(picture::PictureBox* pb);

    // Type 0 flips (FlipDirection not 0 mirrors left-right, 0 flips top-bottom); type 1 turns a
    // quarter (RotateDirection 0 to the left, not 0 to the right); lAmount is not used. Any type
    // then draws the buffer into the box and makes it the box's picture, so a shown preview is
    // dropped. False, and nothing changed, when there is no picture.
    bool ProcessImage(int ProcessType, int lAmount, int FlipDirection, int RotateDirection);

    // Draws the working picture with one table applied (type 0 brightness, 1 contrast, 2 gamma; any
    // other type applies none) into the box's drawing only. Amount 0 to 100, channel 0 all, 1 red,
    // 2 green, 3 blue. False, and nothing drawn, when there is no picture or the amount or channel
    // is out of range.
    bool Balance(int lngBalanceType, int lngAmount, int intClrIdx);

    // The pixel buffer as it stands: every turn and flip, no preview.
    const platform::Picture& buffer() const { return m_abPicture; }
    // What is to be shown: the balance preview drawn last, else the buffer. A turn, a flip or a
    // new picture drops the preview.
    const platform::Picture& shownPicture() const { return m_balance.isNull() ? m_abPicture : m_balance; }

private:
    void pictureChanged();

    platform::Picture m_abPicture;
    platform::Picture m_balance;
    picture::PictureBox* m_box = nullptr;
    clsImgProcess m_imgProcess;
};
