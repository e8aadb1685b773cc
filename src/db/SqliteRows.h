#pragma once

#include "db/FieldDef.h"
#include "db/SqliteStatement.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <vector>

namespace vorna::db {

class Database;
class Field;

// The rows of a data set's statement read on SQLite's own handle: each value is built from
// the engine's as its field holds it, the same value that Qt's SQLite driver and
// Field::convert() give, without a QVariant and a UTF-16 copy per value on the way. Only for
// a SQLite connection. Every failure throws db::Error.
class SqliteRows
{
public:
    using Parameter = std::function<QVariant(const QString &name)>;

    // Prepares `sql`, binds each ":NAME" to parameter(NAME), as the driver binds it, and
    // moves to the first row.
    SqliteRows(Database &db, const QString &sql, const Parameter &parameter);

    // The result's columns, as columnType() describes them.
    QList<FieldDef> columns() const;
    bool atRow() const { return mAtRow; }
    // The current row's values, one per field (field i reads column i); then the next row.
    QVariantList take(const std::vector<std::unique_ptr<Field>> &fields);

private:
    // The last text read in a column and its value: a text that repeats row after row (a
    // file's name, a product's description) is converted once and its value shared.
    struct LastText
    {
        QByteArray text;
        QVariant value;
    };

    QVariant value(const Field &field, int column);
    QVariant textValue(const Field &field, int column);

    SqliteStatement mStatement;
    std::vector<LastText> mLastTexts;
    // The bound values: a text is bound in place and must outlive the read.
    QVariantList mBound;
    bool mAtRow = false;
};

} // namespace vorna::db
