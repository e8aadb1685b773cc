// The module's "Data_Base" adopting a host connection: one session, one transaction
// context, and the host's connection untouched by release.

#include "TestErp.h"
#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/Transaction.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString WitnessName = QStringLiteral("adoption_witness");

// The module adopting the host connection of a fresh demo ERP database, with a second,
// independent connection to the same database to see what is committed.
class AdoptionTest : public testing::TestWithParam<vorna::test::Backend>
{
protected:
    void SetUp() override
    {
        VORNA_REQUIRE_BACKEND(GetParam());
        mErp = std::make_unique<vorna::test::TestErp>(GetParam());
        mErp->openConnection(WitnessName);
        hostExec(QStringLiteral("CREATE TABLE %1 (ID INTEGER, NOME VARCHAR(20))").arg(mTable));
        module.adopt(host().driver());
    }

    void TearDown() override
    {
        module.release();
        mErp.reset();
    }

    QSqlDatabase host() const { return mErp->db(); }

    void hostExec(const QString &sql)
    {
        QSqlQuery q(host());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }

    void moduleInsert(int id)
    {
        vorna::db::Query q(module);
        q.add(QStringLiteral("INSERT INTO %1 (ID, NOME) VALUES (:id, :nome)").arg(mTable));
        q.bind(QStringLiteral("id"), id).bind(QStringLiteral("nome"), QStringLiteral("MODULO"));
        q.exec();
    }

    QList<int> ids(const QSqlDatabase &connection)
    {
        QSqlQuery q(connection);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT ID FROM %1 ORDER BY ID").arg(mTable)))
            << q.lastError().text().toStdString();
        QList<int> found;
        while (q.next())
            found.append(q.value(0).toInt());
        return found;
    }
    QList<int> hostIds() { return ids(host()); }
    QList<int> witnessIds() { return ids(QSqlDatabase::database(WitnessName, false)); }

    std::unique_ptr<vorna::test::TestErp> mErp;
    const QString mTable = QStringLiteral("teste_adocao");
    vorna::db::Database module;
};

TEST_P(AdoptionTest, HostRollbackUndoesTheModulesStatement)
{
    ASSERT_TRUE(host().transaction());
    moduleInsert(1);
    EXPECT_EQ(hostIds(), QList<int>{1});
    ASSERT_TRUE(host().rollback());
    EXPECT_TRUE(hostIds().isEmpty());
}

TEST_P(AdoptionTest, ModuleRollbackUndoesTheHostsStatement)
{
    module.startTransaction();
    EXPECT_TRUE(module.inTransaction());
    hostExec(QStringLiteral("INSERT INTO %1 (ID, NOME) VALUES (7, 'HOST')").arg(mTable));
    module.rollback();
    EXPECT_FALSE(module.inTransaction());
    EXPECT_TRUE(hostIds().isEmpty());
}

TEST_P(AdoptionTest, ModuleTransactionIsTheHostsTransaction)
{
    module.startTransaction();
    moduleInsert(2);
    // Uncommitted: the host's session sees it, another session does not.
    EXPECT_EQ(hostIds(), QList<int>{2});
    EXPECT_TRUE(witnessIds().isEmpty());
    ASSERT_TRUE(host().commit()) << host().lastError().text().toStdString();
    EXPECT_EQ(witnessIds(), QList<int>{2});
}

// A failed statement aborts a PostgreSQL transaction, and freeing a statement then fails:
// statements of the failed block are released after the rollback, silently, and the
// session goes on.
TEST_P(AdoptionTest, FailedBlockReleasesItsStatementsAfterTheRollback)
{
    static QStringList avisos;
    avisos.clear();
    const QtMessageHandler anterior = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &texto) { avisos.append(texto); });

    module.startTransaction();
    moduleInsert(1);
    // The second statement prepares well and fails only when it runs (the name is too long
    // for PostgreSQL's column; SQLite takes it, and a missing table stops the block there).
    const QString insere =
        QStringLiteral("INSERT INTO %1 (ID, NOME) VALUES (:id, :nome)").arg(mTable);
    EXPECT_THROW(
        module.execBlock(
            {insere, insere, QStringLiteral("INSERT INTO nao_existe VALUES (1)")},
            {{QStringLiteral("id"), 2}, {QStringLiteral("nome"), QString(40, QLatin1Char('x'))}}),
        vorna::db::Error);
    module.rollback();
    moduleInsert(3);
    qInstallMessageHandler(anterior);

    EXPECT_TRUE(avisos.filter(QStringLiteral("Unable to free")).isEmpty())
        << avisos.join('\n').toStdString();
    EXPECT_EQ(hostIds(), QList<int>{3});
}

