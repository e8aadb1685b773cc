#pragma once

#include "db/FieldDef.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace vorna::db {

class DataSet;

// Number text in the Brazilian style for a display format such as "#,##0.000": "," asks
// for thousands groups, "0" after "." is a decimal always written and "#" one written when
// not zero, and the zeros before "." the least count of integer digits ("00" gives "07").
QString formatNumber(double value, const QString &format);
QString formatNumber(qlonglong value, const QString &format);
// A number as a data set holds it: a double, an integer, or exact decimal text ("-12.5"),
// whose digits are kept and rounded half away from zero.
QString formatNumber(const QVariant &value, const QString &format);

// One column of a data set, reading and writing the data set's current row.
class Field
{
public:
    Field(DataSet &owner, int index, const FieldDef &def);

    QString name() const { return mDef.name; }
    int index() const { return mIndex; }
    QMetaType::Type type() const { return mDef.type; }
    bool isNumeric() const;
    bool isBlob() const { return mDef.blob; }
    // Set when a large object was assigned since the row was last posted or cancelled.
    bool isBlobModified() const { return mBlobModified; }

    int size() const { return mDef.size; }
    // Decimals of the column (NUMERIC(p,s)); -1 when the engine does not say.
    int scale() const { return mDef.scale; }
    void setSize(int size) { mDef.size = size; }
    QString displayFormat() const { return mDisplayFormat; }
    void setDisplayFormat(const QString &format) { mDisplayFormat = format; }

    // The current row's new value and the value the row had when it was read or last
    // committed (null for a row inserted since).
    QVariant value() const;
    QVariant oldValue() const;
    bool isNull() const { return value().isNull(); }
    // Requires edit or insert state; converts to the field's type and cuts text to size.
    // Throws db::Error.
    void setValue(const QVariant &value);
    void clear() { setValue(QVariant()); }

    QString asString() const { return text(value()); }
    double asDouble() const { return value().toDouble(); }
    qlonglong asInteger() const { return value().toLongLong(); }
    QDate asDate() const;
    QDateTime asDateTime() const;

    // Texts as a grid shows them: dates dd/MM/yyyy, numbers through the display format or,
    // without one, with the column's own decimals ("10,500" under "3,000" for a scale of 3).
    QString displayText() const { return format(value()); }
    QString format(const QVariant &value) const;
    // Plain text of a value of this field, without display format.
    QString text(const QVariant &value) const;

    // A value as this field stores it. Throws db::Error when it does not convert.
    QVariant convert(const QVariant &value) const;

private:
    friend class DataSet;
    void redefine(int index, const FieldDef &def);

    DataSet &mOwner;
    int mIndex;
    FieldDef mDef;
    QString mDisplayFormat;
    bool mBlobModified = false;
};

} // namespace vorna::db
