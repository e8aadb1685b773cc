// The detail screen: a new batch, attaching good and bad files of every layout, the
// controls by status and layout, the look-ups, and the lock of a user without update rights.

#include "ApoioTelas.h"
#include "db/Field.h"
#include "framework/forms/GradeSuite.h"
#include "framework/forms/TDBEdit.h"
#include "framework/report/DocumentoImpresso.h"
#include "framework/report/U_Preview.h"
#include "framework/report/VisualizadorPaginas.h"
#include "telas/RodapeGrade.h"

#include <QFile>
#include <QLabel>
#include <QTextStream>

using namespace vorna;
using namespace vorna::importacao::ui;
using namespace vorna::importacao::ui::teste;

namespace {

// Fixture for the detail-screen tests: every test starts with the list screen open, and the two
// helpers read a sample's expected inconsistency list and search the recorded messages.
class Detalhe : public BaseTelas
{
protected:
    void SetUp() override
    {
        BaseTelas::SetUp();
        // The list is opened only when the base setup neither skipped the test nor failed fatally,
        // so a missing environment is reported once instead of cascading into errors from
        // mostraLista.
        if (IsSkipped() || HasFatalFailure())
            return;
        mostraLista();
    }

    // Entries a reader must record for a sample, from its expected list.
    static int entradasEsperadas(const char *amostraInconsistente)
    {
        // The expected list sits beside the sample under the same name with ".txt" replaced, e.g.
        // "csv_inconsistente.txt" becomes "csv_inconsistente.esperado.tsv".
        QString nome = amostra(amostraInconsistente);
        nome.replace(QStringLiteral(".txt"), QStringLiteral(".esperado.tsv"));
        QFile arquivo(nome);
        // EXPECT rather than ASSERT because the helper returns a value; when the open fails, the
        // failure is recorded and the empty read below yields 0.
        EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly | QIODevice::Text)) << nome.toStdString();
        // The first line is taken as a header: a header plus 11 rows trims to 12 lines, giving 11.
        // An empty or unreadable file trims to "", which splits into one element and gives 0.
        return QString::fromUtf8(arquivo.readAll()).trimmed().split(QLatin1Char('\n')).size() - 1;
    }

    // A prefix match, so error texts that carry extra detail after a known opening still count;
    // the type must match too.
    bool existeMensagem(Mensagens::Tipo tipo, const QString &inicio)
    {
        for (const auto &m : mensagens.mensagens())
            if (m.tipo == tipo && m.texto.startsWith(inicio))
                return true;
        return false;
    }
};

// A new batch opened from the list inherits the filter's company, looks up the supplier, saves
// with the chosen layout and shows up in the list.
TEST_F(Detalhe, NovoLoteComEmpresaDoFiltroELeiauteGravado)
{
    // The search here sets the filter whose company, 2, the new batch must start with.
    pesquisa(2, true, false, true, false);
    // The first lambda runs while the detail screen is shown modally; the last one is what opens
    // it.
    duranteModal(
        detalhe(),
        [&] {
            EXPECT_EQ(detalhe().windowTitle(), QStringLiteral("Detalhe Importação de Produtos"));
            // Before any save the batch is still being inserted, already with status "P".
            EXPECT_EQ(tabela().state(), db::DataSet::State::Insert);
            EXPECT_EQ(tabela().fieldByName(QStringLiteral("STATUS")).asString(),
                      QStringLiteral("P"));
            EXPECT_EQ(detalhe().edtEmpresa->text(), QStringLiteral("2")) << "the filter's";
            EXPECT_EQ(detalhe().txtEmpresa->text(),
                      QStringLiteral("FRIGORIFICO VORNA FILIAL SUL LTDA"));
            EXPECT_FALSE(detalhe().edtEmpresa->isReadOnly());
            EXPECT_EQ(detalhe().cmbPadraoLayout->currentIndex(), 0);
            // The edit must hold the focus first so that moving the focus away afterwards counts
            // as leaving it.
            detalhe().edtFornecedor->setFocus();
            detalhe().edtFornecedor->setText(QStringLiteral("102"));
            detalhe().cmbPadraoLayout->setFocus(); // leaving the edit looks the name up
            EXPECT_EQ(detalhe().txtFornecedor->text(), QStringLiteral("COOPERATIVA CARNES DO SUL"));
            // Entry 2 is the layout stored as "218", as the final query confirms.
            detalhe().cmbPadraoLayout->setCurrentIndex(2);
            EXPECT_FALSE(detalhe().edtDocumento->isReadOnly());
            // Saving closes the screen, which ends the modal and lets the checks after
            // duranteModal run.
            detalhe().B_Grava->click();
            EXPECT_FALSE(detalhe().isVisible());
        },
        [&] { lista->B_Novo->click(); });
    // The whole new-and-save path raised no message of any kind.
    EXPECT_EQ(mensagens.mensagens(), QList<Mensagens::Mensagem>());
    // The next value of the batch sequence after the demo's five.
    EXPECT_EQ(valor("select CODIGO_EMPRESA || '/' || CODIGO_FORNECEDOR || '/' || STATUS || '/' "
                    "|| LAYOUT || '/' || USUARIO_CRIACAO from VORNA_VEN.IMPORTACAO_PRODUTO "
                    "where ID_IMPORTACAO_PRODUTO = 6")
                  .toString(),
              QStringLiteral("2/102/P/218/VORNA"));
    EXPECT_TRUE(idsListados().contains(6)) << "the list shows the new batch";
}

