/*
 * Turns a typed document or series into a column value. Empty text gives a typed null and digits
 * alone give a qlonglong. A whole part with decimals, split at the locale's decimal point, gives a
 * qlonglong when the decimals are all zero, or else exact text with a ".".
 */
#include "import/NumeroDigitado.h"

#include "db/Error.h"
#include "import/TextoLeiaute.h"

namespace vorna::importacao {

namespace {

// Digits the columns keep exactly on every database (a 64-bit integer holds 18 of them).
constexpr qsizetype MaximoDigitos = 18;

// Drops leading zeros but keeps the last digit, so "000" becomes "0" and "0070" becomes "70".
QStringView semZerosAEsquerda(QStringView digitos)
{
    while (digitos.size() > 1 && digitos.front() == QLatin1Char('0'))
        digitos = digitos.mid(1);
    return digitos;
}

db::Error naoCabe(const QString &texto, const QString &campo)
{
    // The message shows at most the first 40 characters of the offending text.
    return db::Error(QStringLiteral("Valor \"%1\" grande demais para o campo %2 (máximo de %3 "
                                    "dígitos).")
                         .arg(texto.left(40), campo)
                         .arg(MaximoDigitos));
}

} // namespace

QVariant numeroDigitado(const QString &texto, const QString &campo, const QLocale &numeros)
{
    const QString aparado = apara(texto);
    // Empty after apara yields a null typed as qlonglong rather than an invalid QVariant.
    if (aparado.isEmpty())
        return QVariant(QMetaType::fromType<qlonglong>());

    if (somenteDigitos(aparado)) {
        const QStringView digitos = semZerosAEsquerda(aparado);
        // Leading zeros do not count toward the 18-digit limit, since they were stripped first.
        if (digitos.size() > MaximoDigitos)
            throw naoCabe(aparado, campo);
        return QVariant::fromValue<qlonglong>(digitos.toLongLong());
    }

    // A fraction in the files' number format: whole part and decimals, no group separators.
    const QString decimal = numeros.decimalPoint();
    // Splits at the first occurrence of the locale's decimal point, whose length is honoured; text
    // with no point at all is rejected below.
    const qsizetype ponto = aparado.indexOf(decimal);
    const QStringView inteira = QStringView(aparado).left(ponto);
    const QStringView fracao = ponto < 0 ? QStringView()
                                         : QStringView(aparado).mid(ponto + decimal.size());
    if (ponto < 0 || !somenteDigitos(inteira) || !somenteDigitos(fracao))
        throw db::Error(QStringLiteral("Valor \"%1\" não é um número válido (%2).")
                            .arg(aparado.left(40), campo));
    const QStringView parteInteira = semZerosAEsquerda(inteira);
    // The limit counts whole digits plus every decimal as typed, trailing zeros included: "1,50"
    // counts 3.
    if (parteInteira.size() + fracao.size() > MaximoDigitos)
        throw naoCabe(aparado, campo);
    qsizetype fim = fracao.size();
    // Trailing zeros are dropped: with a comma locale "007,50" gives the text "7.5", and "12,000"
    // gives the integer 12.
    while (fim > 0 && fracao.at(fim - 1) == QLatin1Char('0'))
        --fim;
    if (fim == 0)
        return QVariant::fromValue<qlonglong>(parteInteira.toLongLong());
    return parteInteira.toString() + QLatin1Char('.') + fracao.left(fim).toString();
}

} // namespace vorna::importacao
