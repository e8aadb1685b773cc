#pragma once

#include "db/Comparison.h"

#include <QString>
#include <QStringList>

namespace vorna::db {
class DataSet;
class Dialect;
} // namespace vorna::db

namespace vorna::search {

// The search dialogs' two styles: a pick list only, or a pick list with the search bar.
enum pgStyle { pgSingle, pgWordSearch };

// How the typed word meets the column: both upper-cased, both lower-cased, or as they are.
enum class Caixa { Maiusculas, Minusculas, Identico };

// The parameter that carries the typed word; the word never enters the statement text.
inline const QString ParametroPesquisa = QStringLiteral("PESQUISA");

// One comparison of the search bar: the text after the column and the value bound to its
// parameter.
struct CondicaoPesquisa
{
    QString texto;
    QString valor;
};

// The comparison a search bar's word stands for ("Contendo", "Iniciado", "Finalizado", "=",
// "<", "<=", ">", ">=", "<>"). Throws db::Error for any other word.
db::Comparison comparacaoPesquisa(const QString &operador);

// The comparison for `operador` on the trimmed `valor`, bound to `parametro`.
CondicaoPesquisa predicado(const QString &operador, const QString &valor,
                           const QString &parametro = ParametroPesquisa);

// Only the letters a to z change case; accented letters stay as typed.
QString maiusculasAscii(const QString &texto);
QString minusculasAscii(const QString &texto);

// The line that closes the caller's statement wrapped as a derived table: PostgreSQL wants
// the derived table named, the others take it bare.
QString fechaSubconsulta(const db::Dialect &dialeto, const QString &fecho);

// `linhas` with `condicao` as the search: the filter between the markers (see
// db::splitAtMarkers) gives way to the WHERE marker and `condicao`; the sort stays after them.
QStringList insereCondicao(const QStringList &linhas, const QString &condicao);

// Searches `query` for `texto` in column `campo`: rewrites the statement between its
// markers, appends `linhasFinais`, binds the word and reopens, with the hourglass cursor
// meanwhile.
void pesquisaPalavra(db::DataSet &query, const QString &campo, Caixa caixa, const QString &operador,
                     const QString &texto, const QStringList &linhasFinais = {});

} // namespace vorna::search
