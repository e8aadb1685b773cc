/*
 * Holds a decimal as a 128-bit integer mantissa plus a count of decimals, so 21.358 is mantissa
 * 21358 at scale 3. le and deValor build it from text or a column value, milesimos and the
 * operators combine values exactly, arredondado applies a column's scale, and valor turns the
 * result into what is bound. A whole part over 19 digits sets a flag instead of filling the
 * mantissa. Such a value passes through + and - unchanged and reports 20 whole digits.
 */
#include "import/NumeroExato.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace vorna::importacao {

namespace {

// MaximoCasas caps stored decimals and MaximoInteiros caps the whole part; the other two are the
// digit counts valor() may hand over as qlonglong or as double.
constexpr int MaximoCasas = 18;
constexpr int MaximoInteiros = 19;
constexpr int DigitosQLongLong = 18;
constexpr int DigitosDouble = 15;
// The powers of ten a double holds exactly.
constexpr double PotenciasDez[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Keeps PotenciasDez[escala] in valor() in range, since every path caps the scale at MaximoCasas.
static_assert(MaximoCasas < int(std::size(PotenciasDez)));

// Repeated multiplication; the exponents used here stay at or below 18.
__int128 potenciaDez(int expoente)
{
    __int128 p = 1;
    for (int i = 0; i < expoente; ++i)
        p *= 10;
    return p;
}

__int128 absoluto(__int128 v)
{
    return v < 0 ? -v : v;
}

// Counts digits of the magnitude; zero has 0 digits, which is why digitosInteiros reports 0 below
// 1.
int digitos(__int128 v)
{
    int n = 0;
    for (v = absoluto(v); v > 0; v /= 10)
        ++n;
    return n;
}

// Writes only the digits of the magnitude; valor() adds the sign.
QString textoDigitos(__int128 v)
{
    if (v == 0)
        return QStringLiteral("0");
    QString texto;
    for (v = absoluto(v); v > 0; v /= 10)
        texto.prepend(QLatin1Char(char('0' + int(v % 10))));
    return texto;
}

} // namespace

NumeroExato NumeroExato::inteiro(qint64 valor)
{
    NumeroExato n;
    n.mMantissa = valor;
    return n;
}

// Example: "-021,3500" with ',' gives whole part "21" and fraction "35", so mantissa -2135 at
// scale 2.
std::optional<NumeroExato> NumeroExato::le(QStringView texto, QChar ponto)
{
    bool negativo = false;
    if (!texto.isEmpty()
        && (texto.front() == QLatin1Char('+') || texto.front() == QLatin1Char('-'))) {
        negativo = texto.front() == QLatin1Char('-');
        texto = texto.mid(1);
    }
    const qsizetype posicaoPonto = texto.indexOf(ponto);
    QStringView inteira = posicaoPonto < 0 ? texto : texto.left(posicaoPonto);
    QStringView fracao = posicaoPonto < 0 ? QStringView() : texto.mid(posicaoPonto + 1);
    const auto soDigitos = [](QStringView v) {
        return std::all_of(v.begin(), v.end(),
                           [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    };
    // "5," and ",5" both fail here; text without a point leaves the fraction empty, which passes.
    if (inteira.isEmpty() || !soDigitos(inteira) || (posicaoPonto >= 0 && fracao.isEmpty())
        || !soDigitos(fracao))
        return std::nullopt;
    while (inteira.size() > 1 && inteira.front() == QLatin1Char('0'))
        inteira = inteira.mid(1);
    while (!fracao.isEmpty() && fracao.back() == QLatin1Char('0'))
        fracao.chop(1);

    NumeroExato n;
    // Beyond 19 whole digits only the sign is kept and the mantissa stays 0.
    if (inteira.size() > MaximoInteiros) {
        n.mGrandeDemais = true;
        n.mNegativoGrande = negativo;
        return n;
    }
    // Decimals past the 18th are cut, not rounded; 19 whole plus 18 decimal digits still fit the
    // 128-bit mantissa.
    fracao = fracao.left(MaximoCasas);
    for (QChar c : inteira)
        n.mMantissa = n.mMantissa * 10 + (c.unicode() - '0');
    for (QChar c : fracao)
        n.mMantissa = n.mMantissa * 10 + (c.unicode() - '0');
    n.mEscala = int(fracao.size());
    if (negativo)
        n.mMantissa = -n.mMantissa;
    return n;
}

std::optional<NumeroExato> NumeroExato::deValor(const QVariant &valor)
{
    // Integer types keep their value and strings are read with '.', as valor() writes them.
    // Anything else goes through its shortest double text, so 0.1 is read as "0.1" rather than as
    // its binary expansion.
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        return inteiro(valor.toLongLong());
    case QMetaType::QString:
        return le(valor.toString(), QLatin1Char('.'));
    default: {
        bool ok = false;
        const double d = valor.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            return std::nullopt;
        return le(QLocale::c().toString(d, 'f', QLocale::FloatingPointShortest), QLatin1Char('.'));
    }
    }
}

NumeroExato NumeroExato::milesimos() const
{
    NumeroExato n = *this;
    // Three more decimals on the same mantissa. Past 18 the low digits are truncated toward zero:
    // scale 17 becomes 20, so the mantissa is divided by 100 and the scale is set to 18.
    n.mEscala += 3;
    if (n.mEscala > MaximoCasas) {
        n.mMantissa /= potenciaDez(n.mEscala - MaximoCasas);
        n.mEscala = MaximoCasas;
    }
    return n;
}

NumeroExato NumeroExato::operator+(const NumeroExato &outro) const
{
    // A too-large operand wins; if both are too large, the left one is returned.
    if (mGrandeDemais || outro.mGrandeDemais) {
        NumeroExato n = mGrandeDemais ? *this : outro;
        return n;
    }
    NumeroExato n;
    // Both mantissas are brought to the larger scale first: 1.5 (15 at scale 1) plus 0.25 (25 at
    // scale 2) is 150 + 25 = 175 at scale 2.
    n.mEscala = std::max(mEscala, outro.mEscala);
    n.mMantissa = mMantissa * potenciaDez(n.mEscala - mEscala)
        + outro.mMantissa * potenciaDez(n.mEscala - outro.mEscala);
    return n;
}

NumeroExato NumeroExato::operator-(const NumeroExato &outro) const
{
    NumeroExato oposto = outro;
    oposto.mMantissa = -oposto.mMantissa;
    // The flag is flipped too, so subtracting a too-large value yields one of the opposite sign.
    oposto.mNegativoGrande = !oposto.mNegativoGrande;
    return *this + oposto;
}

bool NumeroExato::negativo() const
{
    return mGrandeDemais ? mNegativoGrande : mMantissa < 0;
}

bool NumeroExato::temFracao() const
{
    return !mGrandeDemais && mMantissa % potenciaDez(mEscala) != 0;
}

int NumeroExato::digitosInteiros() const
{
    // A too-large value reports 20 digits, one more than any whole part le stores.
    return mGrandeDemais ? MaximoInteiros + 1 : digitos(mMantissa / potenciaDez(mEscala));
}

NumeroExato NumeroExato::arredondado(int casas) const
{
    if (mGrandeDemais || mEscala <= casas)
        return *this;
    const __int128 divisor = potenciaDez(mEscala - casas);
    NumeroExato n = *this;
    n.mMantissa = mMantissa / divisor;
    // Half away from zero: 1.25 to one decimal is 12 remainder 5, and 5*2 >= 10 gives 13. -1.25
    // gives -12 (the division truncates), then -13.
    if (absoluto(mMantissa % divisor) * 2 >= divisor)
        n.mMantissa += mMantissa < 0 ? -1 : 1;
    n.mEscala = casas;
    return n;
}

QVariant NumeroExato::valor() const
{
    // A too-large value becomes the text of 10^19 with its sign, 20 digits long.
    if (mGrandeDemais)
        return QString((mNegativoGrande ? QStringLiteral("-1") : QStringLiteral("1"))
                       + QString(MaximoInteiros, QLatin1Char('0')));
    __int128 mantissa = mMantissa;
    int escala = mEscala;
    // Trailing decimal zeros go first, so 3.000 leaves as the qlonglong 3 and 2.50 is handled as
    // 25 at scale 1.
    while (escala > 0 && mantissa % 10 == 0) {
        mantissa /= 10;
        --escala;
    }
    if (escala == 0 && digitos(mantissa) <= DigitosQLongLong)
        return QVariant::fromValue<qlonglong>(qlonglong(mantissa));
    // Up to 15 significant digits the nearest double gives the same digits back on every
    // engine (SQLite keeps such a number as that double anyway). Both operands are exact
    // doubles and a division is correctly rounded: the quotient is that nearest double, as
    // the decimal text's conversion would give it.
    if (digitos(mantissa) <= DigitosDouble)
        return double(qint64(mantissa)) / PotenciasDez[escala];
    QString texto = textoDigitos(mantissa);
    if (escala > 0) {
        // Small fractions get leading zeros: mantissa 5 at scale 3 becomes "0005", then "0.005".
        if (texto.size() <= escala)
            texto.prepend(QString(escala - texto.size() + 1, QLatin1Char('0')));
        texto.insert(texto.size() - escala, QLatin1Char('.'));
    }
    if (mantissa < 0)
        texto.prepend(QLatin1Char('-'));
    return texto;
}

} // namespace vorna::importacao
