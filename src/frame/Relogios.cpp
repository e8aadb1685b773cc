/*
 * Turns wall-clock moments into day-based values and decides whether the server's and the
 * workstation's clocks agree, with RelogiosSistema reading the two clocks. Both computations go
 * through msDesdeDiaZero, so the comparison is made in whole milliseconds rather than in
 * fractional days.
 */
#include "frame/Relogios.h"

#include "session/U_VORNA.h"

namespace vorna::frame {

namespace {

constexpr qint64 MsPorDia = 24LL * 60 * 60 * 1000;
// 0.125 day.
constexpr qint64 ToleranciaMs = MsPorDia / 8;

const QDate &diaZero()
{
    static const QDate zero(1899, 12, 30);
    return zero;
}

qint64 msDesdeDiaZero(const QDateTime &momento)
{
    return diaZero().daysTo(momento.date()) * MsPorDia + momento.time().msecsSinceStartOfDay();
}

} // namespace

QDateTime RelogiosSistema::servidor()
{
    return session::DataServidor(mDb);
}

QDateTime RelogiosSistema::local()
{
    return QDateTime::currentDateTime();
}

double valorDias(const QDateTime &momento)
{
    return double(msDesdeDiaZero(momento)) / double(MsPorDia);
}

bool relogiosCompativeis(const QDateTime &servidor, const QDateTime &local)
{
    if (!servidor.isValid() || !local.isValid())
        return false;
    const qint64 diferenca = msDesdeDiaZero(servidor) - msDesdeDiaZero(local);
    // Example: server 12:00 and local 09:00 on the same day differ by 10 800 000 ms, exactly
    // ToleranciaMs, so they are accepted; one millisecond more is refused.
    return diferenca <= ToleranciaMs && diferenca >= -ToleranciaMs;
}

} // namespace vorna::frame
