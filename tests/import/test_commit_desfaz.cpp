// Reversal of a commit, and cancelling and deleting batches, on the demo ERP database.

#include "ApoioCommit.h"
#include "Desfecho.h"
#include "TestErp.h"
#include "import/AcoesLote.h"
#include "import/ImportacaoArquivo.h"
#include "import/ImportacaoLote.h"
#include "import/LotesImportacao.h"

#include <functional>

using namespace vorna;
using namespace vorna::importacao;
using namespace vorna::importacao::teste;

namespace {

// Expected refusal text when cancelaLote is called for a batch that is neither pending nor
// divergent; CancelarEExcluirSoPendentesOuDivergentes compares it in full for the imported and
// cancelled cases.
const QString MsgCancelamento = QStringLiteral(
    "ATENÇÃO! O Cancelamento poderá ser feita somente para registros \"Pendentes\" e "
    "\"Divergentes\". Por favor verifique.");
// Same rule for excluiLote, with its own wording; the message is compared in full, so any change
// to the text in the code under test must be mirrored here.
const QString MsgExclusao =
    QStringLiteral("ATENÇÃO! A Exclusão poderá ser feita somente para registros \"Pendentes\" e "
                   "\"Divergentes\". Por favor verifique.");

// Fixture over the demo database, parameterized by backend: tests read GetParam() to choose
// trigger syntax, and each test starts from the demo rows, such as batch 1, romaneio 1 and its
// four consistency rows.
class DesfazImportacao : public BancoDemo
{
protected:
    // Batch 100 of company 1, CSV, two boxes, committed.
    CabecalhoLote loteImportado(GravacaoEspia &gravacao)
    {
        // Creates header 100 as pending, then one file (100) and two items (1000, 1001) linked to
        // it, so the commit has two boxes to write.
        CabecalhoLote c = insereLote(100, 1, StatusPendente, QStringLiteral("CSV"));
        insereArquivo(100, 100);
        insereItem(1000, 100);
        insereItem(1001, 100);
        // Document and series are set on the copy before the commit; the reversal test later
        // checks each link still shows document 321.
        c.numeroDocumento = QStringLiteral("321");
        c.serie = QStringLiteral("4");
        // EXPECT, not ASSERT, because gtest's ASSERT macros cannot be used in a function that
        // returns a value; a failed commit is reported and the caller's own checks fail next.
        const Desfecho r = desfecho([&] { ImportacaoLote(db(), gravacao).importaProdutos(c); });
        EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
        return c;
    }

