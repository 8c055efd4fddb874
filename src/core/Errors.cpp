/*
 * Maps error numbers to fixed texts and shows error boxes. The numbered and file-access variants
 * build their text and end in showError(text), the one place that opens a box, so the limit set by
 * OneErrorBox covers them all. That limit rests on a scope counter and a flag shared by the whole
 * program.
 */
#include "core/Errors.h"

#include "platform/Dialogs.h"

namespace core {

QString errorText(int number) {
    switch (number) {
    case kErrInvalidCall:
        return QStringLiteral("Invalid procedure call or argument");
    case kErrOverflow:
        return QStringLiteral("Overflow");
    case kErrBadFileName:
        return QStringLiteral("Bad file name or number");
    case kErrFileNotFound:
        return QStringLiteral("File not found");
    case kErrDeviceIO:
        return QStringLiteral("Device I/O error");
    case kErrFileExists:
        return QStringLiteral("File already exists");
    case kErrFileAccess:
        return QStringLiteral("Path/File access error");
    case kErrPathNotFound:
        return QStringLiteral("Path not found");
    case kErrInvalidPicture:
        return QStringLiteral("Invalid picture");
    }
    return QString();
}

// A number outside the table leaves only ": " and the detail.
QString errorText(int number, const QString& detail) {
    return errorText(number) + QStringLiteral(": ") + detail;
}

void showError(int number, const QString& text) {
    showError(QString::number(number) + QStringLiteral(" - ") + text);
}

namespace {

// The open OneErrorBox scopes, and whether the action they belong to has shown its box. The
// windows and their boxes live on one thread.
int gErrorScopes = 0;
bool gErrorShown = false;

} // namespace

void showError(const QString& text) {
    if (gErrorScopes > 0) {
        if (gErrorShown)
            return;
        // Set before the box opens, so another error raised while it is still open is dropped too.
        gErrorShown = true;
    }
    platform::dialogs().messageBox(text, platform::MsgIcon::Critical, platform::MsgButtons::Ok);
}

void showFileAccessError(const QString& failure) {
    showError(kErrFileAccess, errorText(kErrFileAccess, failure));
}

OneErrorBox::OneErrorBox() {
    // Only the step from 0 to 1 clears the flag; a nested scope keeps what the outer one has
    // already shown.
    if (gErrorScopes++ == 0)
        gErrorShown = false;
}

OneErrorBox::~OneErrorBox() {
    --gErrorScopes;
}

} // namespace core
