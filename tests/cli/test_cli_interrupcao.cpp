// The tool killed with SIGKILL in the middle of a transaction must leave nothing of that run
// behind, and the batch must be usable again. The tool announces the moment through its
// test hook VORNA_TESTE_PAUSA_APOS_ITENS (it stops for good after N items of the phase).
#include "ExecucaoCli.h"
#include "GeradorArquivos.h"
#include "TestErp.h"

#include <QJsonArray>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vorna::test;
using vorna::importacao::PadraoLayout;

namespace {

int linhasDoAmbiente(const char *nome, int padrao)
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(nome, &ok);
    return ok && n > 1 ? n : padrao;
}

class InterrupcaoTeste : public ::testing::TestWithParam<Backend>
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

    qint64 conta(const QString &sql, qint64 id = 0)
    {
        QSqlQuery q(mErp->db());
        EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        if (sql.contains(":ID"))
            q.bindValue(":ID", id);
        EXPECT_TRUE(q.exec() && q.next()) << q.lastError().text().toStdString();
        return q.value(0).toLongLong();
    }
    qint64 arquivosDoLote(qint64 id)
    {
        return conta("SELECT COUNT(*) FROM VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO"
                     " WHERE ID_IMPORTACAO_PRODUTO = :ID", id);
    }
    qint64 itensDoLote(qint64 id)
    {
        return conta("SELECT COUNT(*) FROM VORNA_VEN.IMPORTACAO_PRODUTO_ITEM IPI"
                     " INNER JOIN VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO IPA"
                     " ON IPA.ID_IMPORTACAO_PRODUTO_ARQUIVO = IPI.ID_IMPORTACAO_PRODUTO_ARQUIVO"
                     " WHERE IPA.ID_IMPORTACAO_PRODUTO = :ID", id);
    }
    qint64 itensVinculados(qint64 id)
    {
        return conta("SELECT COUNT(*) FROM VORNA_VEN.IMPORTACAO_PRODUTO_ITEM IPI"
                     " INNER JOIN VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO IPA"
                     " ON IPA.ID_IMPORTACAO_PRODUTO_ARQUIVO = IPI.ID_IMPORTACAO_PRODUTO_ARQUIVO"
                     " WHERE IPA.ID_IMPORTACAO_PRODUTO = :ID"
                     " AND IPI.ID_CONSISTENCIA_ITEM_RECEPCAO IS NOT NULL", id);
    }
    qint64 todosItens() { return conta("SELECT COUNT(*) FROM VORNA_VEN.IMPORTACAO_PRODUTO_ITEM"); }
    qint64 romaneios() { return conta("SELECT COUNT(*) FROM VORNA_VEN.ROMANEIO"); }
    qint64 consistencias()
    {
        return conta("SELECT COUNT(*) FROM VORNA_VEN.CONSISTENCIA_ITEM_RECEPCAO");
    }

    QJsonObject cabecalho(qint64 id)
    {
        const ExecucaoCli r = executaJson(mDb, {"lote", "mostrar", QString::number(id)});
        EXPECT_EQ(r.codigo, 0) << r.descreve();
        return r.json().value("lote").toObject();
    }

    qint64 criaLoteCsv()
    {
        const ExecucaoCli r = executaJson(mDb, {"lote", "criar", "--empresa", "1",
                                                "--fornecedor", "101", "--layout", "CSV"});
        EXPECT_EQ(r.codigo, 0) << r.descreve();
        return r.json().value("id").toInteger();
    }

    QString arquivoGrande(int linhas, qint64 primeiraCaixa)
    {
        const QString caminho = mPasta.filePath(QStringLiteral("grande_%1.txt").arg(linhas));
        vorna::bench::geraArquivo(PadraoLayout::CSV, pastaAmostras(), caminho, linhas,
                                  primeiraCaixa);
        return caminho;
    }

    // Runs the tool until it announces the pause after `aposItens` items, then kills it.
    void interrompe(const QStringList &argumentos, int aposItens)
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("VORNA_TESTE_PAUSA_APOS_ITENS", QString::number(aposItens));
        QProcess processo;
        processo.setProcessEnvironment(ambiente);
        processo.start(caminhoCli(), QStringList{"--db", mDb, "--locale", "pt_BR"} + argumentos);
        ASSERT_TRUE(processo.waitForStarted(-1));
        QByteArray erro;
        while (!erro.contains("VORNA_TESTE_PAUSA")) {
            if (processo.state() == QProcess::NotRunning) {
                erro += processo.readAllStandardError();
                FAIL() << "terminou antes da pausa:\n"
                       << processo.readAllStandardOutput().toStdString() << erro.toStdString();
            }
            processo.waitForReadyRead(500);
            erro += processo.readAllStandardError();
        }
        processo.kill(); // SIGKILL: no handler, no rollback of its own
        processo.waitForFinished(-1);
        EXPECT_EQ(processo.exitStatus(), QProcess::CrashExit);
    }

    std::unique_ptr<TestErp> mErp;
    QString mDb;
    QTemporaryDir mPasta;
};

