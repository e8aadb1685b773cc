#pragma once

#include "OpcoesPix.h"

#include <QString>

namespace vorna::cli::pix {

// "brcode estatico" and "brcode dinamico": the copy-and-paste text, and the PNG with --png.
QString executaBRCodeGerar(const OpcoesPix &opcoes);

// "brcode ler": the fields of a payload as a JSON document, its CRC checked.
QString executaBRCodeLer(const OpcoesPix &opcoes);

// An amount typed as 10.50, 10,50 or 1.234,56; raises ErroUsoPix otherwise.
double valorDigitado(const QString &texto);

} // namespace vorna::cli::pix
