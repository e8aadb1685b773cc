// Batches as the core keeps them: creation, the header read, file removal, the batch's
// contents, and the caller's transaction, on the demo ERP database.

#include "ApoioCommit.h"
#include "Desfecho.h"
#include "import/AcoesLote.h"
#include "import/GravacaoCabecalho.h"
#include "import/LotesImportacao.h"
#include "import/SequenciaBanco.h"
#include "session/U_VORNA.h"

using namespace vorna;
using namespace vorna::importacao;
using namespace vorna::importacao::teste;

namespace {

// Refusals are checked against these whole texts.
const QString MsgEmpresa = QStringLiteral("ATENÇÃO! Empresa não localizada. Por favor verifique.");
const QString MsgFornecedor =
    QStringLiteral("ATENÇÃO! Fornecedor não localizado. Por favor verifique.");

// Fixture on the demo database. conta runs a count and exec runs a statement, both with named
// binds. Each helper reads or changes rows directly, bypassing the import code under test.
class LotesImportacao : public BancoDemo
{
protected:
    // Counts every batch in the table, so a refused or rolled-back creation shows as no change.
    qint64 lotes()
    {
        return conta(QStringLiteral("SELECT COUNT(*) FROM VORNA_VEN.IMPORTACAO_PRODUTO"));
    }

    // Items of one file, used to see whether removing the file took its items along.
    qint64 itensDoArquivo(qint64 arquivo)
    {
        return conta(QStringLiteral("SELECT COUNT(*) FROM VORNA_VEN.IMPORTACAO_PRODUTO_ITEM"
                                    " WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = :A"),
                     {{QStringLiteral("A"), arquivo}});
    }

    // Rows with that file id: 1 while the file is there, 0 once it is removed.
    qint64 arquivos(qint64 id)
    {
        return conta(QStringLiteral("SELECT COUNT(*) FROM VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO"
                                    " WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = :A"),
                     {{QStringLiteral("A"), id}});
    }

    // Sets ORIGEM of one batch; a null QVariant stores null.
    void origem(qint64 lote, const QVariant &valor)
    {
        exec(QStringLiteral("UPDATE VORNA_VEN.IMPORTACAO_PRODUTO SET ORIGEM = :O"
                            " WHERE ID_IMPORTACAO_PRODUTO = :L"),
             {{QStringLiteral("O"), valor}, {QStringLiteral("L"), lote}});
    }
};

TEST_P(LotesImportacao, CriaLoteGravaOCabecalhoComoATelaNova)
{
    // Company 1 and supplier 101 are accepted, so both exist in the demo data.
    const CabecalhoLote c = criaLote(db(), 1, 101, PadraoLayout::TXT251);
    const CabecalhoLote seguinte = criaLote(db(), 1, 102, PadraoLayout::QuelmoraERP);
    // Consecutive creations must get consecutive ids, so nothing else may create a batch between
    // these two calls.
    EXPECT_EQ(seguinte.idImportacaoProduto, c.idImportacaoProduto + 1);

    const QVariantMap gravado = cabecalhoGravado(c.idImportacaoProduto);
    EXPECT_EQ(gravado.value("STATUS").toString(), StatusPendente);
    // The layout is stored as its code: TXT251 as "251" and, further down, QuelmoraERP as "206".
    EXPECT_EQ(gravado.value("LAYOUT").toString(), QStringLiteral("251"));
    EXPECT_EQ(gravado.value("CODIGO_EMPRESA").toLongLong(), 1);
    EXPECT_EQ(gravado.value("CODIGO_FORNECEDOR").toLongLong(), 101);
    // The creating user must be the database session's user.
    EXPECT_EQ(gravado.value("USUARIO_CRIACAO").toString(), session::UsuarioBanco(db()));
    EXPECT_FALSE(gravado.value("DATA_CRIACAO").isNull());
    // A new batch leaves the fields of later stages null.
    for (const char *nulo : {"DATA_IMPORTACAO", "USUARIO_PROCESSAMENTO", "SEQUENCIAL_ROMANEIO"})
        EXPECT_TRUE(gravado.value(QLatin1String(nulo)).isNull()) << nulo;
    EXPECT_EQ(cabecalhoGravado(seguinte.idImportacaoProduto).value("LAYOUT").toString(),
              QStringLiteral("206"));
}

TEST_P(LotesImportacao, CriaLoteRecusaEmpresaOuFornecedorQueNaoExistem)
{
    // Zero, a code missing from the demo data and a null code are each refused. With both codes
    // unknown (999, 999) the company is reported, so the company is checked first.
    const struct
    {
        QVariant empresa;
        QVariant fornecedor;
        QString mensagem;
    } casos[] = {
        {0, 101, MsgEmpresa},           {999, 101, MsgEmpresa}, {QVariant(), 101, MsgEmpresa},
        {999, 999, MsgEmpresa},         {1, 0, MsgFornecedor},  {1, 999, MsgFornecedor},
        {1, QVariant(), MsgFornecedor},
    };
    // Taken before the loop: no refused case may leave a row behind.
    const qint64 antes = lotes();
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.empresa.toString().toStdString() + "/"
                     + caso.fornecedor.toString().toStdString());
        // desfecho runs the lambda and keeps the outcome (ok, error type and message) instead of
        // letting the exception escape.
        const Desfecho r =
            desfecho([&] { criaLote(db(), caso.empresa, caso.fornecedor, PadraoLayout::CSV); });
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.tipo, ErroImportacao::Tipo::Recusa);
        EXPECT_EQ(r.mensagem, caso.mensagem);
    }
    EXPECT_EQ(lotes(), antes);
}

