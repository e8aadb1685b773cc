// The report search: single and multi-select results, ticks, the active-flag filter, column
// sizing and the parameters falling back to their defaults.

#include "BasePesquisa.h"
#include "framework/forms/GradeSuite.h"
#include "search/C_PesquisaGlobal5Report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>

using namespace vorna;
using namespace vorna::search;
using namespace vorna::search::teste;

namespace {

// Fixture that builds a fresh report dialog over the base's database for each test and destroys it
// before the base tears down; its helpers open the dialog modally and read its ticks and row
// colours.
class Report : public BasePesquisa
{
protected:
    void SetUp() override
    {
        BasePesquisa::SetUp();
        // gtest also skips the test body after a skip or fatal failure in SetUp, so the dialog
        // left null here is never used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The dialog gets only the raw pointer; the base keeps ownership of the database.
        dialogo = std::make_unique<TF_PesquisaGlobal5Report>(banco.get());
    }
    void TearDown() override
    {
        // Reset first so the dialog, which holds that raw pointer, is gone before the base's
        // teardown runs.
        dialogo.reset();
        BasePesquisa::TearDown();
    }

    // Runs passo while the dialog is modal inside Open and returns what Open gave back: the chosen
    // values, or empty when Open returned nothing.
    std::optional<QStringList> abre(const std::function<void()> &passo)
    {
        std::optional<QStringList> resultado;
        duranteModal(*dialogo, passo, [&] { resultado = dialogo->Open(); });
        return resultado;
    }

    // Sets the statement and turns on multiple selection; every statement passed here puts a 0 as
    // SEL column first, which becomes grid column 0, the tick column.
    void multipla(const char *sql)
    {
        dialogo->parametrosPesquisa.Sql = QString::fromUtf8(sql);
        dialogo->parametrosPesquisa.utilizaMultiplasSelecao = true;
    }

    // The SEL of each row, in order.
    QList<int> ticks() { return codigos(dialogo->Query(), QStringLiteral("SEL")); }

    // Column 1 is the first data column, since grid column 0 holds the ticks; with no foreground
    // set the colour read is invalid.
    QColor corDaLinha(int linha)
    {
        const QAbstractItemModel *m = dialogo->cxGrid1DBTableView1->model();
        return m->data(m->index(linha, 1), Qt::ForegroundRole).value<QColor>();
    }

