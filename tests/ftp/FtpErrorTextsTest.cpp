// The FTP client's failures read in the language in use: the connection layer's own messages come
// from the language file, a server's reply and libcurl's note stay as they came.
#include "ftp/FtpErrorTexts.h"

#include "core/Language.h"
#include "ftp/clsFTP.h"
#include "platform/FtpSession.h"

#include <gtest/gtest.h>

namespace {

class FtpErrorTextsTest : public ::testing::Test {
protected:
    ~FtpErrorTextsTest() override { gLanguageFile.clear(); }
    static void useLanguage(const char* file) {
        gLanguageFile.clear();
        if (file[0] != 0)
            gLanguageFile = QString::fromUtf8(MIROVANT_DATA_DIR) + u'/' + QLatin1String(file);
    }
};

TEST_F(FtpErrorTextsTest, TheLayersMessagesAreReadInTheLanguageInUse) {
    const struct {
        int number;
        QString text; // as the connection layer gave it
        const char* german;
    } cases[] = {
        {platform::kFtpCannotConnect, platform::ftpErrorText(platform::kFtpCannotConnect),
         "Es konnte keine Verbindung mit dem Server hergestellt werden"},
        {platform::kFtpTimeout, QString(), "Die Zeit f\u00fcr den Vorgang ist abgelaufen"},
        {platform::kFtpInternal, platform::ftpErrorText(platform::kFtpInternal) + QStringLiteral(": SSL oops"),
         "Ein interner Fehler ist aufgetreten: SSL oops"},
        {platform::kFtpInternal, platform::ftpListingTooLongText(),
         "Die Ordnerliste ist l\u00e4nger als 64 MB und wurde nicht gelesen"},
        {platform::kFtpTimeout, platform::ftpListingTooSlowText(),
         "Der Server hat die Ordnerliste zu langsam gesendet; sie wurde aufgegeben"},
        // The server's words are its own.
        {platform::kFtpServerReply, QStringLiteral("530 Login incorrect."), "530 Login incorrect."},
        {platform::kFtpConnectionAborted, QStringLiteral("421 Too many connections"), "421 Too many connections"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QString english = c.text.isEmpty() ? platform::ftpErrorText(c.number) : c.text;
        useLanguage("kivryx_de.lng");
        EXPECT_EQ(ftp::ftpFailureText(c.number, c.text), QString::fromUtf8(c.german));
        // English, and no language file at all (or one without these texts): the layer's words.
        useLanguage("kivryx_en.lng");
        EXPECT_EQ(ftp::ftpFailureText(c.number, c.text), english);
        useLanguage("");
        EXPECT_EQ(ftp::ftpFailureText(c.number, c.text), english);
    }
    // Every number of the layer has its text in both languages.
    for (const int number :
         {platform::kFtpTimeout, platform::kFtpServerReply, platform::kFtpInternal, platform::kFtpInvalidName,
          platform::kFtpNameNotResolved, platform::kFtpCancelled, platform::kFtpNotConnected,
          platform::kFtpCannotConnect, platform::kFtpConnectionAborted, platform::kFtpBusy, platform::kFtpDropped}) {
        useLanguage("kivryx_en.lng");
        EXPECT_EQ(ftp::ftpFailureText(number, QString()), platform::ftpErrorText(number)) << number;
        useLanguage("kivryx_de.lng");
        const QString german = ftp::ftpFailureText(number, QString());
        EXPECT_NE(german, platform::ftpErrorText(number)) << number;
        EXPECT_FALSE(german.isEmpty()) << number;
    }
}

TEST_F(FtpErrorTextsTest, TheClientTellsAFailedConnectionInGerman) {
    useLanguage("kivryx_de.lng");
    clsFTP ftp;
    EXPECT_FALSE(ftp.OpenConnection(QStringLiteral("127.0.0.1:1"), QStringLiteral("u"), QStringLiteral("p")));
    EXPECT_EQ(ftp.GetLastErrorCode(), QString::number(platform::kFtpCannotConnect));
    EXPECT_EQ(ftp.GetLastErrorMessage(),
              QStringLiteral("Es konnte keine Verbindung mit dem Server hergestellt werden"));
}

} // namespace
