#pragma once
// gallery.css: the fonts, font sizes and colours of every page of a built gallery.
#include "generator/PageText.h"
#include "generator/PageValues.h"

#include <QString>

namespace modHTML {

// Writes gallery.css into the gallery folder (as typed), replacing the file; with showScrollbar the
// body rule carries the gallery's scroll-bar colours. The colours are the page values'; the other look
// settings are fetched for the open gallery. A sheet that cannot be written gives false and error says
// why; an old sheet stays whole.
bool CreateStyleSheet(const PageValues& values, const QString& galleryFolder, bool showScrollbar,
                      PageError* error = nullptr);

} // namespace modHTML
