#pragma once
// The flag pictures of the language list, drawn by the program: one for each language code that has
// a flag of its own and "XX" for every other code.
#include <QPixmap>
#include <QSize>
#include <QString>

namespace core {

// The flag picture of a flag code (modMain::FlagOfLanguageCode gives it) at the given size; a code
// without a flag of its own gets the "XX" picture.
QPixmap flagPicture(const QString& flagCode, const QSize& size);

} // namespace core
