/*
 * Turns criteria rows into WHERE lines with named parameters for a list query. montaClausulaFiltro
 * walks the rows in order and passes each one to a single Montagem. Montagem finds the field, maps
 * the operator word to a db::Comparison, types every value by the field's type and numbers the
 * parameters across all rows. A bad row throws FalhaValor from deep inside; the one catch in
 * montaClausulaFiltro turns it into a ClausulaFiltro with only the failure set, so no partial
 * clause ever comes out.
 */
#include "framework/filter/ClausulaFiltro.h"

#include "db/Comparison.h"
#include "db/DataSet.h"
#include "db/Identifier.h"
#include "db/StatementMarkers.h"
#include "framework/filter/Criterios.h"

#include <QDate>
#include <QHash>
#include <QLocale>

#include <optional>

namespace vorna::framework {

namespace {

// The comparison a criteria row's operator word stands for.
std::optional<db::Comparison> comparacao(const QString &operador)
{
    // The keys are the exact stored words, and the caller passes them trimmed; a word in another
    // case or language is not found, and the row fails as Criterio.
    static const QHash<QString, db::Comparison> comparacoes = {
        {QStringLiteral("IGUAL"), db::Comparison::Equal},
        {QStringLiteral("MAIOR"), db::Comparison::Greater},
        {QStringLiteral("MAIOR IGUAL"), db::Comparison::GreaterOrEqual},
        {QStringLiteral("MENOR"), db::Comparison::Less},
        {QStringLiteral("MENOR IGUAL"), db::Comparison::LessOrEqual},
        {QStringLiteral("DIFERENTE"), db::Comparison::NotEqual},
        {QStringLiteral("NULO"), db::Comparison::IsNull},
        {QStringLiteral("DENTRO"), db::Comparison::In},
        {QStringLiteral("ENTRE"), db::Comparison::Between},
        {QStringLiteral("INICIADO"), db::Comparison::StartsWith},
        {QStringLiteral("FINALIZADO"), db::Comparison::EndsWith},
        {QStringLiteral("CONTENDO"), db::Comparison::Contains},
    };
    const auto achada = comparacoes.constFind(operador);
    if (achada == comparacoes.cend())
        return std::nullopt;
    return *achada;
}

// A number in the workstation's regional form, or in the plain form with a decimal point.
std::optional<QVariant> numero(const QString &texto)
{
    bool ok = false;
    // The regional form is tried first and the C form second; within each, a whole number is tried
    // before a double, so "42" binds as qlonglong 42.
    for (const QLocale &local : {QLocale(), QLocale::c()}) {
        const qlonglong inteiro = local.toLongLong(texto, &ok);
        if (ok)
            return QVariant(inteiro);
        const double real = local.toDouble(texto, &ok);
        if (ok)
            return QVariant(real);
    }
    return std::nullopt;
}

// Carries the failure kind from valorTipado, condicao and conectivo up to the catch in
// montaClausulaFiltro.
struct FalhaValor
{
    ClausulaFiltro::Falha falha;
};

// A typed value as the field's class asks for; throws FalhaValor.
QVariant valorTipado(QMetaType::Type tipo, const QString &texto)
{
    switch (tipo) {
    // Text-like fields take the value as typed; QByteArray fields receive a QString here too.
    case QMetaType::QString:
    case QMetaType::QChar:
    case QMetaType::QByteArray:
        return texto;
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        // One- or two-digit day and month with a four-digit year; text that does not parse, or a
        // day the month does not have, gives an invalid date.
        const QDate data = QDate::fromString(texto, QStringLiteral("d/M/yyyy"));
        if (!data.isValid())
            throw FalhaValor{ClausulaFiltro::Falha::DataInvalida};
        // A date-time field is compared against the start of that day.
        return tipo == QMetaType::QDate ? QVariant(data) : QVariant(data.startOfDay());
    }
    // Every other type must read as a number; text that does not fails as Criterio.
    default:
        if (const auto valor = numero(texto))
            return *valor;
        throw FalhaValor{ClausulaFiltro::Falha::Criterio};
    }
}

class Montagem
{
public:
    explicit Montagem(const db::DataSet &tabela) : mTabela(tabela) {}

