/*
 * Checks the text numbers and field values become: formatNumber against a table of values and
 * format patterns, and displayText of fields whose column scale, type and display format decide
 * the text. Numbers use a point between thousands and a comma before decimals, dates
 * day/month/year. The data sets get their fields from setFieldDefs and no query, are opened, and
 * one appended record takes each case's value in turn.
 */
#include "QtPrinters.h"
#include "db/DataSet.h"
#include "db/Field.h"

#include <QDate>
#include <QDateTime>

#include <gtest/gtest.h>

using vorna::db::DataSet;
using vorna::db::formatNumber;

// Numbers as a data set holds them: doubles, and integers or decimal text beyond a
// double's digits, which keep every digit.
struct FormatCase
{
    QVariant value;
    // "0" is a required digit, "#" an optional one, "," groups by three and "." marks the
    // decimals; "0.0##" gives 2.5 as "2,5" but 2.12345 as "2,123".
    const char *format;
    const char *text;
};

class FormatNumber : public testing::TestWithParam<FormatCase>
{};

TEST_P(FormatNumber, WritesBrazilianNumberText)
{
    EXPECT_EQ(formatNumber(GetParam().value, QString::fromLatin1(GetParam().format)),
              QString::fromUtf8(GetParam().text));
}

// -0.0001 rounds to zero and drops its sign, "0,000"; 999.9996 carries into a new group,
// "1.000,000"; "00" pads 7 to "07" but leaves 123 whole; "#.##" drops the lone zero, 0.5 as ",5".
// Decimal text rounds half away from zero: "-12345678901234567.125" gives ",13", and
// "99999999999999999.995" carries to "100000000000000000,00".
INSTANTIATE_TEST_SUITE_P(
    Formats, FormatNumber,
    testing::Values(
        FormatCase{1234.5, "#,##0.000", "1.234,500"},
        FormatCase{1234567.891, "#,##0.000", "1.234.567,891"}, FormatCase{0, "#,##0.000", "0,000"},
        FormatCase{0.4, "#,##0.000", "0,400"}, FormatCase{-1234.5, "#,##0.000", "-1.234,500"},
        FormatCase{-0.0001, "#,##0.000", "0,000"}, FormatCase{999.9996, "#,##0.000", "1.000,000"},
        FormatCase{12.5, ",#0.000", "12,500"}, FormatCase{123456, ",#0.000", "123.456,000"},
        FormatCase{7, "00", "07"}, FormatCase{123, "00", "123"},
        FormatCase{1234.5, "0.00", "1234,50"}, FormatCase{2.5, "#,##0.0##", "2,5"},
        FormatCase{2.12345, "#,##0.0##", "2,123"}, FormatCase{0.5, "#.##", ",5"},
        FormatCase{qlonglong(12345678901234567LL), "0", "12345678901234567"},
        FormatCase{QStringLiteral("12345678901234567.125"), "#,##0.00",
                   "12.345.678.901.234.567,13"},
        FormatCase{QStringLiteral("-12345678901234567.125"), "0.00", "-12345678901234567,13"},
        FormatCase{QStringLiteral("99999999999999999.995"), "0.00", "100000000000000000,00"},
        FormatCase{QStringLiteral("123456789012345678.5"), "0", "123456789012345679"},
        FormatCase{QStringLiteral("1234567890123456.7"), "0.000", "1234567890123456,700"},
        FormatCase{QStringLiteral("-0.0004"), "0.000", "0,000"},
        FormatCase{QStringLiteral("7"), "0.000", "7,000"}, FormatCase{10.5, "0.000", "10,500"}));

