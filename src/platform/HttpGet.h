#pragma once
// Reading a web address over HTTP or HTTPS, for the version check. Only http:// and https://
// addresses are read (also after a redirect), the answer is capped in size and time, and the event
// loop keeps running while the read waits, so the window that asked stays painted and usable.
#include <QByteArray>
#include <QString>

#include <functional>

namespace platform {

struct HttpLimits {
    int timeoutMs = 20000;        // the whole read, connection included
    int connectTimeoutMs = 10000; // reaching the server
    qint64 maxBytes = 256 * 1024; // a longer answer is a failed read
};

struct HttpAnswer {
    bool ok = false;   // the address was read to its end with a success status
    QByteArray body;   // what came, also when the read failed on the way
    QString errorText; // why the read failed; empty when ok
};

// Reads the address. cancel, when given, is asked after each turn of the event loop; true ends the
// read as failed. userAgent empty sends the program's name.
HttpAnswer httpGet(const QString& address, const QString& userAgent = QString(),
                   const HttpLimits& limits = {}, const std::function<bool()>& cancel = {});

} // namespace platform
