// The browse form: button rules, menu twins, the filter's criteria store and printing.

#include "Telas.h"
#include "frame/DespachanteIdiomas.h"
#include "framework/filter/C_FiltroGlobal2.h"
#include "framework/report/C_Listagem5.h"
#include "framework/report/U_Preview.h"
#include "framework/report/VisualizadorPaginas.h"

#include <QAction>
#include <QScopeGuard>

using namespace vorna::framework;
using namespace vorna::framework::teste;

namespace {

class EntryGrid : public BaseForms
{};

TEST_F(EntryGrid, TituloDaListagemSeparaAPalavraDaLegendaEmCadaIdioma)
{
    using vorna::frame::DespachanteIdiomas;
    TelaLista lista(*banco);
    DespachanteIdiomas idiomas;
    idiomas.setPastaTraducoes(QStringLiteral(VORNA_BUILD_DIR "/bin/translations"));
    // The guard restores Portuguese even when a check fails, so later tests do not run in another
    // language.
    const auto volta =
        qScopeGuard([&] { idiomas.setActiveLanguage(DespachanteIdiomas::Portugues); });
    const std::pair<int, const char *> casos[] = {{DespachanteIdiomas::Portugues, "Listagem "},
                                                  {DespachanteIdiomas::Espanhol, "Listado "},
                                                  {DespachanteIdiomas::Ingles, "Report "}};
    for (const auto &[idioma, palavra] : casos) {
        SCOPED_TRACE(palavra);
        idiomas.setActiveLanguage(idioma);
        QCoreApplication::processEvents();
        // The title is expected to be the language's word, with its trailing space, followed by
        // the window title. For Portuguese this gives "Listagem Cadastro de Testes".
        EXPECT_EQ(lista.tituloListagem(), QString::fromLatin1(palavra) + lista.windowTitle());
    }
}

// noInsert and noDelete are the right values to set (1 refuses). The four booleans are the enabled
// states expected for New, Edit, Delete and Print.
struct CasoBotoes
{
    const char *nome;
    int noInsert;
    int noDelete;
    bool comRegistros;
    bool novo, altera, exclui, imprime;
};

TEST_F(EntryGrid, BotoesSeguemDireitosERegistros)
{
    const CasoBotoes casos[] = {
        {"todos os direitos, com registros", 0, 0, true, true, true, true, true},
        {"sem inserir", 1, 0, true, false, true, true, true},
        {"sem excluir", 0, 1, true, true, true, false, true},
        {"vazia", 0, 0, false, true, false, false, false},
        {"vazia, sem inserir nem excluir", 1, 1, false, false, false, false, false},
    };
    for (const CasoBotoes &c : casos) {
        SCOPED_TRACE(c.nome);
        direito("NO_INSERT", c.noInsert);
        direito("NO_DELETE", c.noDelete);
        // With update rights refused, Edit is still expected enabled whenever there are rows.
        direito("NO_UPDATE", 1); // read, never used by the list
        // The dummy update keeps the rows, while the delete empties the table for good. The
        // fixture's database is shared by the passes, so the empty cases are last.
        host(c.comRegistros ? "update TESTE_FORM set VALOR = VALOR" : "delete from TESTE_FORM");
        TelaLista lista(*banco);
        lista.show();
        // Each button and its menu twin must agree. On an empty table only New can stay enabled,
        // and only when NO_INSERT is 0.
        EXPECT_EQ(lista.B_Novo->isEnabled(), c.novo);
        EXPECT_EQ(lista.B_Altera->isEnabled(), c.altera);
        EXPECT_EQ(lista.B_Exclui->isEnabled(), c.exclui);
        EXPECT_EQ(lista.B_Print->isEnabled(), c.imprime);
        EXPECT_EQ(lista.Novo1->isEnabled(), c.novo);
        EXPECT_EQ(lista.Altera1->isEnabled(), c.altera);
        EXPECT_EQ(lista.Exclui1->isEnabled(), c.exclui);
        EXPECT_EQ(lista.Imprime1->isEnabled(), c.imprime);
        EXPECT_TRUE(lista.B_Filtro->isEnabled() && lista.B_Localiza->isEnabled()
                    && lista.B_Sair->isEnabled() && lista.Filtro1->isEnabled()
                    && lista.Sair1->isEnabled());
        lista.done(0);
    }
}

TEST_F(EntryGrid, BotaoInvisivelNaoMudaEOItemDeMenuOEspelha)
{
    TelaLista lista(*banco);
    lista.B_Print->setVisible(false);
    lista.B_Print->setEnabled(false);
    lista.show();
    // A hidden button keeps the state given to it, and its menu item follows it even though rows
    // exist.
    EXPECT_FALSE(lista.B_Print->isEnabled()) << "records present, but the button is hidden";
    EXPECT_FALSE(lista.Imprime1->isEnabled());

    // Emptying the list through deletes runs the rule again after each one.
    lista.B_Print->setEnabled(true);
    // Each delete runs the rule again. When the last row is gone, the visible Edit button and the
    // Delete item are disabled, while the hidden Print keeps true.
    while (!lista.MainTable->isEmpty())
        lista.MainTable->deleteRecord();
    EXPECT_TRUE(lista.B_Print->isEnabled());
    EXPECT_TRUE(lista.Imprime1->isEnabled());
    EXPECT_FALSE(lista.B_Altera->isEnabled());
    EXPECT_FALSE(lista.Exclui1->isEnabled());
    lista.done(0);
}

TEST_F(EntryGrid, ItensDeMenuEAtalhosClicamOsBotoes)
{
    TelaLista lista(*banco);
    lista.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&lista));
    lista.Novo1->trigger();
    QTest::keyClick(&lista, Qt::Key_Insert);
    // The menu item and the shortcut each reach B_NovoClick once, for a total of 2.
    EXPECT_EQ(lista.novos, 2);

    // A disabled twin does nothing.
    direito("NO_INSERT", 1);
    // Closing and showing the list again picks up the new right, so Insert is disabled and the
    // count stays 2.
    lista.done(0);
    lista.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&lista));
    QTest::keyClick(&lista, Qt::Key_Insert);
    EXPECT_EQ(lista.novos, 2);

    // Escape does not close a list; Alt+F4's twin does.
    QTest::keyClick(&lista, Qt::Key_Escape);
    EXPECT_TRUE(lista.isVisible());
    lista.Sair1->trigger();
    EXPECT_FALSE(lista.isVisible());
    EXPECT_FALSE(lista.Q_Criterio_Filtro2->isOpen()) << "closing drops the criteria";
}

