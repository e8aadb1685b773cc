#pragma once

#include "db/FieldDef.h"

class QSqlQuery;
struct sqlite3_stmt;

namespace vorna::db {

// How a column of an executed statement is held in a data set. Engines other than SQLite
// report types, widths and decimals in the result's record (a NUMERIC column's scale as its
// precision).
FieldDef columnType(const QSqlQuery &query, int column);
// The same for a statement prepared on SQLite's own handle, which reports dates, widths and
// decimals only through the declared type of the column ("DATE", "TIMESTAMP", "VARCHAR(60)",
// "CLOB", "NUMERIC(12,3)"); a column without one (an expression) takes what Qt's SQLite
// driver makes of it, from the first row's value when `onRow`.
FieldDef columnType(sqlite3_stmt *statement, int column, bool onRow);

// The field a declared SQL type name stands for; unknown names give an UnknownType. A
// NUMERIC(p,s) or DECIMAL(p,s) gives scale s, NUMERIC(p) scale 0.
FieldDef fieldForTypeName(const QString &name, const QString &typeName);

} // namespace vorna::db
