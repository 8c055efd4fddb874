#pragma once
// The hidden picture box of the picture page (picLoad, a QLabel) as the box the working picture is
// bound to: it takes the picture's size, and whoever asks for its picture gets the working picture
// with its turns, drawn from the working picture's buffer on the first request after a change (a
// photo is shown without ever being drawn at full size).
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

    void setPicture(const platform::Picture* buffer) override;
    QImage picture() const override;

private:
    QPointer<QLabel> m_box;
    const platform::Picture* m_buffer = nullptr;
    mutable QImage m_picture; // drawn from m_buffer when first asked for
};

} // namespace picture
