#pragma once

#include "QtPrinters.h"
#include "TestErp.h"
#include "db/Database.h"
#include "db/Error.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <gtest/gtest.h>

// A host connection with a small product table, adopted as "Data_Base" the way the module
// adopts the ERP host's connection: SQLite in memory, or the PostgreSQL server named by
// VORNA_TEST_PG. The table is temporary, so it lives in the host's session only.
class DataSetHost : public testing::TestWithParam<vorna::test::Backend>
{
protected:
    void SetUp() override
    {
        VORNA_REQUIRE_BACKEND(GetParam());
        openHost(GetParam() == vorna::test::Backend::SQLite,
                 QUrl(qEnvironmentVariable("VORNA_TEST_PG")));
        if (HasFatalFailure())
            return;
        run("CREATE TEMPORARY TABLE PRODUTO (ID INTEGER PRIMARY KEY, NOME VARCHAR(20), "
            "PESO NUMERIC, VALIDADE DATE, CRIADO TIMESTAMP)");
        run("INSERT INTO PRODUTO VALUES (1, 'COSTELA', 1234.5, '2024-03-01', "
            "'2024-02-01 08:30:00')");
        run("INSERT INTO PRODUTO VALUES (2, 'PICANHA', 10.25, '2024-04-15', "
            "'2024-02-02 09:00:00')");
        run("INSERT INTO PRODUTO VALUES (3, 'ACEM', 0.5, NULL, NULL)");
        db.adopt(QSqlDatabase::database(HostName).driver());
    }

    void TearDown() override
    {
        db.release();
        QSqlDatabase::database(HostName, false).close();
        QSqlDatabase::removeDatabase(HostName);
    }

    void run(const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(HostName));
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }

    // The table as "ID:NOME:PESO" entries ordered by ID.
    QStringList table()
    {
        QSqlQuery q(QSqlDatabase::database(HostName));
        q.exec(QStringLiteral("SELECT ID, NOME, PESO FROM PRODUTO ORDER BY ID"));
        QStringList rows;
        while (q.next())
            rows << QStringLiteral("%1:%2:%3").arg(text(q, 0), text(q, 1), text(q, 2));
        return rows;
    }

    static constexpr const char *HostName = "dataset_host";
    vorna::db::Database db;

private:
    // Engines disagree on the text of a null; here it is always empty.
    static QString text(const QSqlQuery &q, int column)
    {
        return q.isNull(column) ? QString() : q.value(column).toString();
    }

    void openHost(bool sqlite, const QUrl &server)
    {
        QSqlDatabase host;
        if (sqlite) {
            host = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), HostName);
            host.setDatabaseName(QStringLiteral(":memory:"));
        } else {
            host = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), HostName);
            host.setHostName(server.host());
            host.setPort(server.port(5432));
            host.setUserName(server.userName());
            host.setDatabaseName(server.path().mid(1));
        }
        ASSERT_TRUE(host.open()) << host.lastError().text().toStdString();
    }
};

#define VORNA_DATASET_ENGINES(suite)                                                     \
    INSTANTIATE_TEST_SUITE_P(Engines, suite, testing::ValuesIn(vorna::test::backends()), \
                             vorna::test::backendParamName)
