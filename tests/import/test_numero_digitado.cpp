// The document and series a clerk types reach the items and the reception exactly, or are
// refused with a message naming the field.
#include "db/Error.h"
#include "import/NumeroDigitado.h"
#include "import/TextoLeiaute.h"

#include <gtest/gtest.h>

using namespace vorna;
using namespace vorna::importacao;

namespace {

// esperado also gives the type expected; trechoMensagem is a part the refusal must contain.
struct CasoNumero
{
    const char *texto;
    QVariant esperado; // invalid: refused
    const char *trechoMensagem = "";
};

class NumeroDigitadoTeste : public ::testing::TestWithParam<CasoNumero>
{
protected:
    // Brazilian format prepared by localeNumeros, with a comma as the decimal separator.
    const QLocale brasil = localeNumeros(QLocale(QLocale::Portuguese, QLocale::Brazil));
};

TEST_P(NumeroDigitadoTeste, ExatoOuRecusado)
{
    const CasoNumero &caso = GetParam();
    // The type is compared as well as the value, so a null qlonglong, a qlonglong and the text
    // "1.5" are told apart.
    if (caso.esperado.isValid()) {
        const QVariant valor =
            numeroDigitado(QString::fromUtf8(caso.texto), QStringLiteral("Documento"), brasil);
        EXPECT_EQ(valor.typeId(), caso.esperado.typeId());
        EXPECT_EQ(valor, caso.esperado);
        return;
    }
    try {
        numeroDigitado(QString::fromUtf8(caso.texto), QStringLiteral("Documento"), brasil);
        ADD_FAILURE() << "aceitou " << caso.texto;
    } catch (const db::Error &e) {
        // The field name passed in, "Documento", must appear in every refusal.
        EXPECT_TRUE(e.message().contains(QStringLiteral("Documento"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(caso.trechoMensagem)))
            << e.message().toStdString();
        // Even the 71-digit input must give a message of at most 120 characters, so the text
        // cannot be repeated whole.
        EXPECT_LE(e.message().size(), 120);
    }
}

// Blank text gives a null qlonglong, and surrounding blanks and leading zeros are dropped. Whole
// values up to 18 digits come back exact as qlonglong, even inside a 22-character text. A fraction
// becomes text with a point and no trailing zeros ("1,50" gives "1.5"), and a zero fraction a
// whole number ("7,000" gives 7). Nineteen or more digits before the comma are too large. Group
// separators, exponents, signs, letters and a comma without digits on both sides are not numbers.
INSTANTIATE_TEST_SUITE_P(
    Casos, NumeroDigitadoTeste,
    ::testing::Values(
        CasoNumero{"", QVariant(QMetaType::fromType<qlonglong>())},
        CasoNumero{"   ", QVariant(QMetaType::fromType<qlonglong>())},
        CasoNumero{" 123 ", QVariant(qlonglong(123))},
        CasoNumero{"000123", QVariant(qlonglong(123))},
        // 17 digits: a double would store 12345678901234568.
        CasoNumero{"12345678901234567", QVariant(qlonglong(12345678901234567LL))},
        CasoNumero{"999999999999999999", QVariant(qlonglong(999999999999999999LL))},
        CasoNumero{"0000999999999999999999", QVariant(qlonglong(999999999999999999LL))},
        CasoNumero{"1,5", QVariant(QStringLiteral("1.5"))},
        CasoNumero{"1,50", QVariant(QStringLiteral("1.5"))},
        CasoNumero{"7,000", QVariant(qlonglong(7))},
        CasoNumero{"1234567890123456789", QVariant(), "grande demais"},
        CasoNumero{"12345678901234567890", QVariant(), "grande demais"},
        CasoNumero{"123456789012345678,9", QVariant(), "grande demais"},
        CasoNumero{"1.000", QVariant(), "não é um número"},
        CasoNumero{"1e3", QVariant(), "não é um número"},
        CasoNumero{"-5", QVariant(), "não é um número"},
        CasoNumero{"12a", QVariant(), "não é um número"},
        CasoNumero{",5", QVariant(), "não é um número"},
        CasoNumero{"5,", QVariant(), "não é um número"},
        CasoNumero{"99999999999999999999999999999999999999999999999999999999999999999999999",
                   QVariant(), "grande demais"}));

} // namespace
