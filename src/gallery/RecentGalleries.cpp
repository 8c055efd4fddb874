#include "gallery/RecentGalleries.h"

#include "core/modIni.h"
#include "platform/IniFile.h"

namespace gallery {
namespace {

const QString kMain = QStringLiteral("Main");

QString slotKey(int slot) {
    return QStringLiteral("LastGallery") + QString::number(slot);
}

} // namespace

QStringList recentGalleries() {
    QStringList names;
    for (int slot = 1;; ++slot) {
        const QString name = modIni::ReadIni(kMain, slotKey(slot), QString(), QString());
        if (name.isEmpty())
            return names;
        names.append(name);
    }
}

bool SaveLastGalleries(const QString& newFirst, const QString& oldName, QString* error) {
    const QString old = oldName.isEmpty() ? newFirst : oldName;
    // The list is stored in one replacement of the settings file (inside a gallery save, with it).
    platform::IniWriteBatch batch(gProgramIniFile.isEmpty() ? modIni::ProgramIniPath() : gProgramIniFile);
    const QStringList previous = recentGalleries();
    int slot = 1;
    if (!newFirst.isEmpty()) {
        modIni::WriteIni(kMain, slotKey(1), newFirst, QString());
        slot = 2;
    }
    bool full = false;
    for (const QString& entry : previous) {
        if (entry == newFirst || entry == old)
            continue;
        modIni::WriteIni(kMain, slotKey(slot), entry, QString());
        if (slot == kRecentGalleryLimit) {
            full = true;
            break;
        }
        ++slot;
    }
    // A removal shortens the list by one: the last shifted entry is still stored one place further
    // down and has to go.
    if (newFirst.isEmpty() && !oldName.isEmpty() && !full)
        modIni::WriteIni(kMain, slotKey(slot), QString(), QString());
    return batch.commit(error);
}

QList<RecentMenuEntry> recentMenuEntries() {
    QList<RecentMenuEntry> entries;
    const QStringList names = recentGalleries();
    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        const bool present = std::any_of(entries.begin(), entries.end(),
                                         [&](const RecentMenuEntry& e) { return e.key == name; });
        if (!present)
            entries.append({name, QString::number(i + 1) + QStringLiteral("   ") + name});
    }
    return entries;
}

} // namespace gallery
