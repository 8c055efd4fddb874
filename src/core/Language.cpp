#include "core/Language.h"

#include "core/modIni.h"

QString gLanguageCode;
QString gLanguageFile;

namespace modTools {

QString GetLangText(int number) {
    // Without a language file there is nothing to read; an empty name would mean the settings file.
    if (gLanguageFile.isEmpty())
        return QStringLiteral("???");
    // Keys have at least three digits: 5 is "005", 1000 stays "1000".
    const QString key = QString::number(number).rightJustified(3, u'0');
    const QString text = modIni::ReadIni(QStringLiteral("Translations"), key, QString(), gLanguageFile);
    return text.isEmpty() ? QStringLiteral("???") : text;
}

} // namespace modTools
