/*
 * Scans statement text with regular expressions: placeholders() first blanks quoted literals so a
 * colon inside them is not read as a parameter, and isNoOp() strips comments to see whether
 * anything is left.
 */
#include "db/Statement.h"

#include <QRegularExpression>

namespace vorna::db {

namespace {

QString withoutLiterals(const QString &sql)
{
    static const QRegularExpression literal(QStringLiteral("'[^']*'|\"[^\"]*\""));
    return QString(sql).replace(literal, QStringLiteral("''"));
}

} // namespace

QStringList placeholders(const QString &sql)
{
    // The lookbehind rejects a colon after another colon or a word character, so "a::int" and
    // "x:y" yield no name.
    static const QRegularExpression name(QStringLiteral("(?<![:\\w]):([A-Za-z_]\\w*)"));
    QStringList names;
    auto it = name.globalMatch(withoutLiterals(sql));
    while (it.hasNext()) {
        const QString found = it.next().captured(1);
        if (!names.contains(found))
            names.append(found);
    }
    return names;
}

bool isNoOp(const QStringList &lines)
{
    static const QRegularExpression comment(QStringLiteral("/\\*.*?\\*/|--[^\\n]*"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return lines.join(QLatin1Char('\n')).remove(comment).trimmed().isEmpty();
}

} // namespace vorna::db
