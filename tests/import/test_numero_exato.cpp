// Numbers of the files are read exactly, brought to their column's scale half away from zero,
// and checked against the column's limits on their exact value.
#include "import/LeitorLeiaute.h"
#include "import/NumeroExato.h"
#include "import/TextoLeiaute.h"

#include <gtest/gtest.h>

using namespace vorna::importacao;

namespace {

QLocale brasil()
{
    return localeNumeros(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

NumeroExato le(const char *texto)
{
    return converteExato(QString::fromLatin1(texto), 1, LocalCampo::campo(1), brasil());
}

struct CasoColuna
{
    const char *coluna;
    const char *texto;
    QVariant esperado; // as bound
};

class ValorNaColuna : public testing::TestWithParam<CasoColuna>
{};

TEST_P(ValorNaColuna, NaEscalaDaColuna)
{
    const CasoColuna &caso = GetParam();
    // valorDaColuna brings the exact value to the column's scale and chooses the type to bind:
    // qlonglong when whole, double or text otherwise.
    const QVariant valor = valorDaColuna(caso.coluna, le(caso.texto));
    EXPECT_EQ(valor.typeId(), caso.esperado.typeId()) << caso.texto;
    EXPECT_EQ(valor, caso.esperado) << caso.texto;
}

// PESO_LIQUIDO keeps three decimals and rounds half away from zero: 1,0005 gives 1.001 and -1,0005
// gives -1.001, while 1,0004 and 7,000 come out whole, as qlonglong. 999999999,9995 rounds to
// 1000000000 and is left for the limit check to refuse. For ID_PALLET, 44594882094027130,10 stays
// as text because a double cannot hold all its digits.
INSTANTIATE_TEST_SUITE_P(
    Casos, ValorNaColuna,
    testing::Values(
        CasoColuna{"PESO_LIQUIDO", "1,0005", QVariant(1.001)},
        CasoColuna{"PESO_LIQUIDO", "1,0004", QVariant(qlonglong(1))},
        CasoColuna{"PESO_LIQUIDO", "-1,0005", QVariant(-1.001)},
        CasoColuna{"PESO_LIQUIDO", "2,675", QVariant(2.675)},
        CasoColuna{"PESO_LIQUIDO", "0,0005", QVariant(0.001)},
        CasoColuna{"PESO_LIQUIDO", "21,3580", QVariant(21.358)},
        CasoColuna{"PESO_LIQUIDO", "7,000", QVariant(qlonglong(7))},
        CasoColuna{"PESO_LIQUIDO", "999999999,9995", QVariant(qlonglong(1000000000))},
        // Whole ids stay exact, a fraction stays for the check to refuse.
        CasoColuna{"ID_PALLET", "44594882094027130", QVariant(qlonglong(44594882094027130LL))},
        CasoColuna{"ID_PALLET", "44594882094027130,00", QVariant(qlonglong(44594882094027130LL))},
        CasoColuna{"ID_PALLET", "44594882094027130,10", QStringLiteral("44594882094027130.1")},
        CasoColuna{"ID_PALLET", "000000000000000000,4", QVariant(0.4)},
        CasoColuna{"NUMERO_DOCUMENTO", "1234567,5", QVariant(1234567.5)}));

TEST(NumeroExatoTeste, SomaEMilesimosSemDouble)
{
    // The exact sum equals the literal 0.3, which adding the doubles 0.1 and 0.2 does not give.
    EXPECT_EQ((le("0,1") + le("0,2")).valor(), QVariant(0.3));
    // milesimos divides by a thousand: 100 + 200 is 300, giving 0.3, and 22000 - 21358 is 642,
    // giving 0.642.
    EXPECT_EQ((le("000100") + le("000200")).milesimos().valor(), QVariant(0.3));
    EXPECT_EQ((le("22000") - le("21358")).milesimos().valor(), QVariant(0.642));
    // The sum of the exact values, rounded once.
    EXPECT_EQ(valorDaColuna("TARA_TOTAL", le("0,0004") + le("0,0004")), QVariant(0.001));
}

struct CasoLimite
{
    const char *coluna;
    const char *texto;
    const char *mensagem; // empty: fits
};

class LimiteExato : public testing::TestWithParam<CasoLimite>
{};

TEST_P(LimiteExato, MensagemDoValorNaEscala)
{
    const CasoLimite &caso = GetParam();
    // An unknown column gives null, and the ASSERT stops the case before it is dereferenced.
    const LimiteColuna *limite = limiteColuna(QLatin1String(caso.coluna));
    ASSERT_NE(limite, nullptr);
    // The limit is checked on the value already at the column's scale, so rounding decides the
    // cases at the edge.
    EXPECT_EQ(foraDoLimite(*limite, valorDaColuna(caso.coluna, le(caso.texto))),
              QString::fromUtf8(caso.mensagem))
        << caso.texto;
}

// An id's fraction is refused even at 0.4. -0,0004 rounds to zero and passes, while -0,0005 rounds
// to -0.001 and is negative. A 41-digit id gets the maximum message, not a read error.
INSTANTIATE_TEST_SUITE_P(
    Casos, LimiteExato,
    testing::Values(
        CasoLimite{"ID_PALLET", "000000000000000000,4", "ID do Pallet com casas decimais"},
        CasoLimite{"ID_PALLET", "44594882094027130,10", "ID do Pallet com casas decimais"},
        CasoLimite{"ID_PALLET", "44594882094027130,00", ""},
        CasoLimite{"ID_ESPECIE", "1,5", "Id Espécie Animal com casas decimais"},
        CasoLimite{"PESO_LIQUIDO", "999999999,9994", ""},
        CasoLimite{"PESO_LIQUIDO", "999999999,9995",
                   "Valor acima do permitido para Peso Líquido (máximo 999999999,999)"},
        CasoLimite{"PESO_LIQUIDO", "-0,0004", ""},
        CasoLimite{"PESO_LIQUIDO", "-0,0005", "Peso Líquido negativo"},
        CasoLimite{"ID_PALLET", "999999999999999999", ""},
        CasoLimite{"ID_PALLET", "1000000000000000000",
                   "Valor acima do permitido para ID do Pallet (máximo 999999999999999999)"},
        CasoLimite{"ID_PALLET", "99999999999999999999999999999999999999999",
                   "Valor acima do permitido para ID do Pallet (máximo 999999999999999999)"}));

} // namespace
