// A long operation cancelled by the person waiting for it (the screen's button, Ctrl+C in the
// tool): the core stops at the line it reached and undoes the whole operation. The batch keeps
// the status it had, nothing of the operation is left, and the same operation then runs from
// the start, on every backend.
#include "Desfecho.h"
#include "TestErp.h"
#include "db/Database.h"
#include "db/Query.h"
#include "import/ErroImportacao.h"
#include "import/GravacaoCabecalho.h"
#include "import/ImportacaoArquivo.h"
#include "import/ImportacaoLote.h"
#include "import/ObservadorImportacao.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace vorna::importacao;
using namespace vorna::importacao::teste;
using vorna::test::Backend;

namespace {

// Number of boxes written by arquivo(). A repeated load must add exactly this many items, and a
// repeated commit must link exactly this many.
constexpr int Linhas = 12;

// Where the request arrives.
enum class Operacao { Carga, Importacao };
// Chooses which progress value triggers the cancel. alvo() turns it into a number against the
// maximum that the pass announced.
enum class Linha { Primeira, Meio, Ultima };

// One point at which a cancel can land. nome names the test case, operacao chooses between
// executa's load and commit, and fase plus linha tell CancelaNaLinha when to fire.
struct Momento
{
    const char *nome;
    Operacao operacao;
    const char *fase; // the status line of the pass; empty: the commit, which names none
    Linha linha;
};

// Nine moments: the load's structure check, content check and write, then the commit, each at its
// first, middle and last line. Every one runs on every backend through casos().
const Momento kMomentos[] = {
    {"EstruturaNaPrimeiraLinha", Operacao::Carga,
     "Verificando integridade da estrutura do arquivo...", Linha::Primeira},
    {"ConteudoNoMeio", Operacao::Carga, "Verificando integridade do conteúdo do arquivo...",
     Linha::Meio},
    {"ConteudoNaUltimaLinha", Operacao::Carga, "Verificando integridade do conteúdo do arquivo...",
     Linha::Ultima},
    {"GravacaoNaPrimeiraLinha", Operacao::Carga, "Importando Arquivo...", Linha::Primeira},
    {"GravacaoNoMeio", Operacao::Carga, "Importando Arquivo...", Linha::Meio},
    {"GravacaoNaUltimaLinha", Operacao::Carga, "Importando Arquivo...", Linha::Ultima},
    {"CommitNaPrimeiraLinha", Operacao::Importacao, "", Linha::Primeira},
    {"CommitNoMeio", Operacao::Importacao, "", Linha::Meio},
    {"CommitNaUltimaLinha", Operacao::Importacao, "", Linha::Ultima},
};

struct Caso
{
    Backend backend;
    Momento momento;
};

// Cross product of the available backends and kMomentos, in backend-major order. Each backend
// yields nine cases.
std::vector<Caso> casos()
{
    std::vector<Caso> lista;
    for (const Backend backend : vorna::test::backends())
        for (const Momento &momento : kMomentos)
            lista.push_back({backend, momento});
    return lista;
}

// gtest finds this overload by argument-dependent lookup and uses it to print the parameter in
// failure messages, in place of raw bytes.
void PrintTo(const Caso &caso, std::ostream *saida)
{
    *saida << caso.momento.nome << " em " << vorna::test::backendName(caso.backend);
}

// Builds the suffix gtest appends to each instance, for example "GravacaoNoMeio_" followed by the
// backend name. It has to stay unique across all cases.
std::string nomeCaso(const testing::TestParamInfo<Caso> &info)
{
    return std::string(info.param.momento.nome) + "_"
        + vorna::test::backendName(info.param.backend);
}

// Asks to cancel once the progress of its pass reaches the line of the case, as a clerk's
// click or a Ctrl+C arriving then.
class CancelaNaLinha final : public ObservadorImportacao
{
public:
    explicit CancelaNaLinha(const Momento &momento) : mMomento(momento) {}

    void status(const QString &texto) override { mFase = texto; }
    void inicioProgresso(int maximo) override { mMaximo = maximo; }
    // Fires only when the last status text matches the case's pass and the value equals the
    // target. The valor > 0 guard keeps a zero target from cancelling at the start. A zero target
    // happens for Meio with a maximum of 1, or before inicioProgresso has set a maximum.
    void progresso(int valor) override
    {
        if (mFase == QString::fromUtf8(mMomento.fase) && valor > 0 && valor == alvo())
            cancela();
    }

private:
    // With a maximum of 12, Primeira gives 1, Meio gives 12 / 2 = 6 and Ultima gives 12. An odd
    // maximum rounds the middle down, so 13 gives 6.
    int alvo() const
    {
        switch (mMomento.linha) {
        case Linha::Primeira:
            return 1;
        case Linha::Meio:
            return mMaximo / 2;
        case Linha::Ultima:
            // Ultima breaks out to the shared return. Any value outside the switch also ends up at
            // the maximum.
            break;
        }
        return mMaximo;
    }

