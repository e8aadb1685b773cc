#pragma once

#include <QtGlobal>

#include <optional>

namespace vorna::importacao {

// What loading one supplier file stored (or, for a dry run, would store). Refusals and
// failures are ErroImportacao.
struct ResultadoImportacao
{
    std::optional<qint64> idArquivo; // set when stored
    int itens = 0;
};

} // namespace vorna::importacao
