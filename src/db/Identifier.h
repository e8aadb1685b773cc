#pragma once

#include <QString>

namespace vorna::db {

// `name` as one SQL identifier: in double quotes, each inner double quote doubled, so that a
// name with blanks, quotes, comment or statement signs stays a name.
QString quoteIdentifier(const QString &name);

} // namespace vorna::db
