// The detail screen's safeguards: a header the list could never show again is not saved, the
// close question never stands for the typed document, an empty inconsistency list says so,
// a failed removal says its prefix once, the open-batch decision is the core's, the footer
// never clips a figure and the item printout carries every column with the sums.

#include "ApoioTelas.h"
#include "PalavrasPdf.h"
#include "framework/forms/GradeSuite.h"
#include "framework/forms/TDBEdit.h"
#include "framework/report/DocumentoImpresso.h"
#include "framework/report/U_Preview.h"
#include "framework/report/VisualizadorPaginas.h"
#include "import/ImportacaoProduto.h"
#include "telas/ImpressaoItens.h"
#include "telas/RodapeGrade.h"

#include <QHeaderView>
#include <QPageSize>

using namespace vorna;
using namespace vorna::importacao::ui;
using namespace vorna::importacao::ui::teste;

namespace {

// The warning the screen gives when the supplier lookup fails. It is expected both for an empty
// code and for an unknown one.
const QString MsgFornecedor =
    QStringLiteral("ATENÇÃO! Fornecedor não localizado. Por favor verifique.");

// Fixture for the detail screen's rule tests, and each test begins with the list screen shown.
class Regras : public BaseTelas
{
protected:
    void SetUp() override
    {
        BaseTelas::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        mostraLista();
    }

    // Counts stored batch headers with this id. A result of 0 means the header was never saved.
    int lotes(qint64 id)
    {
        return valor(QStringLiteral("select count(*) from VORNA_VEN.IMPORTACAO_PRODUTO "
                                    "where ID_IMPORTACAO_PRODUTO = %1")
                         .arg(id))
            .toInt();
    }