// Adds one criteria row to the open filter dialog and confirms or cancels it.
void respondeFiltro(TelaLista &lista, const QString &nome, bool confirma)
{
    // Queued before the click that opens the modal filter dialog, so it runs inside that dialog's
    // loop; lista is captured by reference and must outlive it.
    QTimer::singleShot(0, &lista, [&lista, nome, confirma] {
        TF_FiltroGlobal2 *dialogo = lista.F_FiltroGlobal2;
        ASSERT_NE(dialogo, nullptr);
        vorna::db::DataSet &criterios = *dialogo->Q_Criterio;
        criterios.append();
        criterios.fieldByName(QStringLiteral("CONECTOR")).setValue(QStringLiteral("E"));
        criterios.fieldByName(QStringLiteral("CAMPO")).setValue(QStringLiteral("NOME"));
        criterios.fieldByName(QStringLiteral("OPERADOR")).setValue(QStringLiteral("IGUAL"));
        criterios.fieldByName(QStringLiteral("VALOR1")).setValue(nome);
        // The row is posted before the dialog is closed, so the list sees a complete criterion
        // whether it is confirmed or cancelled.
        criterios.post();
        (confirma ? dialogo->B_OK : dialogo->B_Cancela)->click();
    });
}

TEST_F(EntryGrid, FiltroGuardaOsCriteriosSoQuandoConfirmado)
{
    TelaLista lista(*banco);
    lista.show();

    respondeFiltro(lista, QStringLiteral("CUPIM"), true);
    lista.B_Filtro->click();
    // The dialog pointer is expected to be null again once the dialog has closed.
    EXPECT_EQ(lista.F_FiltroGlobal2, nullptr);
    ASSERT_EQ(lista.MainTable->recordCount(), 1);
    EXPECT_EQ(lista.MainTable->fieldByName(QStringLiteral("NOME")).asString(),
              QStringLiteral("CUPIM"));
    ASSERT_EQ(lista.Q_Criterio_Filtro2->recordCount(), 1);
    // The stored value is trimmed before comparing, which allows for padding in the stored field.
    EXPECT_EQ(lista.Q_Criterio_Filtro2->value(0, QStringLiteral("VALOR1")).toString().trimmed(),
              QStringLiteral("CUPIM"));

    // The next dialog starts from the stored row; cancelled, nothing changes.
    const QStringList instrucao = lista.MainTable->sql();
    respondeFiltro(lista, QStringLiteral("ALCATRA"), false);
    lista.Filtro1->trigger();
    EXPECT_EQ(lista.Q_Criterio_Filtro2->recordCount(), 1);
    // A cancelled dialog must leave both the stored criteria and the list's statement untouched.
    EXPECT_EQ(lista.MainTable->sql(), instrucao);
    EXPECT_EQ(lista.MainTable->recordCount(), 1);

    // Confirmed with the stored row and a second one ("E" both): no row matches both.
    respondeFiltro(lista, QStringLiteral("ALCATRA"), true);
    lista.B_Filtro->click();
    EXPECT_EQ(lista.Q_Criterio_Filtro2->recordCount(), 2);
    // Both criteria are joined by E, and no row's NOME is both CUPIM and ALCATRA, so the list is
    // empty and Edit is disabled.
    EXPECT_TRUE(lista.MainTable->isEmpty());
    EXPECT_FALSE(lista.B_Altera->isEnabled());
    lista.done(0);
}

