#pragma once

#include "cli/pix/OpcoesPix.h"
#include "integration/pix/brcode/Moeda.h"

#include <QString>

namespace vorna::cli::pix {

// "brcode estatico" and "brcode dinamico": the copy-and-paste text, and the PNG with --png.
QString executaBRCodeGerar(const OpcoesPix &opcoes);

// "brcode ler": the fields of a payload as a JSON document, its CRC checked.
QString executaBRCodeLer(const OpcoesPix &opcoes);

// An amount typed as a Brazilian writes it (1500, 1500,50, 1.500,50 or 1500.50), kept exact;
// raises ErroUsoPix, with the accepted forms, for anything else.
integration::pix::Moeda valorDigitado(const QString &texto);

} // namespace vorna::cli::pix
