#pragma once
// The FTP client's failures in the words of the language in use: the connection layer speaks
// English, as a system's own messages do where no translation is at hand; the user reads its texts
// from the language file, and what the layer added after its text (libcurl's note) stays as it came.
// A server's reply is the server's and is shown as it stands.
#include <QString>

namespace ftp {

// The text to show for a failure of the given number whose text the connection layer gave.
QString ftpFailureText(int number, const QString& text);

} // namespace ftp
