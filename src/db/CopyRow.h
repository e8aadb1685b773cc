#pragma once

#include <QLatin1String>
#include <QList>
#include <QString>
#include <QVariantList>

namespace vorna::db {

class Database;

// One row through PostgreSQL's COPY ... FROM STDIN in binary form, each value sent in pieces
// as it is: a text of hundreds of megabytes never becomes one message in memory, nor is it
// escaped. Values: whole numbers (bigint columns), QByteArray (UTF-8 text), QString, null.
// Throws Error for another type and DatabaseError for what the server refuses.
void copyOneRow(Database &db, const QString &table, const QList<QLatin1String> &columns,
                const QVariantList &values);

} // namespace vorna::db
