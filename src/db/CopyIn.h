#pragma once

#include <QByteArray>
#include <QLatin1String>
#include <QList>
#include <QString>
#include <QVariant>

struct pg_conn;

namespace vorna::db {

class Database;

// Rows written through PostgreSQL's COPY ... FROM STDIN on the connection's own libpq
// handle, the server's bulk path. Values are written as the driver would bind them, so a row
// reads back the same either way. Nothing else may run on a connection while a COPY is open:
// - Batched: each flush() sends the rows so far as one whole COPY; the caller runs statements
//   between two flushes.
// - Streamed: the COPY opens with the first rows and stays open, the server storing rows while
//   the caller makes the next ones, until flush(); the caller runs no statement meanwhile.
// A COPY still open when the object goes is cancelled, which fails the transaction.
class CopyIn
{
public:
    enum class Mode { Batched, Streamed };

    // Whether the connection can take a COPY (PostgreSQL through libpq).
    static bool available(Database &db);

    CopyIn(Database &db, QString table, QList<QLatin1String> columns, Mode mode = Mode::Batched);
    ~CopyIn();
    CopyIn(const CopyIn &) = delete;
    CopyIn &operator=(const CopyIn &) = delete;

    // One row, its values in the order of the columns.
    void add(const QVariantList &values);
    qsizetype pendingRows() const { return mRows; }
    qsizetype pendingBytes() const { return mBuffer.size(); }
    // Sends the pending rows and ends the COPY. Throws DatabaseError; the rows are dropped
    // either way.
    void flush();

private:
    void open();
    void send();

    Database &mDb;
    QByteArray mStatement;
    qsizetype mColumns;
    Mode mMode;
    pg_conn *mOpen = nullptr; // the connection of the COPY in progress
    QByteArray mBuffer;
    qsizetype mRows = 0;
};

// The steps of a COPY ... FROM STDIN on a connection's libpq handle, shared by every writer
// that streams one. startCopy runs the statement and throws what the server says if no COPY
// began; endCopy ends it and throws the server's verdict on the rows; cancelCopy makes the
// server drop them, which fails the transaction but frees the connection for its rollback.
pg_conn *startCopy(Database &db, const QByteArray &statement);
void endCopy(Database &db, pg_conn *connection);
void cancelCopy(pg_conn *connection);

} // namespace vorna::db