TEST_P(LotesImportacao, CarregaCabecalhoNaoVeLotesDeOutroProcesso)
{
    // Batch 100, divergent, layout 218, romaneio sequence 77, as the checks below read them back.
    insereLote(100, 1, StatusDivergente, QStringLiteral("218"), 77);
    const struct
    {
        QVariant origem;
        bool visivel;
    } casos[] = {{QVariant(), true}, {QStringLiteral("P"), true}, {QStringLiteral("R"), false}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.origem.toString().toStdString());
        // The same row is reused and only its ORIGEM changes per case: null and "P" load, "R" is
        // refused as if the batch did not exist.
        origem(100, caso.origem);
        const Desfecho r = desfecho([&] {
            const CabecalhoLote c = carregaCabecalho(db(), 100);
            EXPECT_EQ(c.status, StatusDivergente);
            EXPECT_EQ(c.layout, QStringLiteral("218"));
            EXPECT_EQ(c.sequencialRomaneio.toLongLong(), 77);
        });
        // The checks inside the lambda run only when loading succeeded. For "R" the message names
        // batch 100.
        EXPECT_EQ(r.ok, caso.visivel) << r.mensagem.toStdString();
        if (!caso.visivel) {
            EXPECT_EQ(r.tipo, ErroImportacao::Tipo::Recusa);
            EXPECT_EQ(r.mensagem,
                      QStringLiteral("ATENÇÃO! Importação de produtos 100 não "
                                     "localizada. Por favor verifique."));
        }
    }
}

