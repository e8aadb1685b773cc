#pragma once

#include "db/FieldDef.h"

class QSqlQuery;

namespace vorna::db {

// How a column of an executed statement is held in a data set. SQLite reports dates, widths
// and decimals only through the declared type of the column ("DATE", "TIMESTAMP",
// "VARCHAR(60)", "CLOB", "NUMERIC(12,3)"), so on SQLite that declaration is read; other
// engines report them in the result's record (a NUMERIC column's scale as its precision).
FieldDef columnType(const QSqlQuery &query, int column);

// The field a declared SQL type name stands for; unknown names give an UnknownType. A
// NUMERIC(p,s) or DECIMAL(p,s) gives scale s, NUMERIC(p) scale 0.
FieldDef fieldForTypeName(const QString &name, const QString &typeName);

} // namespace vorna::db
