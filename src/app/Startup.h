#pragma once
// The program's start: one running copy, the language, the splash, then the main window.
class frmMain;
class frmSplash;

namespace platform {
class SingleInstance;
}

namespace modMain {

enum class StartResult {
    Started,        // the splash is up; the program now runs on events
    AlreadyRunning, // another copy runs: end at once, nothing was read or written
    NoLanguage,     // no language file: the error box was shown, end with a failure status
};

// The entry routine. instance is the single-copy lock; it must live as long as the program runs.
StartResult Main(platform::SingleInstance& instance);

// Loads and shows the main window (its whole start runs while the splash is still up), then
// closes the splash.
void ShowMainForm();

// The program's windows while they exist, else null.
frmMain* mainForm();
frmSplash* splashForm();

// Destroys the windows that the start made (at the end of the run, and between tests).
void EndProgram();

} // namespace modMain
