/*
 * Wraps a name in double quotes and doubles inner ones: a"b becomes "a""b".
 */
#include "db/Identifier.h"

namespace vorna::db {

QString quoteIdentifier(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\""))
        + QLatin1Char('"');
}

} // namespace vorna::db
