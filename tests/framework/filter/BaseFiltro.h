/*
 * Shared gtest fixture for the global filter dialog tests. SetUp opens an in-memory SQLite
 * connection, fills PRODUTO, hands that driver to db, opens MainTable on the company-1 list
 * statement and installs the scripted message service. TearDown undoes those steps in reverse
 * order. Tests fill a dialog's criteria with adiciona, run it with filtra, and compare ids() or
 * the messages captured in mensagens with what they expect. The PrintTo overloads let gtest print
 * Qt values readably when a check fails.
 */
#pragma once

#include "ServicoMensagensRoteiro.h"
#include "db/DataSet.h"
#include "db/Database.h"
#include "framework/filter/C_FiltroGlobal2.h"
#include "framework/filter/Criterios.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace frame = vorna::frame;

// The overloads sit inside Qt's namespace so that argument-dependent lookup finds them when gtest
// prints QString, QStringList and QVariant values.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &texto, std::ostream *os)
{
    *os << '"' << texto.toStdString() << '"';
}
// Prints a list such as {"A", "B"}; an empty list joins to an empty string and prints as {""}.
inline void PrintTo(const QStringList &lista, std::ostream *os)
{
    *os << "{\"" << lista.join(QStringLiteral("\", \"")).toStdString() << "\"}";
}
// Printing the type name as well keeps QVariant(4LL) and QVariant(4) apart in failure output, even
// though their toString texts match.
inline void PrintTo(const QVariant &valor, std::ostream *os)
{
    *os << valor.typeName() << "(" << valor.toString().toStdString() << ")";
}
QT_END_NAMESPACE

// A host connection in memory with a small product table of two companies, adopted as
// "Data_Base", and the list query of company 1 with both markers and its own parameter.
class BaseFiltro : public testing::Test
{
protected:
    void SetUp() override
    {
        // Uses a named connection so the tests never touch Qt's default one; TearDown removes the
        // name again.
        QSqlDatabase host = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), HostName);
        host.setDatabaseName(QStringLiteral(":memory:"));
        // A fatal failure here only returns from SetUp, and gtest then skips the test body.
        ASSERT_TRUE(host.open());
        executa("CREATE TABLE PRODUTO (ID INTEGER PRIMARY KEY, NOME VARCHAR(40), "
                "PESO NUMERIC, VALIDADE DATE, EMPRESA INTEGER)");
        // Company 1 owns IDs 1, 2, 3, 4 and 6. ID 5 is a company-2 PICANHA that the :EMPRESA
        // parameter must keep out, and ID 3 has a NULL date.
        executa("INSERT INTO PRODUTO VALUES (1, 'COSTELA', 12.5, '2024-03-01', 1)");
        executa("INSERT INTO PRODUTO VALUES (2, 'PICANHA', 3.25, '2024-04-15', 1)");
        executa("INSERT INTO PRODUTO VALUES (3, 'ACEM', 0.5, NULL, 1)");
        executa("INSERT INTO PRODUTO VALUES (4, 'FRALDINHA', 7, '2024-05-20', 1)");
        executa("INSERT INTO PRODUTO VALUES (5, 'PICANHA', 2, '2024-04-15', 2)");
        // The doubled quote stores the name X'; DROP TABLE PRODUTO; -- as plain text; it is the
        // row that the quoting test expects to match.
        executa("INSERT INTO PRODUTO VALUES (6, 'X''; DROP TABLE PRODUTO; --', 1, "
                "'2024-06-01', 1)");
        // db is handed this connection's driver, and MainTable queries through db, so it reads the
        // rows inserted above.
        db.adopt(host.driver());
        MainTable.setSql(InstrucaoLista);
        MainTable.setParam(QStringLiteral("EMPRESA"), 1);
        MainTable.open();
        // The tests read what the dialog reports from mensagens.
        frame::instalaServicoMensagens(&mensagens);
    }

    void TearDown() override
    {
        // Uninstalled first because mensagens is a member and is destroyed with the fixture after
        // TearDown.
        frame::instalaServicoMensagens(nullptr);
        MainTable.close();
        db.release();
        // The handle is only a temporary, so no copy is alive when removeDatabase runs, which Qt
        // needs to release the connection.
        QSqlDatabase::database(HostName, false).close();
        QSqlDatabase::removeDatabase(HostName);
    }

    void executa(const char *sql)
    {
        // A failed ASSERT here only leaves executa; SetUp goes on, with the failure recorded.
        QSqlQuery q(QSqlDatabase::database(HostName));
        ASSERT_TRUE(q.exec(QString::fromUtf8(sql))) << q.lastError().text().toStdString();
    }

    // Runs Filtro on MainTable; `acao` works inside the modal dialog and closes it (the
    // dialog is cancelled afterwards when it did not).
    void filtra(vorna::framework::TF_FiltroGlobal2 &dialogo,
                const std::function<void(vorna::framework::TF_FiltroGlobal2 &)> &acao)
    {
        // The zero-delay timer fires only once Filtro's modal loop is running. filtra does not
        // return before Filtro does, so dialogo and acao are still alive when the lambda runs.
        QTimer::singleShot(0, &dialogo, [&] {
            acao(dialogo);
            // If the action left the dialog open, rejecting it ends the modal loop, so a failed
            // expectation cannot hang the test.
            if (dialogo.isVisible())
                dialogo.reject();
        });
        dialogo.Filtro(MainTable);
    }

    static void confirma(vorna::framework::TF_FiltroGlobal2 &d) { d.B_OK->click(); }

    // Appends one criteria row.
    static void adiciona(vorna::db::DataSet &criterios, const QString &conector,
                         const QString &campo, const QString &operador, const QString &valor1 = {},
                         const QString &valor2 = {})
    {
        namespace c = vorna::framework::criterio;
        criterios.append();
        criterios.fieldByName(c::Conector).setValue(conector);
        criterios.fieldByName(c::Campo).setValue(campo);
        criterios.fieldByName(c::Operador).setValue(operador);
        criterios.fieldByName(c::Valor1).setValue(valor1);
        criterios.fieldByName(c::Valor2).setValue(valor2);
        criterios.post();
    }

    // Lists the IDs of MainTable's rows in the order the query returns them, which ORDER BY ID
    // makes ascending.
    QList<qlonglong> ids() const
    {
        QList<qlonglong> saida;
        for (int linha = 0; linha < MainTable.recordCount(); ++linha)
            saida << MainTable.value(linha, QStringLiteral("ID")).toLongLong();
        return saida;
    }

    QList<vorna::frame::ServicoMensagensRoteiro::Mensagem> erro(const QString &texto) const
    {
        // Builds the exact message list that a single refusal should leave in mensagens.
        return {{vorna::frame::ServicoMensagensRoteiro::Tipo::Erro, texto}};
    }

    static constexpr const char *HostName = "filtro_host";
    // The two comment lines are markers: the filter is expected right after the WHERE marker, and
    // ORDER BY ID always stays the last line.
    const QStringList InstrucaoLista = {
        QStringLiteral("SELECT * FROM (SELECT ID, NOME, PESO, VALIDADE"),
        QStringLiteral("  FROM PRODUTO WHERE EMPRESA = :EMPRESA) P"),
        QStringLiteral("/* Clausula WHERE */"),
        QStringLiteral("/* Clausula ORDER BY */"),
        QStringLiteral("ORDER BY ID"),
    };
    vorna::db::Database db;
    vorna::db::DataSet MainTable{db};
    vorna::frame::ServicoMensagensRoteiro mensagens;
};
