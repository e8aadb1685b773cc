// The bulk writers store exactly what the plain INSERT statements store, on every backend,
// and a failure mid-stream leaves the connection usable for the rollback.

#include "TestErp.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "import/InsercaoEmBloco.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <memory>

using namespace vorna::importacao;
using vorna::test::Backend;
using Via = InsercaoEmBloco::Via;

namespace {

// Every write and every read in this fixture targets this one table; the three bulk runs are told
// apart only by their key ranges.
const QString TabelaItens = QStringLiteral("VORNA_VEN.IMPORTACAO_PRODUTO_ITEM");
// Same value as the IMPORTACAO_PRODUTO_ARQUIVO row that SetUp inserts, so each item row written
// here names a file row that exists.
constexpr qint64 Arquivo = 9100;

// Instantiated once for each entry of vorna::test::backends(), so every test below runs against
// each backend in turn.
class InsercaoEmBlocoBanco : public ::testing::TestWithParam<Backend>
{
protected:
    void SetUp() override
    {
        VORNA_REQUIRE_BACKEND(GetParam());
        erp = std::make_unique<vorna::test::TestErp>(GetParam());
        // banco is handed the driver of erp's connection. The writers and executa go through
        // banco, while linhas reads with a QSqlQuery on erp->db().
        banco = std::make_unique<vorna::db::Database>();
        banco->adopt(erp->db().driver());
        // Parent rows go in first: the header 9100, then the file row 9100, which names that
        // header in ID_IMPORTACAO_PRODUTO.
        executa(QStringLiteral("INSERT INTO VORNA_VEN.IMPORTACAO_PRODUTO (ID_IMPORTACAO_PRODUTO, "
                               "CODIGO_EMPRESA, CODIGO_FORNECEDOR, STATUS, LAYOUT) "
                               "VALUES (9100, 1, 101, 'P', '206')"));
        executa(QStringLiteral("INSERT INTO VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO "
                               "(ID_IMPORTACAO_PRODUTO_ARQUIVO, ID_IMPORTACAO_PRODUTO, "
                               "NOME_ARQUIVO) VALUES (9100, 9100, 'a.txt')"));
    }

    void TearDown() override
    {
        // banco was built on erp's driver, so it is released before erp.
        banco.reset();
        erp.reset();
    }

    void executa(const QString &sql)
    {
        // Runs one statement through banco and reads no result.
        vorna::db::Query q(*banco);
        q.add(sql);
        q.exec();
    }

    // The rows from `primeira` on, without their keys, in key order.
    QList<QStringList> linhas(qint64 primeira, qint64 ultima)
    {
        QSqlQuery q(erp->db());
        q.prepare(QStringLiteral("SELECT * FROM VORNA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE "
                                 "ID_IMPORTACAO_PRODUTO_ITEM BETWEEN :A AND :B "
                                 "ORDER BY ID_IMPORTACAO_PRODUTO_ITEM"));
        q.bindValue(QStringLiteral(":A"), primeira);
        q.bindValue(QStringLiteral(":B"), ultima);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only compile in functions
        // returning void, and this one returns the rows.
        EXPECT_TRUE(q.exec());
        QList<QStringList> r;
        while (q.next()) {
            QStringList valores;
            for (int c = 0; c < q.record().count(); ++c) {
                // The key column is dropped, matched whatever case the driver reports its name in.
                // The three runs write the same data under keys from 100000, 200000 and 300000,
                // and they must still compare equal.
                if (q.record().fieldName(c).compare(QLatin1String("ID_IMPORTACAO_PRODUTO_ITEM"),
                                                    Qt::CaseInsensitive)
                    == 0)
                    continue;
                const QVariant v = q.value(c);
                // Each value is rendered as type name and text. A path that stores the same text
                // under another type, or an empty string where another stores null, therefore
                // yields a different list. Null gets its own marker.
                valores.append(v.isNull()
                                   ? QStringLiteral("<nulo>")
                                   : QStringLiteral("%1:%2").arg(v.typeName(), v.toString()));
            }
            r.append(valores);
        }
        return r;
    }

