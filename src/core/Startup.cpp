#include "core/Startup.h"

#include "core/Errors.h"
#include "core/Language.h"
#include "core/modIni.h"

namespace modMain {

bool SetUpLanguage() {
    const QString section = QStringLiteral("Main");
    const QString key = QStringLiteral("ActualLanguage");
    // A settings file that cannot be replaced refuses each store of the start alike: one box says why,
    // and the program goes on in the language it found.
    core::OneErrorBox oneBox;
    QString code = modIni::ReadIni(section, key, QString(), QString());
    if (code.isEmpty()) {
        QString error;
        if (!modIni::WriteIni(section, key, QStringLiteral("EN"), QString(), &error) && !error.isEmpty())
            core::showFileAccessError(error);
        code = modIni::ReadIni(section, key, QString(), QString());
    }
    gLanguageCode = code;
    return InitLanguageFile();
}

} // namespace modMain
