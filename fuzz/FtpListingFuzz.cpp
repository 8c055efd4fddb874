// The FTP listing parser on any server answer, Unix and MS-DOS forms alike.
#include "ftp/FtpListing.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray listing(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ftp::parseListing(listing, QDate(2024, 1, 1));
    ftp::parseListing(listing, QDate(2024, 12, 31));
    return 0;
}
