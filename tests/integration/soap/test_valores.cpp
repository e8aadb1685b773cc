// The schema value classes: what they accept and how they write it back.
#include "integration/soap/ErroSoap.h"
#include "integration/soap/TRemotable.h"

#include <gtest/gtest.h>

using namespace vorna::integration::soap;

namespace {

struct CasoData
{
    const char *entrada;
    const char *saida; // nullptr: refused
    std::optional<int> deslocamento;
};

class DataHora : public testing::TestWithParam<CasoData>
{};

TEST_P(DataHora, LeEEscreve)
{
    const CasoData &caso = GetParam();
    TXSDateTime d;
    const QString antes = d.texto();
    const bool aceito = d.defineTexto(QString::fromLatin1(caso.entrada));
    if (!caso.saida) {
        EXPECT_FALSE(aceito);
        EXPECT_EQ(d.texto(), antes);
        return;
    }
    ASSERT_TRUE(aceito);
    EXPECT_EQ(d.texto(), QString::fromLatin1(caso.saida));
    EXPECT_EQ(d.deslocamentoMinutos(), caso.deslocamento);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DataHora,
    testing::Values(CasoData{"2024-05-01T13:45:00", "2024-05-01T13:45:00", std::nullopt},
                    CasoData{"2024-05-01T13:45:00Z", "2024-05-01T13:45:00Z", 0},
                    CasoData{"2024-05-01T13:45:00.5-03:00", "2024-05-01T13:45:00.500-03:00", -180},
                    CasoData{"2024-05-01T13:45:00.1234567+05:30", "2024-05-01T13:45:00.123+05:30",
                             330},
                    CasoData{" 2024-02-29T00:00:00 ", "2024-02-29T00:00:00", std::nullopt},
                    CasoData{"2023-02-29T00:00:00", nullptr, std::nullopt},
                    CasoData{"2024-05-01", nullptr, std::nullopt},
                    CasoData{"2024-05-01T25:00:00", nullptr, std::nullopt},
                    CasoData{"2024-05-01T10:00:00+15:00", nullptr, std::nullopt},
                    CasoData{"ontem", nullptr, std::nullopt}));

TEST(DataHora, SemValorEscreveInstanteValido)
{
    EXPECT_EQ(TXSDateTime().texto(), u"0001-01-01T00:00:00"_qs);
}

TEST(Decimal, TextoExato)
{
    TXSDecimal d(u"-0012345678901234567890.1200"_qs);
    EXPECT_EQ(d.texto(), u"-0012345678901234567890.1200"_qs);
    for (const auto *invalido : {"", "1,5", "1e5", "--1", "NaN", "1.2.3"}) {
        EXPECT_FALSE(d.defineTexto(QString::fromLatin1(invalido))) << invalido;
        EXPECT_THROW(TXSDecimal(QString::fromLatin1(invalido)), ErroSoap) << invalido;
    }
    EXPECT_TRUE(d.defineTexto(u".5"_qs));
    EXPECT_EQ(d.texto(), u".5"_qs);
}

} // namespace