TEST_F(Detalhe, NovoNaTelaGravaOAtualEComecaOutro)
{
    // Batch 33 starts pending with layout "CSV"; the layout change below is what B_Novo must save
    // before starting over.
    insereLote(33, 1, 101, "P", "CSV");
    abreLote(33, [&] {
        auto &d = detalhe();
        d.cmbPadraoLayout->setCurrentIndex(2);
        d.B_Novo->click();
        EXPECT_EQ(tabela().state(), db::DataSet::State::Insert);
        // A new record has replaced 33 in the table, back in Insert state with status "P".
        EXPECT_NE(tabela().fieldByName(QStringLiteral("ID_IMPORTACAO_PRODUTO")).asInteger(), 33);
        EXPECT_EQ(tabela().fieldByName(QStringLiteral("STATUS")).asString(), QStringLiteral("P"));
        EXPECT_EQ(d.cmbPadraoLayout->currentIndex(), 0);
        EXPECT_TRUE(d.edtDocumento->isReadOnly());
        EXPECT_TRUE(d.Q_ItensImportados->isEmpty());
        EXPECT_FALSE(d.edtEmpresa->isReadOnly());
        // The status label is built from the new record's id, so the id is read back rather than
        // hard-coded.
        EXPECT_EQ(
            d.lblSituacao->text(),
            QStringLiteral("Lote %1: Pendente")
                .arg(tabela().fieldByName(QStringLiteral("ID_IMPORTACAO_PRODUTO")).asInteger()));
    });
    EXPECT_EQ(valor("select LAYOUT from VORNA_VEN.IMPORTACAO_PRODUTO "
                    "where ID_IMPORTACAO_PRODUTO = 33")
                  .toString(),
              QStringLiteral("218"))
        << "the batch on screen was saved first";
}

// One layout under test: the combo entry its stored code selects, the supplier, the code, a good
// sample with its item count and a bad sample.
struct CasoLeiaute
{
    int entrada;
    int fornecedor;
    const char *codigo;
    const char *bom;
    // Items the good sample must load into the item grid.
    int itens;
    const char *ruim;
};

