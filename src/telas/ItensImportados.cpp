/*
 * Defines the detail screen's item grid: a query of the batch's imported items with their file
 * name and product. It also declares the types that make dates and weights format as such.
 */
#include "telas/ItensImportados.h"

#include "db/DataSet.h"

namespace vorna::importacao::ui {

// These six columns are declared as doubles in `defineItensImportados`.
const QStringList CamposPesoItens = {QStringLiteral("QUANTIDADE"),   QStringLiteral("PESO_BRUTO"),
                                     QStringLiteral("PESO_LIQUIDO"), QStringLiteral("TARA_INTERNA"),
                                     QStringLiteral("TARA_EXTERNA"), QStringLiteral("TARA_TOTAL")};

void defineItensImportados(db::DataSet &itens)
{
    // The inner join keeps only items of files that belong to the bound batch. The left join still
    // lists an item whose product is not found, with empty code and description. The rows come in
    // item-id order.
    itens.setSql(
        {QStringLiteral(
             "SELECT IPI.ID_IMPORTACAO_PRODUTO_ITEM, IPI.ID_IMPORTACAO_PRODUTO_ARQUIVO,"),
         QStringLiteral("       IPI.ID_CONSISTENCIA_ITEM_RECEPCAO, IPI.NUMERO_CAIXA,"),
         QStringLiteral("       IPI.CODIGO_PRODUTO_ARQUIVO, IPI.SEQUENCIAL_PRODUTO,"),
         QStringLiteral("       IPI.SEQUENCIA_PESAGEM, IPI.DATA_PRODUCAO, IPI.DATA_VALIDADE,"),
         QStringLiteral("       IPI.QUANTIDADE, IPI.PESO_BRUTO, IPI.PESO_LIQUIDO,"),
         QStringLiteral("       IPI.TARA_INTERNA, IPI.TARA_EXTERNA, IPI.TARA_TOTAL,"),
         QStringLiteral("       IPI.NUMERO_DOCUMENTO, IPI.SERIE, IPA.NOME_ARQUIVO,"),
         QStringLiteral("       PRO.CODIGO_PRODUTO,"),
         QStringLiteral("       PRO.DESCRICAO DESCRICAO_PRODUTO"),
         QStringLiteral("  FROM VORNA_VEN.IMPORTACAO_PRODUTO_ITEM IPI"),
         QStringLiteral(" INNER JOIN VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO IPA"),
         QStringLiteral(
             "    ON IPI.ID_IMPORTACAO_PRODUTO_ARQUIVO = IPA.ID_IMPORTACAO_PRODUTO_ARQUIVO"),
         QStringLiteral("  LEFT JOIN VORNA_VEN.PRODUTO PRO"),
         QStringLiteral("    ON IPI.SEQUENCIAL_PRODUTO = PRO.SEQUENCIAL_PRODUTO"),
         QStringLiteral(" WHERE IPA.ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO"),
         QStringLiteral(" ORDER BY IPI.ID_IMPORTACAO_PRODUTO_ITEM")});
    // Declared types replace what the query would report: the two dates as dates and each weight
    // field as a double, so the grid formats them accordingly.
    QList<db::FieldDef> tipos{{QStringLiteral("DATA_PRODUCAO"), QMetaType::QDate},
                              {QStringLiteral("DATA_VALIDADE"), QMetaType::QDate}};
    for (const QString &campo : CamposPesoItens)
        tipos.append({campo, QMetaType::Double});
    itens.setFieldDefs(tipos);
}

} // namespace vorna::importacao::ui
