#include "BRCode.h"

#include <QRegularExpression>

#include <cmath>

namespace vorna::integration::pix {

namespace {

constexpr int TamanhoMaximoCampo = 99;
constexpr int TxIdMaximoEstatico = 25;
constexpr int TxIdMinimoDinamico = 26;
constexpr int TxIdMaximoDinamico = 35;
// EMV allows at most 13 characters in the amount field.
constexpr double ValorLimite = 1e10;

QString campo(const char *id, const QString &valor)
{
    if (valor.size() > TamanhoMaximoCampo) {
        throw ErroBRCode(QStringLiteral("Campo %1 do BR Code excede %2 caracteres")
                             .arg(QLatin1String(id))
                             .arg(TamanhoMaximoCampo));
    }
    return QLatin1String(id) + QStringLiteral("%1").arg(valor.size(), 2, 10, QLatin1Char('0'))
        + valor;
}

void exigeCampo(const QString &valor, const char *nome)
{
    if (valor.trimmed().isEmpty()) {
        throw ErroBRCode(
            QStringLiteral("Campo obrigatório, não informado: %1").arg(QLatin1String(nome)));
    }
}

void validaTxId(const QString &txid, TipoBRCode tipo)
{
    if (txid.isEmpty() || txid == QLatin1String("***")) {
        return;
    }
    const bool estatico = tipo == TipoBRCode::Estatico;
    const int maximo = estatico ? TxIdMaximoEstatico : TxIdMaximoDinamico;
    if (txid.size() > maximo) {
        throw ErroBRCode(QStringLiteral("Chave TxId excede %1 Caracteres").arg(maximo));
    }
    if (!estatico && txid.size() < TxIdMinimoDinamico) {
        throw ErroBRCode(
            QStringLiteral("Chave TxId inferior a %1 Caracteres").arg(TxIdMinimoDinamico));
    }
    static const QRegularExpression alfanumerico(QStringLiteral("^[A-Za-z0-9]+$"));
    if (!alfanumerico.match(txid).hasMatch()) {
        throw ErroBRCode(QStringLiteral("Caracteres inválidos no TxId"));
    }
}

QString contaPix(const DadosBRCode &dados)
{
    const QString gui = campo("00", QLatin1String(GuiPix));
    if (dados.tipo == TipoBRCode::Dinamico) {
        QString url = dados.url.trimmed();
        if (url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
            url.remove(0, 8);
        }
        return gui + campo("25", url);
    }
    const QString chave = gui + campo("01", dados.chave.trimmed());
    QString info = dados.infoAdicional.trimmed();
    // The additional information gives way to the key: it is cut from its end until the
    // whole field fits in two length digits.
    const int espaco = TamanhoMaximoCampo - chave.size() - 4;
    if (info.size() > espaco) {
        info.truncate(std::max(espaco, 0));
        // Never leave half of a character outside the basic plane.
        if (!info.isEmpty() && info.back().isHighSurrogate()) {
            info.chop(1);
        }
    }
    return info.isEmpty() ? chave : chave + campo("02", info);
}

// The amount in cents, rounded half away from zero.
qint64 centavos(double valor)
{
    if (!std::isfinite(valor) || std::abs(valor) >= ValorLimite) {
        throw ErroBRCode(QStringLiteral("Valor do BR Code fora da faixa"));
    }
    return std::llround(valor * 100);
}

QString soDigitos(const QString &texto)
{
    QString digitos;
    for (const QChar c : texto) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digitos += c;
        }
    }
    return digitos;
}

} // namespace

ErroBRCode::ErroBRCode(const QString &mensagem) : std::runtime_error(mensagem.toStdString()) {}

QString ErroBRCode::mensagem() const
{
    return QString::fromStdString(what());
}

quint16 crc16BRCode(QByteArrayView dados)
{
    quint16 crc = 0xFFFF;
    for (const char c : dados) {
        crc ^= quint16(quint8(c)) << 8;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
        }
    }
    return crc;
}

QString montaBRCode(const DadosBRCode &dados)
{
    const bool dinamico = dados.tipo == TipoBRCode::Dinamico;
    exigeCampo(dinamico ? dados.url : dados.chave, dinamico ? "URL" : "PixKey");
    exigeCampo(dados.nome, "MerchantName");
    exigeCampo(dados.cidade, "MerchantCity");
    validaTxId(dados.txid, dados.tipo);

    QString payload = campo("00", QStringLiteral("01"));
    if (dinamico) {
        payload += campo("01", QStringLiteral("12"));
    }
    payload += campo("26", contaPix(dados));
    payload += campo("52", QStringLiteral("0000"));
    payload += campo("53", QStringLiteral("986"));
    if (const qint64 valor = centavos(dados.valor); valor > 0) {
        payload += campo(
            "54",
            QStringLiteral("%1.%2").arg(valor / 100).arg(valor % 100, 2, 10, QLatin1Char('0')));
    }
    payload += campo("58", QStringLiteral("BR"));
    payload += campo("59", dados.nome);
    payload += campo("60", dados.cidade);
    const QString cep = soDigitos(dados.cep);
    if (!cep.isEmpty()) {
        payload += campo("61", cep);
    }
    payload += campo("62", campo("05", dados.txid.isEmpty() ? QStringLiteral("***") : dados.txid));
    payload += QLatin1String("6304");
    const quint16 crc = crc16BRCode(payload.toUtf8());
    return payload + QStringLiteral("%1").arg(crc, 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace vorna::integration::pix
