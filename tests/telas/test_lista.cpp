// The list screen: its filter and search (the searched field from the grid's columns, the
// content always bound), row colours, and the delete and cancel refusals.

#include "ApoioTelas.h"
#include "TestErp.h"
#include "db/DataSetModel.h"
#include "framework/forms/GradeSuite.h"

#include <cstring>

using namespace vorna;
using namespace vorna::importacao::ui;
using namespace vorna::importacao::ui::teste;

namespace {

// Expected as the second of the two messages recorded when Exclui is clicked on a batch whose
// status is neither "P" nor "D" (batch 1, status "I", below).
const QString MsgExclusao =
    QStringLiteral("ATENÇÃO! A Exclusão poderá ser feita somente para registros \"Pendentes\" e "
                   "\"Divergentes\". Por favor verifique.");
// Expected as the second of the two messages recorded when the cancel button is clicked on a batch
// whose status is neither "P" nor "D". Both batch 1 ("I") and batch 2 ("C") produce it.
const QString MsgCancelamento =
    QStringLiteral("ATENÇÃO! O Cancelamento poderá ser feita somente para registros "
                   "\"Pendentes\" e \"Divergentes\". Por favor verifique.");

// Demo batches 1 (company 1, "I"), 2 (company 1, "C"), 3 (company 2, "P"), 4 (a company
// nobody sees), 5 (another process's), and three of the test's own.
class Lista : public TelasBackends
{
protected:
    // Adds the three batches the cases below count on to the demo ones, and only then opens the
    // list screen.
    void SetUp() override
    {
        TelasBackends::SetUp();
        // A skipped backend or a failed base set-up has no database to insert into, so the inserts
        // must not run.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Supplier 104's name holds an apostrophe, doubled inside the SQL literal. The "d'avila"
        // search case finds batch 12 through it.
        host(QStringLiteral("insert into VORNA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL) "
                            "values (104, 'CARNES D''AVILA LTDA')"));
        // From the search cases, the second argument is the company and the third the supplier,
        // and statusNoBanco confirms the fourth is the status. Batches 10 and 11 belong to company
        // 1, the session's company, so the default search lists them.
        insereLote(10, 1, 101, "P", "206");
        insereLote(11, 1, 102, "D", "CSV");
        insereLote(12, 2, 104, "P", "251");
        // The screen opens after the rows exist, though the grid stays empty until pesquisa runs.
        mostraLista();
    }
};

TEST_P(Lista, AbreComFiltroPreparadoEListaVazia)
{
    EXPECT_EQ(lista->windowTitle(), QStringLiteral("Importação de Produtos"));
    // The twelve entries are the searchable columns. Index 11 is the hidden STATUS column that the
    // "coluna oculta de situação" case searches.
    ASSERT_EQ(lista->cmbCampo->count(), 12);
    EXPECT_EQ(lista->cmbCampo->currentText(), QStringLiteral("Documento"));
    EXPECT_EQ(lista->cmbCampo->itemText(11), QStringLiteral("STATUS"));
    EXPECT_EQ(lista->cmbOperador->currentText(), QStringLiteral("Contendo"));
    EXPECT_EQ(lista->cmbEmpresa->itemText(0), QStringLiteral("(00) < Todas >"));
    // The company filter starts on the session's company (1), not on "< Todas >" at index 0.
    EXPECT_EQ(lista->cmbEmpresa->currentData().toInt(), 1) << "the session's company";
    EXPECT_EQ(lista->cmbEmpresa->count(), 4) << "companies 1, 2, 3 and all; never 9";
    EXPECT_TRUE(lista->ckbPendentes->isChecked());
    EXPECT_TRUE(lista->ckbDivergente->isChecked());
    EXPECT_FALSE(lista->ckbImportado->isChecked());
    EXPECT_FALSE(lista->ckbCancelados->isChecked());
    EXPECT_TRUE(tabela().isOpen());
    // The table is opened empty, so no rows load until the first search.
    EXPECT_TRUE(tabela().isEmpty()) << "nothing before the first search";
    EXPECT_TRUE(lista->B_Print->isHidden());
    // The later tests click B_Filtro to cancel a batch, so its caption and tooltip are checked
    // here.
    EXPECT_EQ(lista->B_Filtro->text(), QStringLiteral("&Cancelar"));
    EXPECT_EQ(lista->B_Filtro->toolTip(), QStringLiteral("Cancelar o Registro Selecionado"));
    // The characters are typed in lower case, so the upper case read back comes from the field
    // itself and not from the test.
    QTest::keyClicks(lista->edtConteudo, QStringLiteral("boi gordo"));
    EXPECT_EQ(lista->edtConteudo->text(), QStringLiteral("BOI GORDO")) << "typed in upper case";
}

// One search and its expected result. The four flags follow pesquisa's order, which is pending,
// imported, divergent and cancelled. campo is an index into cmbCampo, and operador is looked up
// with findData. esperados lists the batch ids in the grid's row order.
struct CasoPesquisa
{
    const char *nome;
    // 0 stands for every company, like the "(00) < Todas >" entry. Any other value is a company
    // code.
    int empresa;
    bool p, i, d, c;
    int campo;
    const char *operador;
    const char *conteudo;
    QList<qlonglong> esperados;
};

TEST_P(Lista, PesquisaPorEmpresaStatusECampoDaGrade)
{
    // Trace of the first case: company 1 owns batches 1, 2, 10 and 11. Only "P" and "D" are
    // ticked, so 1 ("I") and 2 ("C") drop out and {10, 11} remain. Batches 4 and 5 never appear,
    // whatever the filter.
    const CasoPesquisa casos[] = {
        {"padrão: empresa da sessão, pendentes e divergentes",
         1,
         true,
         false,
         true,
         false,
         1,
         "Contendo",
         "",
         {10, 11}},
        {"todas as empresas e situações",
         0,
         true,
         true,
         true,
         true,
         1,
         "Contendo",
         "",
         {1, 2, 3, 10, 11, 12}},
        {"nenhuma situação marcada", 0, false, false, false, false, 1, "Contendo", "", {}},
        {"outra empresa", 2, true, false, true, false, 1, "Contendo", "", {3, 12}},
        {"segunda Descrição é o fornecedor",
         0,
         true,
         true,
         true,
         true,
         6,
         "Contendo",
         "cooperativa",
         {2, 3, 11}},
        {"primeira Descrição é a empresa",
         0,
         true,
         true,
         true,
         true,
         4,
         "Contendo",
         "filial",
         {3, 12}},
        {"aspas fazem parte do valor", 0, true, true, true, true, 6, "Contendo", "d'avila", {12}},
        {"aspas não mudam a instrução",
         0,
         true,
         true,
         true,
         true,
         6,
         "Contendo",
         "X' OR '1'='1",
         {}},
        {"código igual", 0, true, true, true, true, 0, "=", "10", {10}},
        {"documento dos itens", 0, true, true, true, true, 1, "=", "123", {1}},
        {"coluna oculta de situação", 0, true, true, true, true, 11, "Iniciado", "c", {2}},
        {"finalizado", 0, true, true, true, true, 6, "Finalizado", "LTDA", {1, 10, 12}},
        {"data como a grade a mostra", 0, true, true, true, true, 7, "Contendo", "06/03", {3}},
        {"data e hora como a grade as mostra",
         0,
         true,
         true,
         true,
         true,
         9,
         "=",
         "04/03/2024 09:00:00",
         {1}},
        {"data como o banco a escreve",
         0,
         true,
         true,
         true,
         true,
         7,
         "Iniciado",
         "2024-03-05",
         {2}},
    };
    // Every case sets field, operator, content and filters itself, so nothing carries over from
    // the case before.
    for (const CasoPesquisa &caso : casos) {
        SCOPED_TRACE(caso.nome);
        lista->cmbCampo->setCurrentIndex(caso.campo);
        lista->cmbOperador->setCurrentIndex(
            lista->cmbOperador->findData(QString::fromUtf8(caso.operador)));
        lista->edtConteudo->setText(QString::fromUtf8(caso.conteudo));
        pesquisa(caso.empresa, caso.p, caso.i, caso.d, caso.c);
        EXPECT_EQ(idsListados(), caso.esperados);
        // The typed content is a bound value, never text of the statement.
        const QString instrucao = tabela().sql().join(QLatin1Char('\n'));
        // Contents of three characters or fewer, such as "10", "c" or "123", could occur by chance
        // in the statement's own text, so only longer ones are checked for absence.
        if (std::strlen(caso.conteudo) > 3) {
            EXPECT_FALSE(instrucao.contains(QString::fromUtf8(caso.conteudo), Qt::CaseInsensitive))
                << instrucao.toStdString();
        }
    }
}

TEST_P(Lista, CoresDasLinhasPorSituacao)
{
    // Batch 12 becomes divergent, so the grid holds rows in all four statuses once every box is
    // ticked.
    host(QStringLiteral("update VORNA_VEN.IMPORTACAO_PRODUTO set STATUS = 'D' "
                        "where ID_IMPORTACAO_PRODUTO = 12"));
    pesquisa(0, true, true, true, true);
    // The colours come from the grid's model, read per row through Qt::ForegroundRole, not from
    // the widget.
    auto *modelo = qobject_cast<db::DataSetModel *>(lista->cxGridPrincipal->model());
    ASSERT_NE(modelo, nullptr);
    const QMap<QString, QColor> cores{{QStringLiteral("P"), Qt::black},
                                      {QStringLiteral("I"), Qt::blue},
                                      {QStringLiteral("D"), QColor(0x80, 0x00, 0x80)},
                                      {QStringLiteral("C"), Qt::red}};
    QSet<QString> vistos;
    for (int linha = 0; linha < modelo->rowCount(); ++linha) {
        const QString status = tabela().value(linha, QStringLiteral("STATUS")).toString();
        vistos.insert(status);
        // Column 1 is read in each row. If a status is missing from the map, cores.value returns
        // an invalid colour, so that row fails.
        EXPECT_EQ(modelo->data(modelo->index(linha, 1), Qt::ForegroundRole).value<QColor>(),
                  cores.value(status))
            << status.toStdString();
    }
    // All four statuses must have been seen, so every colour in the map was actually checked.
    EXPECT_EQ(vistos.size(), 4) << "a row of every status";
    EXPECT_EQ(lista->cxGridPrincipal->palette().color(QPalette::Highlight),
              TF_ImportacaoProduto::corSelecao());
    EXPECT_EQ(lista->cxGridPrincipal->palette().color(QPalette::HighlightedText),
              QColor(Qt::white));
    // The window is widened before the capture so that all columns show in the saved image.
    lista->resize(1280, 420);
    captura(*lista, "lista.png");
}

TEST_P(Lista, ExcluirECancelarSoPendentesEDivergentes)
{
    pesquisa(0, true, true, true, true);
    // The grid's current record is moved to the batch, which is the record the buttons act on.
    const auto seleciona = [this](qint64 id) {
        ASSERT_TRUE(tabela().locate(QStringLiteral("ID_IMPORTACAO_PRODUTO"), id));
    };
    // "I" and "C": both refused with a warning, nothing changes.
    for (const qint64 id : {1, 2}) {
        SCOPED_TRACE(id);
        seleciona(id);
        mensagens = Mensagens({true});
        lista->B_Exclui->click();
        seleciona(id);
        mensagens = Mensagens({true});
        lista->B_Filtro->click();
        // A refused cancel records two messages, with the warning last.
        ASSERT_EQ(mensagens.mensagens().size(), 2);
        EXPECT_EQ(mensagens.mensagens().at(1),
                  (Mensagens::Mensagem{Mensagens::Tipo::Aviso, MsgCancelamento}));
    }
    seleciona(1);
    mensagens = Mensagens({true});
    lista->B_Exclui->click();
    ASSERT_EQ(mensagens.mensagens().size(), 2);
    EXPECT_EQ(mensagens.mensagens().at(1),
              (Mensagens::Mensagem{Mensagens::Tipo::Aviso, MsgExclusao}));
    // Both refusals left the stored status as it was, and batch 1 is still listed.
    EXPECT_EQ(statusNoBanco(1), QStringLiteral("I"));
    EXPECT_EQ(statusNoBanco(2), QStringLiteral("C"));
    EXPECT_TRUE(idsListados().contains(1));

    // A cancel not confirmed changes nothing; confirmed, the batch is "C" and listed so.
    seleciona(10);
    // The question is answered No, so the batch stays pending.
    mensagens = Mensagens({false});
    lista->B_Filtro->click();
    EXPECT_EQ(statusNoBanco(10), QStringLiteral("P"));
    mensagens = Mensagens({true});
    lista->B_Filtro->click();
    EXPECT_EQ(statusNoBanco(10), QStringLiteral("C"));
    // The record is located again after the cancel, and the grid's STATUS field shows "C" too.
    seleciona(10);
    EXPECT_EQ(tabela().fieldByName(QStringLiteral("STATUS")).asString(), QStringLiteral("C"));

    // A divergent batch is deleted after the question; No keeps it.
    seleciona(11);
    mensagens = Mensagens({false});
    lista->B_Exclui->click();
    EXPECT_EQ(valor("select count(*) from VORNA_VEN.IMPORTACAO_PRODUTO "
                    "where ID_IMPORTACAO_PRODUTO = 11")
                  .toInt(),
              1);
    mensagens = Mensagens({true});
    lista->B_Exclui->click();
    // Unlike the refusals, a permitted deletion records the question only, with no warning after
    // it.
    EXPECT_EQ(mensagens.mensagens().size(), 1) << "only the question";
    EXPECT_EQ(valor("select count(*) from VORNA_VEN.IMPORTACAO_PRODUTO "
                    "where ID_IMPORTACAO_PRODUTO = 11")
                  .toInt(),
              0);
    EXPECT_FALSE(idsListados().contains(11));
}

TEST_P(Lista, LoteComDoisDocumentosEmDuasLinhasCanceladoPorQualquerUma)
{
    // Batch 10 gets a second file whose items carry documents 7 and 8, with two items for document
    // 8.
    host(QStringLiteral("insert into VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO "
                        "(ID_IMPORTACAO_PRODUTO_ARQUIVO, ID_IMPORTACAO_PRODUTO, NOME_ARQUIVO) "
                        "values (90, 10, 'DOIS_DOCUMENTOS.txt')"));
    host(QStringLiteral("insert into VORNA_VEN.IMPORTACAO_PRODUTO_ITEM "
                        "(ID_IMPORTACAO_PRODUTO_ITEM, ID_IMPORTACAO_PRODUTO_ARQUIVO, "
                        "NUMERO_CAIXA, NUMERO_DOCUMENTO, SERIE) values "
                        "(900, 90, '9700000001', 7, 1), (901, 90, '9700000002', 8, 1), "
                        "(902, 90, '9700000003', 8, 1)"));
    pesquisa(1, true, false, true, false);
    // Batch 10 now appears in two rows.
    EXPECT_EQ(idsListados(), (QList<qlonglong>{10, 10, 11}));
    // The last row is batch 11, so the row before it is batch 10's second row.
    tabela().last();
    tabela().prior(); // the second row of batch 10
    mensagens = Mensagens({true});
    lista->B_Filtro->click();
    EXPECT_EQ(statusNoBanco(10), QStringLiteral("C"));
    // Both of batch 10's rows are gone, not just the one selected. The search leaves "C" unticked,
    // so a cancelled batch is not listed.
    EXPECT_EQ(idsListados(), (QList<qlonglong>{11})) << "cancelled batches are not checked";
}

TEST_P(Lista, CancelarEExcluirAgemNoLoteDestacadoENomeadoNaPergunta)
{
    pesquisa(1, true, false, true, false);
    ASSERT_EQ(idsListados(), (QList<qlonglong>{10, 11}));
    ASSERT_TRUE(tabela().locate(QStringLiteral("ID_IMPORTACAO_PRODUTO"), 10));
    // A click below the last row: the row the buttons act on stays highlighted.
    QWidget *area = lista->cxGridPrincipal->viewport();
    // The grid has two rows, so a click 5 pixels above the viewport's bottom lands below them. The
    // current record stays on batch 10.
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(20, area->height() - 5));
    EXPECT_EQ(tabela().recNo(), 0);
    EXPECT_TRUE(lista->cxGridPrincipal->selectionModel()->isRowSelected(tabela().recNo()));

    mensagens = Mensagens({false});
    lista->B_Filtro->click();
    ASSERT_EQ(mensagens.mensagens().size(), 1);
    // The question names the batch, its status and its supplier, so the clerk sees which batch
    // will be changed.
    EXPECT_EQ(mensagens.mensagens().at(0).texto,
              QStringLiteral("Deseja cancelar o registro selecionado?\nLote 10 (P), fornecedor "
                             "FRIGORIFICO BOM CORTE LTDA"));
    ASSERT_TRUE(tabela().locate(QStringLiteral("ID_IMPORTACAO_PRODUTO"), 11));
    mensagens = Mensagens({false});
    lista->B_Exclui->click();
    ASSERT_EQ(mensagens.mensagens().size(), 1);
    EXPECT_EQ(mensagens.mensagens().at(0).texto,
              QStringLiteral("Deseja excluir registro?\nLote 11 (D), fornecedor COOPERATIVA "
                             "CARNES DO SUL"));
    // Both questions were answered No, so neither stored status changed.
    EXPECT_EQ(statusNoBanco(10), QStringLiteral("P"));
    EXPECT_EQ(statusNoBanco(11), QStringLiteral("D"));
}

VORNA_INSTANCIA_BACKENDS(Lista);

} // namespace
