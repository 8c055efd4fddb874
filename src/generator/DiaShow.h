#pragma once
// diashow.htm: the gallery's resized pictures one after another in the browser, with a blend where
// the browser has one, a caption with the picture's number and buttons for first, previous, next and
// start/pause. One page with a script; it needs nothing from the server.
#include "generator/PageText.h"
#include "generator/PageValues.h"

#include <QString>

namespace modHTML {

// Writes diashow.htm into the gallery folder (as typed), replacing the file: pictureCount pictures
// named by the file mask, each shown for interval seconds. With the page values, reading the open gallery's
// navigation icons and the language texts. Result: 0, or the error number (error says why):
// kErrInvalidCall (5) when the mask holds no "#", kErrPathNotFound / kErrFileAccess when the page
// cannot be written. Nothing is then written and an old page stays whole.
int CreateDiaShow(const PageValues& values, const QString& galleryFolder, const QString& title,
                  int pictureCount, int interval, const QString& fileMask, bool showTitle,
                  PageError* error = nullptr);

} // namespace modHTML
