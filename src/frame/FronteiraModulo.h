#pragma once

#include "frame/Eventos.h"

namespace vorna::frame {

// What an exported entry point returns to the host.
inline constexpr int EntradaConcluida = 0;
inline constexpr int EntradaFalhou = 1;

// Runs the work of an exported entry point. No exception goes back across the C boundary,
// whatever its type: a failure goes to `relata` (see executaRelatando), a silent abort ends the
// work without a word, and the host gets EntradaFalhou; a failure of `relata` itself is lost.
int executaEntrada(const std::function<void()> &trabalho, const TratadorExcecao &relata) noexcept;

} // namespace vorna::frame
