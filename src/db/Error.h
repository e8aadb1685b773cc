#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace vorna::db {

// Failures travel as exceptions carrying the Portuguese message the user reads.
class Error : public std::exception
{
public:
    explicit Error(QString message) : mMessage(std::move(message)), mUtf8(mMessage.toUtf8()) {}
    const QString &message() const noexcept { return mMessage; }
    const char *what() const noexcept override { return mUtf8.constData(); }

private:
    QString mMessage;
    QByteArray mUtf8;
};

// A failure the database reported, with the engine's own error code (SQLSTATE on
// PostgreSQL, the ORA number on Oracle, the result code on SQLite).
class DatabaseError : public Error
{
public:
    DatabaseError(QString message, QString nativeCode)
        : Error(std::move(message)), mNativeCode(std::move(nativeCode))
    {
    }
    const QString &nativeCode() const noexcept { return mNativeCode; }

private:
    QString mNativeCode;
};

// What the user reads when another operation kept the database locked past the wait;
// `databaseText` is the engine's own wording.
inline QString databaseBusyMessage(const QString &databaseText)
{
    return QStringLiteral("O banco de dados está ocupado por outra operação; tente novamente. (%1)")
        .arg(databaseText);
}

// A refusal that must stop the operation without reaching the error dialog.
class SilentAbort : public std::exception
{
public:
    const char *what() const noexcept override { return "abort"; }
};

// The text a user reads for any exception: the message of an Error, a Portuguese sentence
// for memory exhaustion, the library's own words otherwise.
QString userMessage(const std::exception &e);

} // namespace vorna::db
