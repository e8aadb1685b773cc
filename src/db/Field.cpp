/*
 * Converts values into a field's stored type and back into the texts users see, in the Brazilian
 * style with a decimal comma and dd/MM/yyyy dates. Field holds no value itself: value, oldValue
 * and setValue go through the owning DataSet at the field's index, and setValue passes through
 * convert first. redefine normalises the column type to qlonglong, double or text, which the
 * conversion and formatting code relies on. The formatNumber overloads share formatFixed, which is
 * fed a fixed-point string so that integers and exact decimal text keep every digit.
 */
#include "db/Field.h"

#include "db/DataSet.h"
#include "db/Error.h"
#include "db/Query.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace vorna::db {

namespace {

// Inserts a dot every three digits from the right: 1234567 becomes 1.234.567; the condition at > 0
// keeps a dot from leading the text.
QString grouped(const QString &digits)
{
    QString out = digits;
    for (qsizetype at = out.size() - 3; at > 0; at -= 3)
        out.insert(at, QLatin1Char('.'));
    return out;
}

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// Dates typed by a user arrive as dd/MM/yyyy; dates from engines as ISO text.
QDateTime parseDateTime(const QVariant &value)
{
    // Tries toDateTime first; only what it rejects is read as typed text, first as a date and
    // time, then as a bare date at the start of that day.
    QDateTime dt = toDateTime(value);
    if (!dt.isValid()) {
        const QString text = value.toString().trimmed();
        dt = QDateTime::fromString(text, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        if (!dt.isValid())
            dt = QDate::fromString(text, QStringLiteral("dd/MM/yyyy")).startOfDay();
    }
    return dt;
}

double parseNumber(const QVariant &value, bool *ok)
{
    // Values that are not text, such as doubles or integers, convert directly.
    if (value.metaType().id() != QMetaType::QString)
        return value.toDouble(ok);
    // "7.5" from code, "7,5" or "1.234,5" as a Brazilian user types it.
    const QString text = value.toString().trimmed();
    // The C locale without group separators reads 7.5 as seven and a half and refuses 7,5 and
    // 1.234,5; only then does the Brazilian locale read them as 7.5 and 1234.5. So 1.234 is read
    // as a decimal, not as a thousand.
    QLocale plain = QLocale::c();
    plain.setNumberOptions(QLocale::RejectGroupSeparator);
    const double number = plain.toDouble(text, ok);
    if (*ok)
        return number;
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(text, ok);
}

bool isText(const QVariant &value)
{
    return value.metaType().id() == QMetaType::QString;
}

// A date without its time of day: no local time is worked out for it, which would read the
// time zone again for every value of a grid.
QDate parseDate(const QVariant &value)
{
    // A QDate passes straight through; ISO text is read from its first ten characters, so
    // yyyy-MM-ddTHH:mm:ss gives its date without any time zone work; anything else falls back to
    // parseDateTime.
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate();
    if (isText(value)) {
        const QDate date = QDate::fromString(value.toString().trimmed().left(10), Qt::ISODate);
        if (date.isValid())
            return date;
    }
    return parseDateTime(value).date();
}

} // namespace

namespace {

QString numberPattern(const QString &format)
{
    // Only the part before the first ';' counts, so a negative pattern after it is ignored.
    return format.section(QLatin1Char(';'), 0, 0);
}

// Decimals the format writes at most: its "0" and "#" after ".".
int maxDecimals(const QString &format)
{
    // For #,##0.00# the fraction 00# allows three decimals at most.
    const QString pattern = numberPattern(format);
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const QString fraction = point < 0 ? QString() : pattern.mid(point + 1);
    return int(fraction.count(QLatin1Char('0')) + fraction.count(QLatin1Char('#')));
}

// `fixed`: the absolute value with maxDecimals() decimals after a ".".
QString formatFixed(bool negative, const QString &fixed, const QString &format)
{
    const QString pattern = numberPattern(format);
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const QString integral = point < 0 ? pattern : pattern.left(point);
    const QString fraction = point < 0 ? QString() : pattern.mid(point + 1);
    // The zeros after the point give the least count of decimals, and those before it the least
    // count of integer digits: #,##0.0# gives at least one of each.
    const int minDecimals = int(fraction.count(QLatin1Char('0')));
    const int minDigits = int(integral.count(QLatin1Char('0')));

    QString digits = fixed.section(QLatin1Char('.'), 0, 0);
    QString decimals = fixed.section(QLatin1Char('.'), 1, 1);
    // Trailing zeros beyond the minimum are dropped: 12.50 under 0.0# becomes 12,5.
    while (decimals.size() > minDecimals && decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    // A zero integer part disappears when the format asks for no integer digit, so 0.5 under #.##
    // reads ,5.
    if (digits == QLatin1String("0") && minDigits == 0)
        digits.clear();
    digits = digits.rightJustified(minDigits, QLatin1Char('0'));
    if (integral.contains(QLatin1Char(',')))
        digits = grouped(digits);

    // Zero is judged on the digits after rounding, so -0.004 under 0.00 prints 0,00 without a
    // minus sign.
    const bool zero = !fixed.contains(QRegularExpression(QStringLiteral("[1-9]")));
    QString text = (negative && !zero) ? QStringLiteral("-") : QString();
    text += digits;
    // The decimal comma is written only when a decimal is left.
    if (!decimals.isEmpty())
        text += QLatin1Char(',') + decimals;
    return text;
}

} // namespace

QString formatNumber(double value, const QString &format)
{
    // QString::number rounds the absolute value to the format's decimals; the sign travels apart
    // so formatFixed can drop it when the result rounds to zero.
    return formatFixed(value < 0, QString::number(std::abs(value), 'f', maxDecimals(format)),
                       format);
}

QString formatNumber(qlonglong value, const QString &format)
{
    // The integer's own digits: a double would change integers beyond 2^53.
    QString fixed = QString::number(value).remove(QLatin1Char('-'));
    // An integer gets its decimals as zeros, which formatFixed then trims to the minimum.
    if (const int decimals = maxDecimals(format); decimals > 0)
        fixed += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    return formatFixed(value < 0, fixed, format);
}

namespace {

// `whole` and `fraction` digits brought to `decimals` decimals, rounding half away from
// zero, as "digits.decimals".
QString roundedDecimal(QString whole, QStringView fraction, int decimals)
{
    // Works on digit text and never on a double. With 2 decimals, whole 12 and fraction 995, the
    // digits are 1299; the third decimal 5 rounds up, the carry turns 99 into 00 and 2 into 3,
    // giving 13.00.
    QString digits = whole + fraction.left(decimals).toString();
    // A shorter fraction is padded with zeros: 5 under 3 decimals becomes 500.
    digits += QString(decimals - qsizetype(std::min<qsizetype>(fraction.size(), decimals)),
                      QLatin1Char('0'));
    if (fraction.size() > decimals && fraction.at(decimals) >= QLatin1Char('5')) {
        qsizetype at = digits.size() - 1;
        for (; at >= 0 && digits.at(at) == QLatin1Char('9'); --at)
            digits[at] = QLatin1Char('0');
        // A run of nines carries into a new leading digit: 99.96 to one decimal becomes 100.0.
        if (at < 0)
            digits.prepend(QLatin1Char('1'));
        else
            digits[at] = QChar(digits.at(at).unicode() + 1);
    }
    // Without decimals the result has no point, which formatFixed reads as an empty fraction.
    if (decimals == 0)
        return digits;
    return digits.left(digits.size() - decimals) + QLatin1Char('.') + digits.right(decimals);
}

} // namespace

QString formatNumber(const QVariant &value, const QString &format)
{
    // Integer types keep exact digits through the qlonglong overload, text goes on to the decimal
    // parse, and every other type is formatted as a double.
    switch (value.metaType().id()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt:
        return formatNumber(value.toLongLong(), format);
    case QMetaType::QString:
        break;
    default:
        return formatNumber(value.toDouble(), format);
    }
    static const QRegularExpression decimal(QStringLiteral("^(-?)(\\d+)(?:\\.(\\d*))?$"));
    const auto match = decimal.match(value.toString().trimmed());
    if (!match.hasMatch())
        return formatNumber(value.toDouble(), format);
    // The sign comes from the text, so -0.001 under 0.00 rounds to zero digits and prints 0,00
    // without a minus.
    return formatFixed(
        !match.captured(1).isEmpty(),
        roundedDecimal(match.captured(2), match.capturedView(3), maxDecimals(format)), format);
}

Field::Field(DataSet &owner, int index, const FieldDef &def) : mOwner(owner)
{
    redefine(index, def);
}

void Field::redefine(int index, const FieldDef &def)
{
    mIndex = index;
    mDef = def;
    // Narrower and unsigned integers are stored as LongLong, Float as Double, and an unknown type
    // as text, so the rest of the class handles only those forms.
    switch (def.type) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::ULongLong:
        mDef.type = QMetaType::LongLong;
        break;
    case QMetaType::Float:
        mDef.type = QMetaType::Double;
        break;
    case QMetaType::UnknownType:
        mDef.type = QMetaType::QString;
        break;
    default:
        break;
    }
    // Redefining a field clears the large-object mark set by an earlier assignment.
    mBlobModified = false;
}

bool Field::isNumeric() const
{
    return mDef.type == QMetaType::LongLong || mDef.type == QMetaType::Double;
}

QVariant Field::value() const
{
    // Reads through the owning data set's current row, so the result follows the data set as it
    // moves.
    return mOwner.currentValue(mIndex);
}

QVariant Field::oldValue() const
{
    return mOwner.currentOldValue(mIndex);
}

void Field::setValue(const QVariant &value)
{
    // convert runs before the data set is touched, so a rejected value throws and this call leaves
    // the row as it was.
    mOwner.setCurrentValue(mIndex, convert(value));
    if (mDef.blob)
        mBlobModified = true;
}

QDate Field::asDate() const
{
    return toDate(value());
}

QDateTime Field::asDateTime() const
{
    return toDateTime(value());
}

QVariant Field::convert(const QVariant &value) const
{
    // Empty text is no value at all, as on Oracle.
    if (value.isNull() || (isText(value) && value.toString().isEmpty()))
        return QVariant();
    // For fields that are not text, blank text such as spaces also means no value; a text field
    // keeps it.
    if (mDef.type != QMetaType::QString && isText(value) && value.toString().trimmed().isEmpty())
        return QVariant();
    bool ok = true;
    QVariant out;
    switch (mDef.type) {
    case QMetaType::QDate: {
        const QDate date = parseDate(value);
        ok = date.isValid();
        out = date;
        break;
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = parseDateTime(value);
        ok = dt.isValid();
        out = dt;
        break;
    }
    case QMetaType::Double:
        // An engine's number is kept whole where a double would drop digits.
        out = numberWithoutLoss(value);
        // When numberWithoutLoss gives an invalid variant, the value is parsed as text or
        // converted as a double.
        if (!out.isValid())
            out = parseNumber(value, &ok);
        break;
    case QMetaType::LongLong: {
        const int from = value.metaType().id();
        // PostgreSQL hands non-negative bigints over as unsigned: never through a double.
        if (from == QMetaType::LongLong || from == QMetaType::Int || from == QMetaType::ULongLong
            || from == QMetaType::UInt) {
            out = value.toLongLong();
            break;
        }
        const double number = parseNumber(value, &ok);
        // Text or double values must be whole: 7,0 becomes 7, while 7,5 fails with the error
        // below.
        ok = ok && number == std::trunc(number);
        out = qlonglong(number);
        break;
    }
    case QMetaType::QString:
        // Text is cut to the column size when one is set: size 3 turns abcd into abc.
        out = mDef.size > 0 ? value.toString().left(mDef.size) : value.toString();
        break;
    default:
        out = value;
        // Other types use QVariant's own conversion, whose failure becomes the error below.
        ok = out.convert(QMetaType(mDef.type));
        break;
    }
    // The message quotes the input as given, not the partial conversion.
    if (!ok)
        throw Error(QStringLiteral("\"%1\" não é um valor válido para o campo %2.")
                        .arg(value.toString(), mDef.name));
    return out;
}

QString Field::text(const QVariant &value) const
{
    if (value.isNull())
        return QString();
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return dateText(value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // Midnight shows as the date alone, as displayedDateTime does in SQL.
        if (dt.time() == QTime(0, 0))
            return dateText(dt.date());
        return dateText(dt.date()) + dt.toString(QStringLiteral(" HH:mm:ss"));
    }
    case QMetaType::Double:
        // Shortest round-trip digits in fixed notation with a comma: 10.5 reads 10,5 and 0.1 reads
        // 0,1.
        return QLocale::c()
            .toString(value.toDouble(), 'f', QLocale::FloatingPointShortest)
            .replace(QLatin1Char('.'), QLatin1Char(','));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

QString Field::format(const QVariant &value) const
{
    // Non-numeric fields and nulls are not formatted; after that come the display format, then the
    // column scale, then exact text.
    if (!isNumeric() || value.isNull())
        return text(value);
    if (!mDisplayFormat.isEmpty())
        return formatNumber(value, mDisplayFormat);
    // A scale of 2 builds the format 0.00, so 10.5 reads 10,50; a scale of 0 builds 0 and rounds
    // to an integer.
    if (mDef.scale >= 0)
        return formatNumber(value,
                            mDef.scale == 0
                                ? QStringLiteral("0")
                                : QStringLiteral("0.") + QString(mDef.scale, QLatin1Char('0')));
    // Exact decimal text, beyond what a double holds, with the decimal comma.
    if (value.metaType().id() == QMetaType::QString)
        return value.toString().replace(QLatin1Char('.'), QLatin1Char(','));
    // Doubles and integers without a format or scale fall back to plain text, such as 10,5.
    return text(value);
}

} // namespace vorna::db
