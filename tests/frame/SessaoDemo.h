/*
 * A per-test fixture parameterized by database backend. SetUp first lets VORNA_REQUIRE_BACKEND act
 * on the chosen backend, then builds a fresh TestErp. TearDown drops that TestErp at the end of
 * each test. The helpers all work on the host connection: host runs one statement, escreveSessao
 * writes rows into VORNA.VORNA_SESSION, and sessao reads them back ordered by n_value. Derived
 * fixtures call SessaoDemo::SetUp first and check IsSkipped or HasFatalFailure before doing their
 * own setup.
 */
#pragma once

#include "TestErp.h"
#include "db/Database.h"
#include "db/Error.h"
#include "frame/U_Datamodule_Library.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

// A fresh demo ERP database per test, its host connection, and the session rows the host
// leaves in VORNA.VORNA_SESSION.
class SessaoDemo : public testing::TestWithParam<vorna::test::Backend>
{
public:
    // One row of VORNA.VORNA_SESSION: nome goes to name, valor to c_value and ordem to n_value.
    struct Linha
    {
        QString nome;
        QVariant valor;
        // Written to n_value, which is the order sessao() returns rows in.
        int ordem;
    };

protected:
    void SetUp() override
    {
        VORNA_REQUIRE_BACKEND(GetParam());
        // A new TestErp for each test, so rows one test writes are never seen by the next.
        erp = std::make_unique<vorna::test::TestErp>(GetParam());
        // The server's wall clock is compared with this process's.
        if (GetParam() == vorna::test::Backend::PostgreSQL)
            host(QStringLiteral("SET TIME ZONE '%1'")
                     .arg(QString::fromUtf8(QTimeZone::systemTimeZoneId())));
    }

    void TearDown() override { erp.reset(); }

    QSqlDatabase hostDb() const { return erp->db(); }

    // ASSERT_TRUE inside a void helper records a fatal failure and leaves only this helper; the
    // calling test keeps running unless it checks HasFatalFailure.
    void host(const QString &sql)
    {
        QSqlQuery q(hostDb());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }

    void escreveSessao(const QList<Linha> &linhas)
    {
        QSqlQuery q(hostDb());
        ASSERT_TRUE(q.prepare(QStringLiteral(
            "insert into VORNA.VORNA_SESSION (name, c_value, n_value) values (:n, :c, :o)")));
        // The statement is prepared once and rebound for each row; the first row that fails to
        // insert stops the loop and leaves the rows already written in place.
        for (const Linha &l : linhas) {
            q.bindValue(QStringLiteral(":n"), l.nome);
            // A null valor is bound as a null of type QString, so c_value gets a text-typed null.
            q.bindValue(QStringLiteral(":c"),
                        l.valor.isNull() ? QVariant(QMetaType::fromType<QString>()) : l.valor);
            q.bindValue(QStringLiteral(":o"), l.ordem);
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
    }

    // What is left in VORNA.VORNA_SESSION, "name=c_value" ordered by n_value.
    QStringList sessao()
    {
        QSqlQuery q(hostDb());
        EXPECT_TRUE(q.exec(
            QStringLiteral("select name, c_value from VORNA.VORNA_SESSION order by n_value")));
        QStringList linhas;
        // A null c_value converts to an empty string, so such a row reads as "name=".
        while (q.next())
            linhas << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
        return linhas;
    }

    std::unique_ptr<vorna::test::TestErp> erp;
};

// Instantiates Suite once for each backend that vorna::test::backends() lists, with test names
// taken from backendParamName.
#define VORNA_INSTANCIA_BACKENDS(Suite)                                                   \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite, testing::ValuesIn(vorna::test::backends()), \
                             vorna::test::backendParamName)