    // Held by reference, so the Momento must outlive the observer. The test passes
    // GetParam().momento, which lives as long as the test parameter.
    const Momento &mMomento;
    QString mFase;
    // Stays 0 until inicioProgresso is called. Until then the Meio and Ultima targets are 0, and
    // the valor > 0 check blocks them.
    int mMaximo = 0;
};

// What an operation may have left in the database.
struct Estado
{
    QString status;
    qint64 arquivos = 0;
    qint64 itens = 0;
    qint64 itensVinculados = 0;
    qint64 romaneios = 0;
    qint64 consistencias = 0;
    // The defaulted equality lets EXPECT_EQ compare whole snapshots. PrintTo below prints both
    // sides when they differ.
    bool operator==(const Estado &) const = default;
};

void PrintTo(const Estado &e, std::ostream *saida)
{
    *saida << "status " << e.status.toStdString() << ", " << e.arquivos << " arquivo(s), "
           << e.itens << " item(ns), " << e.itensVinculados << " vinculado(s), " << e.romaneios
           << " romaneio(s), " << e.consistencias << " consistência(s)";
}

class Cancelamento : public testing::TestWithParam<Caso>
{
protected:
    // Skips the case when its backend is not available, then builds a second Database over the
    // TestErp's driver. It then inserts batch 901 with status 'P', which the lote fields below
    // mirror.
    void SetUp() override
    {
        VORNA_REQUIRE_BACKEND(GetParam().backend);
        erp = std::make_unique<vorna::test::TestErp>(GetParam().backend);
        banco = std::make_unique<vorna::db::Database>();
        banco->adopt(erp->db().driver());
        gravacao = std::make_unique<GravacaoCabecalhoDireta>(*banco);
        ASSERT_TRUE(pasta.isValid());
        lote.idImportacaoProduto = 901;
        lote.codigoEmpresa = 1;
        lote.codigoFornecedor = 101;
        lote.status = StatusPendente;
        lote.layout = QStringLiteral("CSV");
        lote.numeroDocumento = QStringLiteral("77");
        lote.serie = QStringLiteral("1");
        // The inserted row must agree with lote: same id, company, supplier, status and layout.
        // The operations read the struct, while estado() reads this row.
        exec(QStringLiteral("INSERT INTO VORNA_VEN.IMPORTACAO_PRODUTO (ID_IMPORTACAO_PRODUTO, "
                            "CODIGO_EMPRESA, CODIGO_FORNECEDOR, STATUS, LAYOUT) "
                            "VALUES (901, 1, 101, 'P', 'CSV')"));
    }

    // Members are released in reverse order of dependence. gravacao holds a reference to *banco,
    // and banco was built over the driver owned by erp.
    void TearDown() override
    {
        gravacao.reset();
        banco.reset();
        erp.reset();
    }

    const Momento &momento() const { return GetParam().momento; }

    // A valid CSV file of supplier 101, one box per line.
    QString arquivo()
    {
        // Rewritten on every call, because WriteOnly truncates the file. The repeat run in the
        // test therefore reads the same 12 lines, with keys 9600000001 to 9600000012.
        const QString caminho = pasta.filePath(QStringLiteral("caixas.txt"));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        for (int i = 1; i <= Linhas; ++i)
            f.write(QByteArray::number(9600000000LL + i)
                    + ";7001;01032024;01062024;21,358;0,100;0,542;22,000;2,000;1234\r\n");
        return caminho;
    }

    Desfecho carrega(ObservadorImportacao *observador)
    {
        ImportacaoArquivo importacao(*banco, *gravacao, observador, localeNumerosPadrao());
        // desfecho runs the call and returns its outcome as ok, tipo and mensagem, which the test
        // then checks.
        return desfecho([&] { importacao.importaArquivo(lote, arquivo(), PadraoLayout::CSV); });
    }

    Desfecho importa(ObservadorImportacao *observador)
    {
        ImportacaoLote importacao(*banco, *gravacao, observador, localeNumerosPadrao());
        return desfecho([&] { importacao.importaProdutos(lote); });
    }

