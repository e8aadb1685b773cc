#pragma once

#include "import/ErroImportacao.h"

#include <QString>

#include <atomic>

namespace vorna::importacao {

// What a long operation tells the person waiting for it, and that person's request to stop.
// The screens show a progress bar, a status line and a cancel button; the command-line tool
// draws on the terminal and takes Ctrl+C. Defaults do nothing.
class ObservadorImportacao
{
public:
    virtual ~ObservadorImportacao() = default;
    virtual void status(const QString &texto) { Q_UNUSED(texto); }
    virtual void inicioProgresso(int maximo) { Q_UNUSED(maximo); }
    virtual void progresso(int valor) { Q_UNUSED(valor); }

    // Asks the operation under way to stop: the core looks between lines and then undoes the
    // whole operation. Only a lock-free store, so a signal handler may call it.
    void cancela() noexcept { mCancelado.store(true, std::memory_order_relaxed); }
    bool cancelado() const noexcept { return mCancelado.load(std::memory_order_relaxed); }

private:
    static_assert(std::atomic<bool>::is_always_lock_free);
    std::atomic<bool> mCancelado{false};
};

// Where an operation of the core may stop: throws the cancellation once it was asked for.
inline void paraSeCancelado(const ObservadorImportacao *observador)
{
    if (observador && observador->cancelado())
        throw cancelamento();
}

} // namespace vorna::importacao
