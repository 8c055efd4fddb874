#pragma once
// What the timing programs share: their platform, and options as "--name value" pairs taken out of
// the arguments, so that what is left are the files or sizes to time.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <optional>
#include <vector>

namespace bench {

// The window benchmarks draw on the offscreen platform unless QT_QPA_PLATFORM names another; call
// before the application object is made.
inline void preferOffscreen() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The value after "--name", with both removed from args; nothing when the option is not given.
inline std::optional<QString> takeOption(QStringList& args, const QString& name) {
    const qsizetype at = args.indexOf(name);
    if (at < 0 || at + 1 >= args.size())
        return std::nullopt;
    QString value = args[at + 1];
    args.remove(at, 2);
    return value;
}

// The middle of the values (the upper one of the two middle ones for an even count).
inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Copies the folder's files and folders below it into to (made when missing); false when any failed.
inline bool copyTree(const QString& from, const QString& to) {
    bool ok = QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(file);
        ok = (QFileInfo(file).isDir() ? QDir().mkpath(target) : QFile::copy(file, target)) && ok;
    }
    return ok;
}

} // namespace bench
