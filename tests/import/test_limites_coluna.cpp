// The item columns' numeric limits at their exact edges: the largest value the column keeps
// passes, the next one is refused, whatever type the reader hands over.
#include "import/LeitorLeiaute.h"

#include <gtest/gtest.h>

using namespace vorna::importacao;

namespace {

// One edge case: the column to look up, the value in the type a reader may hand over (qlonglong,
// double or int), and the whole message expected back. nome becomes the generated test name
// through the lambda at the end, so each must be unique and a valid identifier.
struct CasoLimite
{
    const char *nome;
    const char *coluna;
    QVariant valor;
    QString mensagem; // empty: fits
};

class LimiteExato : public testing::TestWithParam<CasoLimite>
{};

TEST_P(LimiteExato, MaiorValorPassaOSeguinteNao)
{
    const CasoLimite &caso = GetParam();
    // An unknown column gives null here, and the ASSERT ends the case before foraDoLimite could be
    // handed a null pointer.
    const LimiteColuna *limite = limiteColuna(QLatin1String(caso.coluna));
    ASSERT_NE(limite, nullptr);
    // Messages are compared whole, so any change to their wording fails these cases, including the
    // accents and the decimal comma in the maximum.
    EXPECT_EQ(foraDoLimite(*limite, caso.valor), caso.mensagem);
}

// Every value past the same edge of a column gets the same text, whatever its type and however far
// past it is.
const QString AcimaPallet =
    QStringLiteral("Valor acima do permitido para ID do Pallet (máximo 999999999999999999)");
const QString AbaixoPallet =
    QStringLiteral("Valor abaixo do permitido para ID do Pallet (mínimo -999999999999999999)");
const QString AcimaPeso =
    QStringLiteral("Valor acima do permitido para Peso Líquido (máximo 999999999,999)");

INSTANTIATE_TEST_SUITE_P(
    Bordas, LimiteExato,
    testing::Values(
        CasoLimite{"InteiroNoMaximo", "ID_PALLET", QVariant(qlonglong(999999999999999999LL)), {}},
        CasoLimite{"InteiroAcima", "ID_PALLET", QVariant(qlonglong(1000000000000000000LL)),
                   AcimaPallet},
        CasoLimite{"InteiroNoMinimo", "ID_PALLET", QVariant(qlonglong(-999999999999999999LL)), {}},
        CasoLimite{"InteiroAbaixo", "ID_PALLET", QVariant(qlonglong(-1000000000000000000LL)),
                   AbaixoPallet},
        CasoLimite{"SemEscalaAcima", "ID_PALLET", QVariant(1e18), AcimaPallet},
        CasoLimite{"DecimalNoMaximo", "PESO_LIQUIDO", QVariant(999999999.999), {}},
        CasoLimite{"DecimalAcima", "PESO_LIQUIDO", QVariant(1e9), AcimaPeso},
        // Around the last whole value below the edge, where rounding decides.
        CasoLimite{"ArredondaParaOMaximo", "PESO_LIQUIDO", QVariant(999999999.9994), {}},
        CasoLimite{"ArredondaParaAcima", "PESO_LIQUIDO", QVariant(999999999.9995), AcimaPeso},
        CasoLimite{"InteiroNoMaximoDoDecimal", "PESO_LIQUIDO", QVariant(qlonglong(999999999)), {}},
        CasoLimite{"InteiroAcimaDoDecimal", "PESO_LIQUIDO", QVariant(qlonglong(1000000000)),
                   AcimaPeso},
        CasoLimite{"PequenoNegativo", "PESO_LIQUIDO", QVariant(-0.001),
                   QStringLiteral("Peso Líquido negativo")},
        CasoLimite{"IntNegativo", "PESO_LIQUIDO", QVariant(-1),
                   QStringLiteral("Peso Líquido negativo")},
        CasoLimite{"IdentificadorComFracao", "ID_PALLET", QVariant(1.5),
                   QStringLiteral("ID do Pallet com casas decimais")}),
    [](const testing::TestParamInfo<CasoLimite> &info) { return std::string(info.param.nome); });

} // namespace
