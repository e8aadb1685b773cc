#pragma once

#include "db/FieldDef.h"

class QSqlQuery;

namespace vorna::db {

// How a column of an executed statement is held in a data set. SQLite reports dates and
// widths only through the declared type of the column ("DATE", "TIMESTAMP",
// "VARCHAR(60)", "CLOB"), so on SQLite that declaration is read; other engines report
// them in the result's record.
FieldDef columnType(const QSqlQuery &query, int column);

// The field a declared SQL type name stands for; unknown names give an UnknownType.
FieldDef fieldForTypeName(const QString &name, const QString &typeName);

} // namespace vorna::db
