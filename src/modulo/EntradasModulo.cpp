#include "modulo/EntradasModulo.h"

#include "frame/FronteiraModulo.h"
#include "modulo/Biblioteca.h"

#include <QSqlDriver>

#ifdef VORNA_COM_INTEGRACAO
#include "integration/services/RegistroServicos.h"
#endif

using vorna::frame::Biblioteca;
using vorna::frame::executaEntrada;
using vorna::frame::mostraErro;
using vorna::frame::trataExcecao;

#ifdef VORNA_COM_INTEGRACAO
namespace {
// Loading the module fills the SOAP registries, once; the bindings do nothing else at load.
const bool servicosRegistrados = (vorna::integration::services::registraTodasAsUnidades(), true);
} // namespace
#endif

int DBSync(void *, void *hostDriver, void *) noexcept
{
    // Not the error dialog: it translates through the session that failed to bind.
    return executaEntrada(
        [hostDriver] { Biblioteca::processo().DBSync(static_cast<QSqlDriver *>(hostDriver)); },
        mostraErro);
}

int Ex_F_ImportacaoProduto(void *, bool modal) noexcept
{
    return executaEntrada([modal] { Biblioteca::processo().Ex_F_ImportacaoProduto(modal); },
                          trataExcecao);
}

int LibExit() noexcept
{
    return executaEntrada(
        [] {
            if (Biblioteca *biblioteca = Biblioteca::processoSeExiste())
                biblioteca->LibExit();
        },
        mostraErro);
}
