#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QList>
#include <QString>
#include <QVariant>

namespace vorna::db {

class Database;

// Rows written through PostgreSQL's COPY ... FROM STDIN on the connection's own libpq
// handle, the server's bulk path. Rows are encoded as they come and each flush() sends them
// as one whole COPY: nothing else may run on a connection while a COPY is open, so the
// caller stays free to run statements between two flushes. Values are written as the
// driver would bind them, so a row reads back the same either way.
class CopyIn
{
public:
    // Whether the connection can take a COPY (PostgreSQL through libpq).
    static bool available(Database &db);

    CopyIn(Database &db, QString table, QList<QLatin1String> columns);

    // One row, its values in the order of the columns.
    void add(const QVariantList &values);
    qsizetype pendingRows() const { return mRows; }
    qsizetype pendingBytes() const { return mBuffer.size(); }
    // Sends the pending rows. Throws DatabaseError; the rows are dropped either way.
    void flush();

private:
    Database &mDb;
    QByteArray mStatement;
    qsizetype mColumns;
    QByteArray mBuffer;
    qsizetype mRows = 0;
};

} // namespace vorna::db