TEST_P(InterrupcaoTeste, MortoAoGravarArquivoGrandeNaoDeixaNadaEORepeteDepois)
{
    // PostgreSQL stores about a tenth as fast as SQLite here; 50,000 lines keep it in minutes.
    const int linhas = linhasDoAmbiente("VORNA_TESTE_LINHAS_ARQUIVO",
                                        GetParam() == Backend::SQLite ? 200000 : 50000);
    const qint64 id = criaLoteCsv();
    const QString caminho = arquivoGrande(linhas, 5100000000LL);
    const qint64 itensAntes = todosItens();

    interrompe({"arquivo", "adicionar", QString::number(id), caminho}, linhas / 2);

    EXPECT_EQ(arquivosDoLote(id), 0);
    EXPECT_EQ(itensDoLote(id), 0);
    EXPECT_EQ(todosItens(), itensAntes);
    EXPECT_EQ(cabecalho(id).value("status").toString(), "P");

    const ExecucaoCli r = executaJson(mDb, {"arquivo", "adicionar", QString::number(id), caminho});
    ASSERT_EQ(r.codigo, 0) << r.descreve();
    EXPECT_EQ(r.json().value("itens").toInt(), linhas);
    EXPECT_EQ(arquivosDoLote(id), 1);
    EXPECT_EQ(itensDoLote(id), linhas);
}

TEST_P(InterrupcaoTeste, MortoNoMeioDaImportacaoNaoDeixaRomaneioNemConsistencias)
{
    const int linhas = linhasDoAmbiente("VORNA_TESTE_LINHAS_IMPORTACAO", 20000);
    const qint64 id = criaLoteCsv();
    ExecucaoCli r = executaJson(mDb, {"arquivo", "adicionar", QString::number(id),
                                      arquivoGrande(linhas, 5200000000LL)});
    ASSERT_EQ(r.codigo, 0) << r.descreve();
    const qint64 romaneiosAntes = romaneios();
    const qint64 consistenciasAntes = consistencias();

    interrompe({"lote", "importar", QString::number(id), "--documento", "77", "--serie", "1"},
               linhas / 2);

    EXPECT_EQ(romaneios(), romaneiosAntes);
    EXPECT_EQ(consistencias(), consistenciasAntes);
    EXPECT_EQ(itensVinculados(id), 0);
    EXPECT_EQ(itensDoLote(id), linhas);
    QJsonObject lote = cabecalho(id);
    EXPECT_EQ(lote.value("status").toString(), "P");
    EXPECT_TRUE(lote.value("sequencial_romaneio").isNull());
    EXPECT_TRUE(lote.value("data_importacao").isNull());

    r = executaJson(mDb, {"lote", "importar", QString::number(id), "--documento", "77",
                          "--serie", "1"});
    ASSERT_EQ(r.codigo, 0) << r.descreve();
    EXPECT_EQ(r.json().value("status_lote").toString(), "I");
    EXPECT_EQ(romaneios(), romaneiosAntes + 1);
    EXPECT_EQ(consistencias(), consistenciasAntes + linhas);
    EXPECT_EQ(itensVinculados(id), linhas);
}

INSTANTIATE_TEST_SUITE_P(Backends, InterrupcaoTeste, ::testing::ValuesIn(backends()),
                         backendParamName);

} // namespace
