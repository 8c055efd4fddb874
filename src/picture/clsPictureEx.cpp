/*
 * Keeps the pixel buffer, the balance preview and the bound box in step. The box is handed the
 * address of m_abPicture, so it is detached before the buffer is replaced or moved out, and
 * pictureChanged attaches it again and drops the preview. Turns and flips work on the buffer
 * itself, while Balance works on a copy kept in m_balance.
 */
#include "picture/clsPictureEx.h"

#include "picture/modGDI.h"

#include <new>
#include <utility>

QImage clsPictureEx::Picture() const {
    return m_box ? m_box->picture() : QImage();
}

void clsPictureEx::setPicture(const QImage& picture) {
    // The old buffer goes before the new one is made.
    setPicture(platform::Picture());
    setPicture(modGDI::LoadPictureBits(picture));
}

void clsPictureEx::setPicture(platform::Picture buffer) {
    if (m_box)
        m_box->setPicture(nullptr);
    m_abPicture = std::move(buffer);
    pictureChanged();
}

platform::Picture clsPictureEx::takeBuffer() {
    if (m_box)
        m_box->setPicture(nullptr);
    platform::Picture buffer = std::move(m_abPicture);
    // Puts a null picture in place of the moved-out one, drops the preview and attaches the box
    // again.
    setPicture(platform::Picture());
    return buffer;
}

void clsPictureEx::pictureChanged() {
    m_balance = {};
    if (m_box)
        m_box->setPicture(&m_abPicture);
}

void clsPictureEx::BoundPictureBox(picture::PictureBox* pb) {
    m_box = pb;
}

bool clsPictureEx::ProcessImage(int ProcessType, int /*lAmount*/, int FlipDirection, int RotateDirection) {
    if (m_abPicture.isNull())
        return false;
    if (ProcessType == FlipImage) {
        if (!m_imgProcess.Flip(m_abPicture, FlipDirection))
            return false;
    } else if (ProcessType == RotateImage) {
        if (!m_imgProcess.Rotate(m_abPicture, RotateDirection))
            return false;
    }
    // The box takes the new size with its new picture.
    pictureChanged();
    return true;
}

bool clsPictureEx::Balance(int lngBalanceType, int lngAmount, int intClrIdx) {
    if (m_abPicture.isNull())
        return false;
    // The table calls below refuse the same ranges, so after this check their results need not be
    // looked at.
    if (lngAmount < clsImgProcess::MinAmount || lngAmount > clsImgProcess::MaxAmount ||
        intClrIdx < clsImgProcess::AllChannels || intClrIdx > clsImgProcess::Blue)
        return false;
    // Each preview starts again from the unchanged buffer.
    platform::Picture copy;
    // The copy is as large as the picture; when memory runs out, the preview shown before stays,
    // since m_balance is assigned last.
    try {
        copy = m_abPicture;
    } catch (const std::bad_alloc&) {
        return false;
    }
    switch (lngBalanceType) {
    case clsImgProcess::Brightness:
        m_imgProcess.ChangeBrightness(copy, lngAmount, intClrIdx);
        break;
    case clsImgProcess::Contrast:
        m_imgProcess.ChangeContrast(copy, lngAmount, intClrIdx);
        break;
    case clsImgProcess::Gamma:
        m_imgProcess.ChangeGamma(copy, lngAmount, intClrIdx);
        break;
    default:
        break;
    }
    m_balance = std::move(copy);
    return true;
}
