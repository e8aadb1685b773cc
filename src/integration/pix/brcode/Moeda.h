#pragma once

#include <QString>

#include <compare>
#include <optional>

namespace vorna::integration::pix {

// A currency amount with four decimal places, held exactly as a count of ten-thousandths.
// Amounts reach the BR Code and the bank's charges through it, never through a double.
class Moeda
{
public:
    Moeda() = default;
    // The nearest four-decimal amount. A value that is not finite or whose size reaches
    // 10,000,000,000 (more than the 13 characters of a BR Code amount or the API's ten
    // integer digits) gives an amount that is not valid.
    Moeda(double valor);
    static Moeda deDecimosDeMilesimo(qint64 decimos);

    bool valido() const { return mValido; }
    qint64 decimosDeMilesimo() const { return mDecimos; }
    // Whole cents, half away from zero: the one rounding of BR Codes and charges.
    qint64 centavos() const;
    // A positive amount that rounds to no cent at all (even one below a ten-thousandth).
    bool abaixoDeUmCentavo() const { return mPositivo && centavos() == 0; }
    // The cents with two decimals and "." as separator ("1500.00").
    QString texto() const;
    // All four decimals, for messages about an amount that cannot travel as it is.
    QString textoQuatroCasas() const;
    double emDouble() const { return double(mDecimos) / 10000.0; }

    bool operator==(const Moeda &) const = default;

private:
    qint64 mDecimos = 0;
    bool mPositivo = false;
    bool mValido = true;
};

// The amount of the given integer digits and one or two decimal digits (none: whole); nothing
// when the integer part has more than ten significant digits.
std::optional<Moeda> moedaDeDigitos(const QString &inteiros, const QString &decimais);

// An amount as a Brazilian writes it: a comma before the cents and dots between groups of
// three digits ("1.500,00", "1500,5", "1500"), or a single dot before one or two decimals
// ("1500.50"). Nothing when the text is anything else: a lone separator before three digits
// ("1.500", "1,500") is ambiguous, more than two decimals are refused, and so are signs,
// exponents and amounts beyond the valid range.
std::optional<Moeda> moedaDigitada(const QString &texto);

} // namespace vorna::integration::pix
