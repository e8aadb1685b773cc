/*
 * Implements the brcode commands. Generating hands the receiver data, amount and identifiers to
 * the Pix component, which builds a static or dynamic copy-and-paste payload; that payload can
 * also be saved as a QR code PNG. Reading parses a payload with leBRCode and reports its fields as
 * indented JSON. Typed amounts go through valorDigitado, which turns a rejected amount into a
 * usage error listing the accepted forms, so the tool exits with the usage code.
 */
#include "cli/pix/ComandosBRCode.h"

#include "cli/pix/ErroPix.h"
#include "cli/pix/ImagemQrCode.h"
#include "integration/pix/PixCDLoc.h"
#include "integration/pix/brcode/BRCode.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace vorna::cli::pix {

using integration::pix::BRCodeLido;
using integration::pix::DadosBRCode;
using integration::pix::TipoBRCode;

integration::pix::Moeda valorDigitado(const QString &texto)
{
    // moedaDigitada gives no value for text that fits none of the accepted forms.
    const std::optional<integration::pix::Moeda> valor = integration::pix::moedaDigitada(texto);
    if (!valor) {
        throw ErroUsoPix(QStringLiteral("valor inválido: %1 (use 1500, 1500,50, 1.500,50 ou "
                                        "1500.50: vírgula antes dos centavos, ponto só entre "
                                        "milhares ou antes de um ou dois decimais; no máximo "
                                        "dois decimais)")
                             .arg(texto));
    }
    return *valor;
}

QString executaBRCodeGerar(const OpcoesPix &opcoes)
{
    // The component applies the receiver's text rules and checks key and amount.
    integration::pix::TPixCDLoc pixCD;
    pixCD.Recebedor().setNome(opcoes.valor(QStringLiteral("nome")));
    pixCD.Recebedor().setCidade(opcoes.valor(QStringLiteral("cidade")));
    pixCD.Recebedor().setCEP(opcoes.valor(QStringLiteral("cep")));
    // The amount is optional; without --valor a default-constructed Moeda is passed.
    const integration::pix::Moeda valor = opcoes.tem(QStringLiteral("valor"))
        ? valorDigitado(opcoes.valor(QStringLiteral("valor")))
        : integration::pix::Moeda();
    const QString txid = opcoes.valor(QStringLiteral("txid"));
    // The dynamic form takes the location URL; the static form takes the key and the additional
    // info. Both take the txid.
    const QString payload = opcoes.comando == ComandoPix::BRCodeDinamico
        ? pixCD.GerarQRCodeDinamico(opcoes.valor(QStringLiteral("location")), txid, valor)
        : pixCD.GerarQRCodeEstatico(opcoes.valor(QStringLiteral("chave")), valor,
                                    opcoes.valor(QStringLiteral("info")), txid);
    // The PNG is made from the same payload text that is printed.
    if (opcoes.tem(QStringLiteral("png"))) {
        gravaQrCodePng(payload, opcoes.valor(QStringLiteral("png")));
    }
    return payload + QLatin1Char('\n');
}

QString executaBRCodeLer(const OpcoesPix &opcoes)
{
    // Only the first argument is read, and first() requires a non-empty list.
    const BRCodeLido lido = integration::pix::leBRCode(opcoes.argumentos.first());
    const DadosBRCode &dados = lido.dados;
    const bool dinamico = dados.tipo == TipoBRCode::Dinamico;
    // An empty txid is shown as "***".
    QJsonObject json{
        {QStringLiteral("tipo"),
         dinamico ? QStringLiteral("dinamico") : QStringLiteral("estatico")},
        {QStringLiteral("formato"), lido.formato},
        {QStringLiteral("gui"), lido.gui},
        {QStringLiteral("categoria"), lido.categoria},
        {QStringLiteral("moeda"), lido.moeda},
        {QStringLiteral("pais"), lido.pais},
        {QStringLiteral("nome"), dados.nome},
        {QStringLiteral("cidade"), dados.cidade},
        {QStringLiteral("txid"), dados.txid.isEmpty() ? QStringLiteral("***") : dados.txid},
        {QStringLiteral("crc"), lido.crc},
    };
    // A dynamic code reports its location URL; a static one reports its key.
    if (dinamico) {
        json.insert(QStringLiteral("location"), dados.url);
    } else {
        json.insert(QStringLiteral("chave"), dados.chave);
    }
    if (!dados.infoAdicional.isEmpty()) {
        json.insert(QStringLiteral("info"), dados.infoAdicional);
    }
    if (!dados.cep.isEmpty()) {
        json.insert(QStringLiteral("cep"), dados.cep);
    }
    // The amount appears only when it is above zero, converted to a JSON number.
    if (dados.valor.decimosDeMilesimo() > 0) {
        json.insert(QStringLiteral("valor"), dados.valor.emDouble());
    }
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Indented));
}

} // namespace vorna::cli::pix
