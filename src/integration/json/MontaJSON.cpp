/*
 * Turns database values into the JSON the registration API takes. montaJSON walks a field map,
 * picks each entry's column and API name, and passes the row's value with the entry's type to
 * valorJSON, which hands it to one converter per type. Every converter throws ErroJSON through
 * recusa when a value cannot become its type. So one bad column aborts the whole object instead of
 * leaving that field out.
 */
#include "integration/json/MontaJSON.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace vorna::integration::json {

namespace {

constexpr char FormatoData[] = "dd/MM/yyyy";
constexpr char FormatoDataHora[] = "dd/MM/yyyy hh:mm:ss";

// The message carries the type label and the value's own text; [[noreturn]] lets callers go on
// without a return after it.
[[noreturn]] void recusa(const QVariant &valor, const char *tipo)
{
    throw ErroJSON(QStringLiteral("Valor inválido para um campo %1: %2")
                       .arg(QString::fromUtf8(tipo), valor.toString()));
}

double numero(const QVariant &valor, const char *tipo)
{
    bool ok = false;
    const double numero = valor.toDouble(&ok);
    if (!ok || !std::isfinite(numero)) {
        recusa(valor, tipo);
    }
    return numero;
}

QString dinheiro(const QVariant &valor)
{
    const double quantia = numero(valor, "monetário");
    // Past 1e15, times 100 goes beyond 2^53, where a double no longer holds every cent, so such
    // amounts are refused.
    if (std::abs(quantia) >= 1e15) {
        recusa(valor, "monetário");
    }
    // llround rounds halves away from zero: 1234.5 gives 123450 and so "1234,50". The sign is kept
    // apart because -0.05 gives -5 cents, and -5 / 100 is 0, which would lose the minus; this way
    // it prints "-0,05".
    const qint64 centavos = std::llround(quantia * 100);
    const qint64 absoluto = centavos < 0 ? -centavos : centavos;
    return QStringLiteral("%1%2,%3")
        .arg(centavos < 0 ? QStringLiteral("-") : QString())
        .arg(absoluto / 100)
        .arg(absoluto % 100, 2, 10, QLatin1Char('0'));
}

QDateTime dataHora(const QVariant &valor, const char *tipo)
{
    QDateTime lida = valor.toDateTime();
    if (!lida.isValid()) {
        // Text columns (SQLite) hold ISO dates.
        lida = QDateTime::fromString(valor.toString(), Qt::ISODate);
    }
    if (!lida.isValid()) {
        recusa(valor, tipo);
    }
    return lida;
}

bool booleano(const QVariant &valor)
{
    // Only text goes through the letter table, where any other text, empty included, is refused;
    // numbers and native booleans go through numero, so 2 is true and 0 false.
    if (valor.typeId() == QMetaType::QString) {
        const QString texto = valor.toString().trimmed().toUpper();
        if (texto == QLatin1String("S") || texto == QLatin1String("T")
            || texto == QLatin1String("TRUE") || texto == QLatin1String("1")) {
            return true;
        }
        if (texto == QLatin1String("N") || texto == QLatin1String("F")
            || texto == QLatin1String("FALSE") || texto == QLatin1String("0")) {
            return false;
        }
        recusa(valor, "lógico");
    }
    return numero(valor, "lógico") != 0;
}

QString texto(const QVariant &valor)
{
    // A date-time here keeps only the date part, and text stays as stored, so a date column mapped
    // as text may reach the API in either form.
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return valor.toDate().toString(QLatin1String(FormatoData));
    case QMetaType::QDateTime:
        return valor.toDateTime().toString(QLatin1String(FormatoData));
    default:
        return valor.toString();
    }
}

} // namespace

ErroJSON::ErroJSON(const QString &mensagem) : std::runtime_error(mensagem.toStdString()) {}

QJsonValue valorJSON(TJSONTipoCampo tipo, const QVariant &valor)
{
    // Checked before the type so no converter ever sees a null.
    if (valor.isNull()) {
        return QJsonValue::Null;
    }
    switch (tipo) {
    case TJSONTipoCampo::tpString:
        return texto(valor);
    case TJSONTipoCampo::tpNumeric:
        return numero(valor, "numérico");
    case TJSONTipoCampo::tpInteger: {
        const double inteiro = numero(valor, "inteiro");
        // 3.0 passes as 3 and 3.5 is refused; beyond 2^53 - 1 doubles skip integers, so such
        // values cannot be trusted to be exact.
        if (inteiro != std::trunc(inteiro) || std::abs(inteiro) > 9007199254740991.0) {
            recusa(valor, "inteiro");
        }
        return qint64(inteiro);
    }
    case TJSONTipoCampo::tpBoolean:
        return booleano(valor);
    case TJSONTipoCampo::tpDate:
        return dataHora(valor, "data").toString(QLatin1String(FormatoData));
    case TJSONTipoCampo::tpDateTime:
        return dataHora(valor, "data e hora").toString(QLatin1String(FormatoDataHora));
    case TJSONTipoCampo::tpMoney:
        return dinheiro(valor);
    }
    // Reached only for a value outside the enum's listed cases.
    return QJsonValue::Null;
}

QJsonObject montaJSON(const ListaDeDadosParaJSON &lista, const QSqlRecord &registro)
{
    QJsonObject objeto;
    for (int i = 0; i < lista.count(); ++i) {
        const TDeDadosParaJSON &entrada = lista.entrada(i);
        // Example: a map entry keyed "ContaAgencia" with both names empty reads the column
        // ContaAgencia and writes the field ContaAgencia.
        const QString coluna = entrada.NomeColunaDataSet().isEmpty() ? lista.chave(i)
                                                                     : entrada.NomeColunaDataSet();
        const QString campo = entrada.NomeColunaAPI().isEmpty() ? lista.chave(i)
                                                                : entrada.NomeColunaAPI();
        const int indice = registro.indexOf(coluna);
        // A missing column or a null value leaves the field out entirely instead of writing a JSON
        // null.
        if (indice < 0 || registro.isNull(indice)) {
            continue;
        }
        objeto.insert(campo, valorJSON(entrada.TipoDoCampoJSON(), registro.value(indice)));
    }
    return objeto;
}

} // namespace vorna::integration::json
