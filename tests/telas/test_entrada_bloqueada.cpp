// Input that reaches a screen while one of its operations runs is dropped, not queued: a
// double click, a click queued during the work and a mnemonic pressed meanwhile never act on
// the relabelled button, on the list screen's cancel either. The input goes through the
// window system's queue, as a real mouse and keyboard do.

#include "ApoioTelas.h"
#include "EntradaNaFila.h"
#include "framework/forms/TDBEdit.h"

#include <QLabel>

using namespace vorna;
using namespace vorna::importacao::ui;
using namespace vorna::importacao::ui::teste;

namespace {

enum class Entrada {
    CliqueDuplo, // both clicks queued before the first is handled
    CliqueDuranteAOperacao, // the second click arrives while the operation runs
    AtalhoDuranteAOperacao, // Alt+D (the relabelled button's mnemonic) pressed meanwhile
};

struct CasoEntrada
{
    const char *nome;
    Entrada entrada;
    bool desfaz; // the reversal on an imported batch instead of the commit
};

void PrintTo(const CasoEntrada &caso, std::ostream *saida)
{
    *saida << caso.nome;
}

class EntradaBloqueada : public BaseTelas, public testing::WithParamInterface<CasoEntrada>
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

TEST_P(EntradaBloqueada, ImportarEDesfazerAgemUmaVez)
{
    const CasoEntrada caso = GetParam();
    insereLote(40, 1, 101, "P", "CSV");
    abreLote(40, [&] {
        auto &d = detalhe();
        ASSERT_EQ(anexa(amostra("csv_valido.txt")), 0);
        d.edtDocumento->setText(QStringLiteral("555"));
        d.edtDocumento->UpdateRecord();
        d.edtSerie->setText(QStringLiteral("2"));
        d.edtSerie->UpdateRecord();
        mensagens = Mensagens();
        if (caso.desfaz) {
            d.B_Importar->click();
            ASSERT_EQ(statusNoBanco(40), QStringLiteral("I"));
        }
        const QString esperado = caso.desfaz ? QStringLiteral("P") : QStringLiteral("I");
        const QString textoDepois = caso.desfaz ? QStringLiteral("&Importar")
                                                : QStringLiteral("&Desfaz Importação");
        const Qt::Key atalhoDepois = caso.desfaz ? Qt::Key_I : Qt::Key_D;
        QString statusDuranteAEntrada;
        if (caso.entrada == Entrada::CliqueDuplo) {
            enfileiraClique(d.B_Importar);
            enfileiraClique(d.B_Importar);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        } else {
            // Fires at the operation's first status line, while the work runs.
            QTimer::singleShot(0, &d, [&] {
                statusDuranteAEntrada = d.lblStatusImportacao->text();
                if (caso.entrada == Entrada::CliqueDuranteAOperacao)
                    enfileiraClique(d.B_Importar);
                else
                    enfileiraAtalho(&d, atalhoDepois);
            });
            d.B_Importar->click();
            EXPECT_FALSE(statusDuranteAEntrada.isEmpty()) << "the input came during the work";
        }
        // Whatever is still queued arrives now.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        EXPECT_FALSE(d.B_Importar->isDown()) << "no mnemonic click under way";
        EXPECT_EQ(statusNoBanco(40), esperado);
        EXPECT_EQ(d.B_Importar->text(), textoDepois);
        EXPECT_EQ(mensagens.mensagens(), QList<Mensagens::Mensagem>());
    });
}

INSTANTIATE_TEST_SUITE_P(
    Casos, EntradaBloqueada,
    testing::Values(CasoEntrada{"CliqueDuploEmImportar", Entrada::CliqueDuplo, false},
                    CasoEntrada{"CliqueDuploEmDesfazer", Entrada::CliqueDuplo, true},
                    CasoEntrada{"CliqueNaFilaDuranteAImportacao", Entrada::CliqueDuranteAOperacao,
                                false},
                    CasoEntrada{"AtalhoDuranteAImportacao", Entrada::AtalhoDuranteAOperacao, false},
                    CasoEntrada{"AtalhoDuranteODesfazer", Entrada::AtalhoDuranteAOperacao, true}),
    [](const testing::TestParamInfo<CasoEntrada> &info) { return info.param.nome; });

class CancelamentoBloqueado : public BaseTelas
{};

TEST_F(CancelamentoBloqueado, CliqueDuploEmCancelarCancelaSoOLoteDestacado)
{
    insereLote(10, 1, 101, "P", "206");
    insereLote(11, 1, 102, "D", "CSV");
    mostraLista();
    pesquisa(1, true, false, true, false);
    ASSERT_TRUE(tabela().locate(QStringLiteral("ID_IMPORTACAO_PRODUTO"), 10));
    mensagens = Mensagens({true, true});
    enfileiraClique(lista->B_Filtro);
    enfileiraClique(lista->B_Filtro);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(statusNoBanco(10), QStringLiteral("C"));
    EXPECT_EQ(statusNoBanco(11), QStringLiteral("D")) << "the second click was dropped";
    EXPECT_EQ(mensagens.mensagens().size(), 1) << "one question";
}

} // namespace
