// The exported entry points' boundary: whatever their work throws stays in the module, is
// reported, and becomes the result the host gets.

#include "db/Error.h"
#include "frame/FronteiraModulo.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <stdexcept>
#include <string>

using namespace vorna::frame;

namespace {

// Runs several kinds of throws through executaEntrada and checks both the integer result and the
// messages handed to the reporting callback. The table-driven suite covers a normal return, a
// db::Error, a std::exception, throws outside the standard hierarchy (an int and a string literal)
// and SilentAbort. A separate test has the reporter itself throw. Per the expected values, unknown
// throws are reported with one fixed generic text, SilentAbort yields EntradaFalhou with no
// report, and a throwing reporter still leaves EntradaFalhou.
struct CasoFronteira
{
    const char *nome;
    std::function<void()> trabalho;
    int resultado;
    QStringList relatos;
};

class Fronteira : public testing::TestWithParam<CasoFronteira>
{};

TEST_P(Fronteira, NadaAtravessaEOHospedeiroRecebeAFalha)
{
    QStringList relatos;
    // The reporter appends userMessage of each exception it receives, so the list checks both how
    // many reports were made and their text; an empty list means nothing was reported.
    const int resultado = executaEntrada(GetParam().trabalho, [&relatos](const std::exception &e) {
        relatos << vorna::db::userMessage(e);
    });
    EXPECT_EQ(resultado, GetParam().resultado);
    EXPECT_EQ(relatos, GetParam().relatos);
}

// The name printer uses nome, so a case runs as, for example,
// Excecoes/Fronteira.NadaAtravessaEOHospedeiroRecebeAFalha/ErroDoBanco.
INSTANTIATE_TEST_SUITE_P(
    Excecoes, Fronteira,
    testing::Values(CasoFronteira{"Concluida", [] {}, EntradaConcluida, {}},
                    CasoFronteira{"ErroDoBanco",
                                  [] { throw vorna::db::Error(QStringLiteral("Sem conexão.")); },
                                  EntradaFalhou,
                                  {QStringLiteral("Sem conexão.")}},
                    CasoFronteira{"ErroPadrao",
                                  [] { throw std::runtime_error("falhou"); },
                                  EntradaFalhou,
                                  {QStringLiteral("falhou")}},
                    CasoFronteira{"ForaDaHierarquiaPadrao",
                                  [] { throw 42; },
                                  EntradaFalhou,
                                  {QStringLiteral("Falha inesperada.")}},
                    CasoFronteira{"TextoLancado",
                                  [] { throw "texto"; },
                                  EntradaFalhou,
                                  {QStringLiteral("Falha inesperada.")}},
                    CasoFronteira{"AbortoSilencioso",
                                  [] { throw vorna::db::SilentAbort(); },
                                  EntradaFalhou,
                                  {}}),
    [](const testing::TestParamInfo<CasoFronteira> &info) { return std::string(info.param.nome); });

TEST(FronteiraRelato, FalhaDoRelatoTambemFicaNoModulo)
{
    // The reporter throws an int while handling the first failure; the test passes only if that
    // second throw is also contained and the result is still EntradaFalhou.
    const int resultado = executaEntrada([] { throw std::runtime_error("primeira"); },
                                         [](const std::exception &) { throw 7; });
    EXPECT_EQ(resultado, EntradaFalhou);
}

} // namespace
