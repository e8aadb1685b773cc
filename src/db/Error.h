#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace vorna {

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

// A refusal that must stop the operation without reaching the error dialog.
class SilentAbort : public std::exception
{
public:
    const char *what() const noexcept override { return "abort"; }
};

} // namespace vorna
