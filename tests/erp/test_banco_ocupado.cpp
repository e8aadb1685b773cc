// On SQLite a second writer waits for the lock another connection holds instead of failing at
// once; when the wait runs out, the user reads that the database is busy.
#include "SqlHelpers.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/Transaction.h"

#include <chrono>
#include <future>
#include <thread>

namespace vorna::test {
namespace {

using namespace std::chrono_literals;

// What the other connection holds while the second one writes.
enum class Trava { Escrita, Leitura };

// How the second connection writes: through the module's connection, as the import does.
enum class Gravacao { InsercaoAvulsa, Transacao };

struct Disputa
{
    const char *nome;
    Trava trava;
    Gravacao gravacao;
};

const Disputa kDisputas[] = {
    // The second writer waits for the write lock.
    {"InsercaoContraEscritor", Trava::Escrita, Gravacao::InsercaoAvulsa},
    {"TransacaoContraEscritor", Trava::Escrita, Gravacao::Transacao},
    // Its commit waits until the reader leaves the file.
    {"CommitContraLeitor", Trava::Leitura, Gravacao::Transacao},
};

void PrintTo(const Disputa &disputa, std::ostream *os)
{
    *os << disputa.nome;
}

const QString kBusy = db::databaseBusyMessage(QStringLiteral("database is locked"));

// Another connection, on a thread of its own, that takes its lock and keeps it until told to
// let go or until `prazo` has passed.
class OutraConexao
{
public:
    OutraConexao(const erp::ErpLocation &local, Trava trava, std::chrono::milliseconds prazo)
    {
        std::promise<QString> pronta;
        std::future<QString> travou = pronta.get_future();
        mThread = std::thread([local, trava, prazo, pronta = std::move(pronta),
                               solta = mSolta.get_future()]() mutable {
            segura(local, trava, prazo, pronta, solta);
        });
        mErro = travou.get();
    }
    ~OutraConexao()
    {
        solta();
        mThread.join();
    }
    OutraConexao(const OutraConexao &) = delete;
    OutraConexao &operator=(const OutraConexao &) = delete;

    // Empty once the lock is held.
    const QString &erro() const { return mErro; }
    void solta()
    {
        if (!mSolto) {
            mSolto = true;
            mSolta.set_value();
        }
    }

private:
    static void segura(const erp::ErpLocation &local, Trava trava, std::chrono::milliseconds prazo,
                       std::promise<QString> &pronta, std::future<void> &solta)
    {
        const QString nome = QStringLiteral("outra_conexao");
        try {
            QSqlDatabase db = erp::openErpDatabase(local, nome);
            {
                QSqlQuery q(db);
                const bool travou = trava == Trava::Escrita ? q.exec("BEGIN IMMEDIATE")
                        && q.exec("INSERT INTO VORNA_VEN.ESPERA_TESTE (QUEM) VALUES ('outra')")
                                                            : q.exec("BEGIN")
                        && q.exec("SELECT COUNT(*) FROM VORNA_VEN.ESPERA_TESTE") && q.next();
                const QString erro = travou ? QString() : q.lastError().text();
                q.finish();
                pronta.set_value(erro);
                if (travou) {
                    solta.wait_for(prazo);
                    q.exec("COMMIT");
                }
            }
            db.close();
        } catch (const db::Error &e) {
            pronta.set_value(e.message());
        }
        QSqlDatabase::removeDatabase(nome);
    }

    std::thread mThread;
    std::promise<void> mSolta;
    bool mSolto = false;
    QString mErro;
};

class BancoOcupado : public ::testing::TestWithParam<Disputa>
{
protected:
    void SetUp() override
    {
        mErp = std::make_unique<TestErp>(Backend::SQLite);
        run(mErp->db(),
            "CREATE TABLE VORNA_VEN.ESPERA_TESTE"
            " (ID INTEGER PRIMARY KEY, QUEM VARCHAR(10) NOT NULL)");
    }
    void TearDown() override
    {
        mModulo.reset();
        if (QSqlDatabase::contains(kSegunda)) {
            QSqlDatabase::database(kSegunda, false).close();
            QSqlDatabase::removeDatabase(kSegunda);
        }
        mErp.reset();
    }

