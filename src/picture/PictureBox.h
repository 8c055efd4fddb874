#pragma once
// The box the working picture is bound to: on the main window the hidden picLoad, which the
// full-screen viewer and the preview take their pictures from.
#include "platform/RgbPicture.h"

#include <QImage>

namespace picture {

class PictureBox {
public:
    virtual ~PictureBox() = default;

    // The working picture changed: from now on the box's picture is buffer (null for none), which
    // the caller keeps unchanged until its next call; the box's drawing becomes that picture, and
    // the box takes its size. A box may draw the picture only when it is asked for.
    virtual void setPicture(const platform::Picture* buffer) = 0;
    virtual QImage picture() const = 0;
};

} // namespace picture
