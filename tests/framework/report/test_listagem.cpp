// The listing built from a grid: where its columns go, when the page turns, which columns
// print and how they are justified, and the company logo in its header.

#include "DadosTeste.h"
#include "TestErp.h"
#include "frame/U_Datamodule_Library.h"
#include "framework/report/C_Listagem5.h"

#include <gtest/gtest.h>

using namespace vorna;
using framework::BandaRelatorio;
using framework::GradeImpressa;
using framework::ItemRelatorio;
using framework::TF_Listagem5;
using Tipo = GradeImpressa::Tipo;

namespace {

// One printed column as read back from the report: the label's text, its left edge and its width,
// all three compared together by the operator== below.
struct Coluna
{
    QString titulo;
    int left;
    int width;
};

// Title, left edge and width of every column label, and the data texts under them.
QList<Coluna> colunas(const TF_Listagem5 &relatorio)
{
    QList<Coluna> lista;
    // Pairs header labels with detail texts by index; each pair must share left, width and
    // alignment, and only the label's values go into the result.
    const QList<ItemRelatorio *> rotulos = relatorio.ColumnHeaderBand1()->itens();
    const QList<ItemRelatorio *> textos = relatorio.DetailBand1()->itens();
    EXPECT_EQ(rotulos.size(), textos.size());
    // The loop stops at the shorter list, so a count mismatch already reported above does not
    // index past either band.
    for (int i = 0; i < rotulos.size() && i < textos.size(); ++i) {
        EXPECT_EQ(textos[i]->left(), rotulos[i]->left()) << i;
        EXPECT_EQ(textos[i]->width(), rotulos[i]->width()) << i;
        EXPECT_EQ(textos[i]->alinhamento(), rotulos[i]->alinhamento()) << i;
        lista.append({rotulos[i]->texto(), rotulos[i]->left(), rotulos[i]->width()});
    }
    return lista;
}

// Left edges of the four footer items in a fixed order, so a landscape test can compare them with
// the portrait ones shifted by a single offset.
QList<int> posicoesRodape(const TF_Listagem5 &r)
{
    return {r.QRLabel5()->left(), r.QRSysData1()->left(), r.QRLabel6()->left(),
            r.QRSysData2()->left()};
}

// Takes the list by value and returns it with every position shifted; with 328, the labels at 393
// and 624 move to 721 and 952.
QList<int> mais(QList<int> posicoes, int deslocamento)
{
    for (int &p : posicoes)
        p += deslocamento;
    return posicoes;
}

// EXPECT_EQ on QList<Coluna> needs this; a column matches only when title, left and width all
// match.
bool operator==(const Coluna &a, const Coluna &b)
{
    return a.titulo == b.titulo && a.left == b.left && a.width == b.width;
}

// Lets gtest print a mismatched column as title@left+width, for example Nome@90+200.
void PrintTo(const Coluna &c, std::ostream *os)
{
    *os << c.titulo.toStdString() << "@" << c.left << "+" << c.width;
}

class ListagemColunas : public testing::Test
{
protected:
    // Three rows of test data made before the report; each test gets a fresh dataset and a fresh
    // report.
    std::unique_ptr<db::DataSet> dados = dadosTeste(3);
    TF_Listagem5 relatorio;
};

TEST_F(ListagemColunas, ComponentesDoModeloComSeusNomes)
{
    for (const char *nome : {"QRBand2", "QRBand4", "ColumnHeaderBand1", "DetailBand1"})
        EXPECT_NE(relatorio.findChild<BandaRelatorio *>(QLatin1String(nome)), nullptr) << nome;
    for (const char *nome : {"QRLabel1", "QRLabel4", "QRLabel5", "QRLabel6", "QRSysData1",
                             "QRSysData2", "QRImage1", "QRShape2", "ShapeRodape"})
        EXPECT_NE(relatorio.findChild<ItemRelatorio *>(QLatin1String(nome)), nullptr) << nome;
    EXPECT_EQ(relatorio.QRBand2()->altura(), 66);
    EXPECT_EQ(relatorio.ColumnHeaderBand1()->altura(), 20);
    EXPECT_EQ(relatorio.DetailBand1()->altura(), 17);
    EXPECT_EQ(relatorio.QRImage1()->geometria().size(), QSize(145, 61));
    EXPECT_FALSE(relatorio.QRShape2()->habilitado());
    // Footer label positions in portrait, the starting point the landscape tests shift by 328.
    EXPECT_EQ(relatorio.QRLabel5()->left(), 393);
    EXPECT_EQ(relatorio.QRLabel6()->left(), 624);
    EXPECT_EQ(relatorio.QRLabel1()->texto(), QStringLiteral("Título do Relatório"));
    // A4 less 10 mm each side, at 96 units per inch.
    EXPECT_EQ(relatorio.larguraBanda(), 718);
}

TEST_F(ListagemColunas, RetratoComTodasAsColunasLadoALado)
{
    // Footer positions taken before the report is built, to show that a portrait report leaves
    // them where they were.
    const QList<int> rodape = posicoesRodape(relatorio);
    relatorio.CriaRelatorio(
        gradeTeste(Tipo::GradeDados, dados.get(), {{"CODIGO", 60}, {"NOME", 200}, {"VALOR", 80}}));
    EXPECT_EQ(relatorio.orientacao(), QPageLayout::Portrait);
    // Columns start at 20, and each next one begins 10 after the previous one ends: 20+60+10 = 90
    // and 90+200+10 = 300.
    EXPECT_EQ(colunas(relatorio),
              (QList<Coluna>{{"Codigo", 20, 60}, {"Nome", 90, 200}, {"Valor", 300, 80}}));
    EXPECT_EQ(posicoesRodape(relatorio), rodape);
    EXPECT_EQ(relatorio.dataSet(), dados.get());
    // The detail item at index 1 is bound to the field of the second grid column.
    const ItemRelatorio *texto = relatorio.DetailBand1()->itens().at(1);
    EXPECT_EQ(texto->campo(), QStringLiteral("NOME"));
    EXPECT_TRUE(relatorio.ColumnHeaderBand1()->itens().at(0)->fonte().bold());
}

TEST_F(ListagemColunas, ColunaQueEncheORetratoAteABordaNaoViraAPagina)
{
    // 20 + 698 ends exactly at the band's edge.
    relatorio.CriaRelatorio(gradeTeste(Tipo::GradeDados, dados.get(), {{"NOME", 698}}));
    EXPECT_EQ(relatorio.orientacao(), QPageLayout::Portrait);
    EXPECT_EQ(colunas(relatorio).size(), 1);
}

TEST_F(ListagemColunas, GradeMaisLargaQueORetratoViraPaisagemEMoveORodape)
{
    const QList<int> rodape = posicoesRodape(relatorio);
    // Laid out in portrait, the columns would start at 20, 330 and 640, and the last would end at
    // 840, past the 718 band, so the page turns.
    relatorio.CriaRelatorio(gradeTeste(Tipo::GradeDados, dados.get(),
                                       {{"CODIGO", 300}, {"NOME", 300}, {"VALOR", 200}}));
    EXPECT_EQ(relatorio.orientacao(), QPageLayout::Landscape);
    // 297 mm less 20 mm of margins is 277 mm, which is 1047 units at 96 per inch.
    EXPECT_EQ(relatorio.larguraBanda(), 1047);
    EXPECT_EQ(colunas(relatorio),
              (QList<Coluna>{{"Codigo", 20, 300}, {"Nome", 330, 300}, {"Valor", 640, 200}}));
    EXPECT_EQ(posicoesRodape(relatorio), mais(rodape, 328));
    EXPECT_EQ(relatorio.layoutPagina().orientation(), QPageLayout::Landscape);
}

TEST_F(ListagemColunas, ColunasQueNaoCabemNaPaisagemFicamDeFora)
{
    const QList<int> rodape = posicoesRodape(relatorio);
    // The third does not fit even landscape; the narrower fourth still does, in its place.
    relatorio.CriaRelatorio(gradeTeste(
        Tipo::GradeDados, dados.get(),
        {{"CODIGO", 500}, {"NOME", 400}, {"VALOR", 300}, {"EMISSAO", 100}, {"NASCIMENTO", 200}}));
    EXPECT_EQ(relatorio.orientacao(), QPageLayout::Landscape);
    // Worked layout: 20+500+10 = 530 and 530+400+10 = 940; Valor would end at 1240 > 1047 and is
    // skipped; Emissao ends at 1040 and takes 940; Nascimento would end at 1250 and is skipped
    // too.
    EXPECT_EQ(colunas(relatorio),
              (QList<Coluna>{{"Codigo", 20, 500}, {"Nome", 530, 400}, {"Emissao", 940, 100}}));
    // The footer moves once, however many columns are left out.
    EXPECT_EQ(posicoesRodape(relatorio), mais(rodape, 328));
}

TEST_F(ListagemColunas, PrimeiraColunaLargaDemaisSaiDaPaginaJaPaisagem)
{
    // 1100 is wider than the portrait band, so the page turns, but 20+1100 still passes 1047; Nome
    // is dropped and Codigo takes its place at 20.
    relatorio.CriaRelatorio(
        gradeTeste(Tipo::TabelaSuite, dados.get(), {{"NOME", 1100}, {"CODIGO", 50}}));
    EXPECT_EQ(relatorio.orientacao(), QPageLayout::Landscape);
    EXPECT_EQ(colunas(relatorio), (QList<Coluna>{{"Codigo", 20, 50}}));
}

TEST_F(ListagemColunas, GradeSemDadosDeixaAsBandasVazias)
{
    // The grid has no dataset, so neither band gets items and the page stays portrait.
    relatorio.CriaRelatorio(gradeTeste(Tipo::GradeDados, nullptr, {{"NOME", 100}}));
    EXPECT_TRUE(relatorio.ColumnHeaderBand1()->itens().isEmpty());
    EXPECT_TRUE(relatorio.DetailBand1()->itens().isEmpty());
    EXPECT_EQ(relatorio.orientacao(), QPageLayout::Portrait);
}

// Only a banded view leaves its hidden columns out.
class ColunasOcultas : public testing::TestWithParam<std::pair<Tipo, bool>>
{};

TEST_P(ColunasOcultas, SaoImpressasConformeOTipoDaGrade)
{
    // imprimeOcultas tells whether the hidden Nome column is still expected in the report.
    const auto [tipo, imprimeOcultas] = GetParam();
    auto dados = dadosTeste(1);
    GradeImpressa grade =
        gradeTeste(tipo, dados.get(), {{"CODIGO", 60}, {"NOME", 200}, {"VALOR", 80}});
    // Hides the middle column; when it is left out, Valor moves up to 90, right after Codigo
    // (20+60+10).
    grade.colunas[1].visivel = false;
    TF_Listagem5 relatorio;
    relatorio.CriaRelatorio(grade);
    const QList<Coluna> esperadas = imprimeOcultas
        ? QList<Coluna>{{"Codigo", 20, 60}, {"Nome", 90, 200}, {"Valor", 300, 80}}
        : QList<Coluna>{{"Codigo", 20, 60}, {"Valor", 90, 80}};
    EXPECT_EQ(colunas(relatorio), esperadas);
}

INSTANTIATE_TEST_SUITE_P(Tipos, ColunasOcultas,
                         testing::Values(std::pair{Tipo::GradeDados, true},
                                         std::pair{Tipo::TabelaSuite, true},
                                         std::pair{Tipo::BandasSuite, false}));

// One alignment case: the grid type, the field bound to the single column, and the horizontal
// alignment expected for both its label and its text.
struct CasoAlinhamento
{
    Tipo tipo;
    const char *campo;
    Qt::Alignment esperado;
};

class AlinhamentoColunas : public testing::TestWithParam<CasoAlinhamento>
{};

TEST_P(AlinhamentoColunas, ConformeOTipoDaGradeEDoCampo)
{
    const CasoAlinhamento caso = GetParam();
    auto dados = dadosTeste(1);
    TF_Listagem5 relatorio;
    relatorio.CriaRelatorio(gradeTeste(caso.tipo, dados.get(), {{caso.campo, 80}}));
    ASSERT_EQ(relatorio.ColumnHeaderBand1()->itens().size(), 1);
    // Only the horizontal bits are compared, so any vertical flag the report sets does not affect
    // the result.
    EXPECT_EQ(relatorio.ColumnHeaderBand1()->itens().at(0)->alinhamento()
                  & Qt::AlignHorizontal_Mask,
              caso.esperado);
    EXPECT_EQ(relatorio.DetailBand1()->itens().at(0)->alinhamento() & Qt::AlignHorizontal_Mask,
              caso.esperado);
}

constexpr Qt::Alignment D = Qt::AlignRight;
constexpr Qt::Alignment E = Qt::AlignLeft;

// In a data grid only CODIGO and VALOR align right; a suite table aligns right every field it has
// and left SEM_CAMPO; a banded suite aligns right in every case listed.
INSTANTIATE_TEST_SUITE_P(Casos, AlinhamentoColunas,
                         testing::Values(CasoAlinhamento{Tipo::GradeDados, "CODIGO", D},
                                         CasoAlinhamento{Tipo::GradeDados, "VALOR", D},
                                         CasoAlinhamento{Tipo::GradeDados, "NOME", E},
                                         CasoAlinhamento{Tipo::GradeDados, "EMISSAO", E},
                                         CasoAlinhamento{Tipo::GradeDados, "SEM_CAMPO", E},
                                         CasoAlinhamento{Tipo::TabelaSuite, "CODIGO", D},
                                         CasoAlinhamento{Tipo::TabelaSuite, "VALOR", D},
                                         CasoAlinhamento{Tipo::TabelaSuite, "NOME", D},
                                         CasoAlinhamento{Tipo::TabelaSuite, "EMISSAO", D},
                                         CasoAlinhamento{Tipo::TabelaSuite, "SEM_CAMPO", E},
                                         CasoAlinhamento{Tipo::BandasSuite, "NOME", D},
                                         CasoAlinhamento{Tipo::BandasSuite, "NASCIMENTO", D},
                                         CasoAlinhamento{Tipo::BandasSuite, "VALOR", D}));

TEST(AlinhamentoColunas, TiposNumericosDaGradeDeDados)
{
    // The checks test bits with & rather than equality, so each numeric type must include
    // AlignRight and each other type AlignLeft, whatever else is set.
    for (QMetaType::Type t : {QMetaType::Short, QMetaType::UShort, QMetaType::Int,
                              QMetaType::LongLong, QMetaType::Double, QMetaType::Float})
        EXPECT_EQ(TF_Listagem5::alinhamentoColuna(Tipo::GradeDados, t) & Qt::AlignRight,
                  Qt::AlignRight)
            << QMetaType(t).name();
    for (QMetaType::Type t : {QMetaType::Bool, QMetaType::QByteArray, QMetaType::QString})
        EXPECT_EQ(TF_Listagem5::alinhamentoColuna(Tipo::GradeDados, t) & Qt::AlignLeft,
                  Qt::AlignLeft)
            << QMetaType(t).name();
}

// The logo comes from the session company of the grid's connection, once per report.
class LogotipoListagem : public testing::TestWithParam<test::Backend>
{
protected:
    void SetUp() override
    {
        // Skips the test when this backend is not available.
        VORNA_REQUIRE_BACKEND(GetParam());
        erp = std::make_unique<test::TestErp>(GetParam());
        dm = std::make_unique<frame::TDataModule_Library>();
        // The data module's database adopts the test ERP's driver, so the dataset and the report's
        // session-company lookup go through one connection.
        dm->Database1().adopt(erp->db().driver());
        dados = std::make_unique<db::DataSet>(dm->Database1());
    }