// For each layout, a bad file is refused with its report and then a good file loads; the batch
// status, grids, footer and locked header are checked after each.
TEST_F(Detalhe, AnexaArquivoRuimEDepoisBomEmCadaLeiaute)
{
    const CasoLeiaute casos[] = {
        {0, 101, "206", "erp_376_valido.txt", 4, "erp_inconsistente.txt"},
        {1, 101, "CSV", "csv_valido.txt", 3, "csv_inconsistente.txt"},
        {2, 102, "218", "txt218_valido.txt", 3, "txt218_inconsistente.txt"},
        {3, 102, "251", "txt251_valido.txt", 3, "txt251_inconsistente.txt"},
    };
    for (const CasoLeiaute &caso : casos) {
        SCOPED_TRACE(caso.codigo);
        // Ids 20 to 23, one per case, so the four batches never share a row.
        const qint64 id = 20 + caso.entrada;
        insereLote(id, 1, caso.fornecedor, "P", caso.codigo);
        abreLote(id, [&] {
            EXPECT_EQ(detalhe().cmbPadraoLayout->currentIndex(), caso.entrada);
            EXPECT_FALSE(detalhe().B_Inconsistencia->isEnabled());

            // A fresh recorder whose single scripted answer is yes, the reply to the import
            // question.
            mensagens = Mensagens({true});
            // The single modal is the inconsistency report opened for the bad file.
            EXPECT_EQ(anexa(amostra(caso.ruim)), 1) << "the inconsistency report";
            EXPECT_TRUE(existeMensagem(Mensagens::Tipo::Erro,
                                       QStringLiteral("Existem inconsistências no arquivo.")));
            // The refused file still moves the batch to "D", both in the database and in the
            // record on screen.
            EXPECT_EQ(statusNoBanco(id), QStringLiteral("D"));
            EXPECT_EQ(tabela().fieldByName(QStringLiteral("STATUS")).asString(),
                      QStringLiteral("D"));
            // The grid holds one row per data line of the expected list.
            EXPECT_EQ(detalhe().Q_Inconsistencia.count(), entradasEsperadas(caso.ruim));
            EXPECT_TRUE(detalhe().B_Inconsistencia->isEnabled());
            EXPECT_TRUE(detalhe().Q_ItensImportados->isEmpty());
            EXPECT_FALSE(detalhe().edtEmpresa->isReadOnly()) << "no items yet";
            if (caso.entrada == 1)
                captura(detalhe(), "detalhe_divergente.png");

            // The good file opens no modal; the only prompt is the import question, answered by
            // the recorder.
            EXPECT_EQ(anexa(amostra(caso.bom)), 0);
            EXPECT_EQ(mensagens.mensagens(),
                      (QList<Mensagens::Mensagem>{{Mensagens::Tipo::Pergunta,
                                                   QStringLiteral("Deseja importar o arquivo?")}}));
            EXPECT_EQ(detalhe().Q_ItensImportados->recordCount(), caso.itens);
            EXPECT_EQ(statusNoBanco(id), QStringLiteral("D")) << "a good file keeps \"D\"";
            EXPECT_TRUE(detalhe().Q_Inconsistencia.isEmpty()) << "only the last file's";
            EXPECT_TRUE(detalhe().B_Inconsistencia->isEnabled()) << "stays enabled";
            EXPECT_EQ(detalhe().lblStatusImportacao->text(),
                      QStringLiteral("Importação do Arquivo Concluída!"));
            // Company, supplier and layout hold once a file is stored.
            EXPECT_TRUE(detalhe().edtEmpresa->isReadOnly());
            EXPECT_FALSE(detalhe().btnFornecedor->isEnabled());
            EXPECT_FALSE(detalhe().cmbPadraoLayout->isEnabled());
            // Net weight summed over every item of every file of this batch, joining items to
            // their files.
            const double liquido = valor(QStringLiteral("select sum(PESO_LIQUIDO) from "
                                                        "VORNA_VEN.IMPORTACAO_PRODUTO_ITEM I join "
                                                        "VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO A on "
                                                        "A.ID_IMPORTACAO_PRODUTO_ARQUIVO = "
                                                        "I.ID_IMPORTACAO_PRODUTO_ARQUIVO where "
                                                        "A.ID_IMPORTACAO_PRODUTO = %1")
                                             .arg(id))
                                       .toDouble();
            // A positive sum keeps the footer comparison below from passing on an empty grid.
            EXPECT_GT(liquido, 0);
            // The footer total must match the database sum in the ",#0.000" pattern; the field
            // itself carries a different display pattern, checked next.
            EXPECT_EQ(detalhe().cxGridItensRodape->textoSoma(QStringLiteral("PESO_LIQUIDO")),
                      db::formatNumber(liquido, QStringLiteral(",#0.000")));
            EXPECT_EQ(detalhe()
                          .Q_ItensImportados->fieldByName(QStringLiteral("PESO_LIQUIDO"))
                          .displayFormat(),
                      QStringLiteral("#,##0.000"));
        });
    }
}

