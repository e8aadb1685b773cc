/*
 * Converts database column values to JSON and to table text. The form is chosen from the column
 * name and the QVariant's type. valorJson decides every case, and textoValor formats its result,
 * so both outputs agree on dates and numbers.
 */
#include "cli/ValoresColuna.h"

#include "db/Query.h"

#include <QDateTime>
#include <QSet>

#include <cmath>

namespace vorna::cli {

namespace {

bool colunaDataHora(const QString &coluna)
{
    static const QSet<QString> nomes = {QStringLiteral("DATA_CRIACAO"),
                                        QStringLiteral("DATA_IMPORTACAO")};
    return nomes.contains(coluna.toUpper());
}

// DATA_CRIACAO and DATA_IMPORTACAO, in any letter case, are date-times. Every other DATA_ column
// is a plain date.
bool colunaData(const QString &coluna)
{
    return coluna.toUpper().startsWith(QLatin1String("DATA_")) && !colunaDataHora(coluna);
}

bool numerico(const QVariant &valor)
{
    switch (valor.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

QJsonValue valorJson(const QString &coluna, const QVariant &valor)
{
    if (valor.isNull() || !valor.isValid())
        return QJsonValue::Null;
    if (colunaDataHora(coluna)) {
        const QDateTime dt = db::toDateTime(valor);
        // A value that doesn't convert keeps its own text instead of becoming null.
        return dt.isValid() ? QJsonValue(dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")))
                            : QJsonValue(valor.toString());
    }
    if (colunaData(coluna)) {
        const QDate d = db::toDate(valor);
        return d.isValid() ? QJsonValue(d.toString(QStringLiteral("yyyy-MM-dd")))
                           : QJsonValue(valor.toString());
    }
    if (numerico(valor)) {
        const double d = valor.toDouble();
        // Integer types go out as integers from toLongLong, never through the double.
        if (valor.metaType().id() != QMetaType::Double && valor.metaType().id() != QMetaType::Float)
            return QJsonValue(valor.toLongLong());
        // A floating value with no fraction, e.g. 12.0, becomes the integer 12. The 9e15 bound
        // stays below 2^53, where doubles still hold every integer exactly.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15)
            return QJsonValue(qint64(d));
        return QJsonValue(d);
    }
    return QJsonValue(valor.toString());
}

QString textoValor(const QString &coluna, const QVariant &valor)
{
    const QJsonValue v = valorJson(coluna, valor);
    switch (v.type()) {
    case QJsonValue::Null:
        return QString();
    case QJsonValue::Double: {
        const double d = v.toDouble();
        // Integral numbers print without decimals. Others always print with three, e.g. 2.5
        // becomes "2.500".
        if (d == std::trunc(d))
            return QString::number(v.toInteger());
        return QString::number(d, 'f', 3);
    }
    default:
        // Date-times print with a space in place of the ISO "T".
        if (colunaDataHora(coluna))
            return v.toString().replace(QLatin1Char('T'), QLatin1Char(' '));
        return v.toString();
    }
}

} // namespace vorna::cli
