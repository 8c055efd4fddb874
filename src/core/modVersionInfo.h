#pragma once
// The online version check: the maker's version file is a program-description file in XML, one
// element per line, of which two are read: Program_Version (the newest version, as "1.5") and
// Application_Info_URL (the web page to open for the download).
#include "platform/HttpGet.h"

#include <QString>

#include <functional>

namespace modVersionInfo {

// The address of the maker's version file, chosen when the program is built.
QString VersionFileAddress();

// The value of the first line of text that contains key (exact character codes): the line's text
// after its first "<" up to its second "<", and of that the text after its first ">" up to the
// next ">". "<Program_Version>1.5</Program_Version>" gives "1.5". No such line, a line without "<"
// or a piece without ">" gives the empty text.
QString ValueOfKey(const QString& text, const QString& key);

// Reads the file at address and returns ValueOfKey of it. When the file could not be read the
// result is empty and readError (when given) says why; otherwise readError is cleared.
QString GetVersionInfo(const QString& address, const QString& key, QString* readError = nullptr,
                       const platform::HttpLimits& limits = {}, const std::function<bool()>& cancel = {});

enum class Outcome { UpToDate, Newer, Unreadable };

// Compares the running major.minor with the newest version found, both as decimal numbers (the
// revision takes no part, and "1.10" counts as older than "1.9"). A latest text that does not
// begin with a number is no version at all: Unreadable.
Outcome CompareVersion(int major, int minor, const QString& latest);

// Whether an address may be handed to the browser as the download page: an absolute http or https
// address with a host. Anything else (javascript:, file:, a relative path) is refused.
bool IsDownloadAddress(const QString& address);

struct CheckResult {
    Outcome outcome = Outcome::Unreadable;
    QString latest;          // Program_Version as it came, even empty
    QString downloadAddress; // Application_Info_URL when newer and usable, else empty
    QString readError;       // why the file could not be read, when it could not
};

// The whole check against the running program's version: the version file is read for
// Program_Version and, when it names a newer version, read again for Application_Info_URL.
CheckResult CheckVersion(const QString& address, const platform::HttpLimits& limits = {},
                         const std::function<bool()>& cancel = {});

} // namespace modVersionInfo
