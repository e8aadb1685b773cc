/*
 * Turns a text into a QR Code image with libqrencode and writes it as a PNG file. imagemQrCode
 * builds the grayscale bitmap, and gravaQrCodePng passes that bitmap to a Qt image writer.
 */
#include "cli/pix/ImagemQrCode.h"

#include "cli/pix/ErroPix.h"

#include <QImageWriter>

#include <qrencode.h>

#include <memory>

namespace vorna::cli::pix {

namespace {

struct LiberaQrCode
{
    void operator()(QRcode *codigo) const { QRcode_free(codigo); }
};

} // namespace

QImage imagemQrCode(const QString &texto)
{
    const QByteArray bytes = texto.toUtf8();
    // Version 0 lets libqrencode choose the smallest symbol that fits the UTF-8 bytes. The
    // unique_ptr frees the symbol on every path, including the throw below.
    const std::unique_ptr<QRcode, LiberaQrCode> codigo(
        QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_M));
    if (!codigo) {
        throw ErroFalhaPix(QStringLiteral("Não foi possível gerar o QR Code"));
    }
    const int modulos = codigo->width;
    // With 8 pixels per module and a quiet zone of 4 modules, a 25-module symbol gives (25 + 8) *
    // 8 = 264 pixels a side. The fill to 255 makes every unset pixel white.
    const int lado = (modulos + 2 * MargemModulos) * PixelsPorModulo;
    QImage imagem(lado, lado, QImage::Format_Grayscale8);
    imagem.fill(255);
    for (int y = 0; y < modulos; ++y) {
        for (int x = 0; x < modulos; ++x) {
            // Bit 0 of each byte tells a dark module.
            if ((codigo->data[y * modulos + x] & 1) == 0) {
                continue;
            }
            const int x0 = (x + MargemModulos) * PixelsPorModulo;
            const int y0 = (y + MargemModulos) * PixelsPorModulo;
            for (int dy = 0; dy < PixelsPorModulo; ++dy) {
                std::fill_n(imagem.scanLine(y0 + dy) + x0, PixelsPorModulo, uchar(0));
            }
        }
    }
    return imagem;
}

void gravaQrCodePng(const QString &texto, const QString &arquivo)
{
    QImageWriter escritor(arquivo, "png");
    if (!escritor.write(imagemQrCode(texto))) {
        throw ErroFalhaPix(QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo));
    }
}

} // namespace vorna::cli::pix