TEST_P(LotesImportacao, RemoveArquivoSoDoProprioLoteEmPendenteOuDivergente)
{
    // Batch 100 holds file 10 with two items and file 11 with one; batch 101 holds file 20.
    CabecalhoLote lote = insereLote(100, 1, StatusDivergente, QStringLiteral("CSV"));
    insereArquivo(10, 100);
    insereItem(1000, 10);
    insereItem(1001, 10);
    insereArquivo(11, 100);
    insereItem(1100, 11);
    insereLote(101, 1, StatusPendente, QStringLiteral("CSV"));
    insereArquivo(20, 101);

    // File 20 belongs to batch 101, so batch 100 may not remove it.
    Desfecho r = desfecho([&] { removeArquivo(db(), lote, 20); });
    EXPECT_EQ(r.tipo, ErroImportacao::Tipo::Recusa);
    EXPECT_EQ(r.mensagem,
              QStringLiteral("ATENÇÃO! O arquivo 20 não pertence à importação de "
                             "produtos 100. Por favor verifique."));
    // The refused removal deleted nothing.
    EXPECT_EQ(arquivos(20), 1);

    // Removing file 10 takes its two items along and leaves file 11 and its item.
    ASSERT_TRUE(desfecho([&] { removeArquivo(db(), lote, 10); }).ok);
    EXPECT_EQ(arquivos(10), 0);
    EXPECT_EQ(itensDoArquivo(10), 0);
    EXPECT_EQ(arquivos(11), 1);
    EXPECT_EQ(itensDoArquivo(11), 1);

    // The row becomes imported without lote knowing; its copy still says divergent.
    exec(QStringLiteral("UPDATE VORNA_VEN.IMPORTACAO_PRODUTO SET STATUS = 'I'"
                        " WHERE ID_IMPORTACAO_PRODUTO = 100"));
    r = desfecho([&] { removeArquivo(db(), lote, 11); });
    EXPECT_EQ(r.tipo, ErroImportacao::Tipo::Recusa);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("A remoção de arquivos")))
        << r.mensagem.toStdString();
    // The row decided, and the caller's copy now says so.
    EXPECT_EQ(lote.status, StatusImportado);
    // The refused removal left file 11's item in place.
    EXPECT_EQ(itensDoArquivo(11), 1);
}

TEST_P(LotesImportacao, ConteudoDoLoteTrazCabecalhoArquivosEItensEmOrdem)
{
    // Files are inserted as 11 then 10, and items as 1001 in file 10 and 1000 in file 11, so key
    // order differs from insertion order. Batch 101 and its item must not appear.
    insereLote(100, 1, StatusPendente, QStringLiteral("CSV"));
    insereArquivo(11, 100);
    insereArquivo(10, 100);
    // With no WHERE, every file gets the same content, which appears only when the content is
    // asked for.
    exec(QStringLiteral("UPDATE VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO SET ARQUIVO = 'texto'"));
    insereItem(1001, 10);
    insereItem(1000, 11);
    insereLote(101, 1, StatusPendente, QStringLiteral("CSV"));
    insereArquivo(20, 101);
    insereItem(2000, 20);

    const ConteudoLote sem = leConteudoLote(db(), 100, false);
    ASSERT_EQ(sem.lote.linhas.size(), 1);
    EXPECT_TRUE(sem.lote.colunas.contains(QStringLiteral("STATUS")));
    // Without content, the file columns are exactly these four, in this order.
    EXPECT_EQ(sem.arquivos.colunas,
              (QStringList{"ID_IMPORTACAO_PRODUTO_ARQUIVO", "ID_IMPORTACAO_PRODUTO", "NOME_ARQUIVO",
                           "LAYOUT"}));
    ASSERT_EQ(sem.arquivos.linhas.size(), 2);
    EXPECT_EQ(sem.arquivos.linhas[0][0].toLongLong(), 10);
    EXPECT_EQ(sem.arquivos.linhas[1][0].toLongLong(), 11);
    // Item columns are found by name; only the key's presence is checked, not its place.
    const qsizetype chaveItem =
        sem.itens.colunas.indexOf(QStringLiteral("ID_IMPORTACAO_PRODUTO_ITEM"));
    ASSERT_GE(chaveItem, 0);
    ASSERT_EQ(sem.itens.linhas.size(), 2);
    EXPECT_EQ(sem.itens.linhas[0][chaveItem].toLongLong(), 1000);
    EXPECT_EQ(sem.itens.linhas[1][chaveItem].toLongLong(), 1001);

    // With content, ARQUIVO is added as the last column.
    const ConteudoLote com = leConteudoLote(db(), 100, true);
    EXPECT_EQ(com.arquivos.colunas.last(), QStringLiteral("ARQUIVO"));
    EXPECT_EQ(com.arquivos.linhas[0].last().toString(), QStringLiteral("texto"));

    // An unknown batch is refused, not read as empty.
    const Desfecho r = desfecho([&] { leConteudoLote(db(), 555, false); });
    EXPECT_EQ(r.tipo, ErroImportacao::Tipo::Recusa);
}

