// The frame's windows in the three session languages: the error dialog and the message
// boxes, with Qt's own buttons in the session's language and nothing cut.

#include "Modais.h"
#include "VerificaTela.h"
#include "frame/DespachanteIdiomas.h"
#include "frame/ServicoMensagens.h"
#include "frame/U_Erro.h"
#include "framework/forms/PerguntaTripla.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace vorna::frame;

namespace {

// Opens the frame's message boxes and the error dialog under each session language and checks
// their captions and button texts, then hands each window to verificaJanela. The parameterised
// suite points DespachanteIdiomas at the built translations folder, switches language, and opens
// each box through comModais. The inspection runs inside comModais, so each box must come up
// modally, exactly once per action. semMnemonico strips accelerator marks before button texts are
// compared with the table. The TF_Erro test instead shows the dialog itself with a two-line
// message, once per entry of IdiomasSessao.
QString semMnemonico(QString texto)
{
    // Removes every '&', so "&Sim" compares as "Sim"; a literal ampersand written as "&&" would be
    // removed too.
    return texto.remove(QLatin1Char('&'));
}

struct CasoIdioma
{
    // The code passed to setActiveLanguage; in the table below 1, 2 and 3 go with the Portuguese,
    // Spanish and English texts.
    int idioma;
    // Used both as the gtest parameter name and as the label given to verificaJanela, so it must
    // stay a valid test identifier (letters, digits, underscore).
    const char *nome;
    // Captions of the warning, information, question and error boxes.
    QStringList titulos;
    // The buttons Yes, No, Cancel and OK.
    QStringList botoes;
};

class CaixasDeMensagem : public testing::TestWithParam<CasoIdioma>
{};

// Each box of the message service and the three-answer question, in the session's language
// throughout: caption, text and Qt's own buttons.
TEST_P(CaixasDeMensagem, TudoNoIdiomaDaSessao)
{
    const CasoIdioma &caso = GetParam();
    DespachanteIdiomas idiomas;
    idiomas.setPastaTraducoes(QStringLiteral(VORNA_BUILD_DIR "/bin/translations"));
    idiomas.setActiveLanguage(caso.idioma);
    ServicoMensagensQt caixas;
    const QString texto = QStringLiteral("O lote 42 já foi importado e não pode ser alterado.");
    // The three-answer question is expected to carry the same caption as the service's question
    // box, so it reuses titulos[2].
    const QList<std::pair<QString, std::function<void()>>> abre = {
        {caso.titulos[0], [&] { caixas.aviso(texto); }},
        {caso.titulos[1], [&] { caixas.informacao(texto); }},
        {caso.titulos[2], [&] { caixas.pergunta(texto); }},
        {caso.titulos[3], [&] { caixas.erro(texto); }},
        {caso.titulos[2], [&] { vorna::framework::servicoPerguntaTripla().pergunta(texto); }},
    };
    // Maps each standard button back to its expected text; a button missing from the map would be
    // compared with the empty string that QMap::value returns by default.
    const QMap<QMessageBox::StandardButton, QString> nomes = {{QMessageBox::Yes, caso.botoes[0]},
                                                              {QMessageBox::No, caso.botoes[1]},
                                                              {QMessageBox::Cancel, caso.botoes[2]},
                                                              {QMessageBox::Ok, caso.botoes[3]}};
    for (const auto &[titulo, acao] : abre) {
        SCOPED_TRACE(titulo.toStdString());
        const int vistas = comModais(acao, [&](QDialog &dialogo) {
            auto *caixa = qobject_cast<QMessageBox *>(&dialogo);
            // An ASSERT inside the lambda only returns from the lambda, so a box of another type
            // ends this inspection but not the loop over actions.
            ASSERT_NE(caixa, nullptr);
            EXPECT_EQ(caixa->windowTitle(), titulo);
            for (QAbstractButton *botao : caixa->buttons())
                EXPECT_EQ(semMnemonico(botao->text()), nomes.value(caixa->standardButton(botao)));
            vorna::teste::verificaJanela(*caixa, QString::fromUtf8(caso.nome));
        });
        // Exactly one modal per action; zero would mean the box never came up modally.
        EXPECT_EQ(vistas, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Idiomas, CaixasDeMensagem,
    testing::Values(CasoIdioma{1,
                               "portugues",
                               {"Aviso", QString::fromUtf8("Informação"),
                                QString::fromUtf8("Confirmação"), "Erro"},
                               {"Sim", QString::fromUtf8("Não"), "Cancelar", "OK"}},
                    CasoIdioma{2,
                               "espanhol",
                               {"Aviso", QString::fromUtf8("Información"),
                                QString::fromUtf8("Confirmación"), "Error"},
                               {QString::fromUtf8("Sí"), "No", "Cancelar", "Aceptar"}},
                    CasoIdioma{3,
                               "ingles",
                               {"Warning", "Information", "Confirmation", "Error"},
                               {"Yes", "No", "Cancel", "OK"}}),
    [](const testing::TestParamInfo<CasoIdioma> &info) { return std::string(info.param.nome); });

// The error dialog with a long translated message, in every language.
TEST(TF_Erro, CabeNosTresIdiomas)
{
    for (const auto &idioma : vorna::teste::IdiomasSessao) {
        DespachanteIdiomas idiomas;
        idiomas.setPastaTraducoes(QStringLiteral(VORNA_BUILD_DIR "/bin/translations"));
        idiomas.setActiveLanguage(idioma.codigo);
        TF_Erro erro;
        erro.Memo1->setPlainText(QStringLiteral(
            "O lote 42 já foi importado e não pode ser alterado.\nRomaneio 17 de 05/03/2024."));
        erro.show();
        // Waiting until the window is exposed gives it its real size before verificaJanela
        // inspects it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&erro));
        vorna::teste::verificaJanela(erro, QString::fromUtf8(idioma.nome));
    }
}

} // namespace
