#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>

#include <optional>

namespace vorna::importacao {

// A number of a file as its decimal digits say, never a binary double: sums and the 0.001
// factor of implied decimals stay exact, and a column's scale is applied once, when the number
// becomes the column's value. Decimals beyond the 18th are dropped; a whole part of more than
// 19 digits is kept only as "too large for any column".
class NumeroExato
{
public:
    NumeroExato() = default;
    static NumeroExato inteiro(qint64 valor);
    // Optional sign, digits, and `ponto` followed by digits ("-21,358"); nothing else.
    static std::optional<NumeroExato> le(QStringView texto, QChar ponto);
    // A value as the item columns hold it (see valor()), or a double by its shortest digits.
    static std::optional<NumeroExato> deValor(const QVariant &valor);

    // Times 0.001: the layouts' three implied decimals.
    NumeroExato milesimos() const;
    NumeroExato operator+(const NumeroExato &outro) const;
    NumeroExato operator-(const NumeroExato &outro) const;

    bool negativo() const;
    bool temFracao() const;
    // Digits of the whole part, 0 below 1.
    int digitosInteiros() const;
    // Rounded to `casas` decimals, half away from zero, as the production database rounds.
    NumeroExato arredondado(int casas) const;

    // As it is bound: an exact integer when whole and of up to 18 digits; a fraction of up to
    // 15 significant digits as the double nearest to it, whose shortest digits are its own
    // (1.001); else the exact decimal text with a "." ("12345678901234567.5").
    QVariant valor() const;

private:
    __int128 mMantissa = 0;
    int mEscala = 0; // decimals of the mantissa
    bool mGrandeDemais = false;
    bool mNegativoGrande = false; // the sign of a value too large
};

} // namespace vorna::importacao
