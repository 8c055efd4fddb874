#pragma once
// The program's version information: shown by the splash, the main window and the about box.
#include <QString>

namespace core {

constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 4;
constexpr int kVersionRevision = 10;

// The legal-notice line of the version information; its wording is chosen when the program is built.
QString legalNotice();

} // namespace core
