/*
 * Builds the SQL text of one comparison from a column expression and placeholder names, and the
 * value to bind beside it. operatorSql maps the enum to its operator, and valuesSql checks the
 * placeholder count and lays the placeholders out. comparedValue turns a value into a LIKE pattern
 * for the three text-matching comparisons.
 */
#include "db/Comparison.h"

#include "db/Error.h"

namespace vorna::db {

namespace {

QString operatorSql(Comparison comparison)
{
    switch (comparison) {
    case Comparison::Equal:
        return QStringLiteral("=");
    case Comparison::NotEqual:
        return QStringLiteral("<>");
    case Comparison::Less:
        return QStringLiteral("<");
    case Comparison::LessOrEqual:
        return QStringLiteral("<=");
    case Comparison::Greater:
        return QStringLiteral(">");
    case Comparison::GreaterOrEqual:
        return QStringLiteral(">=");
    case Comparison::StartsWith:
    case Comparison::EndsWith:
    case Comparison::Contains:
        return QStringLiteral("LIKE");
    case Comparison::IsNull:
        return QStringLiteral("IS NULL");
    case Comparison::In:
        return QStringLiteral("IN");
    case Comparison::Between:
        return QStringLiteral("BETWEEN");
    }
    // Reached only by a value outside the enumerators, which the switch does not cover.
    throw Error(QStringLiteral("Comparação desconhecida."));
}

QString valuesSql(Comparison comparison, const QStringList &placeholders)
{
    // A count mismatch throws with the operator and the count, for example "Comparação BETWEEN com
    // 3 valores.".
    const auto fits = [&](bool fit) {
        if (!fit)
            throw Error(QStringLiteral("Comparação %1 com %2 valores.")
                            .arg(operatorSql(comparison))
                            .arg(placeholders.size()));
    };
    switch (comparison) {
    case Comparison::IsNull:
        fits(placeholders.isEmpty());
        // With no values the condition ends in the blank after "IS NULL".
        return QString();
    case Comparison::In:
        fits(!placeholders.isEmpty());
        // The placeholders [":A", ":B"] give "(:A, :B)".
        return QLatin1Char('(') + placeholders.join(QStringLiteral(", ")) + QLatin1Char(')');
    case Comparison::Between:
        fits(placeholders.size() == 2);
        return placeholders.join(QStringLiteral(" AND "));
    default:
        // Every other comparison, including the three LIKE kinds, takes exactly one placeholder.
        fits(placeholders.size() == 1);
        return placeholders.constFirst();
    }
}

} // namespace

QString comparisonSql(const QString &expression, Comparison comparison,
                      const QStringList &placeholders)
{
    return expression + QLatin1Char(' ') + operatorSql(comparison) + QLatin1Char(' ')
        + valuesSql(comparison, placeholders);
}

QString comparedValue(Comparison comparison, const QString &value)
{
    switch (comparison) {
    case Comparison::StartsWith:
        return value + QLatin1Char('%');
    case Comparison::EndsWith:
        return QLatin1Char('%') + value;
    case Comparison::Contains:
        // "abc" gives "%abc%", matching the value anywhere in the column.
        return QLatin1Char('%') + value + QLatin1Char('%');
    default:
        return value;
    }
}

} // namespace vorna::db
