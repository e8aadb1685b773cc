// The statements that differ between engines: Oracle's texts are held to the exact
// quoted forms, the SQLite and PostgreSQL ones are run.

#include "TestErp.h"
#include "db/Database.h"
#include "db/Dialect.h"
#include "db/Error.h"
#include "db/Query.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <memory>

using vorna::db::Dialect;

namespace {

// The Oracle dialect picked by kind, so these texts are built without any connection.
const Dialect &oracle()
{
    return Dialect::forKind(Dialect::Kind::Oracle);
}

// One case: a label for failure output, the text the dialect built, and the exact text it must
// equal.
struct OracleText
{
    const char *what;
    QString actual;
    const char *expected;
};

TEST(OracleDialect, GivesTheExactStatementTexts)
{
    // Together the cases fix the forms: a procedure with arguments is called as BEGIN name(args);
    // END;, one without arguments takes no parentheses, and a function call without arguments is
    // the bare name, while with arguments it takes them in parentheses.
    const OracleText cases[] = {
        {"next value", oracle().nextValueSelect(QStringLiteral("VORNA_VEN.SQ_ROMANEIO")),
         "SELECT VORNA_VEN.SQ_ROMANEIO.NEXTVAL SEQUENCIAL FROM DUAL"},
        {"server date", oracle().serverDateTimeSelect(), "SELECT SYSDATE \"Data\" FROM DUAL"},
        {"database user", oracle().databaseUserSelect(), "select user \"USER\" from dual"},
        {"set company",
         oracle().procedureCall(QStringLiteral("VORNA.PKG_VORNA.SET_EMPRESA"),
                                {QStringLiteral(":empresa")}),
         "BEGIN VORNA.PKG_VORNA.SET_EMPRESA(:empresa); END;"},
        {"language settings", oracle().procedureCall(QStringLiteral("VORNA.SET_NLS_PARAMETERS")),
         "BEGIN VORNA.SET_NLS_PARAMETERS; END;"},
        {"current company",
         QStringLiteral("select ")
             + oracle().functionCall(QStringLiteral("VORNA.PKG_VORNA.Get_Empresa"))
             + QStringLiteral(" EMPRESA from dual"),
         "select VORNA.PKG_VORNA.Get_Empresa EMPRESA from dual"},
        {"function with argument",
         oracle().functionCall(QStringLiteral("vorna.pkg_erro.mensagem_erro"),
                               {QStringLiteral(":1")}),
         "vorna.pkg_erro.mensagem_erro(:1)"},
    };
    for (const OracleText &c : cases)
        EXPECT_EQ(c.actual.toStdString(), std::string(c.expected)) << c.what;
}

TEST(OracleDialect, BlockIsOneAnonymousBlock)
{
    // Oracle joins the statements into one BEGIN ... END; block, each followed by "; ", returned
    // as a list of one element.
    EXPECT_EQ(oracle().block({QStringLiteral("s1"), QStringLiteral("s2")}),
              QStringList{QStringLiteral("BEGIN s1; s2; END;")});
    EXPECT_EQ(oracle().block({QStringLiteral("s1")}),
              QStringList{QStringLiteral("BEGIN s1; END;")});
}

TEST(Dialect, ChosenByTheHostsEngine)
{
    EXPECT_EQ(Dialect::forDbms(QSqlDriver::SQLite).kind(), Dialect::Kind::SQLite);
    EXPECT_EQ(Dialect::forDbms(QSqlDriver::PostgreSQL).kind(), Dialect::Kind::PostgreSQL);
    EXPECT_EQ(Dialect::forDbms(QSqlDriver::Oracle).kind(), Dialect::Kind::Oracle);
    // The production database is the fallback.
    EXPECT_EQ(Dialect::forDbms(QSqlDriver::UnknownDbms).kind(), Dialect::Kind::Oracle);
}

TEST(Dialect, OtherEnginesRunStatementsOneByOne)
{
    for (auto kind : {Dialect::Kind::SQLite, Dialect::Kind::PostgreSQL}) {
        const QStringList statements{QStringLiteral("s1"), QStringLiteral("s2")};
        // SQLite and PostgreSQL give the list back unchanged, one entry per statement.
        EXPECT_EQ(Dialect::forKind(kind).block(statements), statements);
    }
}

// The demo ERP database: dual, the sequences and the package routines are there.
class DialectRun : public testing::TestWithParam<vorna::test::Backend>
{
protected:
    void SetUp() override
    {
        VORNA_REQUIRE_BACKEND(GetParam());
        mErp = std::make_unique<vorna::test::TestErp>(GetParam());
        // The Database adopts the test connection's driver, so its queries and its dialect follow
        // that engine.
        module.adopt(mErp->db().driver());
    }

    void TearDown() override
    {
        // Releases the adopted driver while the TestErp that supplied it still exists.
        module.release();
        mErp.reset();
    }

    // Runs the statement and returns the named column of its first row; when there is no row it
    // records a non-fatal failure naming the statement and goes on.
    QVariant single(const QString &sql, const QString &column)
    {
        vorna::db::Query q(module);
        q.add(sql);
        EXPECT_TRUE(q.first()) << sql.toStdString();
        return q.value(column);
    }

