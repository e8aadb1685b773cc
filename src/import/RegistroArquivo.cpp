#include "import/RegistroArquivo.h"

#include "db/CopyIn.h"
#include "db/CopyRow.h"
#include "db/FastCompression.h"
#include "db/TextStatement.h"

namespace vorna::importacao {

namespace {

// From this size on, the text is worth the round trips of a faster path.
constexpr qsizetype TextoGrande = 1024 * 1024;

} // namespace

void insereRegistroArquivo(db::Database &db, qint64 idArquivo, const CabecalhoLote &cabecalho,
                           const QString &nome, const QByteArray &textoUtf8, PadraoLayout padrao)
{
    QList<QLatin1String> colunas{QLatin1String("ID_IMPORTACAO_PRODUTO_ARQUIVO"),
                                 QLatin1String("ID_IMPORTACAO_PRODUTO"),
                                 QLatin1String("NOME_ARQUIVO"), QLatin1String("ARQUIVO")};
    QVariantList valores{idArquivo, cabecalho.idImportacaoProduto, nome, textoUtf8};
    if (padrao != PadraoLayout::QuelmoraERP) {
        colunas.append(QLatin1String("LAYOUT"));
        valores.append(codigoLayoutArquivo(padrao));
    }
    const QString tabela = QStringLiteral("VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO");
    if (textoUtf8.size() >= TextoGrande && db::CopyIn::available(db)) {
        // A large text travels in pieces: as one statement's parameter libpq would hold the
        // whole message in memory beside the file.
        db::compressLargeTextsFast(db);
        db::copyOneRow(db, tabela, colunas, valores);
        return;
    }
    QStringList nomes;
    QStringList marcas;
    for (qsizetype c = 0; c < colunas.size(); ++c) {
        nomes.append(colunas.at(c));
        marcas.append(QStringLiteral("$") + QString::number(c + 1));
    }
    db::execWithText(db,
                     QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (")
                         + nomes.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                         + marcas.join(QStringLiteral(", ")) + QLatin1Char(')'),
                     valores);
}

} // namespace vorna::importacao
