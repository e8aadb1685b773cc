#include "import/RegistroArquivo.h"

#include "db/TextStatement.h"

namespace vorna::importacao {

void insereRegistroArquivo(db::Database &db, qint64 idArquivo, const CabecalhoLote &cabecalho,
                           const QString &nome, const QByteArray &textoUtf8, PadraoLayout padrao)
{
    QVariantList valores{idArquivo, cabecalho.idImportacaoProduto, nome, textoUtf8};
    QString sql = QStringLiteral("INSERT INTO VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO "
                                 "(ID_IMPORTACAO_PRODUTO_ARQUIVO, ID_IMPORTACAO_PRODUTO, "
                                 "NOME_ARQUIVO, ARQUIVO");
    if (padrao != PadraoLayout::QuelmoraERP) {
        sql += QStringLiteral(", LAYOUT) VALUES ($1, $2, $3, $4, $5)");
        valores.append(codigoLayoutArquivo(padrao));
    } else {
        sql += QStringLiteral(") VALUES ($1, $2, $3, $4)");
    }
    db::execWithText(db, sql, valores);
}

} // namespace vorna::importacao
