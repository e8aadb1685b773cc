// Two clerks acting on one batch at once, each with the command-line tool. The test holds the
// batch's lock while both runs start, so that neither can begin before the other is waiting
// for it; then it lets them go and checks that the batch came out whole whichever won.
#include "ExecucaoCli.h"
#include "GeradorArquivos.h"
#include "TestErp.h"

#include <QDeadlineTimer>
#include <QJsonObject>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <array>

using namespace vorna::test;
using vorna::importacao::PadraoLayout;

namespace {

// Both texts are matched with contains against the JSON "mensagem", so only these fragments of the
// full messages must stay stable.
const QString MsgSituacaoImportacao = QStringLiteral("situação Pendente ou Divergente");
const QString MsgSituacaoInclusao = QStringLiteral("A inclusão de arquivos poderá ser feita");

class ConcorrenciaTeste : public ::testing::TestWithParam<Backend>
{
protected:
    void SetUp() override
    {
        VORNA_REQUIRE_BACKEND(GetParam());
        ensureApplication();
        mErp = std::make_unique<TestErp>(GetParam());
        mDb = mErp->location().toString();
        ASSERT_TRUE(mPasta.isValid());
    }

    // The locking step and the check that both runs are waiting differ by backend.
    bool postgres() const { return GetParam() == Backend::PostgreSQL; }

    // Forwards to the shared helper on the fixture's connection. id fills the :ID placeholder for
    // queries that have one.
    qint64 conta(const QString &sql, qint64 id = 0)
    {
        return vorna::test::conta(mErp->db(), sql, id);
    }
    qint64 arquivosDoLote(qint64 id) { return vorna::test::arquivosDoLote(mErp->db(), id); }
    qint64 itensDoLote(qint64 id, bool soVinculados = false)
    {
        return vorna::test::itensDoLote(mErp->db(), id, soVinculados);
    }
    qint64 romaneios() { return conta("SELECT COUNT(*) FROM VORNA_VEN.ROMANEIO"); }
    qint64 consistencias()
    {
        return conta("SELECT COUNT(*) FROM VORNA_VEN.CONSISTENCIA_ITEM_RECEPCAO");
    }
    // Boxes of the batch's romaneio that reached the reception more than once.
    qint64 caixasRecebidasDuasVezes(qint64 id)
    {
        // Groups the batch's reception rows by box number. Each group with more than one row is
        // one box received twice, so 0 means no duplicates.
        return conta("SELECT COUNT(*) FROM (SELECT C.NUMERO_CAIXA"
                     " FROM VORNA_VEN.CONSISTENCIA_ITEM_RECEPCAO C"
                     " INNER JOIN VORNA_VEN.IMPORTACAO_PRODUTO P"
                     " ON P.SEQUENCIAL_ROMANEIO = C.SEQUENCIAL_ROMANEIO"
                     " WHERE P.ID_IMPORTACAO_PRODUTO = :ID"
                     " GROUP BY C.NUMERO_CAIXA HAVING COUNT(*) > 1) REPETIDAS",
                     id);
    }
    QString status(qint64 id) { return statusDoLote(mErp->db(), id); }
    qint64 criaLoteCsv() { return vorna::test::criaLoteCsv(mDb); }

    QString arquivo(int linhas, qint64 primeiraCaixa)
    {
        // The file name includes primeiraCaixa, so files generated in the same test with different
        // starting values get separate paths.
        const QString caminho = mPasta.filePath(QStringLiteral("caixas_%1.txt").arg(primeiraCaixa));
        vorna::bench::geraArquivo(PadraoLayout::CSV, pastaAmostras(), caminho, linhas,
                                  primeiraCaixa);
        return caminho;
    }

    // Sequential preparation step: the test fails at once if the tool does not exit 0.
    void adiciona(qint64 id, const QString &caminho)
    {
        const ExecucaoCli r =
            executaJson(mDb, {"arquivo", "adicionar", QString::number(id), caminho});
        ASSERT_EQ(r.codigo, 0) << r.descreve();
    }

    static QStringList importar(qint64 id)
    {
        return {"lote", "importar", QString::number(id), "--documento", "77", "--serie", "1"};
    }
    static QStringList adicionar(qint64 id, const QString &caminho)
    {
        return {"arquivo", "adicionar", QString::number(id), caminho};
    }

