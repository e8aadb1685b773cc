#pragma once

#include <QString>
#include <QVariantList>

#include <vector>

struct sqlite3_stmt;

namespace vorna::db {

class Database;

// One statement prepared on SQLite's own handle and run many times, its parameters (?) bound
// by position straight from the values: the writing loops of a large file skip the driver's
// per-value work. Values bind as the driver binds them (dates as ISO text, byte arrays as
// blobs unless they are declared UTF-8 text), so a row reads back the same either way. Like
// the driver, it takes one statement only. Only for a SQLite connection.
class SqliteStatement
{
public:
    enum class ByteArrays { Blob, Utf8Text };

    SqliteStatement(Database &db, const QString &sql, ByteArrays byteArrays = ByteArrays::Blob);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    // Binds the values in order and runs the statement to its end. Throws DatabaseError.
    void run(const QVariantList &values);
    // The same one value at a time: bind() each parameter (from 1), then run(). A text value
    // is bound in place and must live until run() returns.
    void bind(int position, const QVariant &value);
    void run();

    // Parameters of the statement, and the name of one (":NAME"), from 1; empty for "?".
    int parameterCount() const;
    QString parameterName(int position) const;
    // For a statement that returns rows: moves to the next row, whose columns handle() reads;
    // false at the end, where the statement is ready to run again. Throws DatabaseError.
    bool step();
    sqlite3_stmt *handle() const { return mStatement; }

private:
    [[noreturn]] void fail();
    // The buffer of a parameter, or nullptr for a position the statement does not have.
    std::vector<char> *buffer(int position);

    Database &mDb;
    ByteArrays mByteArrays;
    sqlite3_stmt *mStatement = nullptr;
    // Per parameter, the bytes of a value bound as converted (dates, plain ASCII text): kept
    // from row to row so that binding allocates nothing.
    std::vector<std::vector<char>> mBuffers;
};

} // namespace vorna::db
