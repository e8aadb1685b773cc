// Attaching, committing and reversing a batch through the detail screen's buttons, on every
// backend; then cancelling the reversed batch on the list drops the romaneio it kept.

#include "ApoioTelas.h"
#include "framework/forms/GradeSuite.h"
#include "framework/forms/TDBEdit.h"

#include "TestErp.h"
#include <QLabel>
#include <QProgressBar>

using namespace vorna;
using namespace vorna::importacao::ui;
using namespace vorna::importacao::ui::teste;

namespace {

// Runs once per backend, as VORNA_INSTANCIA_BACKENDS at the end instantiates it, and each test
// begins with the list screen already shown.
class Importacao : public TelasBackends
{
protected:
    void SetUp() override
    {
        TelasBackends::SetUp();
        // A skipped or fatally failed base setup returns here, so the list screen is never opened
        // on a half-built fixture.
        if (IsSkipped() || HasFatalFailure())
            return;
        mostraLista();
    }

    // Counts the consistency rows tied to one romaneio. After a commit of the valid sample the
    // test expects one per box (3), and after the reversal it expects none.
    qint64 consistencias(const QVariant &romaneio)
    {
        return valor(QStringLiteral("select count(*) from VORNA_VEN.CONSISTENCIA_ITEM_RECEPCAO "
                                    "where SEQUENCIAL_ROMANEIO = %1")
                         .arg(romaneio.toLongLong()))
            .toLongLong();
    }
};

TEST_P(Importacao, AnexaImportaEDesfazPeloBotao)
{
    // Batch 40 starts pending (P) with no file attached. It is the batch the whole test drives,
    // from attach through reversal to cancel.
    insereLote(40, 1, 101, "P", "CSV");
    QVariant romaneio;
    abreLote(40, [&] {
        auto &d = detalhe();
        // A fresh Mensagens records what the next press says. With no items, the import only
        // reports that there is nothing to import.
        mensagens = Mensagens();
        d.B_Importar->click();
        EXPECT_EQ(mensagens.mensagens().value(0).texto,
                  QStringLiteral("Não Existem itens a serem importados!"));

        // anexa returns 0 for the valid CSV sample, which loads its three boxes into the item
        // grid.
        EXPECT_EQ(anexa(amostra("csv_valido.txt")), 0);
        ASSERT_EQ(d.Q_ItensImportados->recordCount(), 3);

        // The CSV layout asks for the document first; nothing changes without it.
        mensagens = Mensagens();
        d.B_Importar->click();
        ASSERT_EQ(mensagens.mensagens().size(), 1);
        EXPECT_TRUE(mensagens.mensagens().at(0).texto.startsWith(
            QStringLiteral("ATENÇÃO! O campo \"Documento\" é Obrigatório.")));
        EXPECT_EQ(statusNoBanco(40), QStringLiteral("P"));

        // Typed into the document, left for the series (which hands the document over),
        // typed there and the button pressed at once.
        d.edtDocumento->setText(QStringLiteral("555"));
        // UpdateRecord writes the typed document into the record before the focus leaves for the
        // series field.
        d.edtDocumento->UpdateRecord();
        d.edtSerie->setText(QStringLiteral("2"));
        mensagens = Mensagens();
        d.B_Importar->click();
        EXPECT_EQ(mensagens.mensagens(), QList<Mensagens::Mensagem>());
        EXPECT_EQ(statusNoBanco(40), QStringLiteral("I"));
        // The romaneio is copied into the outer variable so it can still be checked after the
        // detail screen has closed.
        romaneio = tabela().fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).value();
        ASSERT_FALSE(romaneio.isNull());
        EXPECT_EQ(consistencias(romaneio), 3);
        EXPECT_EQ(d.B_Importar->text(), QStringLiteral("&Desfaz Importação"));
        EXPECT_EQ(d.lblStatusImportacao->text(),
                  QStringLiteral("Importação dos produtos concluída."));
        EXPECT_EQ(d.ProgressBar->value(), 3) << "one step per box";
        EXPECT_FALSE(d.btnAdicionaArquivo->isEnabled());
        EXPECT_EQ(d.Q_ItensImportados->value(0, QStringLiteral("NUMERO_DOCUMENTO")).toInt(), 555);
        // The weights and their sums in the footer, in sight.
        d.cxGridItens->scrollTo(d.cxGridItens->model()->index(0, 9));
        // Saves a screenshot of the committed batch with the weight columns scrolled into view.
        captura(d, "detalhe_importado.png");

        // The same button, now labelled as the reversal, undoes the commit silently. The status
        // goes back to P, the consistencies are deleted, attaching is enabled again and the import
        // date is cleared.
        d.B_Importar->click();
        EXPECT_TRUE(mensagens.mensagens().isEmpty());
        EXPECT_EQ(statusNoBanco(40), QStringLiteral("P"));
        EXPECT_EQ(consistencias(romaneio), 0);
        EXPECT_EQ(d.B_Importar->text(), QStringLiteral("&Importar"));
        EXPECT_TRUE(d.btnAdicionaArquivo->isEnabled());
        EXPECT_TRUE(tabela().fieldByName(QStringLiteral("DATA_IMPORTACAO")).isNull());
        EXPECT_EQ(tabela().fieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).value().toLongLong(),
                  romaneio.toLongLong())
            << "kept for the next commit";
    });
    // Back on the list, the kept romaneio still exists exactly once.
    ASSERT_FALSE(romaneio.isNull());
    const QString romaneios = QStringLiteral("select count(*) from VORNA_VEN.ROMANEIO "
                                             "where SEQUENCIAL_ROMANEIO = %1")
                                  .arg(romaneio.toLongLong());
    EXPECT_EQ(valor(romaneios).toInt(), 1);
    // Highlights batch 40 so the list's button acts on it.
    ASSERT_TRUE(tabela().locate(QStringLiteral("ID_IMPORTACAO_PRODUTO"), 40));
    // The single true answers yes to the list's question. B_Filtro then moves the batch to C and
    // deletes its romaneio.
    mensagens = Mensagens({true});
    lista->B_Filtro->click();
    EXPECT_EQ(statusNoBanco(40), QStringLiteral("C"));
    EXPECT_EQ(valor(romaneios).toInt(), 0) << "cancelling drops the romaneio the batch kept";
}

// Batch 1 is already imported, since its button shows the reversal label. Its reversal is refused
// with exactly one error naming romaneio "1", and the status and label stay as they were.
TEST_P(Importacao, DesfazRecusadoQuandoARecepcaoJaUsouORomaneio)
{
    abreLote(1, [&] {
        auto &d = detalhe();
        ASSERT_EQ(d.B_Importar->text(), QStringLiteral("&Desfaz Importação"));
        mensagens = Mensagens();
        d.B_Importar->click();
        ASSERT_EQ(mensagens.mensagens().size(), 1);
        EXPECT_EQ(mensagens.mensagens().at(0).tipo, Mensagens::Tipo::Erro);
        EXPECT_TRUE(mensagens.mensagens().at(0).texto.startsWith(
            QStringLiteral("Não será possivel desfazer a importação, pois o romaneio \"1\"")));
        EXPECT_EQ(statusNoBanco(1), QStringLiteral("I"));
        EXPECT_EQ(d.B_Importar->text(), QStringLiteral("&Desfaz Importação"));
    });
}

// Instantiates the suite once for each backend.
VORNA_INSTANCIA_BACKENDS(Importacao);

} // namespace
