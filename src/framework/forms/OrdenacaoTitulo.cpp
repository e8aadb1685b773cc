#include "framework/forms/OrdenacaoTitulo.h"

#include "db/DataSet.h"
#include "framework/filter/ClausulaFiltro.h"

#include <QApplication>
#include <QScopeGuard>

namespace vorna::framework {

QStringList ordenaInstrucao(const QStringList &instrucao, const QString &campo,
                            RegraMarcadorWhere regra, const QString &direcao)
{
    QStringList linhas = instrucao;
    const bool temWhere = linhas.join(QLatin1Char('\n')).contains(MarcadorWhere);
    int ordem = 0;
    for (int i = int(linhas.size()) - 1; i > 0; --i) {
        if (linhas[i].contains(MarcadorOrderBy)) {
            ordem = i;
            break;
        }
    }
    if (ordem > 0)
        linhas.erase(linhas.begin() + ordem, linhas.end());
    const bool poeWhere = regra == RegraMarcadorWhere::SemMarcadorWhere ? !temWhere : ordem == 0;
    if (poeWhere)
        linhas.append(MarcadorWhere);
    linhas.append(MarcadorOrderBy);
    QString ordenacao = QStringLiteral("ORDER BY \"%1\"")
                            .arg(QString(campo).replace(QLatin1Char('"'), QStringLiteral("\"\"")));
    if (!direcao.isEmpty())
        ordenacao += QLatin1Char(' ') + direcao;
    linhas.append(ordenacao);
    return linhas;
}

void reordena(db::DataSet &consulta, const QString &campo, RegraMarcadorWhere regra,
              const QString &direcao)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restaura = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    consulta.close();
    consulta.setSql(ordenaInstrucao(consulta.sql(), campo, regra, direcao));
    consulta.open();
}

} // namespace vorna::framework
