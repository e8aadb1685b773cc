/*
 * Inserts a single row through PostgreSQL's binary COPY format on the connection's libpq handle.
 * copyOneRow builds the COPY statement, opens it with startCopy, and writes the header, one tuple
 * and the trailer through Envio. Envio turns integers into big-endian bytes and sends the data to
 * libpq in pieces. Any failure while writing cancels the COPY before rethrowing; a successful
 * write ends with endCopy, which reports the server's verdict.
 */
#include "db/CopyRow.h"

#include "db/CopyIn.h"
#include "db/Error.h"
#include "db/NativeHandles.h"
#include "db/Query.h"

#include <QtEndian>

#include <libpq-fe.h>

#include <memory>

namespace vorna::db {

namespace {

// Sent to libpq a piece at a time, so that its buffer stays small.
constexpr qsizetype Pedaco = 1024 * 1024;

class Envio
{
public:
    Envio(Database &db, PGconn *connection) : mDb(db), mConnection(connection) {}

    void bytes(const char *data, qsizetype size)
    {
        // A 2.5 MiB field goes as three pieces: 1 MiB, 1 MiB, then 0.5 MiB.
        for (qsizetype at = 0; at < size; at += Pedaco) {
            // A piece is at most Pedaco, so it always fits the int that PQputCopyData takes.
            const int piece = int(std::min(Pedaco, size - at));
            if (PQputCopyData(mConnection, data + at, piece) != 1)
                throw nativeFailure(mDb, QString::fromUtf8(PQerrorMessage(mConnection)).trimmed(),
                                    QString());
        }
    }
    template <typename Int>
    void integer(Int value)
    {
        // The binary COPY format wants every integer in network byte order.
        const Int big = qToBigEndian(value);
        bytes(reinterpret_cast<const char *>(&big), sizeof big);
    }
    void field(const QByteArray &data)
    {
        // A field is a 32-bit length followed by that many bytes.
        integer(qint32(data.size()));
        bytes(data.constData(), data.size());
    }

private:
    Database &mDb;
    PGconn *mConnection;
};

} // namespace

void copyOneRow(Database &db, const QString &table, const QList<QLatin1String> &columns,
                const QVariantList &values)
{
    QStringList names;
    for (const QLatin1String &column : columns)
        names.append(column);
    const QByteArray statement =
        (QStringLiteral("COPY ") + table + QStringLiteral(" (") + names.join(QStringLiteral(", "))
         + QStringLiteral(") FROM STDIN (FORMAT binary)"))
            .toUtf8();
    PGconn *connection = startCopy(db, statement);
    Envio envio(db, connection);
    try {
        // Signature, flags, no header extension; one tuple; the trailer.
        envio.bytes("PGCOPY\n\377\r\n\0", 11);
        // The flags word, zero.
        envio.integer(qint32(0));
        // The header extension length, zero.
        envio.integer(qint32(0));
        // The tuple's field count, a 16-bit integer.
        envio.integer(qint16(values.size()));
        for (const QVariant &value : values) {
            if (bindsAsNull(value)) {
                // A length of -1 marks NULL and is followed by no bytes.
                envio.integer(qint32(-1));
                continue;
            }
            switch (value.metaType().id()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
                // Every integer kind, unsigned ones included, goes as an 8-byte value read through
                // toLongLong.
                envio.integer(qint32(8));
                envio.integer(qint64(value.toLongLong()));
                break;
            case QMetaType::QByteArray:
                envio.field(*static_cast<const QByteArray *>(value.constData()));
                break;
            case QMetaType::QString:
                envio.field(value.toString().toUtf8());
                break;
            default:
                throw Error(QStringLiteral("Tipo de valor sem forma binária: %1")
                                .arg(QString::fromLatin1(value.metaType().name())));
            }
        }
        // A 16-bit -1 is the trailer that ends the data.
        envio.integer(qint16(-1));
    } catch (...) {
        // The caller's rollback must find the connection free.
        cancelCopy(connection);
        // The error that caused the cancel is the one passed on.
        throw;
    }
    // Outside the try: endCopy already drains the results itself, so its failure needs no cancel.
    endCopy(db, connection);
}

} // namespace vorna::db
