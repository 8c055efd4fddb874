#pragma once
// The readers under test take a file name, so each fuzz input is first written to a scratch file of
// this process (one per target process, rewritten for every input).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace fuzzing {

// The scratch folder's path, kept apart from Qt's types so that it is still there when the folder
// is removed at exit.
inline std::string& scratchPath() {
    static std::string path;
    return path;
}

inline QString scratchFolder() {
    static const QString folder = [] {
        // Memory-backed where there is one: the INI writes flush to disk, which would slow the search.
        const QString base =
            QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        const QString path = base + QStringLiteral("/mirovant-fuzz-%1").arg(::getpid());
        QDir().mkpath(path);
        // The fuzzer ends a timed run with exit(): the folder goes with it (a crash keeps it).
        scratchPath() = QFile::encodeName(path).toStdString();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratchPath(), ignored);
        });
        return path;
    }();
    return folder;
}

inline QString writeInput(const std::uint8_t* data, std::size_t size, const QString& name) {
    const QString path = scratchFolder() + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort(); // the target cannot do its work without its scratch file
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();
    return path;
}

} // namespace fuzzing
