#pragma once

#include "ServicoMensagensRoteiro.h"
#include "TestErp.h"
#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Error.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Statement lines readable in a failure.
inline void PrintTo(const QList<QString> &linhas, std::ostream *saida)
{
    *saida << '[' << linhas.join(QStringLiteral(" | ")).toStdString() << ']';
}

namespace vorna::search::teste {

// A demo ERP on one backend with the table TESTE_PESQUISA, the module's connection adopting
// the host's, and scripted messages.
class BasePesquisa : public testing::TestWithParam<test::Backend>
{
protected:
    void SetUp() override
    {
        VORNA_REQUIRE_BACKEND(GetParam());
        erp = std::make_unique<test::TestErp>(GetParam());
        host("create table TESTE_PESQUISA (CODIGO integer primary key, NOME varchar(60), "
             "ATIVO integer)");
        host("insert into TESTE_PESQUISA values (1, 'BOI GORDO', 1), (2, 'Boi Magro', 0), "
             "(3, 'ALCATRA', 1), (4, 'O''BRIEN; DROP TABLE TESTE_PESQUISA --', 1), "
             "(5, 'picanha 50%', 0), (6, NULL, 1), (7, 'CUPIM', 1)");
        banco = std::make_unique<db::Database>();
        banco->adopt(erp->db().driver());
        frame::instalaServicoMensagens(&mensagens);
    }

    void TearDown() override
    {
        frame::instalaServicoMensagens(nullptr);
        banco.reset();
        erp.reset();
    }

    void host(const char *sql)
    {
        QSqlQuery q(erp->db());
        ASSERT_TRUE(q.exec(QString::fromUtf8(sql)))
            << sql << ": " << q.lastError().text().toStdString();
    }

    // A column name as the engine reports it: PostgreSQL folds unquoted names to lower case.
    QString campo(const char *nome) const
    {
        const QString n = QString::fromLatin1(nome);
        return GetParam() == test::Backend::PostgreSQL ? n.toLower() : n;
    }

    int linhasTabela()
    {
        QSqlQuery q(erp->db());
        EXPECT_TRUE(q.exec(QStringLiteral("select count(*) from TESTE_PESQUISA")) && q.next());
        return q.value(0).toInt();
    }

    std::unique_ptr<test::TestErp> erp;
    std::unique_ptr<db::Database> banco;
    frame::ServicoMensagensRoteiro mensagens;
};

// The values of `campo` in the query's rows, in order.
inline QList<int> codigos(const db::DataSet &query, const QString &campo = QStringLiteral("CODIGO"))
{
    QList<int> lista;
    const db::Field *f = query.findField(campo);
    for (int i = 0; f && i < query.recordCount(); ++i)
        lista << query.value(i, f->index()).toInt();
    return lista;
}

// Runs `abre`, which shows `form` modally; `passo` runs once the dialog is up and active
// (and its show handler ran), then the dialog is made to end if it is still open.
inline void duranteModal(QDialog &form, std::function<void()> passo,
                         const std::function<void()> &abre)
{
    QTimer::singleShot(0, &form, [&form, passo = std::move(passo)] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        QCoreApplication::processEvents();
        passo();
        if (form.isVisible())
            form.done(QDialog::Rejected);
    });
    abre();
}

#define VORNA_INSTANCIA_BACKENDS(Suite)                                                   \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite, testing::ValuesIn(vorna::test::backends()), \
                             vorna::test::backendParamName)

} // namespace vorna::search::teste
