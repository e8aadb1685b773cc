// Ex_F_ImportacaoProduto on the demo ERP database: the list screen it opens, how long that
// screen lives, and LibExit with screens still open.

#include "Modais.h"
#include "RelogiosFixos.h"
#include "ServicoMensagensRoteiro.h"
#include "SessaoDemo.h"
#include "frame/U_Datamodule_Library.h"
#include "modulo/Biblioteca.h"
#include "telas/U_ImportacaoProduto.h"

#include <QDir>
#include <QPointer>

using namespace vorna::frame;
using vorna::importacao::ui::F_ImportacaoProduto;
using vorna::importacao::ui::TF_ImportacaoProduto;

namespace {

using Tela = QPointer<TF_ImportacaoProduto>;

// List screens that still exist, shown or not.
int telasVivas()
{
    int n = 0;
    for (QWidget *janela : QApplication::topLevelWidgets())
        n += qobject_cast<TF_ImportacaoProduto *>(janela) != nullptr;
    return n;
}

void processaExclusoesPendentes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class EntradaTela : public SessaoDemo
{
protected:
    void SetUp() override
    {
        SessaoDemo::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        instalaServicoMensagens(&mensagens);
        biblioteca = std::make_unique<Biblioteca>();
    }

    void TearDown() override
    {
        biblioteca.reset();
        instalaServicoMensagens(nullptr);
        SessaoDemo::TearDown();
    }

    void dbSync() { biblioteca->DBSync(hostDb().driver()); }

    // Opens a non-modal screen and waits until it is on the screen.
    Tela abreNaoModal()
    {
        biblioteca->Ex_F_ImportacaoProduto(false);
        Tela tela(F_ImportacaoProduto);
        EXPECT_TRUE(tela && QTest::qWaitForWindowExposed(tela.data()));
        return tela;
    }

    bool avisouRelogio() const
    {
        return mensagens.mensagens().contains(ServicoMensagensRoteiro::Mensagem{
            ServicoMensagensRoteiro::Tipo::Aviso,
            QStringLiteral("Data/hora do servidor é muito diferente do computador local.")});
    }

    ServicoMensagensRoteiro mensagens;
    std::unique_ptr<Biblioteca> biblioteca;
};

TEST_P(EntradaTela, ChamadaModalMostraATelaSoComRelogiosProximosESempreALibera)
{
    dbSync();
    for (const CasoRelogio &c : CasosRelogio) {
        ServicoMensagensRoteiro roteiro;
        instalaServicoMensagens(&roteiro);
        RelogiosFixos relogios(LocalFixo.addMSecs(c.servidorMenosLocalMs), LocalFixo);
        biblioteca->setRelogios(&relogios);
        bool lista = false;
        const int modais = comModais([&] { biblioteca->Ex_F_ImportacaoProduto(true); },
                                     [&](QDialog &modal) {
                                         lista = qobject_cast<TF_ImportacaoProduto *>(&modal);
                                         EXPECT_EQ(F_ImportacaoProduto, &modal) << c.nome;
                                     });
        EXPECT_EQ(relogios.leituras, 1) << c.nome;
        EXPECT_EQ(modais, c.aceito ? 1 : 0) << c.nome;
        EXPECT_EQ(lista, c.aceito) << c.nome;
        // Refused: one warning and nothing else; accepted: not a word.
        EXPECT_EQ(roteiro.mensagens().size(), c.aceito ? 0 : 1) << c.nome;
        // Shown or not, the screen is gone and the global with it.
        processaExclusoesPendentes();
        EXPECT_EQ(telasVivas(), 0) << c.nome;
        EXPECT_EQ(F_ImportacaoProduto, nullptr) << c.nome;
    }
    instalaServicoMensagens(&mensagens);
    biblioteca->setRelogios(nullptr);
}

TEST_P(EntradaTela, ChamadaModalComOsRelogiosReaisAbreATelaDaLista)
{
    dbSync();
    bool lista = false;
    const int modais =
        comModais([&] { biblioteca->Ex_F_ImportacaoProduto(true); },
                  [&](QDialog &modal) { lista = qobject_cast<TF_ImportacaoProduto *>(&modal); });
    EXPECT_EQ(modais, 1);
    EXPECT_TRUE(lista);
    EXPECT_FALSE(avisouRelogio());
    EXPECT_TRUE(mensagens.mensagens().isEmpty());
    EXPECT_EQ(telasVivas(), 0);
}

TEST_P(EntradaTela, ChamadaNaoModalNaoOlhaOsRelogiosEFicaAbertaAteSerFechada)
{
    dbSync();
    RelogiosFixos relogios(LocalFixo.addDays(-30), LocalFixo);
    biblioteca->setRelogios(&relogios);
    const Tela primeira = abreNaoModal();
    ASSERT_TRUE(primeira);
    EXPECT_EQ(relogios.leituras, 0);
    EXPECT_FALSE(avisouRelogio());
    EXPECT_FALSE(primeira->isModal());
    EXPECT_TRUE(primeira->isVisible());

    // Each call makes a new screen; the global follows the last one.
    const Tela segunda = abreNaoModal();
    ASSERT_TRUE(segunda);
    EXPECT_NE(primeira, segunda);
    EXPECT_TRUE(primeira->isVisible());

    // The user closes the first: it is freed, the global keeps pointing at the second.
    primeira->B_Sair->click();
    processaExclusoesPendentes();
    EXPECT_TRUE(primeira.isNull());
    EXPECT_EQ(F_ImportacaoProduto, segunda.data());

    segunda->close();
    processaExclusoesPendentes();
    EXPECT_TRUE(segunda.isNull());
    EXPECT_EQ(F_ImportacaoProduto, nullptr);
    EXPECT_TRUE(mensagens.mensagens().isEmpty());
    biblioteca->setRelogios(nullptr);
}

TEST_P(EntradaTela, LibExitFechaEFreiaAsTelasAntesDasInstanciasQueElasUsam)
{
    dbSync();
    const Tela aberta = abreNaoModal();
    const Tela fechada = abreNaoModal();
    ASSERT_TRUE(aberta && fechada);
    // Closed by the user, its freeing still waiting for the event loop.
    fechada->close();
    ASSERT_TRUE(fechada);

    QStringList vistos;
    biblioteca->setObservadorLiberacao([&](const QString &nome) {
        vistos << nome;
        if (nome == QLatin1String("F_ImportacaoProduto")) {
            EXPECT_NE(F_PesquisaGlobal5, nullptr);
            EXPECT_NE(DataModule_Library, nullptr);
        }
    });
    EXPECT_EQ(biblioteca->LibExit(), 0);
    EXPECT_TRUE(aberta.isNull());
    EXPECT_TRUE(fechada.isNull());
    EXPECT_EQ(F_ImportacaoProduto, nullptr);
    EXPECT_EQ(vistos,
              QStringList{QStringLiteral("F_ImportacaoProduto")}
                  + QStringList{QStringLiteral("F_ImportacaoProduto")}
                  + Biblioteca::ordemLibExit());
    // Nothing is left for the event loop to free a second time.
    processaExclusoesPendentes();
    EXPECT_EQ(telasVivas(), 0);
    EXPECT_EQ(biblioteca->LibExit(), 0);
}

VORNA_INSTANCIA_BACKENDS(EntradaTela);

using CapturaDaTela = EntradaTela;

// The list screen in Spanish, as a clerk whose ERP session says LANGUAGE=2 sees it, after a
// search that finds a pending and a divergent batch of the session's company.
TEST_P(CapturaDaTela, ListaEmEspanhol)
{
    host(QStringLiteral(
        "insert into VORNA_VEN.IMPORTACAO_PRODUTO (ID_IMPORTACAO_PRODUTO, DATA_CRIACAO, "
        "USUARIO_CRIACAO, CODIGO_EMPRESA, CODIGO_FORNECEDOR, STATUS, LAYOUT) values "
        "(20, '2024-03-08 08:00:00', 'VORNA', 1, 101, 'P', 'CSV'), "
        "(21, '2024-03-08 09:30:00', 'VORNA', 1, 102, 'D', '218')"));
    escreveSessao({{QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"), 1}});
    DataModule_Library->siLangDispatcher_Main().setPastaTraducoes(
        QStringLiteral(VORNA_BUILD_DIR "/bin/translations"));
    dbSync();
    ASSERT_EQ(DataModule_Library->siLangDispatcher_Main().ActiveLanguage(), 2);
    const Tela tela = abreNaoModal();
    ASSERT_TRUE(tela);
    EXPECT_EQ(tela->B_Novo->text(), QStringLiteral("&Nuevo"));
    EXPECT_EQ(tela->B_Sair->text(), QStringLiteral("&Salir"));
    tela->B_Localiza->click();
    tela->setWindowState(Qt::WindowNoState);
    tela->resize(1280, 420);
    QDir().mkpath(QStringLiteral(VORNA_CAPTURAS_DIR));
    EXPECT_TRUE(tela->grab().save(QStringLiteral(VORNA_CAPTURAS_DIR "/lista_es.png")));
    EXPECT_TRUE(mensagens.mensagens().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(SQLite, CapturaDaTela, testing::Values(vorna::test::Backend::SQLite),
                         vorna::test::backendParamName);

} // namespace
