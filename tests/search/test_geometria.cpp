// Every window of the search family as a clerk sees it, in the three session languages:
// nothing outside its window, no caption, column title or figure cut.

#include "BasePesquisa.h"
#include "VerificaTela.h"
#include "frame/DespachanteIdiomas.h"
#include "framework/report/U_Preview.h"
#include "search/C_PesquisaGlobal.h"
#include "search/C_PesquisaGlobal2.h"
#include "search/C_PesquisaGlobal5.h"
#include "search/C_PesquisaGlobal5Report.h"
#include "search/RelatorioInconsistenciaContabil.h"
#include "search/U_ProcessarContabilizacaoInconsistencia.h"

using namespace vorna;
using namespace vorna::search;
using namespace vorna::search::teste;

namespace {

// Runs only on SQLite and seeds two inconsistency rows for company 1, so the accounting form has
// rows to lay out.
class Geometria : public BasePesquisa
{
protected:
    void SetUp() override
    {
        BasePesquisa::SetUp();
        // Seeding is pointless after a skip or a fatal failure in the base setup.
        if (IsSkipped() || HasFatalFailure())
            return;
        if (GetParam() != test::Backend::SQLite)
            GTEST_SKIP() << "the windows do not depend on the database";
        host("insert into VORNA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, "
             "ESPECIE, DOCUMENTO, DESCRICAO_ERRO) values "
             "(1, '2026-03-01', 501, 'NF ENTRADA', '000123', 'Conta contábil sem histórico'), "
             "(1, '2026-03-02', 502, 'ROMANEIO', 'R-77', 'Centro de custo inativo')");
    }

    // Runs `verifica` once for each session language, with that language in force.
    template <typename Verifica>
    void nosTresIdiomas(Verifica verifica)
    {
        // For each session language, a new DespachanteIdiomas loads the translations from the
        // build folder and switches to that language. It is destroyed at the end of the pass,
        // before the next language is set.
        for (const auto &idioma : vorna::teste::IdiomasSessao) {
            SCOPED_TRACE(idioma.nome);
            frame::DespachanteIdiomas idiomas;
            idiomas.setPastaTraducoes(QStringLiteral(VORNA_TRADUCOES_DIR));
            idiomas.setActiveLanguage(idioma.codigo);
            // The language name is passed to verificaJanela so that a failed check names it.
            verifica(QString::fromUtf8(idioma.nome));
        }
    }

    // The accented column aliases are shared by the three dialogs checked below.
    const QString Instrucao =
        QStringLiteral("select CODIGO as \"Código\", NOME as \"Razão Social\" from TESTE_PESQUISA");
};

TEST_P(Geometria, DialogosDePesquisa)
{
    nosTresIdiomas([&](const QString &idioma) {
        // Every dialog is built inside the pass, so it is created with that pass's language
        // already in force.
        TF_PesquisaGlobal5 pesquisa5(banco.get());
        duranteModal(
            pesquisa5, [&] { vorna::teste::verificaJanela(pesquisa5, idioma); },
            [&] { pesquisa5.Open(Instrucao, 1, 2, 3, pgWordSearch, QString()); });
        TF_PesquisaGlobal2 pesquisa2(banco.get());
        duranteModal(
            pesquisa2, [&] { vorna::teste::verificaJanela(pesquisa2, idioma); },
            [&] { pesquisa2.Open(Instrucao, 1, 2, 3, pgWordSearch); });
        TF_PesquisaGlobal pesquisa(banco.get());
        // The first generation takes its statement from Query() as a list of lines, including a
        // WHERE line with :WordSearch, rather than through Open's arguments.
        pesquisa.Query().setSql({Instrucao, QStringLiteral("where upper(NOME) like :WordSearch")});
        pesquisa.WordSearch = true;
        duranteModal(
            pesquisa, [&] { vorna::teste::verificaJanela(pesquisa, idioma); },
            [&] { pesquisa.Open(); });
    });
}

TEST_P(Geometria, PesquisaDeRelatorio)
{
    nosTresIdiomas([&](const QString &idioma) {
        TF_PesquisaGlobal5Report report(banco.get());
        // SEL comes first so that multiple selection has its mark column.
        report.parametrosPesquisa.Sql =
            QStringLiteral("select 0 as SEL, CODIGO, NOME, ATIVO from TESTE_PESQUISA");
        report.parametrosPesquisa.utilizaMultiplasSelecao = true;
        duranteModal(
            report, [&] { vorna::teste::verificaJanela(report, idioma); }, [&] { report.Open(); });
    });
}

TEST_P(Geometria, RelatorioContabilEPreview)
{
    nosTresIdiomas([&](const QString &idioma) {
        TF_ProcessarContabilizacaoInconsistencia form(*banco);
        // The query is opened and the window exposed before the check, so the grid is checked with
        // rows in it.
        form.Q_Inconsistencia->open();
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        vorna::teste::verificaJanela(form, idioma);

        framework::TF_Preview preview;
        // The preview shows the form's report after the form itself has been checked.
        preview.anexa(form.Relatorio);
        preview.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
        vorna::teste::verificaJanela(preview, idioma);
    });
}

VORNA_INSTANCIA_BACKENDS(Geometria);

} // namespace