    // True only when exactly one ROMANEIO row has this sequence; zero means it was deleted.
    bool romaneioExiste(const QVariant &romaneio)
    {
        return conta(QStringLiteral("SELECT COUNT(*) FROM VORNA_VEN.ROMANEIO"
                                    " WHERE SEQUENCIAL_ROMANEIO = :R"),
                     {{QStringLiteral("R"), romaneio}})
            == 1;
    }
};

// Reversal puts the header back to pending with no import date or processing user, keeps its
// romaneio row and number, and removes only that romaneio's consistency rows; a second commit then
// reuses the kept romaneio instead of creating one.
TEST_P(DesfazImportacao, DesfazerGuardaORomaneioEAProximaImportacaoOReusa)
{
    GravacaoEspia gravacao(db());
    CabecalhoLote c = loteImportado(gravacao);
    // Captured before the reversal, since every later check compares against the number the first
    // commit assigned.
    const QVariant romaneio = c.sequencialRomaneio;
    // Total romaneio count after the first commit; the second commit must leave it unchanged.
    const qint64 romaneiosDepoisDoCommit = romaneios();
    // Consistency ids written by the first commit, one per link, so the second commit can be shown
    // to create new rows rather than relink old ones.
    QList<qint64> primeiras;
    for (const Vinculo &v : vinculos(100))
        primeiras << v.consistencia.toLongLong();

    const Desfecho r = desfecho([&] { ImportacaoLote(db(), gravacao).desfazImportacao(c); });

    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(c.status, StatusPendente);
    EXPECT_TRUE(c.dataImportacao.isNull());
    EXPECT_TRUE(c.usuarioProcessamento.isNull());
    EXPECT_EQ(c.sequencialRomaneio.toLongLong(), romaneio.toLongLong());
    const QVariantMap cab = cabecalhoGravado(100);
    EXPECT_EQ(cab.value("STATUS").toString(), StatusPendente);
    EXPECT_TRUE(cab.value("DATA_IMPORTACAO").isNull());
    EXPECT_TRUE(cab.value("USUARIO_PROCESSAMENTO").isNull());
    EXPECT_EQ(cab.value("SEQUENCIAL_ROMANEIO").toLongLong(), romaneio.toLongLong());
    EXPECT_TRUE(romaneioExiste(romaneio));
    // The first commit wrote two rows here, one per item, and the reversal deletes all of them.
    EXPECT_EQ(consistenciasDoRomaneio(romaneio), 0);
    for (const Vinculo &v : vinculos(100)) {
        EXPECT_TRUE(v.consistencia.isNull());
        EXPECT_EQ(v.documento, 321); // what the commit wrote stays
    }
    // The demo's received batch 1 keeps its rows.
    EXPECT_EQ(consistenciasDoRomaneio(1), 4);
    // The last header save recorded by the spy happened inside a transaction.
    EXPECT_EQ(gravacao.emTransacao.last(), true);

    // Document and series are given again, as for the first commit, before importing the same
    // batch a second time.
    c.numeroDocumento = QStringLiteral("321");
    c.serie = QStringLiteral("4");
    const Desfecho again = desfecho([&] { ImportacaoLote(db(), gravacao).importaProdutos(c); });
    ASSERT_TRUE(again.ok) << again.mensagem.toStdString();
    EXPECT_EQ(romaneios(), romaneiosDepoisDoCommit);
    EXPECT_EQ(c.sequencialRomaneio.toLongLong(), romaneio.toLongLong());
    // Two new rows, one per item, on the same romaneio.
    EXPECT_EQ(consistenciasDoRomaneio(romaneio), 2);
    for (const Vinculo &v : vinculos(100)) {
        ASSERT_FALSE(v.consistencia.isNull());
        // Every new consistency id differs from those of the first commit.
        EXPECT_FALSE(primeiras.contains(v.consistencia.toLongLong()));
    }
}

// A reception row that points at the batch's romaneio blocks the reversal; the message names the
// romaneio, the reception id and the reception date in day/month/year form.
TEST_P(DesfazImportacao, RecusadoEnquantoARecepcaoUsaORomaneio)
{
    GravacaoEspia gravacao(db());
    CabecalhoLote c = loteImportado(gravacao);
    const QString romaneio = QString::number(c.sequencialRomaneio.toLongLong());
    exec(QStringLiteral("INSERT INTO VORNA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO,"
                        " CODIGO_EMPRESA, DATA_RECEPCAO, NUMERO_ROMANEIO) VALUES (77, 1, :D, :R)"),
         {{QStringLiteral("D"), QDate(2024, 3, 9)}, {QStringLiteral("R"), c.sequencialRomaneio}});
    // Clears the statuses the commit recorded, so the empty check at the end proves the refused
    // reversal saved no header status.
    gravacao.status.clear();

    const Desfecho r = desfecho([&] { ImportacaoLote(db(), gravacao).desfazImportacao(c); });

    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem,
              QStringLiteral("Não será possivel desfazer a importação, pois o romaneio \"")
                  + romaneio
                  + QStringLiteral("\" já está sendo utilizado na recepção de produtos \"77\""
                                   " - Data \"09/03/2024\".\r\n Processo Cancelado!"));
    // Both the caller's copy and the stored row keep the imported status, the two consistency rows
    // and every item link.
    EXPECT_EQ(c.status, StatusImportado);
    EXPECT_EQ(cabecalhoGravado(100).value("STATUS").toString(), StatusImportado);
    EXPECT_EQ(consistenciasDoRomaneio(c.sequencialRomaneio), 2);
    for (const Vinculo &v : vinculos(100))
        EXPECT_FALSE(v.consistencia.isNull());
    EXPECT_TRUE(gravacao.status.isEmpty());
    // The refusal leaves no open transaction on the connection.
    EXPECT_FALSE(db().inTransaction());
}