    std::unique_ptr<vorna::test::TestErp> mErp;
    vorna::db::Database module;
};

TEST_P(DialectRun, ServerDateTimeAndCurrentDate)
{
    const Dialect &d = module.dialect();
    // The Oracle text quotes the alias as "Data", so the column is read by that exact case.
    const QDateTime server =
        vorna::db::toDateTime(single(d.serverDateTimeSelect(), QStringLiteral("Data")));
    ASSERT_TRUE(server.isValid());
    // Same machine: a day boundary at most between the two clocks.
    EXPECT_LE(qAbs(server.date().daysTo(QDate::currentDate())), 1);
    // currentDate() is an expression placed in a select list; the statement reads FROM dual, which
    // the demo database provides.
    const QDate today = vorna::db::toDate(
        single(QStringLiteral("SELECT ") + d.currentDate() + QStringLiteral(" HOJE FROM dual"),
               QStringLiteral("HOJE")));
    EXPECT_LE(qAbs(today.daysTo(server.date())), 1);
}

TEST_P(DialectRun, NextValueAdvancesTheNamedSequence)
{
    // Two reads of one sequence must differ by exactly one, so nothing else may draw from these
    // sequences between them.
    for (const char *name : {"VORNA_VEN.SQ_ROMANEIO", "VORNA_VEN.SQ_IMPORTACAO_PRODUTO_ITEM"}) {
        const QString sql = module.dialect().nextValueSelect(QString::fromLatin1(name));
        const qint64 first = single(sql, QStringLiteral("SEQUENCIAL")).toLongLong();
        EXPECT_EQ(single(sql, QStringLiteral("SEQUENCIAL")).toLongLong(), first + 1) << name;
    }
}

TEST_P(DialectRun, UnknownSequenceFailsOrGivesNoRow)
{
    vorna::db::Query q(module);
    q.add(module.dialect().nextValueSelect(QStringLiteral("VORNA_VEN.SQ_QUE_NAO_EXISTE")));
    bool gotRow = false;
    // An engine may reject the unknown sequence with a vorna::db::Error or run it and return no
    // row; either outcome passes, a row does not.
    try {
        gotRow = q.first();
    } catch (const vorna::db::Error &) {
    }
    EXPECT_FALSE(gotRow);
}

TEST_P(DialectRun, DatabaseUser)
{
    // On SQLite the demo reports the fixed user VORNA, elsewhere the login user of the test
    // location; both sides are upper-cased because engines differ in the case they return.
    const QString expected = GetParam() == vorna::test::Backend::SQLite ? QStringLiteral("VORNA")
                                                                        : mErp->location().user;
    EXPECT_EQ(
        single(module.dialect().databaseUserSelect(), QStringLiteral("USER")).toString().toUpper(),
        expected.toUpper());
}

TEST_P(DialectRun, PackageFunctionAndProcedureCalls)
{
    const Dialect &d = module.dialect();
    const QString current = QStringLiteral("select ")
        + d.functionCall(QStringLiteral("VORNA.PKG_VORNA.Get_Empresa"))
        + QStringLiteral(" EMPRESA from dual");
    // Setting 3 and then 2 shows the function returns the value set last.
    for (int company : {3, 2}) {
        vorna::db::Query set(module);
        set.add(d.procedureCall(QStringLiteral("VORNA.PKG_VORNA.SET_EMPRESA"),
                                {QStringLiteral(":empresa")}));
        // The company number is bound as a double.
        set.bind(QStringLiteral("empresa"), double(company));
        set.exec();
        EXPECT_EQ(single(current, QStringLiteral("EMPRESA")).toInt(), company);
    }
    vorna::db::Query nls(module);
    nls.add(d.procedureCall(QStringLiteral("VORNA.SET_NLS_PARAMETERS")));
    // The procedure without arguments only has to run without throwing.
    EXPECT_NO_THROW(nls.exec());
}

TEST_P(DialectRun, BlockRunsEveryStatementInOrderWithItsParameters)
{
    QSqlQuery create(mErp->db());
    // Created through a plain QSqlQuery on the same connection the module adopted, so the module's
    // statements see the temporary table.
    ASSERT_TRUE(create.exec(
        QStringLiteral("CREATE TEMPORARY TABLE t_bloco (ORDEM INTEGER, TEXTO VARCHAR(10))")))
        << create.lastError().text().toStdString();
    // Each name in the map is bound in the statement that uses it. Order matters: the UPDATE finds
    // row 1 only because the first INSERT ran before it, which gives "1:um+".
    module.execBlock({QStringLiteral("INSERT INTO t_bloco (ORDEM, TEXTO) VALUES (1, :a)"),
                      QStringLiteral("INSERT INTO t_bloco (ORDEM, TEXTO) VALUES (2, :b)"),
                      QStringLiteral("UPDATE t_bloco SET TEXTO = TEXTO || '+' WHERE ORDEM = 1")},
                     {{QStringLiteral("a"), QStringLiteral("um")},
                      {QStringLiteral("b"), QStringLiteral("dois")}});
    vorna::db::Query q(module);
    q.add(QStringLiteral("SELECT ORDEM, TEXTO FROM t_bloco ORDER BY ORDEM"));
    q.open();
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1:um+"), QStringLiteral("2:dois")}));
}

// One instance per backend that vorna::test::backends() yields, each named by backendParamName.
INSTANTIATE_TEST_SUITE_P(Backends, DialectRun, testing::ValuesIn(vorna::test::backends()),
                         vorna::test::backendParamName);

} // namespace