// Without a display format a number shows its column's decimals: one under another, the
// commas line up.
TEST(FieldText, ShowsTheColumnsDecimals)
{
    // A data set with no database; its fields come from the definitions only.
    DataSet ds;
    vorna::db::FieldDef peso{QStringLiteral("PESO"), QMetaType::Double};
    // Scale 3 pads to three decimals and scale 0 shows none; LIVRE, with no scale set, shows only
    // the digits the value has.
    peso.scale = 3;
    vorna::db::FieldDef pallet{QStringLiteral("PALLET"), QMetaType::Double};
    pallet.scale = 0;
    ds.setFieldDefs({peso, pallet, {QStringLiteral("LIVRE"), QMetaType::Double}});
    ds.open();
    const struct
    {
        const char *field;
        QVariant value;
        const char *text;
    } cases[] = {
        {"PESO", 10.5, "10,500"},
        {"PESO", 3.0, "3,000"},
        {"PESO", 7.25, "7,250"},
        {"PESO", -0.5, "-0,500"},
        {"PESO", qlonglong(12345678901234567LL), "12345678901234567,000"},
        {"PESO", QStringLiteral("12345678901234567.125"), "12345678901234567,125"},
        {"PALLET", qlonglong(44594882094027130LL), "44594882094027130"},
        {"PALLET", 12.0, "12"},
        {"LIVRE", 10.5, "10,5"},
        {"LIVRE", QStringLiteral("12345678901234567.125"), "12345678901234567,125"},
    };
    // All cases write into this one appended record, each setting only its own field.
    ds.append();
    for (const auto &c : cases) {
        vorna::db::Field &field = ds.fieldByName(QString::fromLatin1(c.field));
        field.setValue(c.value);
        // A qlonglong or decimal text under scale 3 keeps every digit: ",000" added, or ",125"
        // kept.
        EXPECT_EQ(field.displayText(), QString::fromLatin1(c.text)) << c.field << " " << c.text;
    }
}

// Texts of the field types as grids and reports show them.
TEST(FieldText, ShowsEachTypeInTheHouseFormat)
{
    DataSet ds;
    ds.setFieldDefs({{QStringLiteral("D"), QMetaType::QDate},
                     {QStringLiteral("DT"), QMetaType::QDateTime},
                     {QStringLiteral("N"), QMetaType::Double},
                     {QStringLiteral("I"), QMetaType::LongLong},
                     {QStringLiteral("S"), QMetaType::QString}});
    ds.open();
    // Date fields take a QDate, a QDateTime, or ISO or day/month/year text, and show the date
    // alone; a QDateTime at midnight shows without its time. The number text "1.234,5" reads as
    // Brazilian notation and shows ungrouped, and a null string shows blank.
    const struct
    {
        const char *field;
        QVariant value;
        const char *text;
    } cases[] = {
        {"D", QDate(2024, 3, 1), "01/03/2024"},
        {"D", QStringLiteral("2024-03-01"), "01/03/2024"},
        {"D", QStringLiteral("2024-03-01 23:30:00"), "01/03/2024"},
        {"D", QStringLiteral("2024-03-01T23:30:00-03:00"), "01/03/2024"},
        {"D", QStringLiteral("01/03/2024"), "01/03/2024"},
        {"D", QStringLiteral("01/03/2024 10:00:00"), "01/03/2024"},
        {"D", QDateTime(QDate(2024, 3, 1), QTime(23, 59)), "01/03/2024"},
        {"DT", QStringLiteral("2024-02-01 08:30:05"), "01/02/2024 08:30:05"},
        {"DT", QDateTime(QDate(2024, 2, 1), QTime(0, 0)), "01/02/2024"},
        {"N", 10.25, "10,25"},
        {"N", 1234567.0, "1234567"},
        {"N", QStringLiteral("1.234,5"), "1234,5"},
        {"I", QStringLiteral("42"), "42"},
        {"S", QStringLiteral("texto"), "texto"},
        {"S", QVariant(), ""},
    };
    ds.append();
    for (const auto &c : cases) {
        vorna::db::Field &field = ds.fieldByName(QString::fromLatin1(c.field));
        field.setValue(c.value);
        EXPECT_EQ(field.displayText(), QString::fromLatin1(c.text)) << c.field << " " << c.text;
    }
}

TEST(FieldText, DisplayFormatAppliesToNumbersOnly)
{
    DataSet ds;
    ds.setFieldDefs({{QStringLiteral("PESO"), QMetaType::Double},
                     {QStringLiteral("NOME"), QMetaType::QString}});
    ds.open();
    ds.append();
    ds.field(0).setDisplayFormat(QStringLiteral("#,##0.000"));
    ds.field(1).setDisplayFormat(QStringLiteral("#,##0.000"));
    // A null number stays blank even with a display format.
    EXPECT_EQ(ds.field(0).displayText(), QString()) << "null stays blank";
    ds.field(0).setValue(1234.5);
    ds.field(1).setValue(QStringLiteral("1234.5"));
    EXPECT_EQ(ds.field(0).displayText(), QStringLiteral("1.234,500"));
    // asString ignores the display format and gives the plain "1234,5".
    EXPECT_EQ(ds.field(0).asString(), QStringLiteral("1234,5"));
    // The string field keeps "1234.5" exactly, point included, despite its numeric format.
    EXPECT_EQ(ds.field(1).displayText(), QStringLiteral("1234.5"));
}