// Demo batch 1 is built by hand as imported on romaneio 1, which demo reception 1 already uses, so
// the reversal is refused with that reception's id and date.
TEST_P(DesfazImportacao, LoteDaDemoJaRecebidoERecusado)
{
    CabecalhoLote c;
    c.idImportacaoProduto = 1;
    c.codigoEmpresa = 1;
    c.codigoFornecedor = 101;
    c.status = StatusImportado;
    c.layout = QStringLiteral("206");
    c.sequencialRomaneio = 1;
    GravacaoEspia gravacao(db());
    const Desfecho r = desfecho([&] { ImportacaoLote(db(), gravacao).desfazImportacao(c); });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem,
              QStringLiteral("Não será possivel desfazer a importação, pois o romaneio \"1\" já "
                             "está sendo utilizado na recepção de produtos \"1\" - Data "
                             "\"05/03/2024\".\r\n Processo Cancelado!"));
    // The demo's four consistency rows on romaneio 1 are untouched.
    EXPECT_EQ(consistenciasDoRomaneio(1), 4);
}

TEST_P(DesfazImportacao, FalhaAoGravarVemComOPrefixoENadaMuda)
{
    GravacaoEspia gravacao(db());
    CabecalhoLote c = loteImportado(gravacao);
    // The spy's hook runs before the header is saved; throwing db::Error there makes the reversal
    // fail with the fixed prefix followed by the error's text.
    gravacao.antes = [](const CabecalhoLote &) {
        throw db::Error(QStringLiteral("tabela travada"));
    };

    const Desfecho r = desfecho([&] { ImportacaoLote(db(), gravacao).desfazImportacao(c); });

    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem,
              QStringLiteral("Falha ao desfazer importação dos produtos. Erro: tabela travada"));
    // The caller's copy keeps its imported status and import date, as does the stored row.
    EXPECT_EQ(c.status, StatusImportado);
    EXPECT_FALSE(c.dataImportacao.isNull());
    const QVariantMap cab = cabecalhoGravado(100);
    EXPECT_EQ(cab.value("STATUS").toString(), StatusImportado);
    EXPECT_FALSE(cab.value("DATA_IMPORTACAO").isNull());
    // The block ran before the save: its changes were rolled back.
    EXPECT_EQ(consistenciasDoRomaneio(c.sequencialRomaneio), 2);
    for (const Vinculo &v : vinculos(100))
        EXPECT_FALSE(v.consistencia.isNull());
    EXPECT_FALSE(db().inTransaction());
}

