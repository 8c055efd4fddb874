#include "platform/ProgramFont.h"

#include <QGuiApplication>

namespace platform {

QFont programFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
    // Where the family is missing, fontconfig's nearest Arial-like face takes its place.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void setProgramFont() { QGuiApplication::setFont(programFont()); }

} // namespace platform
