#include "core/Startup.h"

#include "core/Language.h"
#include "core/modIni.h"

namespace modMain {

bool SetUpLanguage() {
    const QString section = QStringLiteral("Main");
    const QString key = QStringLiteral("ActualLanguage");
    QString code = modIni::ReadIni(section, key, QString(), QString());
    if (code.isEmpty()) {
        modIni::WriteIni(section, key, QStringLiteral("EN"), QString());
        code = modIni::ReadIni(section, key, QString(), QString());
    }
    gLanguageCode = code;
    return InitLanguageFile();
}

} // namespace modMain