    // A batch of three boxes whose gross weight sums to 1.366.675,000.
    void loteDeGrandesPesos(qint64 id)
    {
        // The file row reuses the batch id, and the item ids are id*10+1 to id*10+3, so batch 37
        // gets items 371, 372 and 373. Net weight sums to 455550.111*2 + 455550.112 = 1366650.334,
        // and each box has a total tare of 8.222.
        insereLote(id, 1, 101, "P", "CSV");
        host(QStringLiteral("insert into VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO "
                            "(ID_IMPORTACAO_PRODUTO_ARQUIVO, ID_IMPORTACAO_PRODUTO, NOME_ARQUIVO) "
                            "values (%1, %1, 'CARGA_GRANDE_0412.txt')")
                 .arg(id));
        host(QStringLiteral(
                 "insert into VORNA_VEN.IMPORTACAO_PRODUTO_ITEM (ID_IMPORTACAO_PRODUTO_ITEM, "
                 "ID_IMPORTACAO_PRODUTO_ARQUIVO, NUMERO_CAIXA, QUANTIDADE, PESO_BRUTO, "
                 "PESO_LIQUIDO, TARA_INTERNA, TARA_EXTERNA, TARA_TOTAL, NUMERO_DOCUMENTO, SERIE) "
                 "values (%2, %1, '9700000001', 1, 455558.333, 455550.111, 3.111, 5.111, "
                 "8.222, 4455, 7), (%3, %1, '9700000002', 1, 455558.333, 455550.111, 3.111, "
                 "5.111, 8.222, 4455, 7), (%4, %1, '9700000003', 1, 455558.334, 455550.112, "
                 "3.111, 5.111, 8.222, 4455, 7)")
                 .arg(id)
                 .arg(id * 10 + 1)
                 .arg(id * 10 + 2)
                 .arg(id * 10 + 3));
    }
};

// The three ways a case tries to persist the header: the Save button, attaching a file through
// "+", or closing and answering yes to the save question.
enum class Gravacao { Grava, Adiciona, SairGravando };

// One refused-save case: its trace label, the supplier code typed (an empty code means none) and
// the way it tries to save.
struct CasoFornecedor
{
    const char *nome;
    const char *fornecedor;
    Gravacao gravacao;
};

// Each case opens a new batch through New, types the supplier and tries to persist it. It then
// expects the supplier warning, the window still open and no header row stored under the id read
// on entry.
TEST_F(Regras, LoteSemFornecedorConhecidoNaoEGravado)
{
    const CasoFornecedor casos[] = {
        {"Grava sem fornecedor", "", Gravacao::Grava},
        {"Grava com fornecedor desconhecido", "999", Gravacao::Grava},
        {"\"+\" com fornecedor desconhecido", "999", Gravacao::Adiciona},
        {"sair respondendo Sim, sem fornecedor", "", Gravacao::SairGravando},
    };
    // Batches listed: leaving a new one asks whether to save it.
    pesquisa(0, true, true, true, true);
    for (const CasoFornecedor &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The id is read inside the modal and checked after it closes. ASSERT_NE makes sure the
        // new record really had one.
        qint64 id = 0;
        // The second lambda opens the detail screen through the list's New button, and the first
        // runs while that screen is modal.
        duranteModal(
            detalhe(),
            [&] {
                auto &d = detalhe();
                id = tabela().fieldByName(QStringLiteral("ID_IMPORTACAO_PRODUTO")).asInteger();
                d.edtFornecedor->setFocus();
                d.edtFornecedor->setText(QString::fromLatin1(caso.fornecedor));
                d.edtEmpresa->setFocus(); // leaving looks the supplier up
                switch (caso.gravacao) {
                case Gravacao::Grava:
                    mensagens = Mensagens();
                    d.B_Grava->click();
                    break;
                case Gravacao::Adiciona:
                    // The attach result is left unchecked here. Only the warning and the missing
                    // header are asserted for this path.
                    anexa(amostra("csv_valido.txt"));
                    break;
                case Gravacao::SairGravando:
                    // The single true answers yes to the close question, so the screen tries to
                    // save before leaving.
                    mensagens = Mensagens({true});
                    d.B_Sair->click();
                    break;
                }
                EXPECT_TRUE(mensagens.mensagens().contains(
                    Mensagens::Mensagem{Mensagens::Tipo::Aviso, MsgFornecedor}));
                EXPECT_TRUE(d.isVisible()) << "the clerk may still fix the header";
            },
            [&] { lista->B_Novo->click(); });
        ASSERT_NE(id, 0);
        EXPECT_EQ(lotes(id), 0);
    }
}

// Typing a document and series and then closing asks no question at all. The window simply closes,
// since those two fields are not saved by Sair.
TEST_F(Regras, FecharComDocumentoDigitadoNaoPrometeGravalo)
{
    insereLote(34, 1, 101, "P", "CSV");
    abreLote(34, [&] {
        auto &d = detalhe();
        d.edtDocumento->setFocus();
        d.edtDocumento->setText(QStringLiteral("777"));
        d.edtSerie->setFocus();
        d.edtSerie->setText(QStringLiteral("3"));
        mensagens = Mensagens();
        d.B_Sair->click();
        EXPECT_EQ(mensagens.mensagens(), QList<Mensagens::Mensagem>())
            << "document and series are not kept: no question stands for them";
        EXPECT_FALSE(d.isVisible());
    });
}

TEST_F(Regras, InconsistenciasDeArquivoSemNenhumaDizQueNaoHa)
{
    insereLote(35, 1, 101, "P", "CSV");
    abreLote(35, [&] {
        auto &d = detalhe();
        // The inconsistent sample returns 1 and the valid one then returns 0, so the last file
        // attached has no inconsistencies.
        EXPECT_EQ(anexa(amostra("csv_inconsistente.txt")), 1);
        EXPECT_EQ(anexa(amostra("csv_valido.txt")), 0);
        ASSERT_TRUE(d.B_Inconsistencia->isEnabled());
        mensagens = Mensagens();
        // comModais returning 0 means no inconsistency window opened. Only the single "no
        // inconsistencies" warning appears.
        EXPECT_EQ(comModais([&] { d.B_Inconsistencia->click(); }), 0);
        EXPECT_EQ(mensagens.mensagens(),
                  (QList<Mensagens::Mensagem>{
                      {Mensagens::Tipo::Aviso,
                       QStringLiteral("O último arquivo não tem inconsistências.")}}));
    });
}

TEST_F(Regras, FalhaAoRemoverArquivoDizOPrefixoUmaVez)
{
    insereLote(36, 1, 101, "P", "CSV");
    abreLote(36, [&] {
        auto &d = detalhe();
        ASSERT_EQ(anexa(amostra("csv_valido.txt")), 0);
        // The trigger aborts every delete on the item table with its own text, which makes the
        // file removal fail partway.
        host(QStringLiteral("create trigger VORNA_VEN.TRG_REMOCAO_BLOQUEADA before delete on "
                            "IMPORTACAO_PRODUTO_ITEM begin select raise(abort, 'remocao "
                            "bloqueada'); end"));
        // The true answers the removal question, and the file search dialog's OK chooses the file.
        mensagens = Mensagens({true});
        comModais([&] { d.btnRemoveArquivo->click(); },
                  [](QDialog &) { search::F_PesquisaGlobal5->B_OK->click(); });
        // Two messages come up: the question first and then the error. The error must carry the
        // prefix only once plus the database's reason, and the three items must remain.
        ASSERT_EQ(mensagens.mensagens().size(), 2);
        const Mensagens::Mensagem erro = mensagens.mensagens().at(1);
        EXPECT_EQ(erro.tipo, Mensagens::Tipo::Erro);
        EXPECT_TRUE(
            erro.texto.startsWith(QStringLiteral("Falha ao remover o arquivo selecionado. ")));
        EXPECT_EQ(erro.texto.count(QStringLiteral("Falha ao remover")), 1)
            << erro.texto.toStdString();
        EXPECT_TRUE(erro.texto.contains(QStringLiteral("remocao bloqueada")));
        EXPECT_EQ(d.Q_ItensImportados->recordCount(), 3);
    });
}

TEST_F(Regras, LoteAbertoComoONucleoDecide)
{
    abreLote(3, [&] {
        auto &d = detalhe();
        // For every status, each control's state must match importacao::loteAberto, so the screen
        // follows the same rule as the core.
        for (const char *status : {"P", "D", "I", "C"}) {
            SCOPED_TRACE(status);
            const bool aberto = importacao::loteAberto(QString::fromLatin1(status));
            // habilitaControles takes only the status's first character.
            d.habilitaControles(QLatin1Char(status[0]));
            EXPECT_EQ(d.btnAdicionaArquivo->isEnabled(), aberto);
            EXPECT_EQ(d.btnRemoveArquivo->isEnabled(), aberto);
            EXPECT_EQ(d.B_Grava->isEnabled(), aberto);
            EXPECT_EQ(d.B_TestarArquivo->isEnabled(), aberto);
            EXPECT_EQ(d.edtCaminhoArquivo->isReadOnly(), !aberto);
        }
    });
}

TEST_F(Regras, RodapeNaoCortaSomasEContaAsCaixas)
{
    loteDeGrandesPesos(37);
    abreLote(37, [&] {
        auto &d = detalhe();
        RodapeGrade &rodape = *d.cxGridItensRodape;
        // 455.558,333 + 455.558,333 + 455.558,334 = 1.366.675,000, written with dot grouping and a
        // decimal comma.
        EXPECT_EQ(rodape.textoSoma(QStringLiteral("PESO_BRUTO")), QStringLiteral("1.366.675,000"));
        EXPECT_EQ(rodape.textoSoma(QStringLiteral("PESO_LIQUIDO")),
                  QStringLiteral("1.366.650,334"));
        EXPECT_EQ(rodape.textoSoma(QStringLiteral("DATA_VALIDADE")), QStringLiteral("Caixas: 3"));
        // Text widths are measured with the footer's own totals font, so they match what is
        // painted.
        const QFontMetrics medida(rodape.fonteTotais());
        const auto &colunas = d.cxGridItens->colunas();
        int vistos = 0;
        for (int i = 0; i < colunas.size(); ++i) {
            const QString texto = rodape.textoSoma(colunas.at(i).FieldName);
            // Columns without a footer figure are skipped. Exactly four columns show one, among
            // them the box count in DATA_VALIDADE.
            if (texto.isEmpty())
                continue;
            ++vistos;
            // The footer keeps 2 units left and 4 right of a figure inside its column.
            EXPECT_LE(medida.horizontalAdvance(texto) + 6, d.cxGridItens->columnWidth(i))
                << texto.toStdString();
        }
        EXPECT_EQ(vistos, 4);
        // The footer must be at least one line of its font tall.
        EXPECT_GE(rodape.height(), medida.height());
        d.cxGridItens->scrollTo(d.cxGridItens->model()->index(0, 9));
        captura(d, "detalhe_rodape_grande.png");
    });
}

// The item printout uses Letter landscape with 12.7 mm margins, that is 36 points. It is saved as
// a single-page PDF whose text must hold every column heading, the batch label, each figure and
// the sums, with no word past the right margin.
TEST_F(Regras, ImpressaoDosItensTemTodasAsColunasESomas)
{
    loteDeGrandesPesos(38);
    // Kept beside the screenshots for a person to look at.
    QDir().mkpath(QStringLiteral(VORNA_CAPTURAS_DIR));
    // VORNA_CAPTURAS_DIR is the same folder as the screenshots, created above if it is missing.
    const QString pdf = QStringLiteral(VORNA_CAPTURAS_DIR "/impressao_itens.pdf");
    abreLote(38, [&] {
        auto &d = detalhe();
        d.btnImprimir->click();
        framework::TF_Preview *preview = d.findChild<framework::TF_Preview *>();
        ASSERT_NE(preview, nullptr);
        framework::DocumentoImpresso &documento = *preview->ppViewer1()->documento();
        const QPageLayout layout = documento.layoutPagina();
        EXPECT_EQ(layout.pageSize().id(), QPageSize::Letter);
        EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);
        EXPECT_EQ(layout.margins(QPageLayout::Millimeter), QMarginsF(12.7, 12.7, 12.7, 12.7));
        ASSERT_TRUE(framework::salvaPdf(documento, pdf));
        preview->close();
    });
    const QList<PaginaPdf> paginas = palavrasPdf(pdf);
    ASSERT_EQ(paginas.size(), 1);
    const QString texto = textoPagina(paginas.at(0));
    for (const char *esperado :
         {"Número Caixa", "Código Produto Arquivo", "Seq. Pesagem", "Data Validade", "Peso Bruto",
          "Peso Líquido", "Tara Interna", "Tara Externa", "Tara Total", "Documento", "Série",
          "Arquivo", "Lote 38"}) {
        // Each word of a heading is searched on its own, so a heading wrapped onto two lines still
        // counts.
        for (const QString &palavra : QString::fromUtf8(esperado).split(QLatin1Char(' ')))
            EXPECT_TRUE(texto.contains(palavra)) << esperado << ": " << texto.toStdString();
    }
    for (const char *figura :
         {"455.558,333", "455.550,111", "3,111", "5,111", "8,222", "4455", "CARGA_GRANDE_0412.txt",
          "1.366.675,000", "1.366.650,334", "Caixas: 3"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(figura)))
            << figura << ": " << texto.toStdString();
    // Nothing runs past the right margin (Letter landscape: 792 points, 36 of margin).
    for (const Palavra &p : paginas.at(0))
        EXPECT_LE(p.caixa.right(), 792 - 36 + 0.5) << p.texto.toStdString();
}

} // namespace
