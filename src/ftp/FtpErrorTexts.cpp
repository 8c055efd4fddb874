#include "ftp/FtpErrorTexts.h"

#include "core/Language.h"
#include "platform/FtpSession.h"

using modTools::GetLangText;

namespace ftp {
namespace {

// The language texts of the connection layer's own messages, by failure number.
int languageTextOf(int number) {
    switch (number) {
    case platform::kFtpTimeout:
        return 876;
    case platform::kFtpServerReply:
        return 877;
    case platform::kFtpInternal:
        return 878;
    case platform::kFtpInvalidName:
        return 879;
    case platform::kFtpNameNotResolved:
        return 880;
    case platform::kFtpCancelled:
        return 881;
    case platform::kFtpNotConnected:
        return 882;
    case platform::kFtpCannotConnect:
        return 883;
    case platform::kFtpConnectionAborted:
        return 884;
    case platform::kFtpBusy:
        return 885;
    case platform::kFtpDropped:
        return 886;
    default:
        return 0;
    }
}

constexpr int kListingTooLongText = 887;
constexpr int kListingTooSlowText = 888;

// The language's text of that number; the layer's own where the language file has none (no file,
// or one written before the text was).
QString inLanguage(int languageText, const QString& layerText) {
    const QString text = GetLangText(languageText);
    return text == QLatin1String("???") ? layerText : text;
}

} // namespace

QString ftpFailureText(int number, const QString& text) {
    const int own = languageTextOf(number);
    const QString english = platform::ftpErrorText(number);
    if (own != 0 && (text.isEmpty() || text == english))
        return inLanguage(own, english);
    // "An internal error occurred: " and libcurl's note.
    if (own != 0 && !english.isEmpty() && text.startsWith(english + QStringLiteral(": ")))
        return inLanguage(own, english) + text.mid(english.size());
    if (text == platform::ftpListingTooLongText())
        return inLanguage(kListingTooLongText, text)
            .replace(QStringLiteral("%var%"), QString::number(platform::kFtpMaxListingMegabytes));
    if (text == platform::ftpListingTooSlowText())
        return inLanguage(kListingTooSlowText, text);
    return text;
}

} // namespace ftp
