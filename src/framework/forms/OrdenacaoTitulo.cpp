/*
 * Re-sorts a query by rewriting its statement: the lines are split at the markers, the fixed and
 * filter parts are kept, and a new ORDER BY on the chosen field replaces the sort. The query is
 * then closed, given the new lines, and reopened.
 */
#include "framework/forms/OrdenacaoTitulo.h"

#include "db/DataSet.h"
#include "db/Identifier.h"
#include "db/StatementMarkers.h"

#include <QApplication>
#include <QScopeGuard>

namespace vorna::framework {

QStringList ordenaInstrucao(const QStringList &instrucao, const QString &campo,
                            RegraMarcadorWhere regra, const QString &direcao)
{
    // Searches the whole text, because the marker may sit on any line.
    const bool temWhere = instrucao.join(QLatin1Char('\n')).contains(db::WhereMarker);
    const db::MarkedStatement partes = db::splitAtMarkers(instrucao);
    // The sort goes; the fixed part and the filter stay.
    QStringList linhas = partes.fixed + partes.filter;
    // Without the marker rule, a WHERE marker is added only if the statement had none; otherwise
    // it is added only when there was no sort part.
    const bool poeWhere = regra == RegraMarcadorWhere::SemMarcadorWhere ? !temWhere
                                                                        : partes.sort.isEmpty();
    if (poeWhere)
        linhas.append(db::WhereMarker);
    linhas.append(db::OrderByMarker);
    QString ordenacao = QStringLiteral("ORDER BY ") + db::quoteIdentifier(campo);
    // An empty direction leaves the database's default order. For example, "NOME" with "DESC"
    // gives ORDER BY, the quoted NOME, then DESC.
    if (!direcao.isEmpty())
        ordenacao += QLatin1Char(' ') + direcao;
    linhas.append(ordenacao);
    return linhas;
}

void reordena(db::DataSet &consulta, const QString &campo, RegraMarcadorWhere regra,
              const QString &direcao)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard restores the cursor even when open throws.
    const auto restaura = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // Closed before the statement changes, so open runs the new lines.
    consulta.close();
    consulta.setSql(ordenaInstrucao(consulta.sql(), campo, regra, direcao));
    consulta.open();
}

} // namespace vorna::framework
