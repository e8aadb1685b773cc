#pragma once

#include "frame/Relogios.h"

#include <QDateTime>

// The modal entry point's clock rule: at most 0.125 day apart, bounds included.
inline const QDateTime LocalFixo(QDate(2024, 3, 10), QTime(12, 0));
inline constexpr qint64 TresHorasMs = 3LL * 60 * 60 * 1000;

struct CasoRelogio
{
    const char *nome;
    qint64 servidorMenosLocalMs;
    bool aceito;
};

inline const CasoRelogio CasosRelogio[] = {
    {"same time", 0, true},
    {"server exactly 0.125 day ahead", TresHorasMs, true},
    {"server exactly 0.125 day behind", -TresHorasMs, true},
    {"server one millisecond beyond ahead", TresHorasMs + 1, false},
    {"server one millisecond beyond behind", -TresHorasMs - 1, false},
    {"server one second beyond ahead", TresHorasMs + 1000, false},
    {"server one second beyond behind", -TresHorasMs - 1000, false},
    {"a day apart", 24LL * TresHorasMs / 3, false},
};

// Clocks that say what they are told and count how often the server's was read.
class RelogiosFixos final : public vorna::frame::Relogios
{
public:
    RelogiosFixos(QDateTime servidor, QDateTime local) : mServidor(servidor), mLocal(local) {}
    QDateTime servidor() override
    {
        ++leituras;
        return mServidor;
    }
    QDateTime local() override { return mLocal; }
    int leituras = 0;

private:
    QDateTime mServidor;
    QDateTime mLocal;
};
