#include "db/StatementMarkers.h"

namespace vorna::db {

namespace {

// Index of the last line holding `marker`; 0 when none but the first does.
qsizetype lastLineWith(const QStringList &lines, const QString &marker)
{
    for (qsizetype i = lines.size() - 1; i > 0; --i) {
        if (lines.at(i).contains(marker))
            return i;
    }
    return 0;
}

} // namespace

MarkedStatement splitAtMarkers(const QStringList &lines)
{
    const qsizetype where = lastLineWith(lines, WhereMarker);
    const qsizetype orderBy = lastLineWith(lines, OrderByMarker);
    const qsizetype sortStart = orderBy > 0 ? orderBy : lines.size();
    const qsizetype filterStart = where > 0 && where < sortStart ? where : sortStart;
    return {lines.mid(0, filterStart), lines.mid(filterStart, sortStart - filterStart),
            lines.mid(sortStart)};
}

} // namespace vorna::db
