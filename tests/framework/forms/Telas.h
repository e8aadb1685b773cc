/*
 * Shared pieces for the form tests. TelaLista browses TESTE_FORM, and TelaDetalhe edits that
 * list's current row through the list's DS_MainTable. BaseForms builds a SQLite demo ERP, opens a
 * second Database on the host's driver and installs scripted message and question services, then
 * removes them in TearDown. duranteModal queues work to run inside a modal loop. A TelaDetalhe
 * must not outlive the TelaLista it was built from, and duranteModal must be called before the
 * call that opens the modal dialog.
 */
#pragma once

#include "ServicoMensagensRoteiro.h"
#include "TestErp.h"
#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Error.h"
#include "frame/Eventos.h"
#include "framework/forms/C_DetailGrid5.h"
#include "framework/forms/C_EntryGrid5.h"
#include "framework/forms/GradeSuite.h"
#include "framework/forms/PerguntaTripla.h"
#include "framework/forms/TDBEdit.h"
#include "framework/forms/TDBGrid.h"

#include <QFormLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Statement lines readable in a failure.
inline void PrintTo(const QList<QString> &linhas, std::ostream *saida)
{
    *saida << '[' << linhas.join(QStringLiteral(" | ")).toStdString() << ']';
}

namespace vorna::framework::teste {

// The list screen of the tests: the table TESTE_FORM in a grid-suite view, with the sort
// markers in its statement.
class TelaLista : public TF_EntryGrid5
{
public:
    explicit TelaLista(db::Database &db) : TF_EntryGrid5(db)
    {
        setWindowTitle(QStringLiteral("Cadastro de Testes"));
        // The statement is kept as a list of lines, and the filter test compares this whole list
        // before and after a cancelled filter, so its shape is part of what the tests check.
        MainTable->setSql({QStringLiteral("select CODIGO, NOME, VALOR from TESTE_FORM"),
                           QStringLiteral("/* Clausula WHERE */"),
                           QStringLiteral("/* Clausula ORDER BY */"),
                           QStringLiteral("ORDER BY CODIGO")});
        // The three statements are update, insert and delete, in that order. Update and delete
        // locate the row by :OLD_CODIGO, and the update sets only NOME and VALOR, so an edit never
        // changes a row's CODIGO.
        UPD_MainTable() = {{QStringLiteral("update TESTE_FORM set NOME = :NOME, VALOR = :VALOR"),
                            QStringLiteral("where CODIGO = :OLD_CODIGO")},
                           {QStringLiteral("insert into TESTE_FORM (CODIGO, NOME, VALOR)"),
                            QStringLiteral("values (:CODIGO, :NOME, :VALOR)")},
                           {QStringLiteral("delete from TESTE_FORM where CODIGO = :OLD_CODIGO")}};
        cxGridPrincipal = new TcxGridDBTableView(QStringLiteral("cxGridPrincipal"), areaCliente());
        cxGridPrincipal->setDataSource(DS_MainTable);
        cxGridPrincipal->setColunas({{QStringLiteral("CODIGO"), QStringLiteral("Código"), 70},
                                     {QStringLiteral("NOME"), QStringLiteral("Nome"), 260},
                                     {QStringLiteral("VALOR"), QStringLiteral("Valor"), 90}});
        // The header's column index is passed on together with the grid, inside executaEvento, so
        // a failing sort goes through the same event path as the form's other handlers.
        connect(cxGridPrincipal, &TcxGridDBTableView::ColumnHeaderClick, this, [this](int coluna) {
            executaEvento([&] { CliqueTituloCxGrid(cxGridPrincipal, coluna); });
        });
        // cxGridTV is the view the base form prints from; ImprimirSemGradeNaoFazNada sets it to
        // null and expects printing to do nothing.
        cxGridTV = cxGridPrincipal;
        auto *layout = new QVBoxLayout(areaCliente());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(cxGridPrincipal);
    }

    // Counts clicks instead of opening a detail form, so tests can see whether the button, the
    // Novo1 item or the Insert shortcut reached it.
    void B_NovoClick() override { ++novos; }

    TcxGridDBTableView *cxGridPrincipal;
    int novos = 0;
};

// The detail screen of the tests: two data edits on the list's row, a memo and a data grid.
class TelaDetalhe : public TF_DetailGrid5
{
public:
    explicit TelaDetalhe(TelaLista &lista)
    {
        setWindowTitle(QStringLiteral("Detalhe do Teste"));
        edtCodigo = new TDBEdit(QStringLiteral("edtCodigo"), areaCliente());
        // The edits and the grid all read lista.DS_MainTable, so they show and change whatever row
        // the list's dataset is on.
        edtCodigo->setDataField(lista.DS_MainTable, QStringLiteral("CODIGO"));
        edtNome = new TDBEdit(QStringLiteral("edtNome"), areaCliente());
        edtNome->setDataField(lista.DS_MainTable, QStringLiteral("NOME"));
        memObservacao = new QPlainTextEdit(areaCliente());
        memObservacao->setObjectName(QStringLiteral("memObservacao"));
        grdItens = new TDBGrid(QStringLiteral("grdItens"), areaCliente());
        grdItens->setDataSource(lista.DS_MainTable);
        grdItens->setColunas({{QStringLiteral("CODIGO"), QStringLiteral("Código"), 70},
                              {QStringLiteral("NOME"), QStringLiteral("Nome"), 200},
                              {QStringLiteral("VALOR"), QStringLiteral("Valor"), 80}});
        edtValor = new TDBEdit(QStringLiteral("edtValor"), areaCliente());
        edtValor->setDataField(lista.DS_MainTable, QStringLiteral("VALOR"));
        auto *layout = new QFormLayout(areaCliente());
        layout->addRow(QStringLiteral("Código"), edtCodigo);
        layout->addRow(QStringLiteral("Nome"), edtNome);
        layout->addRow(QStringLiteral("Observação"), memObservacao);
        layout->addRow(QStringLiteral("Itens"), grdItens);
        layout->addRow(QStringLiteral("Valor"), edtValor);
        // The new-record test expects this edit to hold the focus when the form is shown.
        FirstTabField = edtCodigo;
    }