// A trigger that refuses to delete consistency rows makes the reversal fail in its database step
// rather than at the header save.
TEST_P(DesfazImportacao, FalhaNoBlocoVemComOPrefixo)
{
    GravacaoEspia gravacao(db());
    CabecalhoLote c = loteImportado(gravacao);
    // SQLite raises inside the trigger body; PostgreSQL needs a plpgsql function plus a row
    // trigger. Both raise the same text, so the one message check holds on either engine.
    if (GetParam() == test::Backend::SQLite) {
        host(QStringLiteral("CREATE TRIGGER VORNA_VEN.TG_TRAVA_CONSISTENCIA BEFORE DELETE ON"
                            " CONSISTENCIA_ITEM_RECEPCAO BEGIN SELECT RAISE(ABORT,"
                            " 'consistencia travada'); END"));
    } else {
        host(QStringLiteral("CREATE FUNCTION vorna_ven.trava_consistencia() RETURNS trigger"
                            " LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION"
                            " 'consistencia travada'; END; $$"));
        host(QStringLiteral("CREATE TRIGGER tg_trava_consistencia BEFORE DELETE ON"
                            " vorna_ven.consistencia_item_recepcao FOR EACH ROW EXECUTE FUNCTION"
                            " vorna_ven.trava_consistencia()"));
    }

    const Desfecho r = desfecho([&] { ImportacaoLote(db(), gravacao).desfazImportacao(c); });

    EXPECT_FALSE(r.ok);
    // Only the prefix and the raised text are required; the rest of the message is not compared.
    EXPECT_TRUE(
        r.mensagem.startsWith(QStringLiteral("Falha ao desfazer importação dos produtos. Erro: ")))
        << r.mensagem.toStdString();
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("consistencia travada")))
        << r.mensagem.toStdString();
    EXPECT_EQ(cabecalhoGravado(100).value("STATUS").toString(), StatusImportado);
    // The items' unlinking ran first and was rolled back with the rest.
    for (const Vinculo &v : vinculos(100))
        EXPECT_FALSE(v.consistencia.isNull());
}

TEST_P(DesfazImportacao, SoLotesImportadosComItensSaoDesfeitos)
{
    // An imported batch with romaneio 1 but no items is refused before anything else, with the
    // no-items message.
    CabecalhoLote semItens = insereLote(100, 1, StatusImportado, QStringLiteral("CSV"), 1);
    GravacaoEspia gravacao(db());
    ImportacaoLote importacao(db(), gravacao);
    Desfecho r = desfecho([&] { importacao.desfazImportacao(semItens); });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("Não Existem itens a serem importados!"));

    // A cancelled batch that has an item is refused too; only a non-empty message is required, and
    // its status stays cancelled.
    CabecalhoLote cancelado = insereLote(101, 1, StatusCancelado, QStringLiteral("CSV"));
    insereArquivo(101, 101);
    insereItem(1010, 101);
    r = desfecho([&] { importacao.desfazImportacao(cancelado); });
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.mensagem.isEmpty());
    EXPECT_EQ(cabecalhoGravado(101).value("STATUS").toString(), StatusCancelado);
    // Neither refusal saved a header status.
    EXPECT_TRUE(gravacao.status.isEmpty());
}

// After a reversal, cancelling the now pending batch sets it to cancelled, clears its romaneio on
// the copy and the row, and deletes the kept romaneio row.
TEST_P(DesfazImportacao, CancelarAposDesfazerApagaORomaneioGuardado)
{
    GravacaoEspia gravacao(db());
    CabecalhoLote c = loteImportado(gravacao);
    ASSERT_TRUE(desfecho([&] { ImportacaoLote(db(), gravacao).desfazImportacao(c); }).ok);
    const QVariant romaneio = c.sequencialRomaneio;
    ASSERT_TRUE(romaneioExiste(romaneio));

    const Desfecho r = desfecho([&] { cancelaLote(db(), c); });

    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(c.status, StatusCancelado);
    EXPECT_TRUE(c.sequencialRomaneio.isNull());
    const QVariantMap cab = cabecalhoGravado(100);
    EXPECT_EQ(cab.value("STATUS").toString(), StatusCancelado);
    EXPECT_TRUE(cab.value("SEQUENCIAL_ROMANEIO").isNull());
    EXPECT_FALSE(romaneioExiste(romaneio));
    // Demo romaneio 1 survives, so the delete targets only this batch's romaneio.
    EXPECT_TRUE(romaneioExiste(1)); // nobody else's
    EXPECT_FALSE(db().inTransaction());
}

// A divergent batch with no romaneio is cancelled by the header update alone; the romaneio count
// stays the same.
TEST_P(DesfazImportacao, CancelarSemRomaneioSoMudaOCabecalho)
{
    CabecalhoLote c = insereLote(100, 1, StatusDivergente, QStringLiteral("218"));
    const qint64 antes = romaneios();
    ASSERT_TRUE(desfecho([&] { cancelaLote(db(), c); }).ok);
    EXPECT_EQ(cabecalhoGravado(100).value("STATUS").toString(), StatusCancelado);
    EXPECT_EQ(romaneios(), antes);
}

