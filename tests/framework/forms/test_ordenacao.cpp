// Sorting by column title: the statement lines around the markers, and the sorted query.

#include "Telas.h"
#include "framework/forms/OrdenacaoTitulo.h"

#include <QHeaderView>

using namespace vorna::framework;
using namespace vorna::framework::teste;

namespace {

// Marker lines as the statements hold them, each as its own entry; every expected result below
// ends with O followed by a single ORDER BY line.
const QString W = QStringLiteral("/* Clausula WHERE */");
const QString O = QStringLiteral("/* Clausula ORDER BY */");
// A plain statement with no markers, used as the first line of most cases.
const QString Sel = QStringLiteral("select * from (select A, B from T) X");

// One call to ordenaInstrucao and the lines it must return; nome is streamed on failure so the
// failing case can be told apart.
struct CasoOrdenacao
{
    const char *nome;
    QStringList instrucao;
    QString campo;
    RegraMarcadorWhere regra;
    // Empty means no direction word is written, even when the old ORDER BY had one; "DESC" is
    // appended after the quoted field.
    QString direcao;
    QStringList esperado;
};

TEST(OrdenaInstrucao, ReescreveEmVoltaDosMarcadores)
{
    // The two rules differ only in when W is added. Under lista, W is added when no W line exists.
    // Under detalhe, W is added when no O marker exists, even if W is already there, as the last
    // two cases show.
    const RegraMarcadorWhere lista = RegraMarcadorWhere::SemMarcadorWhere;
    const RegraMarcadorWhere detalhe = RegraMarcadorWhere::SemMarcadorOrderBy;
    const CasoOrdenacao casos[] = {
        {"nenhum marcador: tres linhas",
         {Sel},
         "DATA_CRIACAO",
         lista,
         {},
         {Sel, W, O, "ORDER BY \"DATA_CRIACAO\""}},
        {"segunda ordenacao troca so as duas ultimas",
         {Sel, W, O, "ORDER BY \"DATA_CRIACAO\""},
         "STATUS",
         lista,
         {},
         {Sel, W, O, "ORDER BY \"STATUS\""}},
        {"o filtro entre os marcadores fica",
         {Sel, W, "WHERE ", "  \"A\" = :FILTRO_1", O, "ORDER BY \"A\"", "  , B"},
         "B",
         lista,
         {},
         {Sel, W, "WHERE ", "  \"A\" = :FILTRO_1", O, "ORDER BY \"B\""}},
        {"so o marcador WHERE: nao repete",
         {Sel, W, "WHERE A = 1"},
         "B",
         lista,
         {},
         {Sel, W, "WHERE A = 1", O, "ORDER BY \"B\""}},
        {"ORDER BY proprio sem marcadores: segundo ORDER BY",
         {Sel, "ORDER BY A"},
         "B",
         lista,
         {},
         {Sel, "ORDER BY A", W, O, "ORDER BY \"B\""}},
        {"o ultimo marcador ORDER BY vale",
         {Sel, O, "ORDER BY A", O, "ORDER BY B"},
         "C",
         lista,
         {},
         {Sel, O, "ORDER BY A", W, O, "ORDER BY \"C\""}},
        {"marcador na primeira linha conta como ausente",
         {O, Sel},
         "A",
         lista,
         {},
         {O, Sel, W, O, "ORDER BY \"A\""}},
        {"aspas no nome sao dobradas",
         {Sel},
         "A\"B",
         lista,
         {},
         {Sel, W, O, "ORDER BY \"A\"\"B\""}},
        {"direcao da grade da suite",
         {Sel, W, O, "ORDER BY \"A\" ASC"},
         "STATUS",
         lista,
         "DESC",
         {Sel, W, O, "ORDER BY \"STATUS\" DESC"}},
        {"detalhe: WHERE acrescentado sem ORDER BY mesmo com marcador WHERE",
         {Sel, W},
         "A",
         detalhe,
         {},
         {Sel, W, W, O, "ORDER BY \"A\""}},
        {"detalhe: com ORDER BY nao acrescenta WHERE",
         {Sel, O, "ORDER BY A"},
         "B",
         detalhe,
         {},
         {Sel, O, "ORDER BY \"B\""}},
    };
    // Each case is independent, so EXPECT (not ASSERT) lets every failing case report.
    for (const CasoOrdenacao &c : casos)
        EXPECT_EQ(ordenaInstrucao(c.instrucao, c.campo, c.regra, c.direcao), c.esperado) << c.nome;
}

class Ordenacao : public BaseForms
{};

// Reads NOME of each record by index, so the list compares the row order of the open query.
QStringList nomes(const vorna::db::DataSet &ds)
{
    QStringList r;
    for (int i = 0; i < ds.recordCount(); ++i)
        r << ds.value(i, QStringLiteral("NOME")).toString();
    return r;
}

// The list starts unsorted (BOI GORDO first); column 1 is NOME and column 2 is VALOR.
TEST_F(Ordenacao, CliqueNoTituloDaSuiteAlternaADirecao)
{
    TelaLista lista(*banco);
    lista.show();
    ASSERT_EQ(nomes(*lista.MainTable), (QStringList{"BOI GORDO", "ALCATRA", "CUPIM"}));
    // sectionClicked is a signal, so calling it emits the click without a mouse.
    QHeaderView *titulos = lista.cxGridPrincipal->horizontalHeader();

    // No sort shown yet: ascending; then the view shows ascending and the next is descending.
    titulos->sectionClicked(1);
    EXPECT_EQ(lista.MainTable->sql().last(), QStringLiteral("ORDER BY \"NOME\" ASC"));
    EXPECT_EQ(nomes(*lista.MainTable), (QStringList{"ALCATRA", "BOI GORDO", "CUPIM"}));
    // The second click on the same column reverses the order to descending.
    titulos->sectionClicked(1);
    EXPECT_EQ(nomes(*lista.MainTable), (QStringList{"CUPIM", "BOI GORDO", "ALCATRA"}));
    // A third click cycles back to ascending.
    titulos->sectionClicked(1);
    EXPECT_EQ(lista.MainTable->sql().last(), QStringLiteral("ORDER BY \"NOME\" ASC"));
    // Another column starts ascending again; the statement keeps one sort.
    titulos->sectionClicked(2);
    // mid(1) skips the select line; exactly three lines after it show the NOME sort was replaced,
    // not stacked.
    EXPECT_EQ(lista.MainTable->sql().mid(1),
              (QStringList{W, O, QStringLiteral("ORDER BY \"VALOR\" ASC")}));
    EXPECT_EQ(nomes(*lista.MainTable), (QStringList{"ALCATRA", "CUPIM", "BOI GORDO"}));
    lista.done(0);
}

// A view whose screen does not sort on a title click shows no sort arrow; one that sorts
// shows it.
TEST_F(Ordenacao, SetaSoOndeOCliqueOrdena)
{
    TelaLista lista(*banco);
    lista.show();
    // A standalone view with no parent, not wired to the screen's title-click handling.
    TcxGridDBTableView semOrdem(QStringLiteral("semOrdem"), nullptr);
    semOrdem.setDataSource(lista.DS_MainTable);
    semOrdem.setColunas({{QStringLiteral("NOME"), QStringLiteral("Nome"), 120}});
    semOrdem.horizontalHeader()->sectionClicked(0);
    EXPECT_FALSE(semOrdem.horizontalHeader()->isSortIndicatorShown());
    EXPECT_FALSE(semOrdem.Sorted(0));
    // The list's own grid is wired, so the same kind of click shows the indicator.
    lista.cxGridPrincipal->horizontalHeader()->sectionClicked(1);
    EXPECT_TRUE(lista.cxGridPrincipal->horizontalHeader()->isSortIndicatorShown());
    lista.done(0);
}

TEST_F(Ordenacao, TituloDaGradeDeDadosSempreAscendenteEFalhaDeixaFechada)
{
    TelaLista lista(*banco);
    // A data grid placed on the list, wired by hand below to the screen's CliqueTitulo.
    TDBGrid grade(QStringLiteral("grdLista"), lista.areaCliente());
    grade.setDataSource(lista.DS_MainTable);
    grade.setColunas({{QStringLiteral("NOME"), QStringLiteral("Nome"), 100}});
    QObject::connect(&grade, &TDBGrid::TitleClick, &lista,
                     [&](int coluna) { lista.CliqueTitulo(&grade, coluna); });
    lista.show();
    // Clicking twice must give the same ascending order both times, unlike the grid suite.
    for (int vez = 0; vez < 2; ++vez) {
        grade.horizontalHeader()->sectionClicked(0);
        EXPECT_EQ(nomes(*lista.MainTable), (QStringList{"ALCATRA", "BOI GORDO", "CUPIM"}));
    }

    // A sort of its own without markers: a second ORDER BY that the database refuses.
    lista.MainTable->setSql(
        {QStringLiteral("select CODIGO, NOME from TESTE_FORM"), QStringLiteral("ORDER BY CODIGO")});
    // The rewrite leaves two ORDER BY clauses, so reopening throws db::Error.
    EXPECT_THROW(lista.CliqueTitulo(&grade, 0), vorna::db::Error);
    // After the failure the table is left closed rather than reopened on the old statement.
    EXPECT_FALSE(lista.MainTable->isOpen());
    // The rewritten statement is kept: the data grid writes the field with no direction word.
    EXPECT_EQ(lista.MainTable->sql().mid(1),
              (QStringList{"ORDER BY CODIGO", W, O, "ORDER BY \"NOME\""}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is taken back";
    lista.done(0);
}

} // namespace
