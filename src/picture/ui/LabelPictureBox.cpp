/*
 * Keeps a borrowed picture buffer for a hidden label and draws it only when picture() is first
 * called, holding the result until the next setPicture.
 */
#include "picture/ui/LabelPictureBox.h"

#include "picture/modGDI.h"

#include <QLabel>

namespace picture {

LabelPictureBox::LabelPictureBox(QLabel* box) : m_box(box) {
    if (!m_box)
        return;
    m_box->hide();
    m_box->setFrameShape(QFrame::NoFrame);
    m_box->setMargin(0);
    m_box->setScaledContents(false);
}

void LabelPictureBox::setPicture(const platform::Picture* buffer) {
    // A null picture counts as no buffer, and picture() then returns an empty image.
    m_buffer = buffer && !buffer->isNull() ? buffer : nullptr;
    m_picture = QImage();
    if (!m_box)
        return;
    m_box->clear();
    if (m_buffer)
        m_box->resize(m_buffer->width(), m_buffer->height());
}

QImage LabelPictureBox::picture() const {
    if (m_picture.isNull() && m_buffer)
        m_picture = modGDI::DrawPictureBits(*m_buffer);
    return m_picture;
}

} // namespace picture