// A missing path and a missing supplier are both refused with a message and leave no file row; a
// supplier typed just before attaching is accepted.
TEST_F(Detalhe, SemEmpresaOuArquivoInexistenteNadaEGravado)
{
    insereLote(30, 1, 101, "P", "CSV");
    abreLote(30, [&] {
        auto &d = detalhe();
        mensagens = Mensagens();
        // A path that does not exist on disk.
        detalhe().edtCaminhoArquivo->setText(QStringLiteral("/nao/existe.txt"));
        detalhe().btnAdicionaArquivo->click();
        // Exactly one message; its text uses "\r" as the line break between the failure and its
        // reason.
        ASSERT_EQ(mensagens.mensagens().size(), 1);
        EXPECT_EQ(mensagens.mensagens().at(0).texto,
                  QStringLiteral("Falha ao importar o arquivo.\rArquivo informado não "
                                 "localizado. Por favor verifique."));
        EXPECT_TRUE(detalhe().edtCaminhoArquivo->text().isEmpty());

        // With the supplier cleared on the record, the next attach is refused before any file is
        // read.
        tabela().fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).clear();
        EXPECT_EQ(anexa(amostra("csv_valido.txt")), 0);
        EXPECT_TRUE(existeMensagem(Mensagens::Tipo::Erro,
                                   QStringLiteral("Falha ao importar o arquivo.\rATENÇÃO! É "
                                                  "necessário informar o fornecedor.")));
        EXPECT_EQ(statusNoBanco(30), QStringLiteral("P")) << "a refusal marks nothing";
        EXPECT_EQ(valor("select count(*) from VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO "
                        "where ID_IMPORTACAO_PRODUTO = 30")
                      .toInt(),
                  0);

        // The supplier typed and "+" pressed at once (the button never takes the focus):
        // the typed code is saved with the header before the file is read.
        d.edtFornecedor->setFocus();
        // Text is set without moving the focus, so no exit handler has run when the attach starts.
        d.edtFornecedor->setText(QStringLiteral("101"));
        EXPECT_EQ(anexa(amostra("csv_valido.txt")), 0);
        // The three items of csv_valido loaded and the name label filled, so the typed code
        // reached the record.
        EXPECT_EQ(d.Q_ItensImportados->recordCount(), 3);
        EXPECT_EQ(d.txtFornecedor->text(), QStringLiteral("FRIGORIFICO BOM CORTE LTDA"));
    });
}

TEST_F(Detalhe, TestarArquivoMostraInconsistenciasSemGravar)
{
    insereLote(31, 1, 101, "P", "CSV");
    abreLote(31, [&] {
        auto &d = detalhe();
        EXPECT_EQ(d.B_TestarArquivo->text(), QStringLiteral("Testar arquivo"));
        mensagens = Mensagens();
        d.edtCaminhoArquivo->setText(amostra("csv_inconsistente.txt"));
        // comModais counts the modals opened: one for the inconsistent file, its report, and none
        // for the valid one.
        EXPECT_EQ(comModais([&] { d.B_TestarArquivo->click(); }), 1) << "the report";
        ASSERT_EQ(mensagens.mensagens().size(), 1);
        // The summary gives the file's base name, the count of inconsistencies and the layout
        // code.
        EXPECT_EQ(mensagens.mensagens().at(0).texto,
                  QStringLiteral("O arquivo csv_inconsistente.txt tem 11 inconsistência(s) no "
                                 "leiaute \"CSV\". Nada foi gravado."));
        EXPECT_EQ(d.Q_Inconsistencia.count(), 11);
        EXPECT_TRUE(d.B_Inconsistencia->isEnabled());

        mensagens = Mensagens();
        d.edtCaminhoArquivo->setText(amostra("csv_valido.txt"));
        EXPECT_EQ(comModais([&] { d.B_TestarArquivo->click(); }), 0);
        ASSERT_EQ(mensagens.mensagens().size(), 1);
        EXPECT_EQ(mensagens.mensagens().at(0).texto,
                  QStringLiteral("O arquivo csv_valido.txt está consistente no leiaute \"CSV\": "
                                 "3 item(ns) pode(m) ser importado(s). Nada foi gravado."));
        // A consistent test empties the grid left by the previous one.
        EXPECT_TRUE(d.Q_Inconsistencia.isEmpty());
    });
    // After the screen is gone, the batch is still pending with no file row stored.
    EXPECT_EQ(statusNoBanco(31), QStringLiteral("P"));
    EXPECT_EQ(valor("select count(*) from VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO "
                    "where ID_IMPORTACAO_PRODUTO = 31")
                  .toInt(),
              0);
}

