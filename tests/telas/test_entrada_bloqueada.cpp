// Input that reaches a screen while one of its operations runs is dropped, not queued: a
// double click, a click queued during the work and a mnemonic pressed meanwhile never act on
// the relabelled button, on the list screen's cancel either, and every button that starts
// work on a file or saves acts once. The input goes through the window system's queue, as a
// real mouse and keyboard do.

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

// The list screen shown, the cases' parameter beside it.
template <typename Caso>
class ComListaMostrada : public BaseTelas, public testing::WithParamInterface<Caso>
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

using EntradaBloqueada = ComListaMostrada<CasoEntrada>;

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

enum class Botao { Adiciona, Testa, Remove, Grava };

enum class Repeticao {
    CliqueDuplo, // both clicks queued before the first is handled
    CliqueDuranteAOperacao, // the second click arrives while the work runs
    TeclaDupla, // the button's shortcut pressed twice before the first is handled
};

struct CasoBotao
{
    const char *nome;
    Botao botao;
    Repeticao repeticao;
};

void PrintTo(const CasoBotao &caso, std::ostream *saida)
{
    *saida << caso.nome;
}

class BotaoAgeUmaVez : public ComListaMostrada<CasoBotao>
{
protected:
    int arquivosDoLote(qint64 id)
    {
        return valor(QStringLiteral("select count(*) from VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO "
                                    "where ID_IMPORTACAO_PRODUTO = %1")
                         .arg(id))
            .toInt();
    }

    // Presses `alvo` and repeats the input as the case says; returns how many modal windows
    // came up, each handed to `emCadaModal`.
    int repete(QWidget *alvo, const std::function<void(QDialog &)> &emCadaModal = {})
    {
        const Repeticao repeticao = GetParam().repeticao;
        return comModais(
            [&] {
                if (repeticao == Repeticao::CliqueDuranteAOperacao) {
                    // Fires at the work's first status line.
                    QTimer::singleShot(0, alvo, [alvo] { enfileiraClique(alvo); });
                    static_cast<QAbstractButton *>(alvo)->click();
                } else if (repeticao == Repeticao::TeclaDupla) {
                    enfileiraAtalho(alvo->window(), Qt::Key_S, Qt::ControlModifier);
                    enfileiraAtalho(alvo->window(), Qt::Key_S, Qt::ControlModifier);
                } else {
                    enfileiraClique(alvo);
                    enfileiraClique(alvo);
                }
                QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
                QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
            },
            emCadaModal);
    }

    QList<Mensagens::Tipo> tipos() const
    {
        QList<Mensagens::Tipo> lista;
        for (const Mensagens::Mensagem &m : mensagens.mensagens())
            lista.append(m.tipo);
        return lista;
    }
};

TEST_P(BotaoAgeUmaVez, SegundaEntradaDescartada)
{
    const CasoBotao caso = GetParam();
    insereLote(40, 1, 101, "P", "CSV");
    abreLote(40, [&] {
        auto &d = detalhe();
        switch (caso.botao) {
        case Botao::Adiciona: {
            mensagens = Mensagens({true, true});
            d.edtCaminhoArquivo->setText(amostra("csv_valido.txt"));
            EXPECT_EQ(repete(d.btnAdicionaArquivo), 0) << "no file dialog for a second click";
            EXPECT_EQ(tipos(), QList<Mensagens::Tipo>{Mensagens::Tipo::Pergunta});
            EXPECT_EQ(arquivosDoLote(40), 1);
            break;
        }
        case Botao::Testa: {
            mensagens = Mensagens();
            d.edtCaminhoArquivo->setText(amostra("csv_valido.txt"));
            EXPECT_EQ(repete(d.B_TestarArquivo), 0);
            EXPECT_EQ(tipos(), QList<Mensagens::Tipo>{Mensagens::Tipo::Aviso}) << "one test";
            break;
        }
        case Botao::Remove: {
            ASSERT_EQ(anexa(amostra("csv_valido.txt")), 0);
            ASSERT_EQ(arquivosDoLote(40), 1);
            mensagens = Mensagens({true, true});
            // The second click comes while the chosen file is being removed.
            const int modais = comModais(
                [&] {
                    d.btnRemoveArquivo->click();
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
                },
                [&](QDialog &pesquisa) {
                    enfileiraClique(d.btnRemoveArquivo);
                    static_cast<search::TF_PesquisaGlobal5 &>(pesquisa).B_OK->click();
                });
            EXPECT_EQ(modais, 1) << "the file search opened once";
            EXPECT_EQ(tipos(), QList<Mensagens::Tipo>{Mensagens::Tipo::Pergunta});
            EXPECT_EQ(arquivosDoLote(40), 0);
            break;
        }
        case Botao::Grava: {
            // A save the screen refuses leaves the window open: each save says why.
            d.edtFornecedor->setFocus();
            d.edtFornecedor->setText(QStringLiteral("999"));
            d.edtEmpresa->setFocus(); // leaving looks the supplier up
            mensagens = Mensagens();
            EXPECT_EQ(repete(d.B_Grava), 0);
            EXPECT_EQ(tipos().count(Mensagens::Tipo::Aviso), 1) << "one refused save";
            EXPECT_TRUE(d.isVisible());
            break;
        }
        }
    });
}

INSTANTIATE_TEST_SUITE_P(
    Casos, BotaoAgeUmaVez,
    testing::Values(CasoBotao{"CliqueDuploEmAdiciona", Botao::Adiciona, Repeticao::CliqueDuplo},
                    CasoBotao{"CliqueEmAdicionaDuranteALeitura", Botao::Adiciona,
                              Repeticao::CliqueDuranteAOperacao},
                    CasoBotao{"CliqueDuploEmTestarArquivo", Botao::Testa, Repeticao::CliqueDuplo},
                    CasoBotao{"CliqueEmTestarArquivoDuranteOTeste", Botao::Testa,
                              Repeticao::CliqueDuranteAOperacao},
                    CasoBotao{"CliqueEmRemoveDuranteARemocao", Botao::Remove,
                              Repeticao::CliqueDuplo},
                    CasoBotao{"CliqueDuploEmGrava", Botao::Grava, Repeticao::CliqueDuplo},
                    CasoBotao{"CtrlSDuploEmGrava", Botao::Grava, Repeticao::TeclaDupla}),
    [](const testing::TestParamInfo<CasoBotao> &info) { return info.param.nome; });

} // namespace
