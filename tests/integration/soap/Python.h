#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vorna::integration::soap::teste {

// Runs a script of this folder with Debian's Python and returns its standard output; a
// failed run throws with its standard error.
QByteArray executaPython(const QString &script, const QStringList &argumentos);

} // namespace vorna::integration::soap::teste
