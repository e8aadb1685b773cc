// Screenshots of the search dialog, the multi-select dialog and the accounting report's
// preview, written to the build folder for a person to look at.

#include "BasePesquisa.h"
#include "framework/forms/GradeSuite.h"
#include "framework/report/U_Preview.h"
#include "search/C_PesquisaGlobal5.h"
#include "search/C_PesquisaGlobal5Report.h"
#include "search/RelatorioInconsistenciaContabil.h"
#include "search/U_ProcessarContabilizacaoInconsistencia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>

using namespace vorna;
using namespace vorna::search;
using namespace vorna::search::teste;

namespace {

void salva(QWidget &janela, const QString &nome)
{
    // mkpath creates the folder and any missing parents, and it succeeds if the folder already
    // exists, so every call can ask for it.
    QDir().mkpath(QStringLiteral(VORNA_CAPTURAS_DIR));
    // Pending events are handled before the grab, so the picture shows the window as the caller's
    // last steps left it.
    QCoreApplication::processEvents();
    // A null grab stops this helper through ASSERT_FALSE, but a failed save is only recorded and
    // the test goes on.
    const QPixmap imagem = janela.grab();
    ASSERT_FALSE(imagem.isNull());
    EXPECT_TRUE(imagem.save(QStringLiteral(VORNA_CAPTURAS_DIR "/") + nome));
}

// Adds nothing of its own: it uses the database and helpers of BasePesquisa and runs once per
// backend through VORNA_INSTANCIA_BACKENDS.
class Capturas : public BasePesquisa
{};

TEST_P(Capturas, DialogosDePesquisa)
{
    // Only the SQLite run takes pictures; the other backends skip the test.
    if (GetParam() != test::Backend::SQLite)
        GTEST_SKIP() << "one set of pictures is enough";
    TF_PesquisaGlobal5 pesquisa(banco.get());
    duranteModal(
        pesquisa,
        [&] {
            // Typing "o" and pressing Return runs a search, so the picture shows a filtered grid.
            QTest::keyClicks(pesquisa.Word_Search, QStringLiteral("o"));
            QTest::keyClick(pesquisa.Word_Search, Qt::Key_Return);
            salva(pesquisa, QStringLiteral("pesquisa5.png"));
        },
        [&] {
            // The aliases carry accented captions, so the picture shows how the grid titles render
            // them.
            pesquisa.Open(QStringLiteral("select CODIGO as \"Código\", NOME as \"Razão Social\" "
                                         "from TESTE_PESQUISA"),
                          1, 2, 3, pgWordSearch, QString());
        });

    TF_PesquisaGlobal5Report report(banco.get());
    report.parametrosPesquisa.Sql =
        QStringLiteral("select 0 as SEL, CODIGO, NOME, ATIVO from TESTE_PESQUISA");
    // With multiple selection on, the SEL column of the statement is column 0, which the clicks
    // below mark.
    report.parametrosPesquisa.utilizaMultiplasSelecao = true;
    duranteModal(
        report,
        [&] {
            report.chkInativos->click();
            auto *visao = report.cxGrid1DBTableView1;
            // Clicks the centre of the column 0 cell in rows 1 and 4, through the viewport as a
            // mouse would, so two rows show as marked.
            for (int linha : {1, 4}) {
                const QRect celula = visao->visualRect(visao->model()->index(linha, 0));
                QTest::mouseClick(visao->viewport(), Qt::LeftButton, {}, celula.center());
            }
            // Moves the current record to row 3, which is neither of the two marked rows.
            report.Query().moveTo(3);
            salva(report, QStringLiteral("pesquisa5report.png"));
        },
        [&] { report.Open(); });
}

TEST_P(Capturas, PreviewDoRelatorioContabil)
{
    if (GetParam() != test::Backend::SQLite)
        GTEST_SKIP() << "one set of pictures is enough";
    // One long description and one short one put both kinds of text in the list and in the
    // preview.
    host("insert into VORNA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, "
         "ESPECIE, DOCUMENTO, DESCRICAO_ERRO) values "
         "(1, '2026-03-01', 501, 'NF ENTRADA', '000123', 'Conta contábil 1.1.2.01 sem "
         "histórico padrão para o evento de entrada de mercadorias do fornecedor 4411; verifique "
         "o cadastro do evento contábil e a parametrização da operação fiscal antes de "
         "contabilizar novamente o documento.'), "
         "(1, '2026-03-02', 502, 'ROMANEIO', 'R-77', 'Centro de custo inativo')");
    // The query is opened before show, so the grid already has rows in the first picture.
    TF_ProcessarContabilizacaoInconsistencia form(*banco);
    form.Q_Inconsistencia->open();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    salva(form, QStringLiteral("contabil_lista.png"));

    framework::TF_Preview preview;
    // The preview shows the report that the form owns, with its rows already loaded; the fixed
    // size gives the picture the same dimensions on every run.
    preview.anexa(form.Relatorio);
    preview.resize(1000, 900);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    salva(preview, QStringLiteral("contabil_preview.png"));
}

VORNA_INSTANCIA_BACKENDS(Capturas);

} // namespace
