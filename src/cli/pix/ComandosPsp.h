#pragma once

#include "cli/pix/OpcoesPix.h"

#include <QString>

namespace vorna::cli::pix {

// "csr": the certificate signing request of the client's private key, in PEM.
QString executaCsr(const OpcoesPix &opcoes);

// "loc criar|consultar" and "cob criar|consultar" against the PSP of bank 341 at its hosts
// (the bank's, a settings file's or the options'); the answer as JSON. A refusal of the PSP raises
// ErroFalhaPix with its problem record.
QString executaPsp(const OpcoesPix &opcoes);

} // namespace vorna::cli::pix