    // The second connection, as the tools open it, adopted by the module.
    db::Database &segunda(std::chrono::milliseconds espera)
    {
        QSqlDatabase host = erp::openErpDatabase(mErp->location(), kSegunda, QString(), espera);
        mModulo = std::make_unique<db::Database>(QStringLiteral("modulo_teste"));
        mModulo->adopt(host.driver());
        return *mModulo;
    }

    static void grava(db::Database &modulo, Gravacao gravacao)
    {
        const auto insere = [&] {
            db::Query q(modulo);
            q.add("INSERT INTO VORNA_VEN.ESPERA_TESTE (QUEM) VALUES (:QUEM)")
                .bind("QUEM", QStringLiteral("segunda"));
            q.exec();
        };
        if (gravacao == Gravacao::InsercaoAvulsa) {
            insere();
            return;
        }
        db::Transaction transacao(modulo);
        insere();
        transacao.commit();
    }

    qint64 linhasDe(const char *quem)
    {
        return one(mErp->db(), "SELECT COUNT(*) FROM VORNA_VEN.ESPERA_TESTE WHERE QUEM = :QUEM",
                   {{"QUEM", QString::fromLatin1(quem)}})
            .toLongLong();
    }

    static qint64 esperaConfigurada(db::Database &modulo)
    {
        db::Query q(modulo);
        q.add("PRAGMA busy_timeout");
        EXPECT_TRUE(q.first());
        return q.value(0).toLongLong();
    }

    const QString kSegunda = QStringLiteral("segunda_conexao");
    std::unique_ptr<TestErp> mErp;
    std::unique_ptr<db::Database> mModulo;
};

TEST_P(BancoOcupado, OSegundoEscritorEsperaOPrimeiroEGrava)
{
    db::Database &modulo = segunda(erp::DefaultBusyTimeout);
    EXPECT_EQ(esperaConfigurada(modulo), 10000);
    {
        OutraConexao outra(mErp->location(), GetParam().trava, 1000ms);
        ASSERT_TRUE(outra.erro().isEmpty()) << outra.erro().toStdString();
        EXPECT_NO_THROW(grava(modulo, GetParam().gravacao));
    }
    EXPECT_EQ(linhasDe("segunda"), 1);
    EXPECT_EQ(linhasDe("outra"), GetParam().trava == Trava::Escrita ? 1 : 0);
}

TEST_P(BancoOcupado, QuandoAEsperaAcabaAMensagemDizQueEstaOcupado)
{
    db::Database &modulo = segunda(200ms);
    EXPECT_EQ(esperaConfigurada(modulo), 200);
    {
        OutraConexao outra(mErp->location(), GetParam().trava, 60000ms);
        ASSERT_TRUE(outra.erro().isEmpty()) << outra.erro().toStdString();
        try {
            grava(modulo, GetParam().gravacao);
            ADD_FAILURE() << "gravou sem esperar pela outra conexão";
        } catch (const db::Error &e) {
            EXPECT_EQ(e.message(), kBusy) << e.message().toStdString();
        }
    }
    EXPECT_EQ(linhasDe("segunda"), 0);

    // Nothing of the failed attempt stays in the way.
    EXPECT_NO_THROW(grava(modulo, GetParam().gravacao));
    EXPECT_EQ(linhasDe("segunda"), 1);
}

INSTANTIATE_TEST_SUITE_P(Disputas, BancoOcupado, ::testing::ValuesIn(kDisputas),
                         [](const auto &info) { return std::string(info.param.nome); });

} // namespace
} // namespace vorna::test
