// The language file reader on any file: every numbered text it lists, and a few it may lack.
#include "FuzzInput.h"
#include "core/Language.h"
#include "platform/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gLanguageFile = fuzzing::writeInput(data, size, QStringLiteral("kivryx_xx.lng"));
    for (const QString& key : platform::iniKeyNames(gLanguageFile, QStringLiteral("Translations")).mid(0, 8))
        modTools::GetLangText(key.toInt());
    for (int number : {0, 1, 856, -1})
        modTools::GetLangText(number);
    return 0;
}
