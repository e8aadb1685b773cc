/*
 * Defines the in-memory shape of a criteria data set, the operator words offered for it, and a
 * row-by-row copy between two such sets. The dialog's Q_Criterio and the browse form's store are
 * both meant to be shaped by defineConsultaCriterios, which is what lets CopiaCriterios copy by
 * field position.
 */
#include "framework/filter/Criterios.h"

#include "db/DataSet.h"
#include "db/FieldDef.h"

namespace vorna::framework {

QStringList operadoresCriterio()
{
    // Each word here has an entry in the comparison table of ClausulaFiltro.cpp, so any operator a
    // panel offers maps to a comparison.
    return {
        QStringLiteral("CONTENDO"), QStringLiteral("DENTRO"),      QStringLiteral("DIFERENTE"),
        QStringLiteral("ENTRE"),    QStringLiteral("FINALIZADO"),  QStringLiteral("IGUAL"),
        QStringLiteral("INICIADO"), QStringLiteral("MAIOR"),       QStringLiteral("MAIOR IGUAL"),
        QStringLiteral("MENOR"),    QStringLiteral("MENOR IGUAL"), QStringLiteral("NULO")};
}

void defineConsultaCriterios(db::DataSet &consulta)
{
    consulta.close();
    consulta.setSql({});
    consulta.setFieldDefs({
        {criterio::Conector, QMetaType::QString, 2},
        {criterio::Campo, QMetaType::QString, 30},
        {criterio::Operador, QMetaType::QString, 15},
        {criterio::Valor1, QMetaType::QString, 40},
        {criterio::Valor2, QMetaType::QString, 40},
    });
    consulta.setCachedUpdates(true);
    consulta.setUpdateSql({{QStringLiteral("/* inserido para permitir alterar */")},
                           {QStringLiteral("/* inserido para permitir inserir */")},
                           {QStringLiteral("/* inserido para permitir excluir */")}});
}

void CopiaCriterios(db::DataSet &destino, const db::DataSet &origem)
{
    // destino is opened before the check on origem, so it ends open and empty even when nothing is
    // copied.
    destino.open();
    if (!origem.isOpen())
        return;
    for (int linha = 0; linha < origem.recordCount(); ++linha) {
        destino.append();
        for (int campo = 0; campo < origem.fieldCount(); ++campo)
            destino.field(campo).setValue(origem.value(linha, campo));
        // Each row is posted on its own, so it is complete before the next append.
        destino.post();
    }
    if (!destino.isEmpty())
        destino.first();
}

} // namespace vorna::framework