    // Runs both commands with the batch locked by the test until both are waiting for it.
    std::array<ExecucaoCli, 2> juntos(qint64 id, const QStringList &a, const QStringList &b)
    {
        // On PostgreSQL, an open transaction holds a FOR UPDATE row lock on the batch. On SQLite,
        // BEGIN IMMEDIATE takes the database write lock. Either way, both commands block until the
        // COMMIT below.
        QSqlQuery trava(mErp->db());
        if (postgres()) {
            EXPECT_TRUE(trava.exec("BEGIN")) << trava.lastError().text().toStdString();
            trava.prepare("SELECT STATUS FROM VORNA_VEN.IMPORTACAO_PRODUTO"
                          " WHERE ID_IMPORTACAO_PRODUTO = :ID FOR UPDATE");
            trava.bindValue(":ID", id);
            EXPECT_TRUE(trava.exec()) << trava.lastError().text().toStdString();
        } else {
            EXPECT_TRUE(trava.exec("BEGIN IMMEDIATE")) << trava.lastError().text().toStdString();
        }
        // finish only frees the result set; the transaction and its lock stay open.
        trava.finish();

        // Both runs use --json so their outcome can be read with json(). They start while the lock
        // is held.
        std::array<QProcess, 2> processos;
        const std::array<QStringList, 2> argumentos{a, b};
        for (int i = 0; i < 2; ++i) {
            processos[i].start(caminhoCli(),
                               QStringList{"--db", mDb, "--json", "--locale", "pt_BR"}
                                   + argumentos[i]);
            EXPECT_TRUE(processos[i].waitForStarted(-1));
        }
        // The lock is released only once both runs are waiting. Otherwise the first run could
        // finish before the second started, and nothing would overlap.
        esperaAmbosNaFila(processos);

        QSqlQuery libera(mErp->db());
        // COMMIT on the same connection ends the transaction that holds the lock, and the two runs
        // then race for it.
        EXPECT_TRUE(libera.exec("COMMIT")) << libera.lastError().text().toStdString();

        std::array<ExecucaoCli, 2> resultados;
        for (int i = 0; i < 2; ++i) {
            // Each run gets up to 180 s. The output is collected even after a timeout, and the
            // code is -1 only for an abnormal exit.
            EXPECT_TRUE(processos[i].waitForFinished(180000));
            resultados[i].codigo =
                processos[i].exitStatus() == QProcess::NormalExit ? processos[i].exitCode() : -1;
            resultados[i].saida = QString::fromUtf8(processos[i].readAllStandardOutput());
            resultados[i].erro = QString::fromUtf8(processos[i].readAllStandardError());
        }
        return resultados;
    }

    // PostgreSQL shows the waiting sessions; SQLite's wait is inside each process, so there
    // the test only gives both runs time to reach it.
    void esperaAmbosNaFila(std::array<QProcess, 2> &processos)
    {
        // Once either process has ended, both can no longer be queued, so both waiting loops stop
        // early.
        const auto algumTerminou = [&] {
            return processos[0].state() == QProcess::NotRunning
                || processos[1].state() == QProcess::NotRunning;
        };
        if (!postgres()) {
            // SQLite has nothing to observe, so this waits at most 30 × 100 ms = 3 s.
            for (int i = 0; i < 30 && !algumTerminou(); ++i)
                QThread::msleep(100);
            return;
        }
        // Opened on first use and kept in mObserva for later calls within the same test.
        if (!mObserva.isValid())
            mObserva = mErp->openConnection(QStringLiteral("observa_travas"));
        QDeadlineTimer prazo(60000);
        while (!prazo.hasExpired() && !algumTerminou()) {
            QSqlQuery q(mObserva);
            // Counts sessions in this database that wait on a lock. Two or more means both runs
            // are blocked behind the test's lock.
            q.exec("SELECT COUNT(*) FROM pg_stat_activity"
                   " WHERE datname = current_database() AND wait_event_type = 'Lock'");
            if (q.next() && q.value(0).toInt() >= 2)
                return;
            QThread::msleep(50);
        }
        // Only recorded as a failure: juntos still commits and collects both results afterwards.
        ADD_FAILURE() << "as duas execuções não chegaram a esperar pelo lote";
    }