    void FormShow() override
    {
        // The count is raised after the base show logic has run. Tests use it to tell whether a
        // fresh record was prepared, and whether the show handler still ran under the edit lock.
        TF_DetailGrid5::FormShow();
        ++mostras;
    }

    TDBEdit *edtCodigo;
    TDBEdit *edtNome;
    QPlainTextEdit *memObservacao;
    TDBGrid *grdItens;
    TDBEdit *edtValor;
    int mostras = 0;
};

// Answers the three-answer question from a script.
class PerguntaTriplaRoteiro : public ServicoPerguntaTripla
{
public:
    RespostaTripla pergunta(const QString &texto) override
    {
        // Each question is recorded before it is answered, even the one that throws. This lets
        // tests check the exact question text, and lets them check that no question was asked at
        // all.
        perguntas.append(texto);
        // An unscripted question throws instead of returning a default, so a close question the
        // test did not expect makes the test fail.
        if (respostas.isEmpty())
            throw db::Error(QStringLiteral("Pergunta fora do roteiro: ") + texto);
        return respostas.takeFirst();
    }
    QList<RespostaTripla> respostas;
    QStringList perguntas;
};

// A demo ERP on SQLite with the table TESTE_FORM (three rows, NOME required), the module's
// connection adopting the host's, and scripted messages.
class BaseForms : public testing::Test
{
protected:
    void SetUp() override
    {
        VORNA_REQUIRE_BACKEND(test::Backend::SQLite);
        erp = std::make_unique<test::TestErp>(test::Backend::SQLite);
        host("create table TESTE_FORM (CODIGO integer primary key, NOME varchar(40) not null, "
             "VALOR numeric(12,2))");
        // Row 1 ('BOI GORDO', 10.5) is the row the detail tests edit. NOME being NOT NULL is what
        // makes saves with an empty name fail.
        host("insert into TESTE_FORM values (1, 'BOI GORDO', 10.5), (2, 'ALCATRA', 3), "
             "(3, 'CUPIM', 7.25)");
        banco = std::make_unique<db::Database>();
        // The forms write through banco while the tests read through erp->db(). Those reads see
        // the forms' saves and rollbacks only because both use this one driver.
        banco->adopt(erp->db().driver());
        frame::instalaServicoMensagens(&mensagens);
        instalaServicoPerguntaTripla(&tripla);
    }

    void TearDown() override
    {
        // The services are uninstalled first because they point at member objects. banco is freed
        // before erp because it uses erp's driver.
        frame::instalaServicoMensagens(nullptr);
        instalaServicoPerguntaTripla(nullptr);
        banco.reset();
        erp.reset();
    }

    void host(const char *sql)
    {
        QSqlQuery q(erp->db());
        // A failed ASSERT here returns only from this helper, and the calling test carries on.
        // This is why DetailGrid::SetUp checks HasFatalFailure.
        ASSERT_TRUE(q.exec(QString::fromUtf8(sql)))
            << sql << ": " << q.lastError().text().toStdString();
    }

    QVariant valorHost(const char *sql)
    {
        QSqlQuery q(erp->db());
        // EXPECT lets the helper still return. After a failed query q.value(0) is an invalid
        // QVariant, which reads as 0 or as an empty string.
        EXPECT_TRUE(q.exec(QString::fromUtf8(sql)) && q.next()) << sql;
        return q.value(0);
    }

    // Sets one right of the session user VORNA (1 refuses it).
    void direito(const char *coluna, int valor)
    {
        QSqlQuery q(erp->db());
        // The column name is spliced into the text because a column cannot be a bound parameter;
        // only fixed names from the tests are passed.
        ASSERT_TRUE(
            q.exec(QStringLiteral("update VORNA.USUARIO set %1 = %2 where USUARIO = 'VORNA'")
                       .arg(QString::fromLatin1(coluna))
                       .arg(valor)))
            << q.lastError().text().toStdString();
    }

    std::unique_ptr<test::TestErp> erp;
    std::unique_ptr<db::Database> banco;
    frame::ServicoMensagensRoteiro mensagens;
    PerguntaTriplaRoteiro tripla;
};

// Runs `passo` once the modal `form` is up and active, then makes sure the modal loop ends
// even when `passo` failed an assertion.
inline void duranteModal(QDialog &form, std::function<void()> passo)
{
    // The zero-delay timer fires once the modal dialog's own event loop runs. Using form as the
    // timer's context drops the call if the form is destroyed first. form is captured by
    // reference, so it must outlive the call.
    QTimer::singleShot(0, &form, [&form, passo = std::move(passo)] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        passo();
        // Reached when passo returned early after a failed ASSERT, or when the form stayed open on
        // purpose. Rejecting the dialog ends the modal call that the test is blocked in.
        if (form.isVisible())
            form.done(QDialog::Rejected);
    });
}

} // namespace vorna::framework::teste