    std::unique_ptr<TF_PesquisaGlobal5Report> dialogo;
};

// Single selection: the tick column is hidden, the dialog searches once on show, and a double
// click returns every field of the current row. moveTo(1) is the second row in CODIGO order,
// CODIGO 2, so the result is its code and name.
TEST_P(Report, SelecaoSimplesDevolveOsCamposDaLinha)
{
    dialogo->parametrosPesquisa.Sql =
        QStringLiteral("select CODIGO, NOME from TESTE_PESQUISA where CODIGO in (1, 2, 3) "
                       "order by CODIGO");
    const auto resultado = abre([&] {
        EXPECT_FALSE(dialogo->pnlAtivo->isVisible());
        EXPECT_FALSE(dialogo->pnlMultiplasSelecao->isVisible());
        EXPECT_TRUE(dialogo->cxGrid1DBTableView1->isColumnHidden(0)) << "no tick column";
        EXPECT_EQ(dialogo->Query().recordCount(), 3) << "the show searched once";
        dialogo->Query().moveTo(1);
        dialogo->cxGrid1DBTableView1DblClick();
    });
    ASSERT_TRUE(resultado.has_value());
    EXPECT_EQ(*resultado, (QStringList{"2", "Boi Magro"}));
    // The query is closed again once Open has returned.
    EXPECT_FALSE(dialogo->Query().isOpen());
}

TEST_P(Report, MultiplaDevolveOsMarcadosNaOrdemDaConsulta)
{
    // Descending without 6 the rows are CODIGO 7, 5, 4, 3, 2, 1, so the ticks on rows 1, 3 and 4
    // below pick 5, 3 and 2, returned in that query order.
    multipla("select 0 as SEL, CODIGO, NOME from TESTE_PESQUISA where CODIGO <> 6 "
             "order by CODIGO desc");
    // ResultField 1 is the CODIGO column, since SEL is column 0.
    dialogo->parametrosPesquisa.ResultField = 1;
    const auto resultado = abre([&] {
        EXPECT_TRUE(dialogo->pnlMultiplasSelecao->isVisible());
        EXPECT_FALSE(dialogo->cxGrid1DBTableView1->isColumnHidden(0));
        EXPECT_EQ(dialogo->cxGrid1DBTableView1->columnWidth(0), 41);
        // SEL is not offered among the search columns.
        EXPECT_EQ(dialogo->ComboBox1->findText("SEL", Qt::MatchFixedString), -1);
        dialogo->b_SelecionarTodosClick();
        EXPECT_EQ(ticks(), (QList<int>{1, 1, 1, 1, 1, 1}));
        dialogo->Query().moveTo(2);
        // Inverting with every row ticked clears them all, and the cursor moved to row 2 first
        // must end up there again.
        dialogo->b_InverterSelecaoClick();
        EXPECT_EQ(ticks(), (QList<int>{0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(dialogo->Query().recNo(), 2) << "back on the remembered row";
        // Ticks by a click on the tick column, as a user does.
        auto *visao = dialogo->cxGrid1DBTableView1;
        for (int linha : {1, 3, 4}) {
            const QRect celula = visao->visualRect(visao->model()->index(linha, 0));
            // Clicks the centre of each tick cell through the viewport, which is the widget that
            // receives the view's mouse events.
            QTest::mouseClick(visao->viewport(), Qt::LeftButton, {}, celula.center());
        }
        EXPECT_EQ(ticks(), (QList<int>{0, 1, 0, 1, 1, 0}));
        dialogo->b_InverterSelecaoClick();
        dialogo->b_InverterSelecaoClick();
        EXPECT_EQ(ticks(), (QList<int>{0, 1, 0, 1, 1, 0})) << "inverting twice restores";
        dialogo->B_OK->click();
    });
    ASSERT_TRUE(resultado.has_value());
    EXPECT_EQ(*resultado, (QStringList{"5", "3", "2"}));
    EXPECT_EQ(linhasTabela(), 7) << "ticks never reach the table";
}

// A new search clears every tick made before it, and a search that finds one row closes the dialog
// and returns every field of that row, SEL included, whatever ResultField says.
TEST_P(Report, NovaPesquisaLimpaOsTicksEUmaLinhaDevolveTudo)
{
    multipla("select 0 as SEL, CODIGO, NOME from TESTE_PESQUISA where CODIGO <> 6");
    dialogo->parametrosPesquisa.ResultField = 2;
    bool fechou = false;
    const auto resultado = abre([&] {
        dialogo->b_SelecionarTodosClick();
        dialogo->Word_Search->setText(QStringLiteral("boi"));
        dialogo->B_Localiza->click();
        // 'boi' leaves two rows, both unticked though all rows were ticked before.
        EXPECT_EQ(ticks(), (QList<int>{0, 0}));
        dialogo->Word_Search->setText(QStringLiteral("alcatra"));
        dialogo->Word_Search->setFocus();
        // Return in the search box runs the search; 'alcatra' matches one row, so the result is
        // SEL 0, CODIGO 3 and the name as stored.
        QTest::keyClick(dialogo->Word_Search, Qt::Key_Return);
        fechou = !dialogo->isVisible();
    });
    EXPECT_TRUE(fechou) << "one row closes the dialog";
    ASSERT_TRUE(resultado.has_value());
    EXPECT_EQ(*resultado, (QStringList{"0", "3", "ALCATRA"}));
}

// In multiple selection a double click ticks the current row and confirms; with the default
// ResultField only its CODIGO, 2, comes back.
TEST_P(Report, DuploCliqueMarcaEConfirma)
{
    multipla("select 0 as SEL, CODIGO, NOME from TESTE_PESQUISA where CODIGO < 4 "
             "order by CODIGO");
    const auto resultado = abre([&] {
        dialogo->Query().moveTo(1);
        dialogo->cxGrid1DBTableView1DblClick();
    });
    ASSERT_TRUE(resultado.has_value());
    EXPECT_EQ(*resultado, QStringList{"2"});
}

TEST_P(Report, FiltroDeAtivosComSuasSituacoes)
{
    dialogo->parametrosPesquisa.Sql =
        QStringLiteral("select CODIGO, NOME, ATIVO from TESTE_PESQUISA where CODIGO <> 6");
    // DefaultField 1 is expected to select the first combo entry and DefaultOperator 4 the '='
    // operator.
    dialogo->parametrosPesquisa.DefaultField = 1;
    dialogo->parametrosPesquisa.DefaultOperator = 4;
    abre([&] {
        EXPECT_TRUE(dialogo->pnlAtivo->isVisible());
        EXPECT_TRUE(dialogo->chkAtivos->isChecked());
        EXPECT_FALSE(dialogo->chkInativos->isChecked());
        QStringList itens;
        for (int i = 0; i < dialogo->ComboBox1->count(); ++i)
            itens << dialogo->ComboBox1->itemText(i).toUpper();
        EXPECT_EQ(itens, (QStringList{"CODIGO", "NOME"})) << "the flag is no search column";
        EXPECT_EQ(dialogo->ComboBox1->currentIndex(), 0);
        EXPECT_EQ(dialogo->ComboBox2->currentText(), "=");
        // Searching CODIGO = with the empty search text matches nothing.
        EXPECT_TRUE(dialogo->Query().isEmpty()) << "the show searched CODIGO = ''";
        dialogo->ComboBox1->setCurrentIndex(1);
        dialogo->ComboBox2->setCurrentIndex(dialogo->ComboBox2->findData("Contendo"));
        // NOME containing the empty text matches every row, and the filter keeps the active ones,
        // CODIGO 1, 3, 4 and 7, drawn in black.
        dialogo->B_LocalizaClick();
        QList<int> vistos = codigos(dialogo->Query());
        std::sort(vistos.begin(), vistos.end());
        EXPECT_EQ(vistos, (QList<int>{1, 3, 4, 7})) << "only active rows";
        EXPECT_EQ(corDaLinha(0), QColor(Qt::black));

        // Unchecking the only checked box leaves no situation chosen: an information message comes
        // up, no new search runs and the four rows remain.
        dialogo->chkAtivos->click();
        ASSERT_EQ(mensagens.mensagens().size(), 1);
        EXPECT_EQ(mensagens.mensagens()[0].texto,
                  QString::fromUtf8("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        EXPECT_EQ(mensagens.mensagens()[0].tipo, frame::ServicoMensagensRoteiro::Tipo::Informacao)
            << "a notice, not a refusal";
        EXPECT_EQ(dialogo->Query().recordCount(), 4) << "the previous rows stay";

        // Inactive only: CODIGO 2 and 5, drawn in red.
        dialogo->chkInativos->click();
        vistos = codigos(dialogo->Query());
        std::sort(vistos.begin(), vistos.end());
        EXPECT_EQ(vistos, (QList<int>{2, 5}));
        EXPECT_EQ(corDaLinha(0), QColor(Qt::red)) << "inactive rows in red";

        dialogo->chkAtivos->click();
        EXPECT_EQ(dialogo->Query().recordCount(), 6) << "both: every row";
    });
    // Closing resets the statement and the flag column name.
    EXPECT_TRUE(dialogo->parametrosPesquisa.Sql.isEmpty());
    EXPECT_TRUE(dialogo->parametrosPesquisa.nomeCampoAtivo.isEmpty());
}

// A column named ATIVO turns the filter on even when another column's value contains the word;
// hidden checks still leave the panel shown with its default, active rows only: CODIGO 1 and 3 out
// of 1 to 3.
TEST_P(Report, AtivoNoMeioDeOutroNomeEChecksEscondidos)
{
    // ATIVO inside another word, with a real flag column: the filter is on.
    dialogo->parametrosPesquisa.Sql = QStringLiteral(
        "select CODIGO, ATIVO, NOME, 'INATIVOS' as OBS from TESTE_PESQUISA where CODIGO < 4");
    dialogo->parametrosPesquisa.EscondeCheckAtivoInativo = true;
    abre([&] {
        EXPECT_TRUE(dialogo->pnlAtivo->isVisible());
        EXPECT_FALSE(dialogo->chkAtivos->isVisible());
        EXPECT_FALSE(dialogo->chkInativos->isVisible());
        QList<int> vistos = codigos(dialogo->Query());
        std::sort(vistos.begin(), vistos.end());
        EXPECT_EQ(vistos, (QList<int>{1, 3}));
        // The flag's own column hides, the last data column shows.
        EXPECT_TRUE(dialogo->cxGrid1DBTableView1->isColumnHidden(2));
        EXPECT_FALSE(dialogo->cxGrid1DBTableView1->isColumnHidden(4));
    });
    // Only the word, no such column: nothing to filter by.
    dialogo->parametrosPesquisa.Sql = QStringLiteral(
        "select CODIGO, NOME, 'INATIVO' as SITUACAO from TESTE_PESQUISA where CODIGO < 4");
    // A SITUACAO column holding the word is no flag column: no panel, and all three rows.
    abre([&] {
        EXPECT_FALSE(dialogo->pnlAtivo->isVisible());
        EXPECT_EQ(dialogo->Query().recordCount(), 3);
    });
}

// Column sizing follows the visible data columns, with the ATIVO flag not counted: three stretch
// to share the width, four are interactive.
TEST_P(Report, LarguraDasColunasPeloNumeroDeEntradas)
{
    auto modo = [&] {
        // Section 1 is the first data column after the tick column.
        return dialogo->cxGrid1DBTableView1->horizontalHeader()->sectionResizeMode(1);
    };
    dialogo->parametrosPesquisa.Sql =
        QStringLiteral("select CODIGO, NOME, ATIVO, CODIGO as C2 from TESTE_PESQUISA");
    abre([&] { EXPECT_EQ(modo(), QHeaderView::Stretch) << "three entries share the width"; });
    dialogo->parametrosPesquisa.Sql =
        QStringLiteral("select CODIGO, NOME, ATIVO, CODIGO as C2, NOME as N2 from TESTE_PESQUISA");
    abre([&] { EXPECT_EQ(modo(), QHeaderView::Interactive) << "four: sized to content"; });
}

// Escape cancels: Open returns nothing and every search parameter goes back to its default,
// including those set before opening.
TEST_P(Report, CancelarNaoDevolveNadaEVoltaAosPadroes)
{
    multipla("select 0 as SEL, CODIGO, NOME from TESTE_PESQUISA");
    dialogo->parametrosPesquisa.EscondeCheckAtivoInativo = true;
    const auto cancelado = abre([&] { QTest::keyClick(dialogo.get(), Qt::Key_Escape); });
    EXPECT_FALSE(cancelado.has_value());
    const TParametrosPesquisa &p = dialogo->parametrosPesquisa;
    EXPECT_TRUE(p.Sql.isEmpty());
    EXPECT_FALSE(p.utilizaMultiplasSelecao);
    EXPECT_TRUE(p.nomeCampoAtivo.isEmpty());
    EXPECT_EQ(p.ResultField.toInt(), 1);
    EXPECT_EQ(p.DefaultField.toInt(), 2);
    EXPECT_EQ(p.DefaultOperator.toInt(), 3);
    EXPECT_EQ(p.Style, pgWordSearch);
    EXPECT_FALSE(p.EscondeCheckAtivoInativo);
    // The defaults' empty statement fails inside Open: nothing, and nothing shown.
    EXPECT_FALSE(dialogo->Open().has_value());
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_FALSE(dialogo->Query().isOpen());
}

// TEST_P tests run only once instantiated; this macro does that for the Report suite.
VORNA_INSTANCIA_BACKENDS(Report);

} // namespace