// The header update and the romaneio delete go together: a failed delete cancels nothing.
TEST_P(DesfazImportacao, FalhaAoApagarORomaneioNaoCancelaOLote)
{
    // The batch is committed and reversed first, so it is pending and holds a kept romaneio when
    // the cancel runs.
    GravacaoEspia gravacao(db());
    CabecalhoLote c = loteImportado(gravacao);
    ASSERT_TRUE(desfecho([&] { ImportacaoLote(db(), gravacao).desfazImportacao(c); }).ok);
    const QVariant romaneio = c.sequencialRomaneio;
    // Trigger on romaneio delete, in each engine's syntax, so the cancel fails after deciding to
    // cancel.
    if (GetParam() == test::Backend::SQLite) {
        host(QStringLiteral("CREATE TRIGGER VORNA_VEN.TG_TRAVA_ROMANEIO BEFORE DELETE ON ROMANEIO"
                            " BEGIN SELECT RAISE(ABORT, 'romaneio travado'); END"));
    } else {
        host(QStringLiteral("CREATE FUNCTION vorna_ven.trava_romaneio() RETURNS trigger"
                            " LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'romaneio travado';"
                            " END; $$"));
        host(QStringLiteral("CREATE TRIGGER tg_trava_romaneio BEFORE DELETE ON vorna_ven.romaneio"
                            " FOR EACH ROW EXECUTE FUNCTION vorna_ven.trava_romaneio()"));
    }

    const Desfecho r = desfecho([&] { cancelaLote(db(), c); });

    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("romaneio travado")))
        << r.mensagem.toStdString();
    // The header update was rolled back with the failed delete: copy and row stay pending with the
    // same romaneio, and the romaneio row still exists.
    EXPECT_EQ(c.status, StatusPendente);
    EXPECT_EQ(c.sequencialRomaneio.toLongLong(), romaneio.toLongLong());
    const QVariantMap cab = cabecalhoGravado(100);
    EXPECT_EQ(cab.value("STATUS").toString(), StatusPendente);
    EXPECT_EQ(cab.value("SEQUENCIAL_ROMANEIO").toLongLong(), romaneio.toLongLong());
    EXPECT_TRUE(romaneioExiste(romaneio));
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(DesfazImportacao, CancelarEExcluirSoPendentesOuDivergentes)
{
    struct Caso
    {
        qint64 lote;
        QString status;
    };
    // Two statuses outside pending and divergent: batch 100 imported, batch 101 cancelled.
    const Caso casos[] = {{100, StatusImportado}, {101, StatusCancelado}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.status.toStdString());
        // Only the imported case gets demo romaneio 1; the last check shows neither refusal
        // deleted it.
        CabecalhoLote c = insereLote(caso.lote, 1, caso.status, QStringLiteral("CSV"),
                                     caso.status == StatusImportado ? QVariant(1) : QVariant());
        insereArquivo(caso.lote, caso.lote);
        // Item id is ten times the batch id, so 1000 and 1010, with one item per batch.
        insereItem(caso.lote * 10, caso.lote);

        Desfecho r = desfecho([&] { cancelaLote(db(), c); });
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, MsgCancelamento);
        r = desfecho([&] { excluiLote(db(), c); });
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, MsgExclusao);

        EXPECT_EQ(c.status, caso.status);
        EXPECT_EQ(cabecalhoGravado(caso.lote).value("STATUS").toString(), caso.status);
        // The batch keeps its single item link after both refusals.
        EXPECT_EQ(vinculos(caso.lote).size(), 1);
    }
    EXPECT_TRUE(romaneioExiste(1));
}

