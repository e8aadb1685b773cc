// The two older generations of the search dialog, by what sets them apart.

#include "BasePesquisa.h"
#include "frame/Eventos.h"
#include "framework/forms/TDBGrid.h"
#include "search/C_PesquisaGlobal.h"
#include "search/C_PesquisaGlobal2.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace vorna;
using namespace vorna::search;
using namespace vorna::search::teste;

namespace {

using Geracoes = BasePesquisa;

// The second generation does not close on a single match: Return in the box leaves the dialog open
// with focus on the grid, and a second Return there confirms the row.
TEST_P(Geracoes, SegundaNaoConfirmaUmaLinhaSozinha)
{
    TF_PesquisaGlobal2 dialogo(banco.get());
    QStringList comparacoes;
    // Reads the item data, which are the comparison keys, not the shown captions.
    for (int i = 0; i < dialogo.ComboBox2->count(); ++i)
        comparacoes << dialogo.ComboBox2->itemData(i).toString();
    EXPECT_EQ(comparacoes,
              (QStringList{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}));
    QVariant resultado;
    duranteModal(
        dialogo,
        [&] {
            EXPECT_EQ(dialogo.ComboBox2->currentData().toString(), "Contendo");
            EXPECT_EQ(QApplication::focusWidget(), dialogo.Word_Search);
            QTest::keyClicks(dialogo.Word_Search, QStringLiteral("gordo"));
            QTest::keyClick(dialogo.Word_Search, Qt::Key_Return);
            EXPECT_TRUE(dialogo.isVisible()) << "one row found: still open";
            EXPECT_EQ(codigos(dialogo.Query()), QList<int>{1});
            EXPECT_EQ(QApplication::focusWidget(), dialogo.DBGrid1);
            QTest::keyClick(dialogo.DBGrid1, Qt::Key_Return);
        },
        [&] {
            // With "gordo" matched, the value returned is code 1.
            resultado = dialogo.Open(QStringLiteral("select CODIGO, NOME from TESTE_PESQUISA"), 1,
                                     2, 1, pgWordSearch);
        });
    EXPECT_EQ(resultado.toInt(), 1);
    // After the confirmation, the search button is enabled again.
    EXPECT_TRUE(dialogo.B_Pesquisa->isEnabled());
}

TEST_P(Geracoes, PrimeiraPesquisaPeloParametroWordSearch)
{
    TF_PesquisaGlobal dialogo(banco.get());
    // The first generation filters through the :WordSearch parameter in the caller's own WHERE
    // line. ResultField 2 makes Open return the NOME value.
    dialogo.Query().setSql({"select CODIGO, NOME from TESTE_PESQUISA",
                            "where upper(NOME) like :WordSearch", "order by CODIGO"});
    dialogo.ResultField = 2;
    dialogo.WordSearch = true;
    QVariant resultado;
    duranteModal(
        dialogo,
        [&] {
            EXPECT_TRUE(dialogo.Panel1->isVisible());
            EXPECT_TRUE(dialogo.Word_Search->text().isEmpty()) << "the design's % is cleared";
            EXPECT_EQ(codigos(dialogo.Query()), (QList<int>{1, 2, 3, 4, 5, 7}));
            // The quotes are part of the searched text, so no name matches and the grid is empty
            // instead of showing every row.
            QTest::keyClicks(dialogo.Word_Search, QStringLiteral(" boi' or '1'='1 "));
            dialogo.B_Pesquisa->click();
            EXPECT_TRUE(dialogo.Query().isEmpty());
            dialogo.Word_Search->setText(QStringLiteral("magro"));
            dialogo.RadioFinalizado->setChecked(true);
            // F3 searches like the button: "magro" with Finalizado matches only code 2.
            QTest::keyClick(&dialogo, Qt::Key_F3);
            EXPECT_EQ(codigos(dialogo.Query()), QList<int>{2});
            dialogo.RadioIniciado->setChecked(true);
            dialogo.Word_Search->setText(QStringLiteral("b"));
            // Calling the slot directly with Iniciado and "b" gives codes 1 and 2.
            dialogo.B_PesquisaClick();
            EXPECT_EQ(codigos(dialogo.Query()), (QList<int>{1, 2}));
            // Row 1 is code 2, so the double click returns its NOME. GetResults counts columns
            // from 1 and returns null past the last column.
            dialogo.Query().moveTo(1);
            dialogo.DBGrid1DblClick();
        },
        [&] { resultado = dialogo.Open(); });
    EXPECT_EQ(resultado.toString(), "Boi Magro");
    EXPECT_EQ(dialogo.GetResults(1).toInt(), 2);
    EXPECT_EQ(dialogo.GetResults(2).toString(), "Boi Magro");
    EXPECT_TRUE(dialogo.GetResults(3).isNull());
    // The table still holds all seven rows after the hostile search.
    EXPECT_EQ(linhasTabela(), 7);
}

TEST_P(Geracoes, PrimeiraOrdenaAlternandoEVoltaAtrasQuandoFalha)
{
    TF_PesquisaGlobal dialogo(banco.get());
    dialogo.Query().setSql({"select CODIGO, NOME from TESTE_PESQUISA where CODIGO < 6"});
    dialogo.Query().open();
    // The first click on NOME's title sorts ascending, the second click descending, and a click on
    // column 0 sorts by CODIGO.
    dialogo.DBGrid1TitleClick(1);
    EXPECT_EQ(codigos(dialogo.Query()), (QList<int>{3, 1, 2, 4, 5}));
    dialogo.DBGrid1TitleClick(1);
    EXPECT_EQ(codigos(dialogo.Query()), (QList<int>{5, 4, 2, 1, 3}));
    dialogo.DBGrid1TitleClick(0);
    EXPECT_EQ(codigos(dialogo.Query()), (QList<int>{1, 2, 3, 4, 5}));

    // A window's ORDER BY before the WHERE cuts the statement where it must not.
    const QStringList janela = {"select CODIGO, NOME, row_number() over (order by NOME) N",
                                "from TESTE_PESQUISA where CODIGO < 3"};
    dialogo.Query().setSql(janela);
    dialogo.Query().open();
    // executaEvento returns false here, and one "Erro no filtro!" error reaches the message
    // service. The statement lines and the open rows go back to what they were before the click.
    EXPECT_FALSE(frame::executaEvento([&] { dialogo.DBGrid1TitleClick(0); })) << "ends silently";
    ASSERT_EQ(mensagens.mensagens().size(), 1);
    EXPECT_EQ(mensagens.mensagens()[0].tipo, frame::ServicoMensagensRoteiro::Tipo::Erro);
    EXPECT_EQ(mensagens.mensagens()[0].texto, "Erro no filtro!");
    EXPECT_EQ(dialogo.Query().sql(), janela);
    EXPECT_EQ(dialogo.Query().recordCount(), 2) << "the previous statement is open again";
}

VORNA_INSTANCIA_BACKENDS(Geracoes);

} // namespace
