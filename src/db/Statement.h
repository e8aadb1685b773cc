#pragma once

#include <QString>
#include <QStringList>

namespace vorna::db {

// Names of the ":NAME" parameters of a statement, without the colon, in order of first
// appearance and spelled as written. Quoted literals and casts ("::") are skipped.
QStringList placeholders(const QString &sql);

// True when the statement holds nothing but comments and blanks: such an update statement
// lets rows change in memory without writing anything.
bool isNoOp(const QStringList &lines);

} // namespace vorna::db
