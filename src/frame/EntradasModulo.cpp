#include "EntradasModulo.h"

#include "Biblioteca.h"

#include <QSqlDriver>

using vorna::frame::Biblioteca;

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
