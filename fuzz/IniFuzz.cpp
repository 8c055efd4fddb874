// The INI engine on any file: the scans, a read, and a write that must keep the file readable.
#include "FuzzInput.h"
#include "platform/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzzing::writeInput(data, size, QStringLiteral("input.ini"));
    QStringList lines;
    platform::readIniLines(path, lines);
    const QStringList sections = platform::iniSectionNames(path);
    for (const QString& section : sections.mid(0, 4)) {
        for (const QString& key : platform::iniKeyNames(path, section).mid(0, 4))
            platform::readIniValue(path, section, key, QString());
    }
    const QString section = sections.isEmpty() ? QStringLiteral("Main") : sections.first();
    if (!platform::writeIniKey(path, section, QStringLiteral("Key"), QStringLiteral("value")))
        return 0;
    if (platform::readIniValue(path, section, QStringLiteral("Key"), QString()) != QStringLiteral("value"))
        std::abort(); // a key just written must read back
    platform::renameIniSection(path, section, QStringLiteral("Renamed"));
    platform::deleteIniSection(path, QStringLiteral("Renamed"));
    return 0;
}
