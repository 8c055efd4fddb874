#pragma once
// The box the working picture is bound to: on the main window the hidden picLoad, which the
// full-screen viewer and the preview take their pictures from.
#include <QImage>

namespace picture {

class PictureBox {
public:
    virtual ~PictureBox() = default;

    // The box's picture. Setting one also makes it the box's drawing, and the box takes its size.
    virtual QImage picture() const = 0;
    virtual void setPicture(const QImage& picture) = 0;

    // What was last drawn on the box: a balance preview is drawn here without becoming the picture.
    virtual QImage image() const = 0;
    virtual void setImage(const QImage& drawing) = 0;
};

} // namespace picture
