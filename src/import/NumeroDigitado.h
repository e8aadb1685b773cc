#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>

namespace vorna::importacao {

// The document or series a clerk types, as the item and reception columns hold it: null when
// empty, a whole number as an exact integer (up to 18 digits), a fraction as exact decimal
// text in the regional number format `numeros` (the one the files are read in). Never goes
// through a double. Throws db::Error naming `campo` when the text is no number or does not fit.
// The 218 reader and the commit both read the typed values here.
QVariant numeroDigitado(const QString &texto, const QString &campo, const QLocale &numeros);

} // namespace vorna::importacao
