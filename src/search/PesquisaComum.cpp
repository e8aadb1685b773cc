/*
 * Builds and runs the filtered statement of a word search. The operator text from the bar maps to
 * a comparison. The comparison and the searched value become an SQL fragment bound to a named
 * parameter. pesquisaPalavra wraps the column in a cast and a case function, puts the condition at
 * the statement's where marker, binds the value and reopens the query. Case folding of the value
 * changes ASCII letters only.
 */
#include "search/PesquisaComum.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Identifier.h"
#include "db/StatementMarkers.h"

#include <QApplication>
#include <QHash>
#include <QScopeGuard>

namespace vorna::search {

namespace {

// Shifts each character within de..ate by deslocamento. With 'a', 'z' and 'A' - 'a' (-32), "ação"
// becomes "AçãO": the accented letters are outside the range and stay as they are.
QString trocaCaixaAscii(QString texto, char de, char ate, int deslocamento)
{
    for (QChar &c : texto) {
        if (c.unicode() >= ushort(de) && c.unicode() <= ushort(ate))
            c = QChar(c.unicode() + deslocamento);
    }
    return texto;
}

} // namespace

db::Comparison comparacaoPesquisa(const QString &operador)
{
    static const QHash<QString, db::Comparison> comparacoes = {
        {QStringLiteral("Contendo"), db::Comparison::Contains},
        {QStringLiteral("Iniciado"), db::Comparison::StartsWith},
        {QStringLiteral("Finalizado"), db::Comparison::EndsWith},
        {QStringLiteral("="), db::Comparison::Equal},
        {QStringLiteral("<"), db::Comparison::Less},
        {QStringLiteral("<="), db::Comparison::LessOrEqual},
        {QStringLiteral(">"), db::Comparison::Greater},
        {QStringLiteral(">="), db::Comparison::GreaterOrEqual},
        {QStringLiteral("<>"), db::Comparison::NotEqual},
    };
    const auto achada = comparacoes.constFind(operador);
    // Operators must match the table text exactly; any other text throws instead of searching.
    if (achada == comparacoes.cend())
        throw db::Error(QStringLiteral("Comparação desconhecida: ") + operador);
    return *achada;
}

CondicaoPesquisa predicado(const QString &operador, const QString &valor, const QString &parametro)
{
    const db::Comparison comparacao = comparacaoPesquisa(operador);
    // The left side is left blank so the caller prepends the column. The value is trimmed before
    // comparedValue shapes it for the comparison.
    return {db::comparisonSql(QString(), comparacao, {QLatin1Char(':') + parametro}),
            db::comparedValue(comparacao, valor.trimmed())};
}

QString maiusculasAscii(const QString &texto)
{
    return trocaCaixaAscii(texto, 'a', 'z', 'A' - 'a');
}

QString minusculasAscii(const QString &texto)
{
    return trocaCaixaAscii(texto, 'A', 'Z', 'a' - 'A');
}

QString fechaSubconsulta(const db::Dialect &dialeto, const QString &fecho)
{
    // Only on PostgreSQL, and only for a closing that is just ")" once trimmed, the subquery gets
    // the alias T. Every other closing passes unchanged.
    if (dialeto.kind() == db::Dialect::Kind::PostgreSQL && fecho.trimmed() == QLatin1String(")"))
        return QStringLiteral(") T");
    return fecho;
}

QStringList insereCondicao(const QStringList &linhas, const QString &condicao)
{
    const db::MarkedStatement partes = db::splitAtMarkers(linhas);
    // The fixed part comes first, then the marker and the new WHERE line, then the sort part, so
    // the condition always lands before any ordering.
    return partes.fixed + QStringList{db::WhereMarker, QStringLiteral("WHERE ") + condicao}
    + partes.sort;
}

void pesquisaPalavra(db::DataSet &query, const QString &campo, Caixa caixa, const QString &operador,
                     const QString &texto, const QStringList &linhasFinais)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor on every exit, including when the operator is unknown or
    // opening fails.
    const auto restaura = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    QString valor = texto;
    if (caixa == Caixa::Maiusculas)
        valor = maiusculasAscii(valor);
    else if (caixa == Caixa::Minusculas)
        valor = minusculasAscii(valor);
    const CondicaoPesquisa condicao = predicado(operador, valor);
    QString coluna = db::quoteIdentifier(campo);
    const db::Comparison comparacao = comparacaoPesquisa(operador);
    // Contains, StartsWith and EndsWith are the pattern comparisons. On PostgreSQL they need a
    // text column even when case is kept.
    const bool padrao = comparacao == db::Comparison::Contains
        || comparacao == db::Comparison::StartsWith || comparacao == db::Comparison::EndsWith;
    // PostgreSQL has no implicit cast of numbers and dates to text, which the case functions
    // and LIKE need; the other engines convert by themselves.
    if ((caixa != Caixa::Identico || padrao)
        && query.database()->dialect().kind() == db::Dialect::Kind::PostgreSQL)
        coluna = QStringLiteral("CAST(") + coluna + QStringLiteral(" AS TEXT)");
    // The case function wraps the cast, giving for example Upper(CAST(column AS TEXT)) on
    // PostgreSQL with Maiusculas.
    if (caixa == Caixa::Maiusculas)
        coluna = QStringLiteral("Upper(") + coluna + QLatin1Char(')');
    else if (caixa == Caixa::Minusculas)
        coluna = QStringLiteral("Lower(") + coluna + QLatin1Char(')');
    // The query is closed before its SQL changes. linhasFinais go after the sort part of the new
    // statement.
    query.close();
    query.setSql(insereCondicao(query.sql(), coluna + condicao.texto) + linhasFinais);
    query.setParam(ParametroPesquisa, condicao.valor);
    query.open();
}

} // namespace vorna::search
