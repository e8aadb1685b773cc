#pragma once

#include <signal.h>

namespace vorna::importacao {
class ObservadorImportacao;
}

namespace vorna::cli {

// While it lives, Ctrl+C (SIGINT) and SIGTERM ask `observador` to cancel the operation under
// way instead of ending the process: the core then undoes the whole operation and the tool
// says so. A second signal ends the process as usual, for an operation stuck where it cannot
// look at the request.
class CancelamentoPorSinal
{
public:
    explicit CancelamentoPorSinal(importacao::ObservadorImportacao &observador);
    ~CancelamentoPorSinal();
    CancelamentoPorSinal(const CancelamentoPorSinal &) = delete;
    CancelamentoPorSinal &operator=(const CancelamentoPorSinal &) = delete;

private:
    struct sigaction mAnteriorInt;
    struct sigaction mAnteriorTerm;
};

} // namespace vorna::cli
