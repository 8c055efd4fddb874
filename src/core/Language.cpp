#include "core/Language.h"

#include "core/Errors.h"
#include "core/modFile.h"
#include "core/modIni.h"
#include "platform/CaseBlind.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"

#include <QStringList>

QString gLanguageCode;
QString gLanguageFile;

namespace {

const QString kTextSection = QStringLiteral("Translations");

// The key of a text in its language file: at least three digits, 5 is "005", 1000 stays "1000".
QString textKey(int number) {
    return QString::number(number).rightJustified(3, u'0');
}

} // namespace

namespace modTools {

QString GetLangText(int number) {
    // Without a language file there is nothing to read; an empty name would mean the settings file.
    if (gLanguageFile.isEmpty())
        return QStringLiteral("???");
    const QString text = modIni::ReadIni(kTextSection, textKey(number), QString(), gLanguageFile);
    return text.isEmpty() ? QStringLiteral("???") : text;
}

} // namespace modTools

namespace modMain {
namespace {

// Whether the language file holds at least one text that GetLangText can read. A file that is empty
// or has lost its texts would put "???" on every caption and every published page.
bool holdsTexts(const QString& file) {
    for (const QString& key : modIni::ReadIniKeys(kTextSection, file)) {
        bool isNumber = false;
        const int number = key.toInt(&isNumber);
        if (isNumber && textKey(number) == key &&
            !modIni::ReadIni(kTextSection, key, QString(), file).isEmpty())
            return true;
    }
    return false;
}

// Points gLanguageFile at a language file of the program folder and tells whether it can be used: a
// plain file that holds texts. It is found whatever the letter case of its name on disk; when there
// is none the built name is kept.
bool useLanguageFile(const QString& name) {
    const QString folder = platform::programFolder();
    const QString found = platform::findCaseBlind(folder, name, platform::EntryKind::File);
    gLanguageFile = found.isEmpty() ? platform::joinPath(folder, name) : found;
    return !found.isEmpty() && holdsTexts(found);
}

} // namespace

bool InitLanguageFile() {
    if (useLanguageFile(QStringLiteral("kivryx_") + gLanguageCode.toLower() + QStringLiteral(".lng")))
        return true;

    const bool english = useLanguageFile(QStringLiteral("kivryx_en.lng"));
    gLanguageCode = QStringLiteral("EN");
    QString error;
    const bool stored = modIni::WriteIni(QStringLiteral("Main"), QStringLiteral("ActualLanguage"),
                                         QStringLiteral("EN"), QString(), &error) != 0;
    if (english) {
        // English is used all the same; the next start falls back again.
        if (!stored && !error.isEmpty())
            core::showFileAccessError(error);
        return true;
    }

    platform::dialogs().messageBox(
        QStringLiteral("Error loading default language file 'kivryx_en.lng'...!\r\n\r\n"
                       "Application could not be started!"),
        platform::MsgIcon::Critical, platform::MsgButtons::Ok);
    return false;
}

QString GetLanguageFiles() {
    QList<modFile::FileEntry> entries;
    long count = 0;
    modFile::FindFiles(platform::programFolder(), entries, count, QStringLiteral("lng"), false);
    QStringList names;
    names.reserve(entries.size());
    for (const modFile::FileEntry& entry : std::as_const(entries))
        names.append(entry.Name);
    return names.join(u'|');
}

QString LanguageCodeOfFile(const QString& fileName) {
    const qsizetype underscore = fileName.indexOf(u'_');
    qsizetype dot = fileName.indexOf(u'.');
    if (dot < 0)
        dot = fileName.size();
    if (underscore < 0 || dot < underscore)
        return fileName.left(dot).toUpper();
    return fileName.mid(underscore + 1, dot - underscore - 1).toUpper();
}

QString FlagOfLanguageCode(const QString& code) {
    static const QStringList flags =
        QStringLiteral("DE|EN|ES|CA|FR|IT|PT|NL|DA|NO|SV|FI|PL|TR|BG|CS|ET|HR|HU|LT|LV|RU|SK|UK").split(u'|');
    return flags.contains(code) ? code : QStringLiteral("XX");
}

} // namespace modMain
