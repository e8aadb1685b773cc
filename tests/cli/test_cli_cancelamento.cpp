// Ctrl+C (SIGINT) or SIGTERM in the middle of a load or of a commit: the tool undoes the whole
// operation, says so and exits 1; the batch keeps its status and the same command then runs
// from the start.
#include "ExecucaoCli.h"
#include "GeradorArquivos.h"
#include "TestErp.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>

#include <memory>
#include <vector>

using namespace vorna::test;
using vorna::importacao::PadraoLayout;

namespace {

// Number of lines in the generated file. interrompe pauses the tool after half of them (1000), and
// the repeated run must end with exactly this many items.
constexpr int Linhas = 2000;

// Carga interrupts "arquivo adicionar". Importacao interrupts "lote importar" on a batch that was
// already loaded without interruption.
enum class Operacao { Carga, Importacao };

struct Interrupcao
{
    const char *nome;
    Operacao operacao;
    int sinal;
};

// casos() pairs each of these entries with each backend, so every interruption runs once per
// backend.
const Interrupcao kInterrupcoes[] = {
    {"CtrlCNaCarga", Operacao::Carga, SIGINT},
    {"SigtermNaCarga", Operacao::Carga, SIGTERM},
    {"CtrlCNaImportacao", Operacao::Importacao, SIGINT},
};

struct Caso
{
    Backend backend;
    Interrupcao interrupcao;
};

// Cross product with the backend as the outer loop: for each backend from backends(), one case per
// entry of kInterrupcoes, in table order.
std::vector<Caso> casos()
{
    std::vector<Caso> lista;
    for (const Backend backend : backends())
        for (const Interrupcao &interrupcao : kInterrupcoes)
            lista.push_back({backend, interrupcao});
    return lista;
}

// gtest calls this to print the parameter in failure messages, for example "CtrlCNaCarga em "
// followed by backendName.
void PrintTo(const Caso &caso, std::ostream *saida)
{
    *saida << caso.interrupcao.nome << " em " << backendName(caso.backend);
}

std::string nomeCaso(const ::testing::TestParamInfo<Caso> &info)
{
    // Gives the instance name, for example "SigtermNaCarga_" followed by backendName, so each case
    // and backend has its own test name.
    return std::string(info.param.interrupcao.nome) + "_" + backendName(info.param.backend);
}

class CancelamentoCli : public ::testing::TestWithParam<Caso>
{
protected:
    void SetUp() override
    {
        VORNA_REQUIRE_BACKEND(GetParam().backend);
        ensureApplication();
        mErp = std::make_unique<TestErp>(GetParam().backend);
        // The same location is passed to the tool as --db. The tool and mErp->db() therefore read
        // and write one database.
        mDb = mErp->location().toString();
        // An ASSERT in SetUp stops the test before any run when the scratch folder could not be
        // created.
        ASSERT_TRUE(mPasta.isValid());
    }

    const Interrupcao &interrupcao() const { return GetParam().interrupcao; }

    QString arquivoGerado()
    {
        // The file lives in mPasta and is removed with it when the fixture ends.
        const QString caminho = mPasta.filePath(QStringLiteral("gerado.txt"));
        vorna::bench::geraArquivo(PadraoLayout::CSV, pastaAmostras(), caminho, Linhas,
                                  5200000000LL);
        return caminho;
    }

    // The interrupted run and the repeated run both use this list, so the retry is the identical
    // command. Import always uses document 77, series 1.
    QStringList comando(qint64 id, const QString &arquivo) const
    {
        if (interrupcao().operacao == Operacao::Carga)
            return {"arquivo", "adicionar", QString::number(id), arquivo};
        return {"lote", "importar", QString::number(id), "--documento", "77", "--serie", "1"};
    }

