#include "search/PesquisaComum.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Error.h"
#include "framework/filter/ClausulaFiltro.h"

#include <QApplication>
#include <QScopeGuard>

namespace vorna::search {

namespace {

QString trocaCaixaAscii(QString texto, char de, char ate, int deslocamento)
{
    for (QChar &c : texto) {
        if (c.unicode() >= ushort(de) && c.unicode() <= ushort(ate))
            c = QChar(c.unicode() + deslocamento);
    }
    return texto;
}

// Index of the last line holding `marcador`; 0 when none.
int ultimaLinha(const QStringList &linhas, const QString &marcador)
{
    for (int i = int(linhas.size()) - 1; i >= 0; --i) {
        if (linhas[i].contains(marcador))
            return i;
    }
    return 0;
}

} // namespace

CondicaoPesquisa predicado(const QString &operador, const QString &valor)
{
    const QString parametro = QStringLiteral(" :") + ParametroPesquisa;
    const QString v = valor.trimmed();
    if (operador == QLatin1String("Contendo"))
        return {QStringLiteral(" LIKE") + parametro, QLatin1Char('%') + v + QLatin1Char('%')};
    if (operador == QLatin1String("Iniciado"))
        return {QStringLiteral(" LIKE") + parametro, v + QLatin1Char('%')};
    if (operador == QLatin1String("Finalizado"))
        return {QStringLiteral(" LIKE") + parametro, QLatin1Char('%') + v};
    static const QStringList comparacoes = {QStringLiteral("="),  QStringLiteral("<"),
                                            QStringLiteral("<="), QStringLiteral(">"),
                                            QStringLiteral(">="), QStringLiteral("<>")};
    if (comparacoes.contains(operador))
        return {QLatin1Char(' ') + operador + parametro, v};
    throw db::Error(QStringLiteral("Comparação desconhecida: ") + operador);
}

QString maiusculasAscii(const QString &texto)
{
    return trocaCaixaAscii(texto, 'a', 'z', 'A' - 'a');
}

QString minusculasAscii(const QString &texto)
{
    return trocaCaixaAscii(texto, 'A', 'Z', 'a' - 'A');
}

QString entreAspas(const QString &nome)
{
    return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\""))
        + QLatin1Char('"');
}

QString fechaSubconsulta(const db::Dialect &dialeto, const QString &fecho)
{
    if (dialeto.kind() == db::Dialect::Kind::PostgreSQL && fecho.trimmed() == QLatin1String(")"))
        return QStringLiteral(") T");
    return fecho;
}

QStringList insereCondicao(const QStringList &linhas, const QString &condicao)
{
    QStringList resultado = linhas;
    const int w = ultimaLinha(resultado, framework::MarcadorWhere);
    const int o = ultimaLinha(resultado, framework::MarcadorOrderBy);
    if (o > w)
        resultado.erase(resultado.begin() + w, resultado.begin() + o);
    resultado.insert(w, framework::MarcadorWhere);
    resultado.insert(w + 1, QStringLiteral("WHERE ") + condicao);
    return resultado;
}

void pesquisaPalavra(db::DataSet &query, const QString &campo, Caixa caixa, const QString &operador,
                     const QString &texto, const QStringList &linhasFinais)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restaura = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    QString valor = texto;
    if (caixa == Caixa::Maiusculas)
        valor = maiusculasAscii(valor);
    else if (caixa == Caixa::Minusculas)
        valor = minusculasAscii(valor);
    const CondicaoPesquisa condicao = predicado(operador, valor);
    QString coluna = entreAspas(campo);
    const bool padrao = condicao.texto.startsWith(QLatin1String(" LIKE"));
    // PostgreSQL has no implicit cast of numbers and dates to text, which the case functions
    // and LIKE need; the other engines convert by themselves.
    if ((caixa != Caixa::Identico || padrao)
        && query.database()->dialect().kind() == db::Dialect::Kind::PostgreSQL)
        coluna = QStringLiteral("CAST(") + coluna + QStringLiteral(" AS TEXT)");
    if (caixa == Caixa::Maiusculas)
        coluna = QStringLiteral("Upper(") + coluna + QLatin1Char(')');
    else if (caixa == Caixa::Minusculas)
        coluna = QStringLiteral("Lower(") + coluna + QLatin1Char(')');
    query.close();
    query.setSql(insereCondicao(query.sql(), coluna + condicao.texto) + linhasFinais);
    query.setParam(ParametroPesquisa, condicao.valor);
    query.open();
}

} // namespace vorna::search
