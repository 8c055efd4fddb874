#pragma once
// Program-wide state of a build.

// The cancel request: set by the cancel button, polled by the build and the page writers (which
// then return core::kCancelled), cleared when the build reports the cancellation.
extern bool gCancelCreation;

// The main window's size in twips when the build started; held while the progress strip shows.
extern long gBuildHeight;
extern long gBuildWidth;
