#pragma once
// What the timing programs share: their platform, and options as "--name value" pairs taken out of
// the arguments, so that what is left are the files or sizes to time.
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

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

} // namespace bench