TEST_P(DesfazImportacao, ExcluirApagaCabecalhoArquivosEItens)
{
    // Each pass reuses ids 100, 101, 1000 and 1001; this works only because the previous pass
    // deleted them, and a failed pass stops the test at its ASSERT.
    for (const QString &status : {StatusPendente, StatusDivergente}) {
        SCOPED_TRACE(status.toStdString());
        CabecalhoLote c = insereLote(100, 1, status, QStringLiteral("CSV"));
        insereArquivo(100, 100);
        insereArquivo(101, 100);
        insereItem(1000, 100);
        // The second item sits in the second file, so deleting the whole batch must reach both
        // files.
        insereItem(1001, 101);

        const Desfecho r = desfecho([&] { excluiLote(db(), c); });

        ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
        EXPECT_TRUE(cabecalhoGravado(100).isEmpty());
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO"
                                       " WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO IN (100, 101)")),
                  0);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM VORNA_VEN.IMPORTACAO_PRODUTO_ITEM"
                                       " WHERE ID_IMPORTACAO_PRODUTO_ITEM IN (1000, 1001)")),
                  0);
        EXPECT_FALSE(db().inTransaction());
    }
    // Other batches stay.
    EXPECT_FALSE(cabecalhoGravado(1).isEmpty());
}

// Another clerk changed the batch after this caller read it: every operation decides on the
// row, refuses, and leaves the row, its files and its items as they are.
TEST_P(DesfazImportacao, CadaOperacaoDecidePelaLinhaNaoPelaCopiaDoChamador)
{
    // The stored row is imported with romaneio 1; the copy read from it is then made to claim
    // pending, as a stale read would.
    insereLote(100, 1, StatusImportado, QStringLiteral("CSV"), 1);
    insereArquivo(100, 100);
    insereItem(1000, 100);
    CabecalhoLote velho = carregaCabecalho(db(), 100);
    velho.status = StatusPendente;
    GravacaoEspia gravacao(db());

    struct Caso
    {
        const char *operacao;
        // Runs one operation on a fresh copy and returns its message, so each case can be checked
        // against the same row.
        std::function<QString()> executa;
    };
    const Caso casos[] = {
        {"cancelar",
         [&] {
             // Each case copies the stale header, so an operation that updates its copy cannot
             // change what the next case sends.
             CabecalhoLote c = velho;
             return desfecho([&] { cancelaLote(db(), c); }).mensagem;
         }},
        {"excluir",
         [&] {
             CabecalhoLote c = velho;
             return desfecho([&] { excluiLote(db(), c); }).mensagem;
         }},
        {"remover arquivo",
         [&] {
             CabecalhoLote c = velho;
             return desfecho([&] { removeArquivo(db(), c, 100); }).mensagem;
         }},
        {"importar",
         [&] {
             CabecalhoLote c = velho;
             c.numeroDocumento = QStringLiteral("1");
             c.serie = QStringLiteral("1");
             return desfecho([&] { ImportacaoLote(db(), gravacao).importaProdutos(c); }).mensagem;
         }},
        {"adicionar arquivo",
         [&] {
             CabecalhoLote c = velho;
             ImportacaoArquivo importacao(db(), gravacao);
             // Loading a valid sample file into the stale copy is refused as well; the load
             // result's own situation must be Recusado.
             const Carga r = carrega(importacao, c,
                                     QStringLiteral(VORNA_SAMPLES_DIR "/csv_valido.txt"),
                                     PadraoLayout::CSV);
             EXPECT_EQ(r.situacao, Situacao::Recusado);
             return r.mensagem;
         }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.operacao);
        const QString mensagem = caso.executa();
        // Each refusal mentions the pending status, because the decision is taken from the stored
        // row, not from the copy.
        EXPECT_TRUE(mensagem.contains(QStringLiteral("Pendente"))) << mensagem.toStdString();
        EXPECT_EQ(cabecalhoGravado(100).value("STATUS").toString(), StatusImportado);
        EXPECT_EQ(vinculos(100).size(), 1);
        EXPECT_FALSE(db().inTransaction());
    }
    // No operation saved a header status.
    EXPECT_TRUE(gravacao.status.isEmpty());

    // And the other way round: a stale "I" does not undo a batch that is pending again.
    exec(QStringLiteral("UPDATE VORNA_VEN.IMPORTACAO_PRODUTO SET STATUS = 'P'"
                        " WHERE ID_IMPORTACAO_PRODUTO = 100"));
    // The copy claims imported while the row is pending again; the reversal is refused and the
    // copy takes the row's pending status.
    CabecalhoLote importado = velho;
    importado.status = StatusImportado;
    const Desfecho r =
        desfecho([&] { ImportacaoLote(db(), gravacao).desfazImportacao(importado); });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(importado.status, StatusPendente);
    EXPECT_EQ(cabecalhoGravado(100).value("STATUS").toString(), StatusPendente);
}

