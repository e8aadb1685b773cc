#pragma once

#include <QMetaType>
#include <QString>

namespace vorna::db {

// A declared column: the whole shape of an in-memory data set, or an override of what a
// statement's result reports (engines such as SQLite say little about dates and widths).
struct FieldDef
{
    QString name;
    QMetaType::Type type = QMetaType::QString;
    // Longest text the field holds; longer text is cut. 0 means no limit.
    int size = 0;
    bool blob = false;
    // Decimals of a NUMERIC(p,s) column, which grids and reports show; -1 when unknown.
    int scale = -1;
};

} // namespace vorna::db
