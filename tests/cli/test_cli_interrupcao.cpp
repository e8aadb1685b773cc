// The tool killed with SIGKILL at any moment of a load or of a commit leaves either all of that
// operation or nothing of it, and the very next command, a reader as much as a writer, works
// without anyone repairing the files first (on SQLite the killed writer leaves a hot journal
// behind, which the next connection has to roll back).
#include "ExecucaoCli.h"
#include "GeradorArquivos.h"
#include "TestErp.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

using namespace vorna::test;
using vorna::importacao::PadraoLayout;

namespace {

enum class Operacao { Carga, Importacao };

enum class Momento {
    // The test build's pause (VORNA_TESTE_PAUSA_APOS_ITENS) once a share of the items is done.
    AposItens,
    // Inside COMMIT, waiting for a reader of this test to leave the file (SQLite).
    CommitAguardandoLeitor,
    // Inside COMMIT, the database files partly rewritten (SQLite).
    CommitGravando,
};

struct PontoMorte
{
    const char *nome;
    Operacao operacao;
    Momento momento;
    int linhas;
    double fracaoItens; // AposItens only
};

// 10,000 lines outgrow SQLite's page cache: by the last item pages of the transaction are
// already in the file, which only the journal can undo. The commit cases stay below that, so
// that the only moment the tool needs the file for itself is its commit.
const PontoMorte kPontos[] = {
    {"CargaNoMeioDosItens", Operacao::Carga, Momento::AposItens, 2000, 0.5},
    {"CargaAposOUltimoItem", Operacao::Carga, Momento::AposItens, 10000, 1.0},
    {"CargaNoCommitAguardandoLeitor", Operacao::Carga, Momento::CommitAguardandoLeitor, 2000, 0},
    {"CargaNoCommitGravando", Operacao::Carga, Momento::CommitGravando, 2000, 0},
    {"ImportacaoNoMeioDosItens", Operacao::Importacao, Momento::AposItens, 2000, 0.5},
    {"ImportacaoAposOUltimoItem", Operacao::Importacao, Momento::AposItens, 10000, 1.0},
    {"ImportacaoNoCommitAguardandoLeitor", Operacao::Importacao, Momento::CommitAguardandoLeitor,
     2000, 0},
    {"ImportacaoNoCommitGravando", Operacao::Importacao, Momento::CommitGravando, 2000, 0},
};

struct Caso
{
    Backend backend;
    PontoMorte ponto;
};

// The commit moments are found through SQLite's own files and locks.
std::vector<Caso> casos()
{
    std::vector<Caso> lista;
    for (const Backend backend : backends()) {
        for (const PontoMorte &ponto : kPontos) {
            if (backend == Backend::SQLite || ponto.momento == Momento::AposItens)
                lista.push_back({backend, ponto});
        }
    }
    return lista;
}

void PrintTo(const Caso &caso, std::ostream *os)
{
    *os << caso.ponto.nome << " em " << backendName(caso.backend);
}

std::string nomeCaso(const ::testing::TestParamInfo<Caso> &info)
{
    return std::string(info.param.ponto.nome) + "_" + backendName(info.param.backend);
}

// A read transaction of this process on a database file. A writer's COMMIT needs the file
// for itself and waits (its busy timeout) until the reader leaves.
class LeitorAberto
{
public:
    LeitorAberto(TestErp &erp, const QString &arquivo)
        : mDb(erp.openConnection(QStringLiteral("leitor_aberto"))),
          mArquivo(::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_CLOEXEC))
    {
        QSqlQuery q(mDb);
        EXPECT_TRUE(q.exec("BEGIN")) << q.lastError().text().toStdString();
        EXPECT_TRUE(q.exec("SELECT COUNT(*) FROM VORNA_VEN.IMPORTACAO_PRODUTO") && q.next())
            << q.lastError().text().toStdString();
        EXPECT_GE(mArquivo, 0) << arquivo.toStdString();
    }
    ~LeitorAberto()
    {
        QSqlQuery(mDb).exec("ROLLBACK");
        // Only now: closing any descriptor of the file drops every lock this process holds
        // on it.
        if (mArquivo >= 0)
            ::close(mArquivo);
    }
    LeitorAberto(const LeitorAberto &) = delete;
    LeitorAberto &operator=(const LeitorAberto &) = delete;