TEST_F(Detalhe, RemoveArquivoEImprimeItensEmPaisagem)
{
    insereLote(32, 1, 101, "P", "CSV");
    abreLote(32, [&] {
        auto &d = detalhe();
        EXPECT_EQ(anexa(amostra("csv_valido.txt")), 0);
        ASSERT_EQ(d.Q_ItensImportados->recordCount(), 3);

        // The item grid's printout opens beside the screen, not modal, in landscape.
        d.btnImprimir->click();
        // The preview is looked up as a child of the detail screen.
        framework::TF_Preview *preview = d.findChild<framework::TF_Preview *>();
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(preview->isVisible());
        EXPECT_FALSE(preview->isModal());
        EXPECT_EQ(preview->ppViewer1()->documento()->layoutPagina().orientation(),
                  QPageLayout::Landscape);
        // Closed so that only the search dialog is counted by the modal checks below.
        preview->close();

        // The only file is chosen in the search; No keeps it, Yes removes it with its items.
        mensagens = Mensagens({false});
        // The second lambda confirms the search dialog; that dialog is the single modal counted,
        // while the removal question is answered by the recorder.
        EXPECT_EQ(comModais([&] { d.btnRemoveArquivo->click(); },
                            [](QDialog &) { search::F_PesquisaGlobal5->B_OK->click(); }),
                  1);
        // Answering no leaves all three items in place.
        EXPECT_EQ(d.Q_ItensImportados->recordCount(), 3);
        mensagens = Mensagens({true});
        EXPECT_EQ(comModais([&] { d.btnRemoveArquivo->click(); },
                            [](QDialog &) { search::F_PesquisaGlobal5->B_OK->click(); }),
                  1);
        // Under yes, the removal question is the only message recorded.
        EXPECT_EQ(mensagens.mensagens(),
                  (QList<Mensagens::Mensagem>{
                      {Mensagens::Tipo::Pergunta,
                       QStringLiteral("Deseja remover o arquivo selecionado?")}}));
        EXPECT_TRUE(d.Q_ItensImportados->isEmpty());
        EXPECT_TRUE(d.edtCaminhoArquivo->text().isEmpty());
        EXPECT_FALSE(d.edtEmpresa->isReadOnly()) << "no items: the header is free again";
    });
    // The removed file's row is gone from the database as well.
    EXPECT_EQ(valor("select count(*) from VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO "
                    "where ID_IMPORTACAO_PRODUTO = 32")
                  .toInt(),
              0);
}

// Expected state of the controls after habilitaControles for one status on one batch.
struct CasoControles
{
    qint64 lote; // 1 has items, 3 has none
    char status;
    // Header: company, supplier and layout editable; file: path plus add and remove; save: button
    // and menu item; import: the import button.
    bool cabecalho, arquivo, grava, importar;
    // Expected caption of the import button, '&' accelerator included.
    const char *legenda;
};