TEST_P(LotesImportacao, OperacoesEntramNaTransacaoDoChamador)
{
    CabecalhoLote lote = insereLote(100, 1, StatusPendente, QStringLiteral("CSV"));
    const qint64 antes = lotes();

    // The transaction opens here. Both operations must join it and neither commit nor end it, as
    // inTransaction shows before the rollback.
    db().startTransaction();
    CabecalhoLote novo;
    // If creation throws, novo stays default-built; the ok check below reports that first.
    const Desfecho criacao = desfecho([&] { novo = criaLote(db(), 1, 101, PadraoLayout::CSV); });
    const Desfecho cancelamento = desfecho([&] { cancelaLote(db(), lote); });
    EXPECT_TRUE(db().inTransaction());
    db().rollback();

    EXPECT_TRUE(criacao.ok) << criacao.mensagem.toStdString();
    EXPECT_TRUE(cancelamento.ok) << cancelamento.mensagem.toStdString();
    // The caller's rollback took both back.
    EXPECT_EQ(lotes(), antes);
    // cabecalhoGravado gives an empty map when the row is gone.
    EXPECT_TRUE(cabecalhoGravado(novo.idImportacaoProduto).isEmpty());
    // cancelaLote's change was undone too, so batch 100 is pending again.
    EXPECT_EQ(cabecalhoGravado(100).value("STATUS").toString(), StatusPendente);
}

TEST_P(LotesImportacao, CabecalhoComLeiauteNuloOuDesconhecidoEGravadoComo206)
{
    // Covers a typed null string and an unknown code: after loading and writing, both must read
    // "206" in the row and in c.
    for (const QVariant &leiaute : {QVariant(QMetaType::fromType<QString>()), QVariant("XYZ")}) {
        SCOPED_TRACE(leiaute.toString().toStdString());
        // Deleting first lets each pass insert batch 100 afresh.
        exec(QStringLiteral(
            "DELETE FROM VORNA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = 100"));
        insereLote(100, 1, StatusPendente, QStringLiteral("CSV"));
        exec(QStringLiteral("UPDATE VORNA_VEN.IMPORTACAO_PRODUTO SET LAYOUT = :L"
                            " WHERE ID_IMPORTACAO_PRODUTO = 100"),
             {{QStringLiteral("L"), leiaute}});
        CabecalhoLote c = carregaCabecalho(db(), 100);
        // Only the header is written, straight from what carregaCabecalho returned.
        GravacaoCabecalhoDireta(db()).grava(c);
        EXPECT_EQ(cabecalhoGravado(100).value("LAYOUT").toString(), QStringLiteral("206"));
        EXPECT_EQ(c.layout, QStringLiteral("206"));
    }
}

TEST_P(LotesImportacao, SequenciaReservaUmBlocoEmOrdem)
{
    const QString nome = QStringLiteral("VORNA_VEN.SQ_ROMANEIO");
    // ProximoSequencial takes one value, so antes is already used and the block starts after it.
    const qint64 antes = session::ProximoSequencial(db(), nome);
    SequenciaBanco sequencia(db(), nome);
    // Reserving 5 hands out antes+1 to antes+5 in order.
    sequencia.reserva(5);
    for (qint64 i = 1; i <= 5; ++i)
        EXPECT_EQ(sequencia.proximo(), antes + i);
    // Past the block, one value at a time, after it.
    EXPECT_EQ(sequencia.proximo(), antes + 6);
    // The block advanced the database sequence as well: the next value taken directly is antes+7,
    // after the block and the single value that followed it.
    EXPECT_EQ(session::ProximoSequencial(db(), nome), antes + 7);

    // The constructor sits outside the try, so only reserva is expected to throw for a sequence
    // missing from the database.
    SequenciaBanco ausente(db(), QStringLiteral("VORNA_VEN.SQ_NAO_HA"));
    try {
        ausente.reserva(3);
        ADD_FAILURE() << "sem erro";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Sequence VORNA_VEN.SQ_NAO_HA não existe!"));
    }
}

// The TEST_P cases above get their instantiation from this line.
VORNA_BACKENDS_COMMIT(LotesImportacao);

} // namespace
