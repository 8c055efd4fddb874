/*
 * Runs one blocking GET through libcurl and turns its outcome into an HttpAnswer. httpGet sets up
 * an easy handle, attaches it to a multi handle and drives that in a loop, giving the event loop a
 * turn between short waits. Meanwhile onData gathers the bytes in a Transfer on httpGet's stack
 * and enforces the size cap. After the loop the result is read from the multi handle's messages,
 * and failures go through failed, which keeps the bytes received so far when it is handed them.
 */
#include "platform/HttpGet.h"

#include "platform/CurlStart.h"
#include "platform/EventLoop.h"
#include "platform/ProgramFolder.h"

#include <curl/curl.h>

#include <memory>

namespace platform {
namespace {

struct Transfer {
    QByteArray body;
    qint64 maxBytes = 0;
    bool tooLarge = false;
};

size_t onData(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const qint64 bytes = static_cast<qint64>(size * count);
    // Checked before appending, so body never exceeds maxBytes. With a cap of 262144 and 262000
    // bytes held, a chunk of 144 still fits; one of 145 is dropped whole and ends the transfer.
    if (transfer->body.size() + bytes > transfer->maxBytes) {
        // Returning less than was offered makes libcurl stop the transfer.
        transfer->tooLarge = true;
        return 0;
    }
    transfer->body.append(data, bytes);
    return static_cast<size_t>(bytes);
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

HttpAnswer failed(const QString& why, QByteArray body = {}) {
    HttpAnswer answer;
    answer.body = std::move(body);
    answer.errorText = why;
    return answer;
}

} // namespace

HttpAnswer httpGet(const QString& address, const QString& userAgent, const HttpLimits& limits,
                   const std::function<bool()>& cancel) {
    if (!startCurl())
        return failed(QStringLiteral("The internet functions could not be started."));
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi)
        return failed(QStringLiteral("The internet functions could not be started."));

    Transfer transfer;
    transfer.maxBytes = limits.maxBytes;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const QByteArray url = address.toUtf8();
    const QByteArray agent = (userAgent.isEmpty() ? programName() : userAgent).toUtf8();

    CURL* e = easy.get();
    curl_easy_setopt(e, CURLOPT_URL, url.constData());
    curl_easy_setopt(e, CURLOPT_USERAGENT, agent.constData());
    // Nothing but the web: a file://, ftp:// or other address, or a redirect to one, is refused.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    // An error page is no answer: a 404 must not be read as the file.
    curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.timeoutMs));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeoutMs));
    // Refuses early when the server announces a length over the cap; onData covers answers that
    // announce none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    // Keeps libcurl from using signals for its timeouts, which would be unsafe in a program with
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onData);
    // libcurl holds only the pointer, so transfer must stay in place until the transfer has ended.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorBuffer);

    if (curl_multi_add_handle(multi.get(), e) != CURLM_OK)
        return failed(QStringLiteral("The internet functions could not be started."));

    // The multi interface waits in short steps, so the event loop gets its turn between them.
    bool cancelled = false;
    int running = 1;
    while (running > 0) {
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK)
            break;
        if (running == 0)
            break;
        // Returns sooner on network activity, otherwise after 25 ms, so a silent server cannot
        // hold up the event loop or the cancel check.
        curl_multi_poll(multi.get(), nullptr, 0, 25, nullptr);
        yieldToEventLoop();
        if (cancel && cancel()) {
            cancelled = true;
            break;
        }
    }

    // Starts as a failure: if the loop breaks before libcurl reports the transfer done, no message
    // replaces it and the read cannot pass for a success.
    CURLcode result = CURLE_FAILED_INIT;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &left))
        if (message->msg == CURLMSG_DONE && message->easy_handle == e)
            result = message->data.result;
    curl_multi_remove_handle(multi.get(), e);

    if (cancelled)
        return failed(QStringLiteral("The read was cancelled."), transfer.body);
    // Tested before the general case, because a stop by onData reaches result as a mere write
    // error that says nothing about size.
    if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
        return failed(QStringLiteral("The answer is larger than %1 bytes.").arg(limits.maxBytes),
                      transfer.body);
    if (result != CURLE_OK) {
        // The buffer stays empty when libcurl had no detail to give; the generic text for the code
        // then stands in.
        const QString detail = QString::fromUtf8(errorBuffer).trimmed();
        return failed(detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(result)) : detail,
                      transfer.body);
    }
    HttpAnswer answer;
    answer.ok = true;
    answer.body = std::move(transfer.body);
    return answer;
}

} // namespace platform
