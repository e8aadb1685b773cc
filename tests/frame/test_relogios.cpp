// The clock rule of the modal entry point, as day-based values.

#include "RelogiosFixos.h"

#include <gtest/gtest.h>

using namespace vorna::frame;

namespace {

TEST(Relogios, ValoresEmDias)
{
    EXPECT_DOUBLE_EQ(valorDias(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
    EXPECT_DOUBLE_EQ(valorDias(QDateTime(QDate(1900, 1, 1), QTime(18, 0))), 2.75);
    EXPECT_DOUBLE_EQ(valorDias(QDateTime(QDate(2024, 3, 10), QTime(3, 0)))
                         - valorDias(QDateTime(QDate(2024, 3, 10), QTime(0, 0))),
                     0.125);
}

TEST(Relogios, LimitesInclusivos)
{
    for (const CasoRelogio &c : CasosRelogio)
        EXPECT_EQ(relogiosCompativeis(LocalFixo.addMSecs(c.servidorMenosLocalMs), LocalFixo),
                  c.aceito)
            << c.nome;
    // Across midnight the wall clocks still compare as day-based values.
    EXPECT_TRUE(relogiosCompativeis(QDateTime(QDate(2024, 3, 11), QTime(1, 30)),
                                    QDateTime(QDate(2024, 3, 10), QTime(22, 30))));
    EXPECT_FALSE(relogiosCompativeis(QDateTime(), LocalFixo));
}

} // namespace
