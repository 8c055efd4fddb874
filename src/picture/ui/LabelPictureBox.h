#pragma once
// The hidden picture box of the picture page (picLoad, a QLabel) as the box the working picture is
// bound to: the label carries the picture, so whoever shows picLoad's picture shows the working
// picture with its turns; the last drawing (a balance preview) is kept beside it.
#include "picture/PictureBox.h"

#include <QImage>
#include <QPointer>

class QLabel;

namespace picture {

class LabelPictureBox : public PictureBox {
public:
    // Makes the label what the working picture needs: hidden, without a border or margin, sized to
    // its picture, not stretching it.
    explicit LabelPictureBox(QLabel* box);

    QImage picture() const override;
    void setPicture(const QImage& picture) override;
    QImage image() const override { return m_image; }
    void setImage(const QImage& drawing) override { m_image = drawing; }

private:
    QPointer<QLabel> m_box;
    QImage m_image;
};

} // namespace picture
