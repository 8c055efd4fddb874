// The FTP listing parsers on any server answer: the Unix and MS-DOS forms, and the machine form.
#include "ftp/FtpListing.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray listing(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ftp::parseListing(listing, QDate(2024, 1, 1));
    ftp::parseListing(listing, QDate(2024, 12, 31));
    ftp::parseFactListing(listing);
    return 0;
}
