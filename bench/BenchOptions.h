#pragma once
// Options of the timing programs: "--name value" pairs taken out of the arguments, so that what is
// left are the files or sizes to time.
#include <QString>
#include <QStringList>

#include <optional>

namespace bench {

// The value after "--name", with both removed from args; nothing when the option is not given.
inline std::optional<QString> takeOption(QStringList& args, const QString& name) {
    const qsizetype at = args.indexOf(name);
    if (at < 0 || at + 1 >= args.size())
        return std::nullopt;
    QString value = args[at + 1];
    args.remove(at, 2);
    return value;
}

} // namespace bench
