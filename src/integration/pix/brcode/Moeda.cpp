/*
 * Holds amounts as an integer count of ten-thousandths. A double is rounded once with llround;
 * typed or read text reaches an exact integer through moedaDeDigitos. centavos rounds half away
 * from zero, and both texto and abaixoDeUmCentavo build on it. Both construction paths mark as
 * invalid any amount whose size reaches 1e10.
 */
#include "integration/pix/brcode/Moeda.h"

#include <QRegularExpression>

#include <cmath>

namespace vorna::integration::pix {

namespace {

constexpr qint64 DecimosPorUnidade = 10000;
constexpr qint64 DecimosPorCentavo = 100;
// 13 characters of a BR Code amount ("9999999999.99"); the API's ten integer digits.
constexpr double ValorLimite = 1e10;
constexpr int DigitosInteirosMaximos = 10;

// The sign is split off so that the remainder is never negative. Example: -12345 with divisor
// 10000 and 4 places gives "-1.2345".
QString comSinal(qint64 valor, qint64 divisor, int casas)
{
    const qint64 absoluto = valor < 0 ? -valor : valor;
    return (valor < 0 ? QStringLiteral("-") : QString()) + QString::number(absoluto / divisor)
        + QLatin1Char('.')
        + QStringLiteral("%1").arg(absoluto % divisor, casas, 10, QLatin1Char('0'));
}

} // namespace

Moeda::Moeda(double valor)
{
    // Checked before multiplying, so llround receives at most 1e14, well within qint64.
    if (!std::isfinite(valor) || std::abs(valor) >= ValorLimite) {
        mValido = false;
        return;
    }
    mDecimos = std::llround(valor * double(DecimosPorUnidade));
    // Taken from the double, so a tiny positive value whose count rounds to 0 still counts as
    // positive.
    mPositivo = valor > 0;
}

Moeda Moeda::deDecimosDeMilesimo(qint64 decimos)
{
    Moeda moeda;
    moeda.mDecimos = decimos;
    moeda.mPositivo = decimos > 0;
    // The same bound as the double constructor: 1e10 units are 1e14 ten-thousandths.
    moeda.mValido = std::abs(decimos) < qint64(ValorLimite) * DecimosPorUnidade;
    return moeda;
}

qint64 Moeda::centavos() const
{
    const qint64 meio = DecimosPorCentavo / 2;
    // Adding half a cent before dividing rounds half away from zero, symmetric for signs. Example:
    // 12350 gives (12350 + 50) / 100 = 124, and -12350 gives -124.
    return mDecimos < 0 ? -((-mDecimos + meio) / DecimosPorCentavo)
                        : (mDecimos + meio) / DecimosPorCentavo;
}

QString Moeda::texto() const
{
    return comSinal(centavos(), 100, 2);
}

QString Moeda::textoQuatroCasas() const
{
    return comSinal(mDecimos, DecimosPorUnidade, 4);
}

std::optional<Moeda> moedaDigitada(const QString &texto)
{
    // Digits, or groups of three after the first one to three digits, then a comma and the
    // cents; or digits, a dot and the cents.
    static const QRegularExpression comVirgula(
        QStringLiteral("^([0-9]+|[0-9]{1,3}(?:\\.[0-9]{3})+)(?:,([0-9]{1,2}))?$"));
    static const QRegularExpression comPonto(QStringLiteral("^([0-9]+)\\.([0-9]{1,2})$"));
    const QString limpo = texto.trimmed();
    // The dot form is tried first, so "1500.50" is one thousand five hundred and a half, while
    // "1.500,00" fails it and goes on to the comma form.
    QRegularExpressionMatch partes = comPonto.match(limpo);
    if (!partes.hasMatch()) {
        partes = comVirgula.match(limpo);
        // "1.500" alone may be one thousand five hundred or one and a half.
        if (!partes.hasMatch()
            || (partes.captured(2).isEmpty() && limpo.count(QLatin1Char('.')) == 1)) {
            return std::nullopt;
        }
    }
    return moedaDeDigitos(partes.captured(1).remove(QLatin1Char('.')), partes.captured(2));
}

std::optional<Moeda> moedaDeDigitos(const QString &inteiros, const QString &decimais)
{
    QString significativos = inteiros;
    // Leading zeros are removed but one digit is kept, so "000" becomes "0" and counts as one
    // significant digit.
    while (significativos.size() > 1 && significativos.startsWith(QLatin1Char('0'))) {
        significativos.remove(0, 1);
    }
    if (significativos.size() > DigitosInteirosMaximos) {
        return std::nullopt;
    }
    // One decimal digit is padded on the right, so "5" means 50 cents.
    const QString centavos = decimais.leftJustified(2, QLatin1Char('0'));
    // At most ten digits times 100, plus cents, times 100 stays near 1e14, so the product fits in
    // qint64. Example: 9999999999.99 gives 99999999999900, below the limit.
    return Moeda::deDecimosDeMilesimo((significativos.toLongLong() * 100 + centavos.toLongLong())
                                      * DecimosPorCentavo);
}

} // namespace vorna::integration::pix
