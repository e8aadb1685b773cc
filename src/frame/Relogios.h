#pragma once

#include <QDateTime>

namespace vorna::db {
class Database;
}

namespace vorna::frame {

// The two clocks the modal entry point compares.
class Relogios
{
public:
    virtual ~Relogios() = default;
    virtual QDateTime servidor() = 0;
    virtual QDateTime local() = 0;
};

// The database server's clock (DataServidor) and the workstation's.
class RelogiosSistema final : public Relogios
{
public:
    explicit RelogiosSistema(db::Database &db) : mDb(db) {}
    QDateTime servidor() override;
    QDateTime local() override;

private:
    db::Database &mDb;
};

// Day-based value of a wall-clock date and time: days since 30/12/1899, the time of day
// as the fraction.
double valorDias(const QDateTime &momento);

// False when the server's value minus 0.125 day is greater than the local one, or plus
// 0.125 day less than it. Compared in whole milliseconds, so three hours exactly is still
// accepted. An unreadable server clock is refused.
bool relogiosCompativeis(const QDateTime &servidor, const QDateTime &local);

} // namespace vorna::frame
