// Amounts as a Brazilian types them and as the BR Code and the charges carry them.

#include "integration/pix/brcode/Moeda.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vorna::integration::pix;

namespace {

// One row of the typed-amount table: the text as a user would type it and the amount expected back
// in canonical form.
struct CasoDigitado
{
    const char *texto;
    const char *valor; // two decimals; nullptr: refused
};

// Found by googletest through argument lookup, so a failing row is named by its typed text in
// quotes instead of a byte dump of the struct.
void PrintTo(const CasoDigitado &caso, std::ostream *saida)
{
    *saida << '"' << caso.texto << '"';
}

class ValorDigitado : public testing::TestWithParam<CasoDigitado>
{};

TEST_P(ValorDigitado, LidoComoUmBrasileiroEscreve)
{
    const CasoDigitado caso = GetParam();
    const std::optional<Moeda> lido = moedaDigitada(QString::fromUtf8(caso.texto));
    if (!caso.valor) {
        // Streamed only when the expectation fails, which is exactly when lido holds a value, so
        // the dereference shows the wrongly accepted amount.
        EXPECT_FALSE(lido.has_value()) << lido->textoQuatroCasas().toStdString();
        return;
    }
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(lido->texto(), QLatin1String(caso.valor));
    // Exact: nothing beyond the cents.
    EXPECT_EQ(lido->decimosDeMilesimo() % 100, 0);
}

// A second separator or a decimal comma settles the reading: "1.500,00" and "1.500.000" pass while
// a lone "1.500" is refused, and a dot followed by one or two digits, as in "1.5", reads as
// decimals.
INSTANTIATE_TEST_SUITE_P(
    Tabela, ValorDigitado,
    testing::Values(CasoDigitado{"1500", "1500.00"}, CasoDigitado{"1.500,00", "1500.00"},
                    CasoDigitado{"1.500,5", "1500.50"}, CasoDigitado{"1500,5", "1500.50"},
                    CasoDigitado{"1.500.000", "1500000.00"}, CasoDigitado{"1500.50", "1500.50"},
                    CasoDigitado{"1.5", "1.50"}, CasoDigitado{"0,01", "0.01"},
                    CasoDigitado{" 7,25 ", "7.25"}, CasoDigitado{"007,25", "7.25"},
                    CasoDigitado{"9.999.999.999,99", "9999999999.99"},
                    // Three digits after a lone separator: a thousand or a fraction?
                    CasoDigitado{"1,500", nullptr}, CasoDigitado{"1.500", nullptr},
                    // More than two decimals.
                    CasoDigitado{"0,001", nullptr}, CasoDigitado{"1.5001", nullptr},
                    CasoDigitado{"1.234,567", nullptr},
                    // Groups that are not of three, English order, signs, exponents.
                    CasoDigitado{"15.00,00", nullptr}, CasoDigitado{"1,234.56", nullptr},
                    CasoDigitado{"1.234.5", nullptr}, CasoDigitado{"-3", nullptr},
                    CasoDigitado{"+3", nullptr}, CasoDigitado{"1e-3", nullptr},
                    CasoDigitado{"NaN", nullptr}, CasoDigitado{"", nullptr},
                    CasoDigitado{"1,", nullptr}, CasoDigitado{",5", nullptr},
                    CasoDigitado{"1 500,00", nullptr}, CasoDigitado{"R$ 10", nullptr},
                    CasoDigitado{"\xd9\xa1\xd9\xa2", nullptr}, // Arabic-Indic digits
                    CasoDigitado{"10000000000", nullptr}));

struct CasoArredondado
{
    double valor;
    const char *texto; // nullptr: below one cent
};

class ValorArredondado : public testing::TestWithParam<CasoArredondado>
{};

// 1.005 is stored as a double slightly below 1.005, so rounding straight to cents would give 1.00;
// rounding first to four places gives 1.0050 and then away from zero 1.01.
TEST_P(ValorArredondado, QuatroCasasEDepoisCentavosLongeDoZero)
{
    const CasoArredondado caso = GetParam();
    const Moeda valor(caso.valor);
    ASSERT_TRUE(valor.valido());
    // Rows with no text are valid amounts that round to less than a cent, such as 0.004.
    EXPECT_EQ(valor.abaixoDeUmCentavo(), caso.texto == nullptr);
    if (caso.texto) {
        EXPECT_EQ(valor.texto(), QLatin1String(caso.texto));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, ValorArredondado,
    testing::Values(CasoArredondado{1.005, "1.01"}, CasoArredondado{0.125, "0.13"},
                    CasoArredondado{2.675, "2.68"}, CasoArredondado{1.1, "1.10"},
                    CasoArredondado{0.005, "0.01"}, CasoArredondado{-1.005, "-1.01"},
                    CasoArredondado{9999999999.99, "9999999999.99"},
                    CasoArredondado{0.004, nullptr}, CasoArredondado{1e-3, nullptr},
                    CasoArredondado{0.00004, nullptr}));

// 9999999999.9949 stays valid because its cents round down to 9999999999.99, the largest amount
// the typed table accepts.
TEST(Moeda, ForaDaFaixa)
{
    for (const double valor : {std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(), 1e10, -1e20}) {
        EXPECT_FALSE(Moeda(valor).valido()) << valor;
    }
    EXPECT_TRUE(Moeda(9999999999.9949).valido());
}

} // namespace
