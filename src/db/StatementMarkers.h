#pragma once

#include <QString>
#include <QStringList>

namespace vorna::db {

// The comment lines by which a list or search statement tells where a filter or search
// condition goes and where the sort begins; the screens rewrite what lies after each.
inline const QString WhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString OrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

// A statement cut at its marker lines; the three parts joined give the statement back.
struct MarkedStatement
{
    // Everything ahead of the condition.
    QStringList fixed;
    // The WHERE marker line and the condition after it, up to the sort; empty without one.
    QStringList filter;
    // The ORDER BY marker line and every line after it; empty without one.
    QStringList sort;
};

// Cuts `lines` at the last line holding each marker. A marker on the first line counts as
// absent, and so does a WHERE marker at or after the ORDER BY marker: it belongs to the sort.
MarkedStatement splitAtMarkers(const QStringList &lines);

} // namespace vorna::db
