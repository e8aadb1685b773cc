// The forms as a clerk sees them (screenshots under the build folder) and in each language.

#include "Telas.h"
#include "frame/DespachanteIdiomas.h"
#include "framework/forms/C_Form5.h"

#include <QAction>
#include <QDir>
#include <QToolTip>

using namespace vorna::framework;
using namespace vorna::framework::teste;

namespace {

class Aparencia : public BaseForms
{
protected:
    static QString captura(QWidget &tela, const QString &nome)
    {
        // Captures go to a capturas folder under the build directory; mkpath creates it and does
        // nothing if it already exists.
        const QString pasta = QStringLiteral(VORNA_BUILD_DIR "/capturas");
        QDir().mkpath(pasta);
        const QString caminho = pasta + QLatin1Char('/') + nome + QStringLiteral(".png");
        // grab() renders the widget as it is now, so it must already be shown and laid out. Only a
        // failed save is reported.
        EXPECT_TRUE(tela.grab().save(caminho)) << caminho.toStdString();
        return caminho;
    }
};

TEST_F(Aparencia, CapturasDaListaEDoDetalhe)
{
    TelaLista lista(*banco);
    lista.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&lista));
    // These fixed toolbar sizes are the geometry the screenshots are expected to show.
    EXPECT_EQ(lista.B_Novo->size(), QSize(65, 26));
    EXPECT_EQ(lista.Panel_ToolBar->height(), 37);
    EXPECT_FALSE(lista.B_Pesquisa_Principal->isVisibleTo(&lista));
    captura(lista, QStringLiteral("lista"));

    TelaDetalhe detalhe(lista);
    duranteModal(detalhe, [&] {
        EXPECT_EQ(detalhe.edtNome->text(), QStringLiteral("BOI GORDO"));
        captura(detalhe, QStringLiteral("detalhe"));
    });
    // AlteraRegistro opens the detail modally on the list's current row, row 1, which is why
    // edtNome is expected to read BOI GORDO.
    detalhe.AlteraRegistro(*lista.MainTable);

    TF_Single_Form5 simples;
    // A form that sets no title is expected to keep the placeholder title.
    EXPECT_EQ(simples.windowTitle(), QStringLiteral("<Inserir um Título>"));
    simples.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&simples));
    captura(simples, QStringLiteral("simples"));
    simples.B_Sair->click();
    EXPECT_FALSE(simples.isVisible());
}

TEST_F(Aparencia, TrocaDeIdiomaTraduzAsTelasAbertas)
{
    TelaLista lista(*banco);
    TelaDetalhe detalhe(lista);
    lista.show();
    vorna::frame::DespachanteIdiomas idiomas;
    idiomas.setPastaTraducoes(QStringLiteral(VORNA_BUILD_DIR "/bin/translations"));

    // Switching the language must retranslate forms that already exist; the detail form is checked
    // while it is hidden.
    idiomas.setActiveLanguage(vorna::frame::DespachanteIdiomas::Ingles);
    ASSERT_TRUE(idiomas.traducaoCarregada());
    QCoreApplication::processEvents();
    EXPECT_EQ(lista.B_Novo->text(), QStringLiteral("&New"));
    EXPECT_EQ(lista.B_Localiza->text(), QStringLiteral("&Find"));
    EXPECT_EQ(lista.Sair1->text(), QStringLiteral("E&xit"));
    EXPECT_EQ(detalhe.B_Novo->text(), QStringLiteral("&New")) << "a hidden form too";
    EXPECT_EQ(detalhe.Adiciona1->text(), QStringLiteral("&Adds"));
    EXPECT_EQ(detalhe.B_Grava->text(), QStringLiteral("&Grava"));
    // The script answers no, so the delete is declined and only the translated question text is
    // checked.
    mensagens = vorna::frame::ServicoMensagensRoteiro({false});
    detalhe.ExcluiRegistro(*lista.MainTable, true, 0);
    EXPECT_EQ(mensagens.mensagens().value(0).texto, QStringLiteral("Do you delete record?"));

    idiomas.setActiveLanguage(vorna::frame::DespachanteIdiomas::Espanhol);
    QCoreApplication::processEvents();
    EXPECT_EQ(lista.B_Altera->text(), QStringLiteral("&Edita"));
    EXPECT_EQ(detalhe.Exclui1->text(), QStringLiteral("&Borra"));

    idiomas.setActiveLanguage(vorna::frame::DespachanteIdiomas::Portugues);
    QCoreApplication::processEvents();
    EXPECT_EQ(lista.B_Altera->text(), QStringLiteral("&Altera"));
    EXPECT_EQ(detalhe.B_Sair->text(), QStringLiteral("&Sair"));
    // Closes the list so the form does not stay shown after the test.
    lista.done(0);
}

} // namespace