    // The condition of one row, without its connective.
    QString condicao(const db::DataSet &criterios, int linha)
    {
        const auto texto = [&](const QString &coluna) {
            return criterios.value(linha, coluna).toString().trimmed();
        };
        // A field name that is not in the filtered query, or an operator word that is not in the
        // table, makes the whole filter fail as Criterio.
        const db::Field *campo = mTabela.findField(texto(criterio::Campo));
        const std::optional<db::Comparison> tipo = comparacao(texto(criterio::Operador));
        if (!campo || !tipo)
            throw FalhaValor{ClausulaFiltro::Falha::Criterio};

        QStringList valores;
        // ENTRE takes both values, DENTRO splits Valor1 at commas, NULO takes none, and the rest
        // take Valor1 alone; an empty Valor1 under DENTRO still yields one empty item.
        if (*tipo == db::Comparison::Between)
            valores = {texto(criterio::Valor1), texto(criterio::Valor2)};
        else if (*tipo == db::Comparison::In)
            valores = texto(criterio::Valor1).split(QLatin1Char(','));
        else if (*tipo != db::Comparison::IsNull)
            valores = {texto(criterio::Valor1)};
        // Numbered in order: the lower bound of a range first.
        QStringList parametros;
        for (const QString &valor : valores) {
            // Numbering continues from the values already collected, so names stay unique across
            // rows: an ENTRE row followed by a DENTRO row holding "1, 2,3" gives FILTRO_1 and
            // FILTRO_2, then FILTRO_3 to FILTRO_5.
            const QString nome = QStringLiteral("FILTRO_%1").arg(mValores.size() + 1);
            mValores.insert(nome,
                            valorTipado(campo->type(), db::comparedValue(*tipo, valor.trimmed())));
            parametros << QLatin1Char(':') + nome;
        }
        // The field name is quoted, and only parameter names, never the typed text, go into the
        // SQL.
        return db::comparisonSql(db::quoteIdentifier(campo->name()), *tipo, parametros);
    }

    QVariantMap valores() const { return mValores; }

private:
    const db::DataSet &mTabela;
    QVariantMap mValores;
};

QString conectivo(const QString &conector)
{
    // Only the exact stored words E and OU are connectives; anything else fails as Criterio.
    if (conector == QLatin1String("E"))
        return QStringLiteral("AND");
    if (conector == QLatin1String("OU"))
        return QStringLiteral("OR");
    throw FalhaValor{ClausulaFiltro::Falha::Criterio};
}

} // namespace

ClausulaFiltro montaClausulaFiltro(const db::DataSet &criterios, const db::DataSet &tabela)
{
    ClausulaFiltro clausula;
    Montagem montagem(tabela);
    try {
        // Zero rows give no lines and no values, and falha stays Nenhuma.
        for (int linha = 0; linha < criterios.recordCount(); ++linha) {
            // The marker line is written back ahead of WHERE, so the rewritten statement still
            // holds it.
            if (linha == 0)
                clausula.linhas << db::WhereMarker << QStringLiteral("WHERE ");
            // Row 0's connective is never read, since its condition follows WHERE directly.
            const QString conector = linha == 0
                ? QString()
                : conectivo(criterios.value(linha, criterio::Conector).toString().trimmed());
            // Example: row 1 with OU gives "OR  " followed by its condition, while row 0 gives two
            // spaces and its condition.
            clausula.linhas << conector + QStringLiteral("  ")
                    + montagem.condicao(criterios, linha);
        }
    } catch (const FalhaValor &f) {
        // Lines and values collected before the failure are dropped.
        return ClausulaFiltro{f.falha, {}, {}};
    }
    clausula.valores = montagem.valores();
    return clausula;
}

} // namespace vorna::framework