    // Runs the tool, sends the case's signal once half of the items are written (the test
    // build's pause) and waits for it to end by itself.
    ExecucaoCli interrompe(const QStringList &argumentos)
    {
        // Starts from the full current environment and adds only the pause variable, set to Linhas
        // / 2 = 1000 items.
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("VORNA_TESTE_PAUSA_APOS_ITENS", QString::number(Linhas / 2));
        QProcess processo;
        processo.setProcessEnvironment(ambiente);
        processo.start(caminhoCli(), QStringList{"--db", mDb, "--locale", "pt_BR"} + argumentos);
        EXPECT_TRUE(processo.waitForStarted(-1));
        QByteArray erro;
        // Reads stderr in steps of up to 50 ms for at most 120 s. The loop also ends if the tool
        // exits before the marker appears, instead of waiting for the whole deadline.
        const QDeadlineTimer prazo(120000);
        while (!erro.contains("VORNA_TESTE_PAUSA") && !prazo.hasExpired()
               && processo.state() == QProcess::Running) {
            processo.waitForReadyRead(50);
            erro += processo.readAllStandardError();
        }
        // The signal is sent even when no pause was seen. An early exit or a hang is then still
        // reported by the checks below.
        EXPECT_TRUE(erro.contains("VORNA_TESTE_PAUSA")) << "the pause never came:\n"
                                                        << erro.toStdString();
        ::kill(pid_t(processo.processId()), interrupcao().sinal);
        // After 60 s the process is killed and waited on without limit, so QProcess is not
        // destroyed while the child still runs.
        if (!processo.waitForFinished(60000)) {
            ADD_FAILURE() << "the tool did not end after the signal";
            processo.kill();
            processo.waitForFinished(-1);
        }
        ExecucaoCli r;
        // A crash or an unhandled death by signal becomes -1, which is distinct from the expected
        // exit code 1.
        r.codigo = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
        r.saida = QString::fromUtf8(processo.readAllStandardOutput());
        // The stderr already consumed in the loop is put back in front, so the message check sees
        // the whole stream.
        r.erro = QString::fromUtf8(erro + processo.readAllStandardError());
        return r;
    }

    std::unique_ptr<TestErp> mErp;
    QString mDb;
    QTemporaryDir mPasta;
};

TEST_P(CancelamentoCli, DesfazTudoAvisaESaiComUm)
{
    const qint64 id = criaLoteCsv(mDb);
    const QString arquivo = arquivoGerado();
    // The import case needs the file loaded first, in a normal run, so that the interrupted import
    // has items to commit.
    if (interrupcao().operacao == Operacao::Importacao) {
        const ExecucaoCli r =
            executaJson(mDb, {"arquivo", "adicionar", QString::number(id), arquivo});
        ASSERT_EQ(r.codigo, 0) << r.descreve();
    }
    // These counts are taken after all setup, so the checks compare against the state just before
    // the interrupted command.
    const qint64 itensAntes = itensDoLote(mErp->db(), id);
    const qint64 arquivosAntes = arquivosDoLote(mErp->db(), id);
    const QString romaneios = QStringLiteral("SELECT COUNT(*) FROM VORNA_VEN.ROMANEIO");
    const qint64 romaneiosAntes = conta(mErp->db(), romaneios);

    const ExecucaoCli cancelado = interrompe(comando(id, arquivo));

    EXPECT_EQ(cancelado.codigo, 1) << cancelado.descreve();
    EXPECT_TRUE(cancelado.erro.contains(QStringLiteral("Processamento cancelado pelo usuário")))
        << cancelado.descreve();
    EXPECT_EQ(statusDoLote(mErp->db(), id), "P");
    EXPECT_EQ(arquivosDoLote(mErp->db(), id), arquivosAntes);
    EXPECT_EQ(itensDoLote(mErp->db(), id), itensAntes);
    // The true flag counts only linked items. Zero means the interrupted import left nothing in
    // the reception.
    EXPECT_EQ(itensDoLote(mErp->db(), id, true), 0);
    EXPECT_EQ(conta(mErp->db(), romaneios), romaneiosAntes);

    // This run has no pause variable, so the same command must now complete from the start.
    const ExecucaoCli repete = executaJson(mDb, comando(id, arquivo));
    ASSERT_EQ(repete.codigo, 0) << repete.descreve();
    // A repeated load keeps the batch at "P" with 2000 items. A repeated import turns it to "I"
    // with all 2000 items linked.
    EXPECT_EQ(statusDoLote(mErp->db(), id), interrupcao().operacao == Operacao::Carga ? "P" : "I");
    EXPECT_EQ(itensDoLote(mErp->db(), id, interrupcao().operacao == Operacao::Importacao), Linhas);
}

// ValuesIn evaluates casos() once, when the suite is registered.
INSTANTIATE_TEST_SUITE_P(Sinais, CancelamentoCli, ::testing::ValuesIn(casos()), nomeCaso);

} // namespace