    std::unique_ptr<TestErp> mErp;
    QSqlDatabase mObserva;
    QString mDb;
    QTemporaryDir mPasta;
};

TEST_P(ConcorrenciaTeste, DuasImportacoesDoMesmoLoteRecebemCadaCaixaUmaVez)
{
    const int linhas = 200;
    const qint64 id = criaLoteCsv();
    adiciona(id, arquivo(linhas, 5300000000LL));
    const qint64 romaneiosAntes = romaneios();
    const qint64 consistenciasAntes = consistencias();

    const auto r = juntos(id, importar(id), importar(id));

    // Exactly one run should succeed. If neither exits 0, vencedor is 1 and the ASSERT below
    // reports r[1].
    const int vencedor = r[0].codigo == 0 ? 0 : 1;
    const ExecucaoCli &perdedor = r[1 - vencedor];
    ASSERT_EQ(r[vencedor].codigo, 0) << r[vencedor].descreve();
    EXPECT_EQ(perdedor.codigo, 1) << perdedor.descreve();
    EXPECT_TRUE(perdedor.json().value("mensagem").toString().contains(MsgSituacaoImportacao))
        << perdedor.descreve();
    EXPECT_EQ(status(id), "I");
    // One new romaneio and exactly 200 new reception rows show that the losing run added nothing.
    EXPECT_EQ(romaneios(), romaneiosAntes + 1);
    EXPECT_EQ(consistencias(), consistenciasAntes + linhas);
    EXPECT_EQ(caixasRecebidasDuasVezes(id), 0);
    EXPECT_EQ(itensDoLote(id, true), linhas);
}

// Whichever runs first, an imported batch has every item in the reception, and a failed
// load never turns it back to "D".
struct CasoInclusao
{
    const char *nome;
    bool arquivoValido;
};

TEST_P(ConcorrenciaTeste, InclusaoValidaOuComInconsistenciasDuranteAImportacao)
{
    // Each case gets its own batch, so both cases run in one test body, with SCOPED_TRACE naming
    // the case in any failure.
    for (const CasoInclusao caso : {CasoInclusao{"arquivo válido", true},
                                    CasoInclusao{"arquivo com inconsistências", false}}) {
        SCOPED_TRACE(caso.nome);
        const qint64 id = criaLoteCsv();
        adiciona(id, arquivo(50, caso.arquivoValido ? 5310000000LL : 5320000000LL));
        const QString segundo = caso.arquivoValido
            ? arquivo(30, 5330000000LL)
            : amostra(QStringLiteral("csv_inconsistente.txt"));
        const qint64 consistenciasAntes = consistencias();

        // Inclusion is r[0] and import is r[1]. The import must succeed whichever of them gets the
        // lock first.
        const auto r = juntos(id, adicionar(id, segundo), importar(id));
        const ExecucaoCli &inclusao = r[0];
        const ExecucaoCli &importacao = r[1];

        ASSERT_EQ(importacao.codigo, 0) << importacao.descreve();
        EXPECT_EQ(status(id), "I");
        // Every item in the batch must be linked, including any from a second file accepted before
        // the import.
        EXPECT_EQ(itensDoLote(id, true), itensDoLote(id));
        // The reception grows by the batch's whole item count: 50, or 80 when the second file got
        // in first.
        EXPECT_EQ(consistencias(), consistenciasAntes + itensDoLote(id));
        if (caso.arquivoValido) {
            // With a valid file, either the inclusion ran first (exit 0, two files) or it ran
            // after the import and was refused with the situation message.
            EXPECT_EQ(inclusao.codigo == 0, arquivosDoLote(id) == 2) << inclusao.descreve();
            if (inclusao.codigo != 0) {
                EXPECT_TRUE(
                    inclusao.json().value("mensagem").toString().contains(MsgSituacaoInclusao))
                    << inclusao.descreve();
            }
        } else {
            // The file with inconsistencies is refused in either order, so only the first file
            // remains, and the status check above shows the batch was not set back.
            EXPECT_EQ(inclusao.codigo, 1) << inclusao.descreve();
            EXPECT_EQ(arquivosDoLote(id), 1);
        }
    }
}

// With no import involved, both inclusions succeed: 40 + 60 = 100 items in two files, and the
// batch stays at "P".
TEST_P(ConcorrenciaTeste, DuasInclusoesNoMesmoLoteFicamAmbas)
{
    const qint64 id = criaLoteCsv();
    const auto r = juntos(id, adicionar(id, arquivo(40, 5340000000LL)),
                          adicionar(id, arquivo(60, 5350000000LL)));
    EXPECT_EQ(r[0].codigo, 0) << r[0].descreve();
    EXPECT_EQ(r[1].codigo, 0) << r[1].descreve();
    EXPECT_EQ(arquivosDoLote(id), 2);
    EXPECT_EQ(itensDoLote(id), 100);
    EXPECT_EQ(status(id), "P");
}

// backendParamName gives each backend instance its own name.
INSTANTIATE_TEST_SUITE_P(Backends, ConcorrenciaTeste, ::testing::ValuesIn(backends()),
                         backendParamName);

} // namespace
