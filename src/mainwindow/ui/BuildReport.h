#pragma once
// What the main window tells the user when a build has ended: the box of its ending and, after a
// finished build that wrote pages, the question whether to open the gallery.
#include "generator/BuildRun.h"

#include <QString>
#include <QStringList>

namespace mainwindow {

// Shows the box for how the build of snapshot ended; on Yes to the closing question the shell opens
// the gallery's first page.
void tellBuildOutcome(const generator::BuildOutcome& outcome, const generator::BuildSnapshot& snapshot);

// The closing words on pictures that could not be made: how many, and the first few by name.
QString failedPicturesText(const QStringList& failed);

} // namespace mainwindow
