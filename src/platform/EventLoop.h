#pragma once
// Long work (folder scans, the build, the upload) lets the windows repaint and react while it runs.
// Everything that yields goes through here, so there is one place to look when a click arrives in
// the middle of such work.
namespace platform {

// Runs pending events once and returns. Does nothing when no application object exists.
void yieldToEventLoop();

} // namespace platform
