#pragma once

#include <QString>
#include <QVariant>

namespace vorna::importacao {

// The document or series a clerk types, as the item and reception columns hold it: null when
// empty, a whole number as an exact integer (up to 18 digits), a fraction as exact decimal
// text in the regional number format of the files. Never goes through a double. Throws
// vorna::db::Error naming `campo` when the text is no number or does not fit.
QVariant numeroDigitado(const QString &texto, const QString &campo);

} // namespace vorna::importacao
