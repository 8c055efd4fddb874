/*
 * Moves the settings dialog's values between the INI file and typed fields, and lists the language
 * files for it. Reads take a raw text from [Main], put a default in place of an empty one and turn
 * it into a number or a tick; a store writes the values back through one batch. Storing a language
 * code does not switch the running program: applyLanguage does that through the shared
 * gLanguageCode.
 */
#include "core/ProgramSettings.h"

#include "core/Language.h"
#include "core/Numbers.h"
#include "core/modIni.h"
#include "core/modTools.h"
#include "platform/CaseBlind.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"

#include <QSet>

#include <algorithm>
#include <climits>

namespace core {
namespace {

const QString kMain = QStringLiteral("Main");
const QString kLanguageSection = QStringLiteral("Language");

// The default is applied after the read, not passed to ReadIni, because ReadIni uses its own only
// for a missing key; this way a key present with an empty value gets it too.
QString mainValue(const char* key, const char* def) {
    return modTools::IfEmpty(modIni::ReadIni(kMain, QString::fromLatin1(key), QString(), QString()),
                             QString::fromLatin1(def));
}

// "1", "-1" and "0.5" count as ticked; "0" and a word such as "true", whose leading number is 0,
// do not.
bool ticked(const QString& value) {
    return leadingNumber(value) != 0;
}

QString languageValue(const QString& file, const char* key) {
    return modIni::ReadIni(kLanguageSection, QString::fromLatin1(key), QString(), file);
}

} // namespace

ProgramSettings readProgramSettings() {
    ProgramSettings s;
    s.compressPicture = qualityOfText(mainValue("CompressPicture", "100"));
    s.compressThumbnail = qualityOfText(mainValue("CompressThumbnail", "100"));
    s.optimizePicture = ticked(mainValue("OptimizePicture", "0"));
    s.optimizeThumbnail = ticked(mainValue("OptimizeThumbnail", "0"));
    s.showFooter = ticked(mainValue("ShowFooter", "1"));
    return s;
}

bool storeProgramSettings(const ProgramSettings& s, const QString& language, QString* error) {
    const auto box = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    const std::pair<const char*, QString> values[] = {
        {"ActualLanguage", language},
        {"CompressPicture", QString::number(s.compressPicture)},
        {"CompressThumbnail", QString::number(s.compressThumbnail)},
        {"OptimizePicture", box(s.optimizePicture)},
        {"OptimizeThumbnail", box(s.optimizeThumbnail)},
        {"ShowFooter", box(s.showFooter)},
    };
    // One replacement: a full disk leaves the file wholly as it was, never a language stored without
    // the qualities.
    platform::IniWriteBatch batch(gProgramIniFile.isEmpty() ? modIni::ProgramIniPath() : gProgramIniFile);
    // An empty value is skipped because WriteIni would delete the key; an empty language thus
    // leaves the stored code alone.
    for (const auto& [key, value] : values)
        if (!value.isEmpty())
            modIni::WriteIni(kMain, QString::fromLatin1(key), value, QString());
    // The outcome for the caller is the commit's; the results of the single writes are not looked
    // at.
    return batch.commit(error);
}

// Not limited to 0 to 100: "150" gives 150, "84.5" gives 84 and "abc" gives 0.
int qualityOfText(const QString& text) {
    // A number typed far beyond any position still lands at the slider's end, not on an overflow.
    return static_cast<int>(std::clamp<long long>(roundHalfEven(leadingNumber(text)), INT_MIN, INT_MAX));
}

LanguageFileInfo languageFileInfo(const QString& code) {
    const QString file = platform::findCaseBlind(platform::programFolder(),
                                                 QStringLiteral("kivryx_") + code + QStringLiteral(".lng"),
                                                 platform::EntryKind::File);
    // Must return here: ReadIni takes an empty file name as the program settings file and would
    // read [Language] there.
    if (file.isEmpty())
        return {};
    return {languageValue(file, "Name"), languageValue(file, "Version"), languageValue(file, "LastUpdate"),
            languageValue(file, "TranslationBy")};
}

QList<LanguageListEntry> languageList() {
    QList<LanguageListEntry> entries;
    QSet<QString> listed;
    const QString files = modMain::GetLanguageFiles();
    // Splitting an empty text would give one empty name, and so a false entry.
    if (files.isEmpty())
        return entries;
    for (const QString& name : files.split(u'|')) {
        const QString code = modMain::LanguageCodeOfFile(name);
        // Codes are in upper case, so "kivryx_en.lng" and "kivryx_EN.lng" are both "EN" and the
        // first listed wins.
        if (listed.contains(code))
            continue;
        listed.insert(code);
        const QString file = platform::joinPath(platform::programFolder(), name);
        entries.append({code, languageValue(file, "Name"), modMain::FlagOfLanguageCode(code)});
    }
    return entries;
}

bool applyLanguage(const QString& code) {
    // Set first, because InitLanguageFile derives the file from it and may replace it with "EN".
    gLanguageCode = code;
    return modMain::InitLanguageFile();
}

} // namespace core