    // Released in reverse of the order they were built in: the dataset uses the module's database,
    // which uses the driver owned by erp.
    void TearDown() override
    {
        dados.reset();
        dm.reset();
        erp.reset();
    }

    std::unique_ptr<test::TestErp> erp;
    std::unique_ptr<frame::TDataModule_Library> dm;
    std::unique_ptr<db::DataSet> dados;
};

TEST_P(LogotipoListagem, CarregadoUmaVezPorRelatorio)
{
    // Company 1 of the test data has a 16x16 logo; company 2 has none, as the next test shows.
    dm->SetEmpresa(1);
    TF_Listagem5 relatorio;
    relatorio.CriaRelatorio(gradeTeste(Tipo::GradeDados, dados.get(), {}));
    // tag 0 marks a logo not loaded yet; building the report keeps the design picture in place.
    EXPECT_EQ(relatorio.QRImage1()->tag(), 0);
    EXPECT_FALSE(relatorio.QRImage1()->imagem().isNull()) << "design picture";
    // Loading before print replaces the picture with the company logo and sets tag to 1.
    relatorio.QuickRepBeforePrint();
    EXPECT_EQ(relatorio.QRImage1()->tag(), 1);
    EXPECT_EQ(relatorio.QRImage1()->imagem().size(), QSize(16, 16));
    // A company without a logo now would empty it, were it loaded again.
    dm->SetEmpresa(2);
    // tag is already 1, so the band's hook leaves the 16x16 logo in place even though company 2
    // has no logo.
    relatorio.QRBand2BeforePrint();
    EXPECT_EQ(relatorio.QRImage1()->imagem().size(), QSize(16, 16));
}

TEST_P(LogotipoListagem, EmpresaSemLogotipoDeixaAImagemVazia)
{
    dm->SetEmpresa(2);
    TF_Listagem5 relatorio;
    relatorio.CriaRelatorio(gradeTeste(Tipo::GradeDados, dados.get(), {}));
    relatorio.QRBand2BeforePrint();
    EXPECT_EQ(relatorio.QRImage1()->tag(), 1);
    EXPECT_TRUE(relatorio.QRImage1()->imagem().isNull());
}

TEST_P(LogotipoListagem, ImagemDesabilitadaNaoCarrega)
{
    dm->SetEmpresa(1);
    TF_Listagem5 relatorio;
    relatorio.CriaRelatorio(gradeTeste(Tipo::GradeDados, dados.get(), {}));
    // A disabled image is left as designed: prepara does not load it, tag stays 0 and the picture
    // keeps its 145x47 design size.
    relatorio.QRImage1()->setHabilitado(false);
    relatorio.prepara();
    EXPECT_EQ(relatorio.QRImage1()->tag(), 0);
    EXPECT_EQ(relatorio.QRImage1()->imagem().size(), QSize(145, 47));
}

TEST(LogotipoListagemSemConexao, ErroDeixaAImagemVaziaSemFalhar)
{
    // A database known only by this name and never opened, so loading the logo fails inside
    // prepara.
    db::Database semConexao(QStringLiteral("relatorio_sem_conexao"));
    TF_Listagem5 relatorio;
    relatorio.setBanco(&semConexao);
    EXPECT_NO_THROW(relatorio.prepara());
    // Even after the failure tag becomes 1, the same mark a successful load leaves.
    EXPECT_EQ(relatorio.QRImage1()->tag(), 1);
    EXPECT_TRUE(relatorio.QRImage1()->imagem().isNull());
}

// Runs the logo tests once for each backend from test::backends, each named by backendParamName.
INSTANTIATE_TEST_SUITE_P(Backends, LogotipoListagem, testing::ValuesIn(test::backends()),
                         test::backendParamName);

} // namespace
