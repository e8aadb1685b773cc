#include "ComandosBRCode.h"

#include "BRCode.h"
#include "ErroPix.h"
#include "ImagemQrCode.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <cmath>

namespace vorna::cli::pix {

using integration::pix::BRCodeLido;
using integration::pix::DadosBRCode;
using integration::pix::TipoBRCode;

double valorDigitado(const QString &texto)
{
    bool ok = false;
    double valor = QLocale::c().toDouble(texto.trimmed(), &ok);
    if (!ok) {
        valor = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(texto.trimmed(), &ok);
    }
    if (!ok || !std::isfinite(valor) || valor < 0) {
        throw ErroUsoPix(QStringLiteral("valor inválido: %1").arg(texto));
    }
    return valor;
}

QString executaBRCodeGerar(const OpcoesPix &opcoes)
{
    DadosBRCode dados;
    if (opcoes.comando == ComandoPix::BRCodeDinamico) {
        dados.tipo = TipoBRCode::Dinamico;
        dados.url = opcoes.valor(QStringLiteral("location"));
    } else {
        dados.chave = opcoes.valor(QStringLiteral("chave"));
        dados.infoAdicional = opcoes.valor(QStringLiteral("info"));
    }
    dados.nome = opcoes.valor(QStringLiteral("nome"));
    dados.cidade = opcoes.valor(QStringLiteral("cidade"));
    dados.cep = opcoes.valor(QStringLiteral("cep"));
    dados.txid = opcoes.valor(QStringLiteral("txid"));
    if (opcoes.tem(QStringLiteral("valor"))) {
        dados.valor = valorDigitado(opcoes.valor(QStringLiteral("valor")));
    }
    const QString payload = integration::pix::montaBRCode(dados);
    if (opcoes.tem(QStringLiteral("png"))) {
        gravaQrCodePng(payload, opcoes.valor(QStringLiteral("png")));
    }
    return payload + QLatin1Char('\n');
}

QString executaBRCodeLer(const OpcoesPix &opcoes)
{
    const BRCodeLido lido = integration::pix::leBRCode(opcoes.argumentos.first());
    const DadosBRCode &dados = lido.dados;
    const bool dinamico = dados.tipo == TipoBRCode::Dinamico;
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
    if (dados.valor > 0) {
        json.insert(QStringLiteral("valor"), dados.valor);
    }
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Indented));
}

} // namespace vorna::cli::pix