TEST_F(EntryGrid, ImprimirSemGradeNaoFazNada)
{
    TelaLista lista(*banco);
    // With no table view to print, printing is expected to show no message and open no other
    // visible window.
    lista.cxGridTV = nullptr;
    lista.show();
    lista.B_Print->click();
    EXPECT_TRUE(mensagens.mensagens().isEmpty());
    EXPECT_TRUE(QApplication::topLevelWidgets().contains(&lista));
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_TRUE(w == &lista || !w->isVisible()) << w->metaObject()->className();
    lista.done(0);
}

struct CasoImpressao
{
    // grade, tabela and bandas say which of the three views the list is given. titulos and
    // alinhamentoNome are the header titles and the Nome alignment expected in the printed report.
    const char *nome;
    bool grade, tabela, bandas;
    QStringList titulos;
    Qt::Alignment alinhamentoNome;
};

TEST_F(EntryGrid, ImprimirEscolheAGradeEOTipo)
{
    // The view's VALOR column is hidden: only a banded view leaves it out.
    const QStringList todas{QStringLiteral("Código"), QStringLiteral("Nome"),
                            QStringLiteral("Valor")};
    const CasoImpressao casos[] = {
        {"grade de dados primeiro", true, true, true, {QStringLiteral("Nome")}, Qt::AlignLeft},
        {"tabela da suite", false, true, true, todas, Qt::AlignRight},
        {"bandas da suite",
         false,
         false,
         true,
         {QStringLiteral("Código"), QStringLiteral("Nome")},
         Qt::AlignRight},
    };
    for (const CasoImpressao &c : casos) {
        SCOPED_TRACE(c.nome);
        TelaLista lista(*banco);
        TDBGrid grade(QStringLiteral("grdLista"), lista.areaCliente());
        grade.setDataSource(lista.DS_MainTable);
        grade.setColunas({{QStringLiteral("NOME"), QStringLiteral("Nome"), 120}});
        TcxGridDBBandedTableView bandas(QStringLiteral("cxGridBandas"), lista.areaCliente());
        bandas.setDataSource(lista.DS_MainTable);
        QList<GradeDataSet::Coluna> colunas = lista.cxGridPrincipal->colunas();
        // Index 2 is VALOR, the third column set in TelaLista.
        colunas[2].Visible = false;
        lista.cxGridPrincipal->setColunas(colunas);
        bandas.setColunas(colunas);
        // The data grid wins over the other two views, and the table view wins over the banded
        // one. Only the banded view leaves out the hidden VALOR column.
        lista.Grid = c.grade ? &grade : nullptr;
        lista.cxGridTV = c.tabela ? lista.cxGridPrincipal : nullptr;
        lista.cxGridBandTV = c.bandas ? &bandas : nullptr;
        lista.show();

        bool mostrou = false;
        QTimer::singleShot(0, &lista, [&] {
            // The preview is a modal child of the list while this timer runs. The guard closes it
            // even when an ASSERT returns early, so Imprime1's call can return.
            auto *preview = lista.findChild<TF_Preview *>();
            ASSERT_NE(preview, nullptr);
            const auto fecha = qScopeGuard([preview] { preview->close(); });
            // The cast finds out whether the previewed document is a TF_Listagem5; a failed cast
            // gives null and stops the check.
            auto *listagem = dynamic_cast<TF_Listagem5 *>(preview->ppViewer1()->documento());
            ASSERT_NE(listagem, nullptr);
            mostrou = true;
            EXPECT_EQ(listagem->QRLabel1()->texto(), QStringLiteral("Listagem Cadastro de Testes"));
            EXPECT_EQ(listagem->dataSet(), lista.MainTable);
            QStringList titulos;
            for (const ItemRelatorio *item : listagem->ColumnHeaderBand1()->itens()) {
                titulos << item->texto();
                if (item->texto() == QStringLiteral("Nome")) {
                    EXPECT_EQ(item->alinhamento() & Qt::AlignHorizontal_Mask, c.alinhamentoNome);
                }
            }
            EXPECT_EQ(titulos, c.titulos);
        });
        lista.Imprime1->trigger();
        EXPECT_TRUE(mostrou);
        // The preview is expected to be gone once it closes, so the next pass finds no stale
        // child.
        EXPECT_EQ(lista.findChild<TF_Preview *>(), nullptr) << "freed when it closes";
        lista.done(0);
    }
}

} // namespace
