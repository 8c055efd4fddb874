/*
 * Hands out a notice fixed at compile time; the build's own definition wins.
 */
#include "core/Version.h"

#ifndef MIROVANT_LEGAL_NOTICE
#define MIROVANT_LEGAL_NOTICE "Copyright (C) The Mirovant developers. All rights reserved."
#endif

namespace core {

QString legalNotice() {
    return QStringLiteral(MIROVANT_LEGAL_NOTICE);
}

} // namespace core
