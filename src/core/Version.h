#pragma once
// The program's version information: shown by the splash, the main window and the about box.
#include <QString>

namespace version {

constexpr int kMajor = 1;
constexpr int kMinor = 4;
constexpr int kRevision = 10;

// The legal-notice line of the version information; its wording is chosen when the program is built.
QString legalNotice();

} // namespace version
