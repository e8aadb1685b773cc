// Enter and Escape in the three bases.

#include "Telas.h"
#include "framework/forms/C_Form5.h"

#include <QLineEdit>

using namespace vorna::framework;
using namespace vorna::framework::teste;

namespace {

// A simple screen with an edit, a memo, a grid-suite view and a data grid.
class TelaSimples : public TF_Single_Form5
{
public:
    // The fields are created in this order (edtA, memo, visao, grade, edtB), which the Enter tests
    // below follow as the focus order.
    explicit TelaSimples(TDataSource *fonte)
    {
        edtA = new QLineEdit(areaCliente());
        edtA->setObjectName(QStringLiteral("edtA"));
        memo = new QPlainTextEdit(areaCliente());
        visao = new TcxGridDBTableView(QStringLiteral("cxGridTV"), areaCliente());
        visao->setDataSource(fonte);
        visao->setColunas({{QStringLiteral("CODIGO"), QStringLiteral("Código"), 50}});
        grade = new TDBGrid(QStringLiteral("DBGrid1"), areaCliente());
        grade->setDataSource(fonte);
        grade->setColunas({{QStringLiteral("CODIGO"), QStringLiteral("Código"), 50},
                           {QStringLiteral("NOME"), QStringLiteral("Nome"), 50},
                           {QStringLiteral("VALOR"), QStringLiteral("Valor"), 50}});
        edtB = new QLineEdit(areaCliente());
        auto *layout = new QVBoxLayout(areaCliente());
        for (QWidget *w : {static_cast<QWidget *>(edtA), static_cast<QWidget *>(memo),
                           static_cast<QWidget *>(visao), static_cast<QWidget *>(grade),
                           static_cast<QWidget *>(edtB)})
            layout->addWidget(w);
    }
    // Each widget is a child of areaCliente, so Qt deletes it with the screen.
    QLineEdit *edtA;
    QPlainTextEdit *memo;
    TcxGridDBTableView *visao;
    TDBGrid *grade;
    QLineEdit *edtB;
};

// Every test gets an open, active TelaLista; its DS_MainTable feeds the other screens.
class Teclado : public BaseForms
{
protected:
    void SetUp() override
    {
        BaseForms::SetUp();
        // Stops here if the base skipped or failed, so banco is never used unset.
        if (IsSkipped() || HasFatalFailure())
            return;
        lista = std::make_unique<TelaLista>(*banco);
        lista->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(lista.get()));
    }
    void TearDown() override
    {
        // The list is built on *banco, so it is destroyed before the base tears down.
        lista.reset();
        BaseForms::TearDown();
    }
    // Focuses `w` on its active window.
    static void foca(QWidget *w)
    {
        // focusWidget reports w only once its window is shown and active.
        w->window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
        w->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), w);
    }
    std::unique_ptr<TelaLista> lista;
};

TEST_F(Teclado, FormSimplesEnterEEscape)
{
    TelaSimples tela(lista->DS_MainTable);
    foca(tela.edtA);
    QTest::keyClick(tela.edtA, Qt::Key_Return);
    // Enter in a line edit moves focus to the next widget, the memo.
    EXPECT_EQ(QApplication::focusWidget(), tela.memo) << "an edit moves on";

    QTest::keyClicks(tela.memo, QStringLiteral("a"));
    QTest::keyClick(tela.memo, Qt::Key_Return);
    QTest::keyClicks(tela.memo, QStringLiteral("b"));
    // The memo keeps Enter as a newline, so the text becomes "a\nb" and focus stays.
    EXPECT_EQ(tela.memo->toPlainText(), QStringLiteral("a\nb"));
    EXPECT_EQ(QApplication::focusWidget(), tela.memo);

    foca(tela.visao);
    // Key_Enter (keypad), not Key_Return, sent to the grid-suite view.
    QTest::keyClick(tela.visao, Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), tela.visao) << "the grid suite keeps its Enter";

    foca(tela.grade);
    // The grade has three columns (0 to 2); Enter advances one column.
    tela.grade->setColunaAtual(1);
    QTest::keyClick(tela.grade, Qt::Key_Return);
    EXPECT_EQ(tela.grade->colunaAtual(), 2);
    QTest::keyClick(tela.grade, Qt::Key_Return);
    EXPECT_EQ(tela.grade->colunaAtual(), 0) << "from the last column to the first";
    EXPECT_EQ(QApplication::focusWidget(), tela.grade);

    foca(tela.edtB);
    QTest::keyClick(tela.edtB, Qt::Key_Escape);
    // Escape closes the screen even from a plain edit.
    EXPECT_FALSE(tela.isVisible());
}

TEST_F(Teclado, DetalheEnterMemoEGrade)
{
    TelaDetalhe detalhe(*lista);
    foca(detalhe.edtNome);
    QTest::keyClick(detalhe.edtNome, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), detalhe.memObservacao);
    QTest::keyClick(detalhe.memObservacao, Qt::Key_Return);
    // The memo turns Enter into a newline, so an empty memo becomes "\n".
    EXPECT_EQ(detalhe.memObservacao->toPlainText(), QStringLiteral("\n"));
    EXPECT_EQ(QApplication::focusWidget(), detalhe.memObservacao);

    foca(detalhe.grdItens);
    // From column 2, Enter lands on column 0 and focus stays in the grid.
    detalhe.grdItens->setColunaAtual(2);
    QTest::keyClick(detalhe.grdItens, Qt::Key_Return);
    EXPECT_EQ(detalhe.grdItens->colunaAtual(), 0);
    EXPECT_EQ(QApplication::focusWidget(), detalhe.grdItens);
    detalhe.done(0);
}

TEST_F(Teclado, ListaSoDispensaAGradeDeDados)
{
    // The grid-suite view of the list gives Enter up: the list moves on.
    foca(lista->cxGridPrincipal);
    // Created last in the layout, so the test expects it to be the stop after the grid.
    auto *edt = new QLineEdit(lista->areaCliente());
    lista->areaCliente()->layout()->addWidget(edt);
    edt->show();
    QTest::keyClick(lista->cxGridPrincipal, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), edt);

    // With key preview on, a memo's Enter moves on too.
    auto *memo = new QPlainTextEdit(lista->areaCliente());
    lista->areaCliente()->layout()->addWidget(memo);
    memo->show();
    // With key preview on, the screen takes the memo's Enter first, so no newline is inserted and
    // focus moves away.
    lista->setKeyPreview(true);
    foca(memo);
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    EXPECT_NE(QApplication::focusWidget(), memo);
}

} // namespace