    Desfecho executa(ObservadorImportacao *observador)
    {
        // Runs the operation the case names, with the given observer. A null observer is used for
        // the clean repeat.
        return momento().operacao == Operacao::Carga ? carrega(observador) : importa(observador);
    }

    void exec(const QString &sql)
    {
        vorna::db::Query q(*banco);
        q.add(sql);
        q.exec();
    }

    qint64 conta(const QString &sql)
    {
        vorna::db::Query q(*banco);
        q.add(sql);
        // Returns -1 when the query yields no row, so an unexpected result never reads as a count
        // of 0.
        const qint64 n = q.first() ? q.value(0).toLongLong() : -1;
        q.close();
        return n;
    }

    Estado estado()
    {
        Estado e;
        vorna::db::Query q(*banco);
        q.add(QStringLiteral("SELECT STATUS FROM VORNA_VEN.IMPORTACAO_PRODUTO "
                             "WHERE ID_IMPORTACAO_PRODUTO = 901"));
        // Left empty when batch 901 is missing, so a deleted header makes the comparison with the
        // earlier snapshot fail.
        e.status = q.first() ? q.value(0).toString() : QString();
        q.close();
        e.arquivos = conta(QStringLiteral("SELECT COUNT(*) FROM "
                                          "VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO"));
        e.itens = conta(QStringLiteral("SELECT COUNT(*) FROM VORNA_VEN.IMPORTACAO_PRODUTO_ITEM"));
        e.itensVinculados = conta(QStringLiteral("SELECT COUNT(*) FROM "
                                                 "VORNA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE "
                                                 "ID_CONSISTENCIA_ITEM_RECEPCAO IS NOT NULL"));
        e.romaneios = conta(QStringLiteral("SELECT COUNT(*) FROM VORNA_VEN.ROMANEIO"));
        e.consistencias =
            conta(QStringLiteral("SELECT COUNT(*) FROM VORNA_VEN.CONSISTENCIA_ITEM_RECEPCAO"));
        return e;
    }

    QTemporaryDir pasta;
    std::unique_ptr<vorna::test::TestErp> erp;
    std::unique_ptr<vorna::db::Database> banco;
    std::unique_ptr<GravacaoCabecalhoDireta> gravacao;
    CabecalhoLote lote;
};

TEST_P(Cancelamento, DesfazTudoEOLoteFicaComoEstava)
{
    // A commit needs items to commit, so those cases first run an uncancelled load. The snapshot
    // taken next already includes that load.
    if (momento().operacao == Operacao::Importacao) {
        const Desfecho carga = carrega(nullptr);
        ASSERT_TRUE(carga.ok) << carga.mensagem.toStdString();
    }
    const Estado antes = estado();
    ASSERT_EQ(antes.status, QStringLiteral("P"));

    CancelaNaLinha observador(momento());
    // Cancels at the case's line. The checks that follow require that the request really fired,
    // that the result is Cancelada with the standard message, and that neither the database nor
    // the in-memory lote changed.
    const Desfecho cancelado = executa(&observador);

    ASSERT_TRUE(observador.cancelado()) << "the request never came";
    ASSERT_FALSE(cancelado.ok) << "the operation ended as if nobody had asked";
    EXPECT_EQ(cancelado.tipo, ErroImportacao::Tipo::Cancelada);
    EXPECT_EQ(cancelado.mensagem, mensagemCancelamento());
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(lote.status, StatusPendente);

    // Nothing was left half-done: the same operation runs again from the start.
    const Desfecho repete = executa(nullptr);
    ASSERT_TRUE(repete.ok) << repete.mensagem.toStdString();
    const Estado depois = estado();
    // A repeated load adds one file and 12 items and leaves the batch at "P". A repeated commit
    // links all 12 items to one new romaneio and sets "I".
    if (momento().operacao == Operacao::Carga) {
        EXPECT_EQ(depois.arquivos, antes.arquivos + 1);
        EXPECT_EQ(depois.itens, antes.itens + Linhas);
        EXPECT_EQ(depois.status, QStringLiteral("P"));
    } else {
        EXPECT_EQ(depois.itensVinculados, antes.itensVinculados + Linhas);
        EXPECT_EQ(depois.romaneios, antes.romaneios + 1);
        EXPECT_EQ(depois.status, QStringLiteral("I"));
    }
}

// ValuesIn takes the case list once, when the suite is registered, and nomeCaso names each
// instance.
INSTANTIATE_TEST_SUITE_P(Momentos, Cancelamento, testing::ValuesIn(casos()), nomeCaso);

} // namespace
