#include "EntradasModulo.h"

#include "Biblioteca.h"

#include <QSqlDriver>

#ifdef VORNA_COM_INTEGRACAO
#include "RegistroServicos.h"
#endif

using vorna::frame::Biblioteca;

#ifdef VORNA_COM_INTEGRACAO
namespace {
// Loading the module fills the SOAP registries, once; the bindings do nothing else at load.
const bool servicosRegistrados = (vorna::integration::services::registraTodasAsUnidades(), true);
} // namespace
#endif

void DBSync(void *, void *hostDriver, void *)
{
    Biblioteca::processo().DBSync(static_cast<QSqlDriver *>(hostDriver));
}

void Ex_F_ImportacaoProduto(void *, bool modal)
{
    Biblioteca::processo().Ex_F_ImportacaoProduto(modal);
}

int LibExit()
{
    Biblioteca *biblioteca = Biblioteca::processoSeExiste();
    return biblioteca ? biblioteca->LibExit() : 0;
}
