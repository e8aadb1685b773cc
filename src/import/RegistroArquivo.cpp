/*
 * Builds the file row of an import batch once, as parallel lists of column names and values, and
 * either writes it now or wraps a prepared SQLite insert in a function. The LAYOUT column is added
 * only when the layout is not QuelmoraERP. insereRegistroArquivo sends texts of at least 1 MiB
 * through COPY when the connection offers it, and otherwise runs a parameterised INSERT through
 * execWithText. registroArquivoPreparado prepares the same INSERT text and captures the values, so
 * both paths write the same columns in the same order.
 */
#include "import/RegistroArquivo.h"

#include "db/CopyIn.h"
#include "db/CopyRow.h"
#include "db/FastCompression.h"
#include "db/SqliteStatement.h"
#include "db/TextStatement.h"

#include <memory>

namespace vorna::importacao {

namespace {

// From this size on, the text is worth the round trips of a faster path.
constexpr qsizetype TextoGrande = 1024 * 1024;

const QString Tabela = QStringLiteral("VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO");

// Index c of colunas always names the value at index c of valores. Both the $n marks of insercao()
// and copyOneRow rely on that pairing.
struct LinhaArquivo
{
    QList<QLatin1String> colunas;
    QVariantList valores;

    LinhaArquivo(qint64 idArquivo, const CabecalhoLote &cabecalho, const QString &nome,
                 const QByteArray &textoUtf8, PadraoLayout padrao)
        : colunas{QLatin1String("ID_IMPORTACAO_PRODUTO_ARQUIVO"),
                  QLatin1String("ID_IMPORTACAO_PRODUTO"), QLatin1String("NOME_ARQUIVO"),
                  QLatin1String("ARQUIVO")},
          valores{idArquivo, cabecalho.idImportacaoProduto, nome, textoUtf8}
    {
        if (padrao != PadraoLayout::QuelmoraERP) {
            colunas.append(QLatin1String("LAYOUT"));
            valores.append(codigoLayoutArquivo(padrao));
        }
    }

    // Marks are numbered from 1 in column order. With the LAYOUT column the result ends
    // "(ID_IMPORTACAO_PRODUTO_ARQUIVO, ID_IMPORTACAO_PRODUTO, NOME_ARQUIVO, ARQUIVO, LAYOUT)
    // VALUES ($1, $2, $3, $4, $5)".
    QString insercao() const
    {
        QStringList nomes;
        QStringList marcas;
        for (qsizetype c = 0; c < colunas.size(); ++c) {
            nomes.append(colunas.at(c));
            marcas.append(QStringLiteral("$") + QString::number(c + 1));
        }
        return QStringLiteral("INSERT INTO ") + Tabela + QStringLiteral(" (")
            + nomes.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
            + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
};

} // namespace

void insereRegistroArquivo(db::Database &db, qint64 idArquivo, const CabecalhoLote &cabecalho,
                           const QString &nome, const QByteArray &textoUtf8, PadraoLayout padrao)
{
    const LinhaArquivo linha(idArquivo, cabecalho, nome, textoUtf8, padrao);
    // Both conditions must hold. A text of 1048575 bytes, or any text on a connection without
    // COPY, takes the single INSERT below.
    if (textoUtf8.size() >= TextoGrande && db::CopyIn::available(db)) {
        // A large text travels in pieces: as one statement's parameter libpq would hold the
        // whole message in memory beside the file.
        db::compressLargeTextsFast(db);
        db::copyOneRow(db, Tabela, linha.colunas, linha.valores);
        // Returning here keeps the row from being inserted a second time by the plain path.
        return;
    }
    db::execWithText(db, linha.insercao(), linha.valores);
}

std::function<void()> registroArquivoPreparado(db::Database &db, qint64 idArquivo,
                                               const CabecalhoLote &cabecalho, const QString &nome,
                                               const QByteArray &textoUtf8, PadraoLayout padrao)
{
    const LinhaArquivo linha(idArquivo, cabecalho, nome, textoUtf8, padrao);
    // As execWithText() binds it: the text as UTF-8 text.
    auto comando = std::make_shared<db::SqliteStatement>(db, linha.insercao(),
                                                         db::SqliteStatement::ByteArrays::Utf8Text);
    // The lambda holds the shared statement and its own copy of the values, so the LinhaArquivo
    // may go out of scope. Each call runs the same statement with the same values.
    return [comando, valores = linha.valores] { comando->run(valores); };
}

} // namespace vorna::importacao
