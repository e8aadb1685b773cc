#include "import/RegistroArquivo.h"

#include "db/FastCompression.h"
#include "db/TextStatement.h"

namespace vorna::importacao {

namespace {

// From this size on, the text is worth a round trip to choose a faster compression.
constexpr qsizetype TextoGrande = 1024 * 1024;

} // namespace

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
    if (textoUtf8.size() >= TextoGrande)
        db::compressLargeTextsFast(db);
    db::execWithText(db, sql, valores);
}

} // namespace vorna::importacao