    // True while another process holds SQLite's pending lock on the file: a writer stands
    // between its write transaction and the writing of the file, waiting for the readers.
    bool escritorAguardando() const
    {
        struct flock trava
        {};
        trava.l_type = F_RDLCK;
        trava.l_whence = SEEK_SET;
        trava.l_start = 0x40000000; // SQLite's pending byte
        trava.l_len = 1;
        return ::fcntl(mArquivo, F_GETLK, &trava) == 0 && trava.l_type != F_UNLCK;
    }

private:
    QSqlDatabase mDb;
    int mArquivo;
};

// A commit that writes several database files first creates a super-journal next to main.db,
// then rewrites the files, and takes effect when it deletes the super-journal. Between the
// first write into a database file and that moment only the journals can undo what is there.
class EscritaDoCommit
{
public:
    explicit EscritaDoCommit(const QString &pasta) : mFd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(mFd, 0);
        EXPECT_GE(
            ::inotify_add_watch(mFd, QFile::encodeName(pasta).constData(), IN_CREATE | IN_MODIFY),
            0);
    }
    ~EscritaDoCommit()
    {
        if (mFd >= 0)
            ::close(mFd);
    }
    EscritaDoCommit(const EscritaDoCommit &) = delete;
    EscritaDoCommit &operator=(const EscritaDoCommit &) = delete;

    // Waits up to `ms` for the first write into a database file after the super-journal.
    bool arquivoAlterado(int ms)
    {
        pollfd espera{mFd, POLLIN, 0};
        if (::poll(&espera, 1, ms) <= 0)
            return false;
        alignas(inotify_event) char eventos[4096];
        const ssize_t lidos = ::read(mFd, eventos, sizeof eventos);
        for (ssize_t i = 0; i < lidos;) {
            const auto *evento = reinterpret_cast<const inotify_event *>(eventos + i);
            const QByteArray nome = evento->len > 0 ? QByteArray(evento->name) : QByteArray();
            if ((evento->mask & IN_CREATE) && nome.startsWith("main.db-mj"))
                mSuperJournal = true;
            else if ((evento->mask & IN_MODIFY) && mSuperJournal && nome.endsWith(".db"))
                return true;
            i += ssize_t(sizeof(inotify_event) + evento->len);
        }
        return false;
    }

private:
    int mFd;
    bool mSuperJournal = false;
};

struct Contagens
{
    qint64 itens = 0;
    qint64 arquivosSemItens = 0;
    qint64 romaneios = 0;
    qint64 consistencias = 0;
};

class InterrupcaoTeste : public ::testing::TestWithParam<Caso>
{
protected:
    void SetUp() override
    {
        VORNA_REQUIRE_BACKEND(GetParam().backend);
        ensureApplication();
        mErp = std::make_unique<TestErp>(GetParam().backend);
        mDb = mErp->location().toString();
        ASSERT_TRUE(mPasta.isValid());
    }

    const PontoMorte &ponto() const { return GetParam().ponto; }

    qint64 conta(const QString &sql, qint64 id = 0)
    {
        return vorna::test::conta(mErp->db(), sql, id);
    }
    Contagens contagens()
    {
        Contagens c;
        c.itens = conta("SELECT COUNT(*) FROM VORNA_VEN.IMPORTACAO_PRODUTO_ITEM");
        c.arquivosSemItens =
            conta("SELECT COUNT(*) FROM VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO IPA WHERE NOT EXISTS"
                  " (SELECT 1 FROM VORNA_VEN.IMPORTACAO_PRODUTO_ITEM IPI"
                  "  WHERE IPI.ID_IMPORTACAO_PRODUTO_ARQUIVO = IPA.ID_IMPORTACAO_PRODUTO_ARQUIVO)");
        c.romaneios = conta("SELECT COUNT(*) FROM VORNA_VEN.ROMANEIO");
        c.consistencias = conta("SELECT COUNT(*) FROM VORNA_VEN.CONSISTENCIA_ITEM_RECEPCAO");
        return c;
    }
    QString statusDoLote(qint64 id) { return vorna::test::statusDoLote(mErp->db(), id); }
    qint64 arquivosDoLote(qint64 id) { return vorna::test::arquivosDoLote(mErp->db(), id); }
    qint64 itensDoLote(qint64 id) { return vorna::test::itensDoLote(mErp->db(), id); }
    qint64 itensVinculados(qint64 id) { return vorna::test::itensDoLote(mErp->db(), id, true); }
    qint64 criaLoteCsv() { return vorna::test::criaLoteCsv(mDb); }

