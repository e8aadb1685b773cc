#pragma once

#include <QString>
#include <QStringList>

namespace vorna::db {

// The comparisons a filter or a search puts between a column expression and values bound as
// parameters. Statement text and values travel apart: the text names only placeholders.
enum class Comparison {
    Equal,
    NotEqual,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    // LIKE, with the pattern comparedValue makes of the value.
    StartsWith,
    EndsWith,
    Contains,
    // No value.
    IsNull,
    // One placeholder per value of the list.
    In,
    // Two placeholders: the lower bound first.
    Between,
};

// The condition: `expression`, a blank, the operator, a blank and the placeholders ("= :P",
// "LIKE :P", "IS NULL ", "IN (:A, :B)", "BETWEEN :A AND :B"). An empty expression gives the
// text that follows a column (" = :P"). Throws Error when the number of placeholders does not
// fit the comparison.
QString comparisonSql(const QString &expression, Comparison comparison,
                      const QStringList &placeholders);

// The value to bind for `value`: the LIKE pattern of StartsWith ("value%"), EndsWith
// ("%value") and Contains ("%value%"), `value` itself for every other comparison.
QString comparedValue(Comparison comparison, const QString &value);

} // namespace vorna::db
