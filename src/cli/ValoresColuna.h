#pragma once

#include <QJsonValue>
#include <QString>
#include <QVariant>

namespace vorna::cli {

// JSON value of a database column: dates "YYYY-MM-DD", date-times "YYYY-MM-DDTHH:MM:SS",
// numbers as numbers (integral values as integers), nulls as null.
QJsonValue valorJson(const QString &coluna, const QVariant &valor);
// The same value as table text ("" for null).
QString textoValor(const QString &coluna, const QVariant &valor);

} // namespace vorna::cli