    QString arquivoGerado(int linhas)
    {
        const QString caminho = mPasta.filePath(QStringLiteral("gerado_%1.txt").arg(linhas));
        vorna::bench::geraArquivo(PadraoLayout::CSV, pastaAmostras(), caminho, linhas,
                                  5100000000LL);
        return caminho;
    }

    QStringList comando(qint64 id, const QString &arquivo) const
    {
        if (ponto().operacao == Operacao::Carga)
            return {"arquivo", "adicionar", QString::number(id), arquivo};
        return {"lote", "importar", QString::number(id), "--documento", "77", "--serie", "1"};
    }

    // Runs the tool and kills it at the moment of the case. False when it finished first,
    // which only the commit's own writing may do: that moment can be too short to catch.
    bool interrompe(const QStringList &argumentos)
    {
        const QDir pasta(mErp->location().sqliteDir);
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        std::optional<LeitorAberto> leitor;
        std::optional<EscritaDoCommit> gravando;
        switch (ponto().momento) {
        case Momento::AposItens:
            ambiente.insert(
                "VORNA_TESTE_PAUSA_APOS_ITENS",
                QString::number(std::max(1, int(ponto().linhas * ponto().fracaoItens))));
            break;
        case Momento::CommitAguardandoLeitor:
            leitor.emplace(*mErp, pasta.filePath("VORNA_VEN.db"));
            break;
        case Momento::CommitGravando:
            gravando.emplace(pasta.path());
            break;
        }

        QProcess processo;
        processo.setProcessEnvironment(ambiente);
        processo.start(caminhoCli(), QStringList{"--db", mDb, "--locale", "pt_BR"} + argumentos);
        EXPECT_TRUE(processo.waitForStarted(-1));
        QByteArray erro;
        const auto chegou = [&] {
            switch (ponto().momento) {
            case Momento::AposItens:
                erro += processo.readAllStandardError();
                return erro.contains("VORNA_TESTE_PAUSA");
            case Momento::CommitAguardandoLeitor:
                return leitor->escritorAguardando();
            case Momento::CommitGravando:
                return gravando->arquivoAlterado(5);
            }
            return false;
        };
        const QDeadlineTimer prazo(120000);
        bool morto = false;
        while (!morto && !processo.waitForFinished(gravando ? 0 : 10)) {
            if (chegou() || prazo.hasExpired()) {
                processo.kill(); // SIGKILL: no handler, no rollback of its own
                morto = true;
            }
        }
        processo.waitForFinished(-1);
        leitor.reset(); // lets go before anyone reads the files again
        EXPECT_FALSE(prazo.hasExpired()) << "o momento não chegou";
        if (morto) {
            EXPECT_EQ(processo.exitStatus(), QProcess::CrashExit);
        } else {
            EXPECT_EQ(ponto().momento, Momento::CommitGravando)
                << "terminou antes do momento:\n"
                << processo.readAllStandardOutput().toStdString()
                << (erro + processo.readAllStandardError()).toStdString();
        }
        return morto;
    }

