/*
 * Checks the parts of the update check that need no network: finding a value in the text of a
 * version file, comparing it with a given major and minor number, and deciding which addresses
 * count as download pages.
 */
#include "core/modVersionInfo.h"

#include <gtest/gtest.h>

namespace {

using modVersionInfo::Outcome;

TEST(VersionInfoTest, ValueOfTheFirstLineWithTheKey) {
    // The key stands on two lines with different values; the first one wins, so 9.9 must not come
    // back.
    const QString file =
        QStringLiteral("<?xml version=\"1.0\"?>\r\n"
                       "<XML_DIZ_INFO>\r\n"
                       "  <Program_Version>1.5</Program_Version>\r\n"
                       "  <Application_Info_URL>https://example.org/dl</Application_Info_URL>\r\n"
                       "  <Program_Version>9.9</Program_Version>\r\n");
    // A null text stands for the sample file above.
    struct Case {
        const char* text;
        const char* key;
        const char* value;
    };
    // The key may stand anywhere in the line, not just inside a tag. In "x<a>b>c<d>e" the line
    // matches "x", the piece after the first "<" is "a>b>c", and its part between the two ">" is
    // "b".
    const Case cases[] = {
        {nullptr, "Program_Version", "1.5"},
        {nullptr, "Application_Info_URL", "https://example.org/dl"},
        {nullptr, "program_version", ""}, // exact character codes
        {nullptr, "Program_Release", ""},
        {"Program_Version 1.5", "Program_Version", ""},     // no "<"
        {"<Program_Version", "Program_Version", ""},        // the piece has no ">"
        {"<Program_Version>1.6", "Program_Version", "1.6"}, // up to the line's end
        {"x<a>b>c<d>e", "x", "b"},                          // up to the next ">"
        {"<Program_Version>2.0</Program_Version>\r", "Program_Version", "2.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : c.key);
        const QString text = c.text ? QString::fromLatin1(c.text) : file;
        EXPECT_EQ(modVersionInfo::ValueOfKey(text, QString::fromLatin1(c.key)), QString::fromLatin1(c.value));
    }
}

TEST(VersionInfoTest, ComparesMajorAndMinorAsADecimalNumber) {
    struct Case {
        const char* latest;
        Outcome outcome;
    };
    // The running version is 1.4. " 1.41 beta" reads as 1.41 and is newer, while "1.10" reads as
    // 1.1 and is older. A text without a leading number is reported as unreadable and not as
    // version 0.
    const Case cases[] = {
        {"1.4", Outcome::UpToDate}, {"1.4.99", Outcome::UpToDate}, // the revision takes no part
        {"1.3", Outcome::UpToDate}, {"1.10", Outcome::UpToDate},   // 1.10 is 1.1
        {"1.5", Outcome::Newer},    {"2", Outcome::Newer},         {" 1.41 beta", Outcome::Newer},
        {"", Outcome::Unreadable},  {"beta", Outcome::Unreadable}, {"<html>", Outcome::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.latest);
        EXPECT_EQ(modVersionInfo::CompareVersion(1, 4, QString::fromLatin1(c.latest)), c.outcome);
    }
}

TEST(VersionInfoTest, OnlyAbsoluteWebAddressesAreDownloadPages) {
    struct Case {
        const char* address;
        bool usable;
    };
    // The scheme must be http or https in any letter case, and a host must follow. A port is
    // allowed; a space in the host is not.
    const Case cases[] = {
        {"https://www.example.org/download.htm", true},
        {"HTTP://example.org/", true},
        {"http://127.0.0.1:8080/x", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.org/setup.exe", false},
        {"/download.htm", false},
        {"www.example.org", false},
        {"http:///nohost", false},
        {"", false},
        {"https://exa mple.org/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(modVersionInfo::IsDownloadAddress(QString::fromLatin1(c.address)), c.usable);
    }
}

TEST(VersionInfoTest, TheVersionFileAddressIsAWebAddress) {
    // Holds the program's own address to the same rule as the addresses it is given.
    EXPECT_TRUE(modVersionInfo::IsDownloadAddress(modVersionInfo::VersionFileAddress()));
}

} // namespace
