#include "frame/FronteiraModulo.h"

namespace vorna::frame {

int executaEntrada(const std::function<void()> &trabalho, const TratadorExcecao &relata) noexcept
{
    try {
        return executaRelatando(trabalho, relata) ? EntradaConcluida : EntradaFalhou;
    } catch (...) {
        // Reporting failed too; the host still learns of the failure.
        return EntradaFalhou;
    }
}

} // namespace vorna::frame
