#pragma once
// libcurl's one-time start, shared by the FTP connection and the HTTP reader.
#include <curl/curl.h>

namespace platform {

// True when libcurl could be started (the first call starts it; later calls give that result).
inline bool startCurl() {
    static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ok;
}

} // namespace platform