// The "D" a failed commit leaves is written only while the row still reads the status the
// commit began from, and only that column.
TEST_P(DesfazImportacao, MarcaDeFalhaNuncaSobrescreveOutraSessao)
{
    // Company 3 has no movement type for the reception: the commit fails after it began.
    CabecalhoLote c = insereLote(100, 3, StatusPendente, QStringLiteral("206"));
    // One file and one item, so the commit gets past its checks before failing.
    insereArquivo(100, 100);
    insereItem(1000, 100);
    GravacaoEspia gravacao(db());
    // Simulates another session: just before the header save, the row becomes imported with
    // another processing user.
    gravacao.antes = [&](const CabecalhoLote &) {
        exec(QStringLiteral("UPDATE VORNA_VEN.IMPORTACAO_PRODUTO SET STATUS = 'I',"
                            " USUARIO_PROCESSAMENTO = 'OUTRO' WHERE ID_IMPORTACAO_PRODUTO = 100"));
    };

    const Desfecho r = desfecho([&] { ImportacaoLote(db(), gravacao).importaProdutos(c); });

    EXPECT_FALSE(r.ok);
    // The failed commit tried to record divergent exactly once.
    EXPECT_EQ(gravacao.status, QStringList{StatusDivergente});
    // The copy ends with the row's status, not the divergent mark it tried to write.
    EXPECT_EQ(c.status, StatusImportado);
    const QVariantMap cab = cabecalhoGravado(100);
    // The row keeps the other session's status and user, so the divergent mark was not written
    // over them.
    EXPECT_EQ(cab.value("STATUS").toString(), StatusImportado);
    EXPECT_EQ(cab.value("USUARIO_PROCESSAMENTO").toString(), QStringLiteral("OUTRO"));

    // Without the other session, only STATUS changes.
    exec(QStringLiteral("UPDATE VORNA_VEN.IMPORTACAO_PRODUTO SET STATUS = 'P'"
                        " WHERE ID_IMPORTACAO_PRODUTO = 100"));
    // Without the hook, the row is pending when the commit starts and still pending when it fails.
    gravacao.antes = nullptr;
    c.status = StatusPendente;
    // A stale user on the copy must not reach the row.
    c.usuarioProcessamento = QStringLiteral("COPIA VELHA");
    EXPECT_FALSE(desfecho([&] { ImportacaoLote(db(), gravacao).importaProdutos(c); }).ok);
    // This time the divergent mark is written, to the copy and to the row.
    EXPECT_EQ(c.status, StatusDivergente);
    EXPECT_EQ(cabecalhoGravado(100).value("STATUS").toString(), StatusDivergente);
    // The processing user left by the other session stays, so the failure mark changes the status
    // column alone.
    EXPECT_EQ(cabecalhoGravado(100).value("USUARIO_PROCESSAMENTO").toString(),
              QStringLiteral("OUTRO"));
}

// Instantiates the suite over the backends; each test reads its backend through GetParam().
VORNA_BACKENDS_COMMIT(DesfazImportacao);

} // namespace