    std::unique_ptr<vorna::test::TestErp> erp;
    std::unique_ptr<vorna::db::Database> banco;
};

// Texts that each bulk path must escape, numbers that must keep their digits, dates, nulls,
// and a row whose columns differ from its neighbours'.
std::vector<ColunasItem> linhasDificeis(qint64 primeiraChave)
{
    // Ten texts, cycled by i % 10, so over 24 rows each appears two or three times; rows 8 and 18
    // carry the empty string.
    const QStringList textos = {
        QStringLiteral("simples"),      QStringLiteral("tab\there"),  QStringLiteral("linha\nnova"),
        QStringLiteral("volta\rcarro"), QStringLiteral("barra\\N"),   QStringLiteral("\\."),
        QStringLiteral("aspas ' e \""), QStringLiteral("ação ÇÃO €"), QString(""),
        QStringLiteral("   espaços   ")};
    const QVariantList pesos = {0.1, 21.358, 0.001, 999999999.999, 1e-3 + 2e-3, 12.5};
    std::vector<ColunasItem> r;
    for (int i = 0; i < 24; ++i) {
        ColunasItem item;
        item.define("ID_IMPORTACAO_PRODUTO_ITEM", primeiraChave + i);
        item.define("ID_IMPORTACAO_PRODUTO_ARQUIVO", Arquivo);
        item.define("CODIGO_PRODUTO_ARQUIVO", textos.at(i % textos.size()));
        item.define("NUMERO_CAIXA", QStringLiteral("CX%1").arg(i));
        // Rows 4, 9, 14 and 19 get a null date. The others get the 28th of month 1 + i % 12, so
        // row 11 is December and row 12 starts again at January.
        item.define("DATA_PRODUCAO",
                    i % 5 == 4 ? QVariant() : QVariant(QDate(2024, 1 + i % 12, 28)));
        item.define("PESO_LIQUIDO", pesos.at(i % pesos.size()));
        // Null for every third row (0, 3, …, 21), eight rows in all.
        item.define("QUANTIDADE", i % 3 == 0 ? QVariant() : QVariant(qint64(i)));
        // Starts above 2147483647, so a path that narrows the value to 32 bits changes it.
        item.define("SEQUENCIAL_PRODUTO", qint64(5000000000LL + i));
        // Only rows 3, 10 and 17 define ID_PALLET.
        if (i % 7 == 3)
            item.define("ID_PALLET", QStringLiteral("123456789012345678"));
        r.push_back(item);
    }
    return r;
}

TEST_P(InsercaoEmBlocoBanco, CaminhosEmMassaGravamOQueOsComandosGravam)
{
    // Each call writes the 24 rows in its own transaction with a fresh writer, calls descarrega,
    // commits, then reads back a 1000-key window. Windows 100000 apart never overlap.
    const auto grava = [&](Via via, qint64 primeira) {
        vorna::db::Transaction t(*banco);
        InsercaoEmBloco insercao(*banco, TabelaItens, via);
        for (const ColunasItem &item : linhasDificeis(primeira))
            insercao.insere(item);
        insercao.descarrega();
        t.commit();
        return linhas(primeira, primeira + 999);
    };
    // The plain statement path is the reference. ASSERT stops the test if it did not store all 24
    // rows, rather than comparing the other paths with a short list.
    const QList<QStringList> comandos = grava(Via::Comandos, 100000);
    ASSERT_EQ(comandos.size(), 24);
    EXPECT_EQ(grava(Via::MaisRapida, 200000), comandos);
    EXPECT_EQ(grava(Via::Fluxo, 300000), comandos);
}

TEST_P(InsercaoEmBlocoBanco, ChaveRepetidaNoFluxoFalhaEDeixaAConexaoLivre)
{
    // Enough rows that the stream is open long before the repeated key.
    executa(QStringLiteral("INSERT INTO VORNA_VEN.IMPORTACAO_PRODUTO_ITEM "
                           "(ID_IMPORTACAO_PRODUTO_ITEM, ID_IMPORTACAO_PRODUTO_ARQUIVO) "
                           "VALUES (402999, 9100)"));
    // With pelaExcecao false, all 4000 rows go out and key 402999 (i = 2999) collides with the row
    // inserted above. With true, the caller throws at i = 3500, after that key was handed to
    // insere. Either way the exception destroys insercao before the Transaction, by reverse
    // declaration order, without descarrega or commit.
    const auto falha = [&](bool pelaExcecao) {
        vorna::db::Transaction t(*banco);
        InsercaoEmBloco insercao(*banco, TabelaItens, Via::Fluxo);
        for (int i = 0; i < 4000; ++i) {
            ColunasItem item;
            item.define("ID_IMPORTACAO_PRODUTO_ITEM", qint64(400000 + i));
            item.define("ID_IMPORTACAO_PRODUTO_ARQUIVO", Arquivo);
            // A forty-character zero-padded counter: i = 7 gives 39 zeros followed by 7, which
            // makes each row larger.
            item.define("NUMERO_CAIXA", QStringLiteral("%1").arg(i, 40, 10, QLatin1Char('0')));
            insercao.insere(item);
            // A failure of the caller's own while the stream is open.
            if (pelaExcecao && i == 3500)
                throw vorna::db::Error(QStringLiteral("parou"));
        }
        insercao.descarrega();
        t.commit();
    };
    // Only the exception type is checked, not whether insere or descarrega raised it.
    EXPECT_THROW(falha(false), vorna::db::DatabaseError);
    EXPECT_THROW(falha(true), vorna::db::Error);
    // Rolled back both times, and the connection takes statements again.
    EXPECT_EQ(linhas(400000, 403999).size(), 1);
    executa(QStringLiteral("DELETE FROM VORNA_VEN.IMPORTACAO_PRODUTO_ITEM "
                           "WHERE ID_IMPORTACAO_PRODUTO_ITEM = 402999"));
    // Empty now, so the one row counted above was the pre-inserted 402999 and not any row from the
    // two failed runs.
    EXPECT_TRUE(linhas(400000, 403999).isEmpty());
}

// backendParamName names each instance after its backend.
INSTANTIATE_TEST_SUITE_P(Backends, InsercaoEmBlocoBanco,
                         ::testing::ValuesIn(vorna::test::backends()),
                         vorna::test::backendParamName);

} // namespace
