// Screenshots of the preview (a portrait and a landscape listing) and of the numeric edit
// box, written to the build folder for a person to look at.

#include "DadosTeste.h"
#include "framework/report/Listagem.h"
#include "framework/report/NumEdit.h"
#include "framework/report/U_Preview.h"
#include <QComboBox>

#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

using namespace vorna;
using framework::GradeImpressa;

namespace {

void salva(QWidget &janela, const QString &nome)
{
    // Creates the output folder on each call, so the first capture does not fail on a missing
    // path.
    QDir().mkpath(QStringLiteral(VORNA_CAPTURAS_DIR));
    // Pending layout and paint events run first, so grab sees the finished widget.
    QCoreApplication::processEvents();
    const QPixmap imagem = janela.grab();
    ASSERT_FALSE(imagem.isNull());
    EXPECT_TRUE(imagem.save(QStringLiteral(VORNA_CAPTURAS_DIR "/") + nome));
}

// Builds an 80-row listing of type TabelaSuite in its preview. zoom is the index chosen in the
// preview's zoom combo box; index 0 is the default.
void capturaListagem(const QList<std::pair<QString, int>> &colunas, const QString &nome,
                     int zoom = 0)
{
    auto dados = dadosTeste(80);
    auto preview = framework::criaPreviewListagem(
        gradeTeste(GradeImpressa::Tipo::TabelaSuite, dados.get(), colunas),
        QStringLiteral("Listagem Importação de Produtos"));
    preview->resize(1100, 800);
    preview->show();
    // Waits for the window to be exposed, so grab captures painted content.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview.get()));
    preview->AdrockComboBox1()->setCurrentIndex(zoom);
    salva(*preview, nome);
}

TEST(Capturas, PreviewDeListagemRetrato)
{
    capturaListagem({{"CODIGO", 60}, {"NOME", 200}, {"VALOR", 90}, {"EMISSAO", 150}},
                    QStringLiteral("preview_retrato.png"));
    // The whole page, footer included.
    capturaListagem({{"CODIGO", 60}, {"NOME", 200}, {"VALOR", 90}, {"EMISSAO", 150}},
                    QStringLiteral("preview_retrato_inteira.png"), 1);
}

TEST(Capturas, PreviewDeListagemPaisagem)
{
    // The widths total 1300 against 500 in the portrait case, and NOME appears twice.
    capturaListagem({{"CODIGO", 80},
                     {"NOME", 300},
                     {"VALOR", 120},
                     {"EMISSAO", 200},
                     {"NASCIMENTO", 200},
                     {"NOME", 400}},
                    QStringLiteral("preview_paisagem.png"));
}

TEST(Capturas, NumEdit)
{
    // A default-constructed QLocale copies the current default, which is restored at the end.
    const QLocale anterior;
    // Brazilian Portuguese fixes the grouping and decimal separators that appear in the image.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QWidget janela;
    auto *layout = new QFormLayout(&janela);
    auto *comFoco = new framework::TNumEdit(&janela);
    auto *semFoco = new framework::TNumEdit(&janela);
    auto *centro = new framework::TNumEdit(&janela);
    auto *desabilitado = new framework::TNumEdit(&janela);
    comFoco->setValue(1234567.5);
    semFoco->setValue(1234567.5);
    // The centre box shows an integer, centred, as a page number would be.
    centro->setDecimals(0);
    centro->setAlignment(Qt::AlignHCenter);
    centro->setValue(12);
    desabilitado->setValue(-42.75);
    desabilitado->setEnabled(false);
    layout->addRow(QStringLiteral("Com foco:"), comFoco);
    layout->addRow(QStringLiteral("Sem foco:"), semFoco);
    layout->addRow(QStringLiteral("Página (centro):"), centro);
    layout->addRow(QStringLiteral("Desabilitado:"), desabilitado);
    janela.resize(320, 150);
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    // Only the first box holds focus, so the image shows focused and unfocused boxes together.
    comFoco->setFocus();
    salva(janela, QStringLiteral("numedit.png"));
    QLocale::setDefault(anterior);
}

} // namespace
