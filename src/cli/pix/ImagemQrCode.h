#pragma once

#include <QImage>
#include <QString>

namespace vorna::cli::pix {

// Pixels per module and the quiet zone around the symbol, in modules.
inline constexpr int PixelsPorModulo = 8;
inline constexpr int MargemModulos = 4;

// The QR Code of `texto` (error correction level M), black modules on white.
QImage imagemQrCode(const QString &texto);

// Writes it as a PNG file; raises ErroFalhaPix when it cannot.
void gravaQrCodePng(const QString &texto, const QString &arquivo);

} // namespace vorna::cli::pix
