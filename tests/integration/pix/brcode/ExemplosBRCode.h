#pragma once

// Payloads published by the Banco Central do Brasil, with their CRCs as printed there.
namespace vorna::test {

// Manual de Padrões para Iniciação do Pix (bcb.gov.br, Regulamento Pix, annex II), example of
// a static QR code with a random key.
inline constexpr char ExemploEstatico[] =
    "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-426655440000"
    "5204000053039865802BR5913Fulano de Tal6008BRASILIA62070503***63041D3D";

// Same manual, example of a dynamic QR code with an amount.
inline constexpr char ExemploDinamico[] =
    "00020101021226730014br.gov.bcb.pix2551pix.example.com/v2/8b3da2f39a4140d1a91abd93113bd441"
    "5204000053039865406123.455802BR5913Fulano de Tal6008BRASILIA62190515RP12345678-2019"
    "63047309";

// Manual do BR Code (bcb.gov.br, spb_docs/ManualBRCode.pdf), example of one payload that
// carries Pix and another arrangement, with a postal code.
inline constexpr char ExemploComposto[] =
    "00020104141234567890123426580014BR.GOV.BCB.PIX0136123e4567-e12b-12d1-a456-426655440000"
    "27300012BR.COM.OUTRO011001234567895204000053039865406123.455802BR5917NOME DO RECEBEDOR"
    "6008BRASILIA61087007490062190515RP12345678-201980390012BR.COM.OUTRO01190123.ABCD.3456.WXYZ"
    "6304AD38";

} // namespace vorna::test
