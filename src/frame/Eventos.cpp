#include "Eventos.h"

#include "Error.h"
#include "ServicoMensagens.h"

namespace vorna::frame {

namespace {

TratadorExcecao &tratadorInstalado()
{
    static TratadorExcecao tratador;
    return tratador;
}

void caixaErro(const std::exception &e)
{
    servicoMensagens().erro(db::userMessage(e));
}

void trata(const std::exception &e)
{
    const TratadorExcecao &tratador = tratadorInstalado();
    if (!tratador) {
        caixaErro(e);
        return;
    }
    // The handler talks to the database and opens forms: what fails there must not reach
    // the event loop either.
    try {
        tratador(e);
    } catch (const db::SilentAbort &) {
    } catch (const std::exception &falha) {
        caixaErro(falha);
    } catch (...) {
        caixaErro(e);
    }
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
        trata(db::Error(QStringLiteral("Falha inesperada.")));
    }
    return false;
}

void instalaTratadorExcecao(TratadorExcecao tratador)
{
    tratadorInstalado() = std::move(tratador);
}

} // namespace vorna::frame
