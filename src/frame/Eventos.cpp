/*
 * Routes failures of the module's event handlers to one process-wide handler kept in a
 * function-local static, falling back to the message service's error box. executaEvento pairs
 * executaRelatando with trataExcecao, and trataExcecao guards the installed handler so that its
 * own failures are shown rather than escaping.
 */
#include "frame/Eventos.h"

#include "db/Error.h"
#include "frame/ServicoMensagens.h"

namespace vorna::frame {

namespace {

TratadorExcecao &tratadorInstalado()
{
    static TratadorExcecao tratador;
    return tratador;
}

} // namespace

void mostraErro(const std::exception &e)
{
    servicoMensagens().erro(db::userMessage(e));
}

void trataExcecao(const std::exception &e)
{
    const TratadorExcecao &tratador = tratadorInstalado();
    if (!tratador) {
        mostraErro(e);
        return;
    }
    // The handler talks to the database and opens forms: what fails there must not reach
    // the event loop either.
    try {
        tratador(e);
    } catch (const db::SilentAbort &) {
    } catch (const std::exception &falha) {
        mostraErro(falha);
    } catch (...) {
        // A failure of the handler that is no std::exception cannot be described, so the original
        // error is shown instead.
        mostraErro(e);
    }
}

bool executaRelatando(const std::function<void()> &corpo, const TratadorExcecao &relata)
{
    try {
        corpo();
        return true;
    } catch (const db::SilentAbort &) {
    } catch (const std::exception &e) {
        relata(e);
    } catch (...) {
        relata(db::Error(QStringLiteral("Falha inesperada.")));
    }
    return false;
}

bool executaEvento(const std::function<void()> &corpo)
{
    return executaRelatando(corpo, trataExcecao);
}

void instalaTratadorExcecao(TratadorExcecao tratador)
{
    tratadorInstalado() = std::move(tratador);
}

} // namespace vorna::frame
