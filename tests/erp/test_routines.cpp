/*
 * Exercises the ERP's session routines on each backend, through the fixture's own connection and a
 * second connection logged in as CONSULTA. The tests cover the current company, the insert, update
 * and delete rights, company permission, the session user, NLS settings and the queue of
 * accounting inconsistencies. ErpRoutines adds helpers that call a routine on any connection, not
 * only the fixture's. The expected values come from the demo data: VORNA starts at company 1 and
 * may use companies 1 to 3, while CONSULTA starts at 2 and may use 1 and 2.
 */
#include "SqlHelpers.h"

#include <QDate>

namespace vorna::test {
namespace {

// The session user the demo's VORNA stands for on each backend: on PostgreSQL the tests log
// in as the server account, which the demo gives VORNA's rights and companies.
class ErpRoutines : public ErpTest
{
protected:
    // Wraps the dialect's function-call text in "select ... X from dual", so every backend needs a
    // one-row DUAL table, which ErpSchema checks.
    QVariant callOn(const QSqlDatabase &other, const QString &routine, const QStringList &args = {},
                    const QVariantMap &values = {}) const
    {
        return one(
            other,
            QStringLiteral("select %1 X from dual").arg(dialect().functionCall(routine, args)),
            values);
    }
    // Runs the dialect's procedure-call statement and discards any result.
    void exec(const QSqlDatabase &other, const QString &routine, const QStringList &args = {},
              const QVariantMap &values = {}) const
    {
        run(other, dialect().procedureCall(routine, args), values);
    }
};

TEST_P(ErpRoutines, CompanyIsPerSessionAndStartsAtTheUsersDefault)
{
    const QString get = QStringLiteral("VORNA.PKG_VORNA.Get_Empresa");
    const QString set = QStringLiteral("VORNA.PKG_VORNA.SET_EMPRESA");
    // The fixture's connection starts at its user's default company.
    EXPECT_EQ(call(get).toInt(), 1);

    QSqlDatabase consulta =
        mErp->openConnection(QStringLiteral("consulta"), QStringLiteral("CONSULTA"));
    // A fresh CONSULTA connection starts at CONSULTA's own default rather than at the value of the
    // first session.
    EXPECT_EQ(callOn(consulta, get).toInt(), 2);

    // A double 3.0 is accepted as the company number.
    exec(db(), set, {QStringLiteral(":empresa")}, {{QStringLiteral("empresa"), 3.0}});
    EXPECT_EQ(call(get).toInt(), 3);
    EXPECT_EQ(callOn(consulta, get).toInt(), 2) << "another session keeps its own company";

    // Changing CONSULTA's company must not touch the first session, which stays at 3.
    exec(consulta, set, {QStringLiteral(":empresa")}, {{QStringLiteral("empresa"), 1}});
    EXPECT_EQ(callOn(consulta, get).toInt(), 1);
    EXPECT_EQ(call(get).toInt(), 3);

    // The session keeps its company across transactions.
    ASSERT_TRUE(db().transaction());
    // The company is still 3 inside the transaction and after the commit, so it is not held in
    // transaction state.
    EXPECT_EQ(call(get).toInt(), 3);
    ASSERT_TRUE(db().commit());
    EXPECT_EQ(call(get).toInt(), 3);
}

TEST_P(ErpRoutines, RightsFollowTheUser)
{
    const QStringList routines = {QStringLiteral("vorna.pkg_vorna.get_NO_INSERT"),
                                  QStringLiteral("vorna.pkg_vorna.get_NO_UPDATE"),
                                  QStringLiteral("vorna.pkg_vorna.get_NO_DELETE")};
    QSqlDatabase consulta =
        mErp->openConnection(QStringLiteral("consulta"), QStringLiteral("CONSULTA"));
    for (const QString &routine : routines) {
        // 0 means not forbidden: the demo user may insert, update and delete, while CONSULTA is
        // refused all three.
        EXPECT_EQ(call(routine).toInt(), 0) << routine.toStdString();
        EXPECT_EQ(callOn(consulta, routine).toInt(), 1) << routine.toStdString();
    }
    // The statement the browse and detail bases run.
    const auto r =
        rows(db(),
             QStringLiteral("SELECT COALESCE(%1,0) NO_INSERT, COALESCE(%2,0) NO_UPDATE, "
                            "COALESCE(%3,0) NO_DELETE from DUAL")
                 .arg(dialect().functionCall(routines[0]), dialect().functionCall(routines[1]),
                      dialect().functionCall(routines[2])));
    ASSERT_EQ(r.size(), 1u);
    // COALESCE maps a NULL to 0, so this query reads the same as the separate calls above.
    EXPECT_EQ(r.front(), (QVariantList{0, 0, 0}));

    // A user the ERP does not know may do nothing.
    run(consulta, QStringLiteral("DELETE FROM VORNA.USUARIO WHERE USUARIO = 'CONSULTA'"));
    for (const QString &routine : routines)
        EXPECT_EQ(callOn(consulta, routine).toInt(), 1) << routine.toStdString();
    // Changing a right shows at once.
    run(db(),
        QStringLiteral("UPDATE VORNA.USUARIO SET NO_DELETE = 1 WHERE USUARIO = upper(%1)")
            .arg(GetParam() == Backend::SQLite ? QStringLiteral("vorna_usuario()")
                                               : QStringLiteral("current_user")));
    // The new NO_DELETE is seen on the next call without reconnecting, and the other rights stay
    // as they were.
    EXPECT_EQ(call(routines[2]).toInt(), 1);
    EXPECT_EQ(call(routines[1]).toInt(), 0);
}

TEST_P(ErpRoutines, CompanyPermissionPerUserAndCompany)
{
    QSqlDatabase consulta =
        mErp->openConnection(QStringLiteral("consulta"), QStringLiteral("CONSULTA"));
    // Permission per user and company. Unknown companies and a typed NULL give 0, and the double
    // 1.0 and the string "2" match like the integers 1 and 2, so the argument is compared by
    // value.
    const struct
    {
        bool demoUser;
        QVariant company;
        int allowed;
    } cases[] = {
        {true, 1, 1},   {true, 2, 1},
        {true, 3, 1},   {true, 9, 0},
        {true, 999, 0}, {true, QVariant(QMetaType(QMetaType::Int)), 0},
        {true, 1.0, 1}, {true, QStringLiteral("2"), 1},
        {false, 1, 1},  {false, 2, 1},
        {false, 3, 0},  {false, 9, 0},
    };
    for (const auto &c : cases) {
        const QVariant got = callOn(c.demoUser ? db() : consulta,
                                    QStringLiteral("VORNA.PERMISSAO_EMPRESA"),
                                    {QStringLiteral(":c")}, {{QStringLiteral("c"), c.company}});
        EXPECT_EQ(got.toInt(), c.allowed)
            << (c.demoUser ? "VORNA " : "CONSULTA ") << c.company.toString().toStdString();
    }
    // The company filter of the list screen.
    const auto visible =
        rows(db(),
             QStringLiteral("SELECT E.CODIGO_EMPRESA FROM VORNA_FIS.EMPRESA E "
                            "WHERE %1 = 1 ORDER BY E.CODIGO_EMPRESA")
                 .arg(dialect().functionCall(QStringLiteral("VORNA.PERMISSAO_EMPRESA"),
                                             {QStringLiteral("E.CODIGO_EMPRESA")})));
    // Only companies 1 to 3 pass the filter for VORNA, in order, so the first and last rows bound
    // the list.
    ASSERT_EQ(visible.size(), 3u);
    EXPECT_EQ(visible[0].front().toInt(), 1);
    EXPECT_EQ(visible[2].front().toInt(), 3);
}

TEST_P(ErpRoutines, DatabaseUserIsTheSessionUser)
{
    QSqlDatabase consulta =
        mErp->openConnection(QStringLiteral("consulta"), QStringLiteral("CONSULTA"));
    const QString sql = dialect().databaseUserSelect();
    // Upper-cased because PostgreSQL may report the login in lowercase.
    EXPECT_EQ(one(consulta, sql).toString().toUpper(), QStringLiteral("CONSULTA"));
    // SQLite has no login, so the session user is the fixed VORNA; on PostgreSQL it is the login
    // from the location, compared as it is.
    if (GetParam() == Backend::SQLite)
        EXPECT_EQ(one(db(), sql).toString(), QStringLiteral("VORNA"));
    else
        EXPECT_EQ(one(db(), sql).toString(), mErp->location().user);
}

TEST_P(ErpRoutines, NlsParametersCanBeSet)
{
    // Only checks that the call runs; its effects are not checked.
    EXPECT_NO_THROW(exec(db(), QStringLiteral("VORNA.SET_NLS_PARAMETERS")));
}

TEST_P(ErpRoutines, AccountingInconsistenciesAreRecordedThenClearedPerSession)
{
    const QString adiciona =
        QStringLiteral("VORNA_FIS.PKG_INCONSISTENCIA_CONTABIL.adiciona_inconsistencia");
    const QString grava =
        QStringLiteral("VORNA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia");
    const QString zera =
        QStringLiteral("VORNA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia");
    const QStringList args = {QStringLiteral(":empresa"),   QStringLiteral(":data"),
                              QStringLiteral(":chave"),     QStringLiteral(":especie"),
                              QStringLiteral(":documento"), QStringLiteral(":descricao")};
    // Queues one inconsistency with a fixed company, date, key and document; only the species and
    // the description vary between calls.
    auto add = [&](const QSqlDatabase &on, const QString &especie, const QString &descricao) {
        exec(on, adiciona, args,
             {{QStringLiteral("empresa"), 1},
              {QStringLiteral("data"), QDate(2024, 3, 4)},
              {QStringLiteral("chave"), 77},
              {QStringLiteral("especie"), especie},
              {QStringLiteral("documento"), QStringLiteral("NF 123")},
              {QStringLiteral("descricao"), descricao}});
    };
    // Every row added here shares one date, so the report sorts them by species, with CTE before
    // NFE. substr gives a second column cut to 250 characters.
    const QString report =
        QStringLiteral("select i.*, substr(i.descricao_erro, 1, 250) descricao "
                       "from vorna_fis.inconsistencia_contabilizacao i order by i.data, i.especie");
    auto recorded = [&] { return rows(db(), report).size(); };

    QSqlDatabase other = mErp->openConnection(QStringLiteral("other"), QStringLiteral("CONSULTA"));
    // 300 characters shows that DESCRICAO_ERRO keeps the whole text while the report's DESCRICAO
    // column cuts it to 250.
    const QString longText = QString(300, QLatin1Char('x'));
    add(db(), QStringLiteral("NFE"), longText);
    add(db(), QStringLiteral("CTE"), QStringLiteral("Conta contábil não parametrizada"));
    add(other, QStringLiteral("OUT"), QStringLiteral("de outra sessão"));
    // adiciona only queues; nothing reaches the table until grava is called.
    EXPECT_EQ(recorded(), 0u) << "nothing is recorded before grava_inconsistencia";

    exec(db(), grava);
    const auto r = rows(db(), report);
    // grava writes only the calling session's queue, so the OUT row from the other session is
    // still missing.
    ASSERT_EQ(r.size(), 2u) << "only this session's inconsistencies";
    QSqlQuery q = run(db(), report);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(QStringLiteral("ESPECIE")).toString(), QStringLiteral("CTE"));
    EXPECT_EQ(q.value(QStringLiteral("CODIGO_EMPRESA")).toInt(), 1);
    EXPECT_EQ(q.value(QStringLiteral("DOCUMENTO")).toString(), QStringLiteral("NF 123"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(QStringLiteral("DESCRICAO_ERRO")).toString(), longText);
    EXPECT_EQ(q.value(QStringLiteral("DESCRICAO")).toString().size(), 250);
    q.finish();

    exec(db(), grava);
    // Calling grava a second time adds no rows, so the count stays at 2.
    EXPECT_EQ(recorded(), 2u) << "recording twice does not repeat rows";

    // A row someone else wrote directly stays; this session's rows go.
    run(db(),
        QStringLiteral("INSERT INTO VORNA_FIS.INCONSISTENCIA_CONTABILIZACAO "
                       "(CODIGO_EMPRESA, ESPECIE, DESCRICAO_ERRO) VALUES (2, 'MAN', 'manual')"));
    // zera removes the rows this session wrote and keeps the MAN row inserted directly.
    exec(db(), zera);
    EXPECT_EQ(recorded(), 1u);

    // The other session still has its pending one.
    exec(other, grava);
    EXPECT_EQ(recorded(), 2u);
    exec(other, zera);
    // The other session's zera removes its own row and leaves the manual one.
    EXPECT_EQ(recorded(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Backends, ErpRoutines, ::testing::ValuesIn(backends()), backendParamName);

} // namespace
} // namespace vorna::test
