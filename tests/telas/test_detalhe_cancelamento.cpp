// The cancel button of the detail screen's progress panel, clicked through the window system
// while a load or a file test runs: the work stops, nothing of it is stored, the batch keeps
// its status and the clerk reads why. The window's close box meanwhile is dropped: the work
// ends as if it had not been pressed, and the window stays.

#include "ApoioTelas.h"
#include "EntradaNaFila.h"
#include "import/ErroImportacao.h"

#include <QLabel>
#include <QPushButton>

using namespace vorna;
using namespace vorna::importacao::ui;
using namespace vorna::importacao::ui::teste;

namespace {

enum class Operacao { Carga, Teste };
enum class Pedido { Cancelar, Fechar };

struct CasoPedido
{
    const char *nome;
    Operacao operacao;
    Pedido pedido;
};

void PrintTo(const CasoPedido &caso, std::ostream *saida)
{
    *saida << caso.nome;
}

class PedidoDuranteOProcesso : public BaseTelas, public testing::WithParamInterface<CasoPedido>
{
protected:
    void SetUp() override
    {
        BaseTelas::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        mostraLista();
    }
};

TEST_P(PedidoDuranteOProcesso, SoOBotaoCancelarInterrompe)
{
    const CasoPedido caso = GetParam();
    const bool cancela = caso.pedido == Pedido::Cancelar;
    insereLote(60, 1, 101, "P", "CSV");
    abreLote(60, [&] {
        auto &d = detalhe();
        EXPECT_FALSE(d.btnCancelarProcesso->isVisible()) << "no work, no button";
        QString statusDurante;
        bool botaoDurante = false;
        // Fires at the work's first status line, while the work runs.
        QTimer::singleShot(0, &d, [&] {
            statusDurante = d.lblStatusImportacao->text();
            botaoDurante = d.btnCancelarProcesso->isVisible() && d.btnCancelarProcesso->isEnabled();
            if (cancela) {
                captura(d, "detalhe_cancelar.png");
                enfileiraClique(d.btnCancelarProcesso);
            } else {
                enfileiraFechamento(&d);
            }
        });
        if (caso.operacao == Operacao::Carga) {
            EXPECT_EQ(anexa(amostra("csv_valido.txt")), 0);
        } else {
            mensagens = Mensagens();
            d.edtCaminhoArquivo->setText(amostra("csv_valido.txt"));
            d.B_TestarArquivo->click();
        }
        // Whatever is still queued arrives now.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);

        EXPECT_FALSE(statusDurante.isEmpty()) << "the request came during the work";
        EXPECT_TRUE(botaoDurante) << "the button is there to be clicked while the work runs";
        EXPECT_TRUE(d.isVisible()) << "the window stays open";
        EXPECT_FALSE(d.btnCancelarProcesso->isVisible());
        EXPECT_EQ(statusNoBanco(60), QStringLiteral("P"));
        EXPECT_FALSE(d.B_Inconsistencia->isEnabled());
        ASSERT_FALSE(mensagens.mensagens().isEmpty());
        const Mensagens::Mensagem ultima = mensagens.mensagens().last();
        if (cancela) {
            EXPECT_EQ(d.Q_ItensImportados->recordCount(), 0);
            EXPECT_EQ(d.lblStatusImportacao->text(), importacao::mensagemCancelamento());
            EXPECT_EQ(
                ultima,
                (Mensagens::Mensagem{Mensagens::Tipo::Aviso, importacao::mensagemCancelamento()}));
        } else if (caso.operacao == Operacao::Carga) {
            EXPECT_EQ(d.Q_ItensImportados->recordCount(), 3);
            EXPECT_EQ(d.lblStatusImportacao->text(),
                      QStringLiteral("Importação do Arquivo Concluída!"));
        } else {
            EXPECT_EQ(d.Q_ItensImportados->recordCount(), 0);
            EXPECT_EQ(d.lblStatusImportacao->text(),
                      QStringLiteral("Teste do arquivo concluído: nenhuma inconsistência."));
            EXPECT_EQ(ultima.tipo, Mensagens::Tipo::Aviso);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PedidoDuranteOProcesso,
    testing::Values(CasoPedido{"CancelarDuranteACarga", Operacao::Carga, Pedido::Cancelar},
                    CasoPedido{"CancelarDuranteOTeste", Operacao::Teste, Pedido::Cancelar},
                    CasoPedido{"FecharDuranteACarga", Operacao::Carga, Pedido::Fechar}),
    [](const testing::TestParamInfo<CasoPedido> &info) { return info.param.nome; });

} // namespace
