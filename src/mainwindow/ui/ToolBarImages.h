#pragma once
// The pictures of the tool bars by the names the command table gives them ("open", "build", "pics",
// ..., one per picture key in lower case, "save" and "save_grey"). They come from the desktop's icon
// theme by the freedesktop icon names, Adwaita standing in where the desktop names no theme (or
// offscreen) or its theme lacks a picture, and from Qt's standard icons where no theme has one. The
// list's first, previous, next and last pictures are drawn by the program.
#include <QIcon>
#include <QSize>
#include <QString>

namespace mainwindow {

// The picture of that name for a tool bar whose icons are size big; a null icon for a name the
// tool bars do not use.
QIcon imlMenu(const QString& imageName, const QSize& size);

} // namespace mainwindow
