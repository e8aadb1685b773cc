#include "cli/CancelamentoPorSinal.h"

#include "import/ObservadorImportacao.h"

#include <atomic>

namespace vorna::cli {

namespace {

// The observer of the operation under way; read by the handler, so a lock-free atomic.
std::atomic<importacao::ObservadorImportacao *> gAlvo{nullptr};
static_assert(std::atomic<importacao::ObservadorImportacao *>::is_always_lock_free);

void pedeCancelamento(int)
{
    if (importacao::ObservadorImportacao *alvo = gAlvo.load())
        alvo->cancela();
}

} // namespace

CancelamentoPorSinal::CancelamentoPorSinal(importacao::ObservadorImportacao &observador)
{
    gAlvo.store(&observador);
    struct sigaction acao = {};
    acao.sa_handler = pedeCancelamento;
    sigemptyset(&acao.sa_mask);
    // The first signal asks, and gives the signal back its default action; calls it
    // interrupts resume, so that the database library sees none of it.
    acao.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &acao, &mAnteriorInt);
    sigaction(SIGTERM, &acao, &mAnteriorTerm);
}

CancelamentoPorSinal::~CancelamentoPorSinal()
{
    sigaction(SIGINT, &mAnteriorInt, nullptr);
    sigaction(SIGTERM, &mAnteriorTerm, nullptr);
    gAlvo.store(nullptr);
}

} // namespace vorna::cli
