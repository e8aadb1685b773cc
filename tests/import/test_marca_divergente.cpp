// What a failed operation leaves on its batch: "D" only for a batch that was still open, and
// never for a refusal; an imported or cancelled batch keeps its status.
#include "import/ErroImportacao.h"
#include "import/GravacaoCabecalho.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace vorna::importacao;

namespace {

// Records each status mark asked for; the row always still reads what was expected.
class GravacaoAnotada final : public GravacaoCabecalho
{
public:
    // A full header write fails the case, so marking may only go through gravaStatus.
    void grava(CabecalhoLote &) override { ADD_FAILURE() << "only the status may be written"; }
    // Keeps each mark as "expected->new", e.g. "P->D", and answers true as if the row still held
    // the expected status.
    bool gravaStatus(CabecalhoLote &cabecalho, const QString &statusEsperado) override
    {
        marcas << statusEsperado + QStringLiteral("->") + cabecalho.status;
        return true;
    }
    QStringList marcas;
};

// marcas lists the status writes expected, in order; empty means the status must not be written at
// all.
struct CasoMarca
{
    const char *nome;
    QString statusInicial;
    ErroImportacao::Tipo tipo;
    QString statusFinal;
    QStringList marcas;
};

class MarcaDivergente : public testing::TestWithParam<CasoMarca>
{};

TEST_P(MarcaDivergente, SoLoteAbertoEFalhaViramD)
{
    const CasoMarca &caso = GetParam();
    GravacaoAnotada gravacao;
    CabecalhoLote cabecalho;
    cabecalho.status = caso.statusInicial;
    // Only the type decides the outcome; the text "Falhou." must come back unchanged.
    const ErroImportacao erro(caso.tipo, QStringLiteral("Falhou."));

    // The status passed as expected is the one the header started with, so each mark reads from it
    // to the header's new status.
    const ErroImportacao devolvido =
        marcaDivergente(gravacao, cabecalho, caso.statusInicial, erro, QStringLiteral("\r"));

    EXPECT_EQ(devolvido.message(), QStringLiteral("Falhou."));
    EXPECT_EQ(devolvido.tipo(), caso.tipo);
    EXPECT_EQ(cabecalho.status, caso.statusFinal);
    EXPECT_EQ(gravacao.marcas, caso.marcas);
}

using Tipo = ErroImportacao::Tipo;

// Only a pending or divergent batch with a failure or an inconsistency is written D, exactly once.
// A refusal or a cancel request leaves an open batch as it was. An imported or cancelled batch is
// never written, whatever the error.
INSTANTIATE_TEST_SUITE_P(
    Status, MarcaDivergente,
    testing::Values(
        CasoMarca{"PendenteComFalha", StatusPendente, Tipo::Falha, StatusDivergente, {"P->D"}},
        CasoMarca{"DivergenteInconsistente",
                  StatusDivergente,
                  Tipo::Inconsistente,
                  StatusDivergente,
                  {"D->D"}},
        CasoMarca{"PendenteRecusado", StatusPendente, Tipo::Recusa, StatusPendente, {}},
        CasoMarca{"ImportadoComFalha", StatusImportado, Tipo::Falha, StatusImportado, {}},
        CasoMarca{
            "ImportadoInconsistente", StatusImportado, Tipo::Inconsistente, StatusImportado, {}},
        CasoMarca{"CanceladoComFalha", StatusCancelado, Tipo::Falha, StatusCancelado, {}},
        CasoMarca{
            "PendenteCancelamentoPedido", StatusPendente, Tipo::Cancelada, StatusPendente, {}},
        CasoMarca{"DivergenteCancelamentoPedido",
                  StatusDivergente,
                  Tipo::Cancelada,
                  StatusDivergente,
                  {}}),
    [](const testing::TestParamInfo<CasoMarca> &info) { return std::string(info.param.nome); });

} // namespace
