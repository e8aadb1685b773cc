/*
 * Wraps event bodies so that no exception leaves them, and routes failures to one process-wide
 * handler.
 */
#include "Eventos.h"

#include "Error.h"
#include "ServicoMensagens.h"

namespace vorna::framework {

namespace {

TratadorExcecao &tratadorInstalado()
{
    // Function-local static: one handler for the process, created empty on first use.
    static TratadorExcecao tratador;
    return tratador;
}

void trata(const std::exception &e)
{
    // An empty std::function converts to false, so the default error box is used.
    if (const TratadorExcecao &tratador = tratadorInstalado())
        tratador(e);
    else
        frame::servicoMensagens().erro(db::userMessage(e));
}

} // namespace

bool executaEvento(const std::function<void()> &corpo)
{
    try {
        corpo();
        return true;
    } catch (const db::SilentAbort &) {
    } catch (const std::exception &e) {
        trata(e);
    } catch (...) {
        // Any non-standard throw becomes a db::Error with a generic text.
        trata(db::Error(QStringLiteral("Falha inesperada.")));
    }
    return false;
}

void instalaTratadorExcecao(TratadorExcecao tratador)
{
    tratadorInstalado() = std::move(tratador);
}

} // namespace vorna::framework
