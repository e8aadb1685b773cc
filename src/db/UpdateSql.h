#pragma once

#include <QStringList>

namespace vorna::db {

// The statements that write a data set's cached changes. New values are read as ":FIELD",
// the values the row had before as ":OLD_FIELD". A statement that is empty or only a
// comment writes nothing, so rows can change in memory alone.
struct UpdateSql
{
    QStringList modifySql;
    QStringList insertSql;
    QStringList deleteSql;
};

} // namespace vorna::db