    // The batch holds all of the operation (`tudo`) or none of it, and nothing else changed.
    void verificaInteiro(qint64 id, const Contagens &antes, bool tudo)
    {
        const qint64 linhas = ponto().linhas;
        const Contagens agora = contagens();
        EXPECT_EQ(agora.arquivosSemItens, antes.arquivosSemItens);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM VORNA_VEN.IMPORTACAO_PRODUTO"
                        " WHERE ID_IMPORTACAO_PRODUTO = :ID AND SEQUENCIAL_ROMANEIO IS NULL"
                        " AND DATA_IMPORTACAO IS NULL",
                        id),
                  ponto().operacao == Operacao::Importacao && tudo ? 0 : 1);
        if (ponto().operacao == Operacao::Carga) {
            EXPECT_EQ(statusDoLote(id), "P");
            EXPECT_EQ(arquivosDoLote(id), tudo ? 1 : 0);
            EXPECT_EQ(itensDoLote(id), tudo ? linhas : 0);
            EXPECT_EQ(agora.itens, antes.itens + (tudo ? linhas : 0));
            return;
        }
        EXPECT_EQ(statusDoLote(id), tudo ? "I" : "P");
        EXPECT_EQ(arquivosDoLote(id), 1);
        EXPECT_EQ(itensDoLote(id), linhas);
        EXPECT_EQ(agora.itens, antes.itens);
        EXPECT_EQ(agora.romaneios, antes.romaneios + (tudo ? 1 : 0));
        EXPECT_EQ(agora.consistencias, antes.consistencias + (tudo ? linhas : 0));
        EXPECT_EQ(itensVinculados(id), tudo ? linhas : 0);
    }

    // What the tool showed first after the kill.
    bool operacaoGravada(const QJsonObject &mostrado) const
    {
        if (ponto().operacao == Operacao::Carga)
            return !mostrado.value("arquivos").toArray().isEmpty();
        return mostrado.value("lote").toObject().value("status").toString() == "I";
    }

    std::unique_ptr<TestErp> mErp;
    QString mDb;
    QTemporaryDir mPasta;
};

TEST_P(InterrupcaoTeste, DeixaTudoOuNadaEOProximoComandoFunciona)
{
    const qint64 id = criaLoteCsv();
    const QString arquivo = arquivoGerado(ponto().linhas);
    if (ponto().operacao == Operacao::Importacao) {
        const ExecucaoCli r =
            executaJson(mDb, {"arquivo", "adicionar", QString::number(id), arquivo});
        ASSERT_EQ(r.codigo, 0) << r.descreve();
        ASSERT_EQ(r.json().value("itens").toInt(), ponto().linhas);
    }
    const Contagens antes = contagens();

    const bool morto = interrompe(comando(id, arquivo));
    if (HasFailure())
        return;

    // A reader, then a writer, before this process looks at the files again.
    const ExecucaoCli mostra = executaJson(mDb, {"lote", "mostrar", QString::number(id)});
    ASSERT_EQ(mostra.codigo, 0) << mostra.descreve();
    const ExecucaoCli cria = executaJson(
        mDb, {"lote", "criar", "--empresa", "1", "--fornecedor", "101", "--layout", "CSV"});
    ASSERT_EQ(cria.codigo, 0) << cria.descreve();
    EXPECT_GT(cria.json().value("id").toInteger(), id);

    const bool gravada = operacaoGravada(mostra.json());
    if (ponto().momento != Momento::CommitGravando) {
        EXPECT_FALSE(gravada) << "morto antes do commit, mas a operação ficou gravada";
    }
    if (!morto) {
        EXPECT_TRUE(gravada) << "terminou sem ser morto, mas a operação não ficou gravada";
    }
    EXPECT_EQ(mostra.json().value("lote").toObject().value("status").toString(), statusDoLote(id));
    EXPECT_EQ(mostra.json().value("itens").toArray().size(), itensDoLote(id));
    verificaInteiro(id, antes, gravada);
    if (gravada)
        return;

    // Nothing was left half-done: the same operation runs again from the start.
    const ExecucaoCli repete = executaJson(mDb, comando(id, arquivo));
    ASSERT_EQ(repete.codigo, 0) << repete.descreve();
    verificaInteiro(id, antes, true);
}

INSTANTIATE_TEST_SUITE_P(Pontos, InterrupcaoTeste, ::testing::ValuesIn(casos()), nomeCaso);

} // namespace
