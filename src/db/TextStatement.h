#pragma once

#include <QString>
#include <QVariantList>

namespace vorna::db {

class Database;

// Runs one statement whose parameters are written $1, $2, ... in the order of `values`. A
// QByteArray value is UTF-8 text handed to the engine as it is: a file's whole text travels
// as one parameter, never copied into the statement or converted on the way. A null
// QVariant is NULL. Throws DatabaseError.
void execWithText(Database &db, const QString &sql, const QVariantList &values);

} // namespace vorna::db
