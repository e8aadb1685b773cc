#pragma once

#include "integration/pix/PixCDPSPBanco.h"

#include <QString>

namespace vorna::integration::pix {

// The bank's hosts from an INI settings file, group "Banco341", keys "HostAPI",
// "HostSeguranca" and "HostPortal"; a key left out keeps the bank's default. Raises
// EPixException for a file that cannot be read and for a key given empty.
TEnderecosBanco enderecosDoArquivo(const QString &arquivo);

} // namespace vorna::integration::pix
