#include "picture/ui/LabelPictureBox.h"

#include <QLabel>
#include <QPixmap>

namespace picture {

LabelPictureBox::LabelPictureBox(QLabel* box) : m_box(box) {
    if (!m_box)
        return;
    m_box->hide();
    m_box->setFrameShape(QFrame::NoFrame);
    m_box->setMargin(0);
    m_box->setScaledContents(false);
}

QImage LabelPictureBox::picture() const {
    return m_box ? m_box->pixmap().toImage() : QImage();
}

void LabelPictureBox::setPicture(const QImage& picture) {
    m_image = picture;
    if (!m_box)
        return;
    if (picture.isNull()) {
        m_box->clear();
        return;
    }
    m_box->setPixmap(QPixmap::fromImage(picture));
    m_box->resize(picture.size());
}

} // namespace picture