TEST_F(Detalhe, HabilitaControlesPorSituacaoEItens)
{
    const CasoControles casos[] = {
        {3, 'P', true, true, true, true, "&Importar"},
        {3, 'D', true, true, true, true, "&Importar"},
        {1, 'P', false, true, true, true, "&Importar"},
        {1, 'D', false, true, true, true, "&Importar"},
        {1, 'I', false, false, false, true, "&Desfaz Importação"},
        {1, 'C', false, false, false, false, "&Importar"},
    };
    for (const CasoControles &caso : casos) {
        // Traces read like "P lote 3".
        SCOPED_TRACE(std::string(1, caso.status) + " lote " + std::to_string(caso.lote));
        abreLote(caso.lote, [&] {
            auto &d = detalhe();
            // Text placed in the path so the check below proves habilitaControles clears it.
            d.edtCaminhoArquivo->setText(QStringLiteral("x"));
            // Called directly with the status under test, whatever status the batch has in the
            // database.
            d.habilitaControles(QLatin1Char(caso.status));
            EXPECT_TRUE(d.edtCaminhoArquivo->text().isEmpty());
            // Editable header fields use the window colour; locked ones the button-face colour.
            const QColor fundoCabecalho = caso.cabecalho ? d.corJanela() : d.corFaceBotao();
            // Cast so the initializer list has a single element type.
            for (QLineEdit *e : {static_cast<QLineEdit *>(d.edtEmpresa),
                                 static_cast<QLineEdit *>(d.edtFornecedor)}) {
                EXPECT_EQ(e->isReadOnly(), !caso.cabecalho) << e->objectName().toStdString();
                EXPECT_EQ(e->palette().color(QPalette::Base), fundoCabecalho);
            }
            EXPECT_EQ(d.btnEmpresa->isEnabled(), caso.cabecalho);
            EXPECT_EQ(d.btnFornecedor->isEnabled(), caso.cabecalho);
            EXPECT_EQ(d.cmbPadraoLayout->isEnabled(), caso.cabecalho);
            EXPECT_EQ(d.edtCaminhoArquivo->isReadOnly(), !caso.arquivo);
            EXPECT_EQ(d.btnAdicionaArquivo->isEnabled(), caso.arquivo);
            EXPECT_EQ(d.btnRemoveArquivo->isEnabled(), caso.arquivo);
            EXPECT_EQ(d.B_Grava->isEnabled(), caso.grava);
            EXPECT_EQ(d.Grava1->isEnabled(), caso.grava);
            EXPECT_EQ(d.B_Importar->isEnabled(), caso.importar);
            EXPECT_EQ(d.B_Importar->text(), QString::fromUtf8(caso.legenda));
            // Only status "I" also checks the document edit's background.
            if (caso.status == 'I') {
                EXPECT_EQ(d.edtDocumento->palette().color(QPalette::Base), d.corFaceBotao());
            }
        });
    }
    abreLote(3, [&] { captura(detalhe(), "detalhe_pendente.png"); });
    abreLote(2, [&] { captura(detalhe(), "detalhe_cancelado.png"); });
}

TEST_F(Detalhe, DocumentoESerieConformeLeiaute)
{
    abreLote(3, [&] {
        auto &d = detalhe();
        EXPECT_EQ(d.cmbPadraoLayout->currentIndex(), 3) << "batch 3 is stored as 251";
        // Ends on entry 0 again to prove that returning to it locks the fields once more.
        for (const int entrada : {0, 1, 2, 3, 0}) {
            SCOPED_TRACE(entrada);
            d.cmbPadraoLayout->setCurrentIndex(entrada);
            // Only entry 0 locks document and series.
            const bool editavel = entrada != 0;
            for (framework::TDBEdit *e : {d.edtDocumento, d.edtSerie}) {
                EXPECT_EQ(e->isReadOnly(), !editavel);
                // Locked fields show red text on the menu colour; editable ones black text on the
                // window colour.
                EXPECT_EQ(e->palette().color(QPalette::Text),
                          editavel ? QColor(Qt::black) : QColor(Qt::red));
                EXPECT_EQ(e->palette().color(QPalette::Base),
                          editavel ? d.corJanela() : d.corMenu());
            }
        }
    });
}

TEST_F(Detalhe, LeiauteEInconsistenciasAbremSeusRelatorios)
{
    abreLote(3, [&] {
        auto &d = detalhe();
        for (const int entrada : {0, 1, 2, 3}) {
            SCOPED_TRACE(entrada);
            d.cmbPadraoLayout->setCurrentIndex(entrada);
            // Each layout entry opens one modal, its report.
            EXPECT_EQ(comModais([&] { d.B_Layout->click(); }), 1);
        }
        // Nothing to show before a file found inconsistencies.
        EXPECT_FALSE(d.B_Inconsistencia->isEnabled());
        // A disabled button ignores click(), so no modal opens.
        EXPECT_EQ(comModais([&] { d.B_Inconsistencia->click(); }), 0);
    });
}