// The guard ends only a transaction it started: inside the caller's it neither commits nor
// rolls back; on its own it commits when told and rolls back otherwise.
TEST_P(AdoptionTest, TransactionGuardEndsOnlyTheTransactionItStarted)
{
    struct Case
    {
        const char *name;
        bool callerHolds;
        bool commits;
        bool ownsExpected;
        bool openAfterExpected;
        QList<int> hostIdsExpected;
        QList<int> witnessIdsExpected;
    };
    const Case cases[] = {
        {"joined, committed", true, true, false, true, {1}, {}},
        {"joined, left", true, false, false, true, {1}, {}},
        {"owned, committed", false, true, true, false, {1}, {1}},
        {"owned, left", false, false, true, false, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        hostExec(QStringLiteral("DELETE FROM %1").arg(mTable));
        if (c.callerHolds)
            module.startTransaction();
        {
            vorna::db::Transaction guard(module);
            EXPECT_EQ(guard.owns(), c.ownsExpected);
            moduleInsert(1);
            if (c.commits)
                guard.commit();
        }
        EXPECT_EQ(module.inTransaction(), c.openAfterExpected);
        EXPECT_EQ(hostIds(), c.hostIdsExpected);
        EXPECT_EQ(witnessIds(), c.witnessIdsExpected);
        if (module.inTransaction())
            module.rollback();
    }
}

TEST_P(AdoptionTest, ReleasingAndAdoptingAgainNeverClosesTheHost)
{
    ASSERT_TRUE(host().transaction());
    hostExec(QStringLiteral("INSERT INTO %1 (ID, NOME) VALUES (3, 'HOST')").arg(mTable));
    for (int round = 0; round < 2; ++round) {
        module.release();
        EXPECT_FALSE(module.isAdopted());
        EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("Data_Base")));
        EXPECT_TRUE(host().isOpen());
        module.adopt(host().driver());
    }
    moduleInsert(4);
    // The host's open transaction survived both releases and holds both rows.
    ASSERT_TRUE(host().commit()) << host().lastError().text().toStdString();
    EXPECT_EQ(witnessIds(), (QList<int>{3, 4}));
    {
        vorna::db::Database other(QStringLiteral("adoption_short_lived"));
        other.adopt(host().driver());
    }
    EXPECT_TRUE(host().isOpen());
    EXPECT_EQ(hostIds(), (QList<int>{3, 4}));
}

TEST_P(AdoptionTest, AdoptingAClosedOrMissingDriverFails)
{
    module.release();
    EXPECT_THROW(module.adopt(nullptr), vorna::db::Error);
    host().close();
    EXPECT_THROW(module.adopt(host().driver()), vorna::db::Error);
    EXPECT_FALSE(module.isAdopted());
    EXPECT_THROW(vorna::db::Query q(module), vorna::db::Error);
}

TEST_P(AdoptionTest, HostRemovingItsConnectionEndsTheAdoption)
{
    const QString nome = QStringLiteral("adoption_clone");
    vorna::db::Database outro(QStringLiteral("Data_Base_outro"));
    {
        QSqlDatabase clone = QSqlDatabase::cloneDatabase(host(), nome);
        ASSERT_TRUE(clone.open()) << clone.lastError().text().toStdString();
        outro.adopt(clone.driver());
        EXPECT_TRUE(outro.isAdopted());
    }
    // The host frees its driver with the connection.
    QSqlDatabase::removeDatabase(nome);
    EXPECT_FALSE(outro.isAdopted());
    EXPECT_THROW(vorna::db::Query(outro).add(QStringLiteral("SELECT 1")).exec(), vorna::db::Error);
    EXPECT_THROW(outro.startTransaction(), vorna::db::Error);
    outro.release();
    EXPECT_TRUE(host().isOpen());
}

TEST_P(AdoptionTest, DataSetOutlivesItsDatabase)
{
    hostExec(QStringLiteral("INSERT INTO %1 (ID, NOME) VALUES (7, 'SETE')").arg(mTable));
    auto banco = std::make_unique<vorna::db::Database>(QStringLiteral("Data_Base_curto"));
    banco->adopt(host().driver());
    vorna::db::DataSet dados(*banco);
    dados.setSql({QStringLiteral("SELECT ID, NOME FROM %1").arg(mTable)});
    dados.open();
    ASSERT_EQ(dados.recordCount(), 1);

    banco.reset();
    EXPECT_EQ(dados.database(), nullptr);
    EXPECT_FALSE(dados.isOpen());
    EXPECT_THROW(dados.open(), vorna::db::Error);
    EXPECT_TRUE(host().isOpen());
}

INSTANTIATE_TEST_SUITE_P(Backends, AdoptionTest, testing::ValuesIn(vorna::test::backends()),
                         vorna::test::backendParamName);

} // namespace