TEST_F(Detalhe, PesquisasDeEmpresaEFornecedorPorF3)
{
    abreLote(3, [&] {
        auto &d = detalhe();
        // F3 opens the search; the first company by name is 2, the first supplier 103.
        d.edtEmpresa->setFocus();
        QString titulo;
        // F3 on the focused edit opens the search; the handler accepts its first row.
        EXPECT_EQ(comModais([&] { QTest::keyClick(d.edtEmpresa, Qt::Key_F3); },
                            [&](QDialog &dialogo) {
                                titulo = dialogo.objectName();
                                search::F_PesquisaGlobal5->B_OK->click();
                            }),
                  1);
        // The chosen code is written to the record and the name label is filled.
        EXPECT_EQ(tabela().fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(), 2);
        EXPECT_EQ(d.txtEmpresa->text(), QStringLiteral("FRIGORIFICO VORNA FILIAL SUL LTDA"));
        d.edtFornecedor->setFocus();
        EXPECT_EQ(comModais([&] { QTest::keyClick(d.edtFornecedor, Qt::Key_F3); },
                            [&](QDialog &) { search::F_PesquisaGlobal5->B_OK->click(); }),
                  1);
        EXPECT_EQ(tabela().fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).asInteger(), 103);
        EXPECT_EQ(d.txtFornecedor->text(), QStringLiteral("ABATEDOURO SAO JOSE LTDA"));

        // A company the user may not see is not found; the focus goes back.
        mensagens = Mensagens();
        d.edtEmpresa->setText(QStringLiteral("9"));
        // UpdateRecord writes the text into the field and the exit handler is then called
        // directly, without moving the focus.
        d.edtEmpresa->UpdateRecord();
        d.edtEmpresaExit();
        ASSERT_EQ(mensagens.mensagens().size(), 1);
        EXPECT_EQ(mensagens.mensagens().at(0),
                  (Mensagens::Mensagem{Mensagens::Tipo::Erro,
                                       QStringLiteral("ATENÇÃO! Empresa não localizada. Por "
                                                      "favor verifique.")}));
        // After the error, the focus is back on the company edit.
        EXPECT_EQ(d.focusWidget(), d.edtEmpresa);
        // No code clears code and name.
        d.edtEmpresa->setText(QString());
        d.edtEmpresa->UpdateRecord();
        d.edtEmpresaExit();
        // An empty code nulls both the code and the company name on the record.
        EXPECT_TRUE(tabela().fieldByName(QStringLiteral("CODIGO_EMPRESA")).isNull());
        EXPECT_TRUE(tabela().fieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA")).isNull());
        mensagens = Mensagens();
        d.edtFornecedor->setText(QStringLiteral("999"));
        d.edtFornecedor->UpdateRecord();
        // The same path for the supplier: an unknown code yields one error message.
        d.edtFornecedorExit();
        ASSERT_EQ(mensagens.mensagens().size(), 1);
        EXPECT_EQ(mensagens.mensagens().at(0).texto,
                  QStringLiteral("ATENÇÃO! Fornecedor não localizado. Por favor verifique."));
    });
    EXPECT_EQ(valor("select CODIGO_EMPRESA from VORNA_VEN.IMPORTACAO_PRODUTO "
                    "where ID_IMPORTACAO_PRODUTO = 3")
                  .toInt(),
              2)
        << "leaving without saving keeps the batch";
}

TEST_F(Detalhe, UsuarioSemDireitoDeAlterarVeTelaTravada)
{
    // The flag is set on the user that batches record as their creator, before the screen opens.
    host(QStringLiteral("update VORNA.USUARIO set NO_UPDATE = 1 where USUARIO = 'VORNA'"));
    abreLote(3, [&] {
        auto &d = detalhe();
        EXPECT_GT(d.SavedObjectsCount, 0);
        // Every button that edits, imports, tests or looks up is disabled; only exit remains
        // usable.
        for (QToolButton *b :
             {static_cast<QToolButton *>(d.B_Grava), static_cast<QToolButton *>(d.B_Novo),
              static_cast<QToolButton *>(d.B_Importar),
              static_cast<QToolButton *>(d.B_TestarArquivo),
              static_cast<QToolButton *>(d.btnAdicionaArquivo),
              static_cast<QToolButton *>(d.btnRemoveArquivo),
              static_cast<QToolButton *>(d.btnEmpresa)})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_TRUE(d.B_Sair->isEnabled());
        // The save menu item is locked along with the save button.
        EXPECT_FALSE(d.Grava1->isEnabled());
    });
    EXPECT_TRUE(mensagens.mensagens().isEmpty()) << "closing asks nothing";
}

} // namespace
