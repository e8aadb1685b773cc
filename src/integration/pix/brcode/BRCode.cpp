/*
 * Builds the copy-and-paste text of a Pix BR Code from a DadosBRCode. montaBRCode checks the
 * mandatory fields and the transaction id, then joins id-length-value fields made by campo,
 * nesting the Pix account (field 26, from contaPix) and the additional data (62) as fields whose
 * values are themselves fields. Each field value goes through the printable-ASCII check in campo,
 * so character counts equal byte counts. The CRC comes last: it is computed over the payload that
 * already ends in "6304" and appended as four uppercase hex digits.
 */
#include "integration/pix/brcode/BRCode.h"

#include <QRegularExpression>

namespace vorna::integration::pix {

namespace {

// The largest length that two decimal digits can write.
constexpr int TamanhoMaximoCampo = 99;
constexpr int TxIdMaximoEstatico = 25;
constexpr int TxIdMinimoDinamico = 26;
constexpr int TxIdMaximoDinamico = 35;

// The BR Code's character set is printable ASCII: one character is one byte, so that the
// lengths and the CRC count the same thing.
void exigeConjuntoBRCode(const char *id, const QString &valor)
{
    // toUcs4 makes a character outside the basic plane one code point, checked and reported as one
    // U+ value rather than as two surrogates.
    for (const char32_t c : valor.toUcs4()) {
        // Control characters, DEL and anything non-ASCII fail here, including a letter that keeps
        // its accent.
        if (c < 0x20 || c > 0x7E) {
            throw ErroBRCode(
                QStringLiteral("Caractere não permitido no campo %1 do BR Code: "
                               "U+%2 (use letras sem acento, dígitos, espaço e "
                               "símbolos do ASCII)")
                    .arg(QLatin1String(id),
                         QStringLiteral("%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper()));
        }
    }
}

QString campo(const char *id, const QString &valor)
{
    exigeConjuntoBRCode(id, valor);
    // The length is checked only after the character set, so this count of QChars is also the byte
    // count.
    if (valor.size() > TamanhoMaximoCampo) {
        throw ErroBRCode(QStringLiteral("Campo %1 do BR Code excede %2 caracteres")
                             .arg(QLatin1String(id))
                             .arg(TamanhoMaximoCampo));
    }
    // The length is zero-padded to two digits, so campo("58", "BR") gives "5802BR".
    return QLatin1String(id) + QStringLiteral("%1").arg(valor.size(), 2, 10, QLatin1Char('0'))
        + valor;
}

void exigeCampo(const QString &valor, const char *nome)
{
    // A value of only spaces counts as missing, but this only checks it: the caller still writes
    // the untrimmed value.
    if (valor.trimmed().isEmpty()) {
        throw ErroBRCode(
            QStringLiteral("Campo obrigatório, não informado: %1").arg(QLatin1String(nome)));
    }
}

// The location as field 26-25 carries it: without "https://", and nothing but a host and path.
QString urlDaLocation(const QString &url)
{
    QString semEsquema = url.trimmed();
    if (semEsquema.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        semEsquema.remove(0, 8);
    }
    exigeCampo(semEsquema, "URL");
    static const QRegularExpression espacoOuEsquema(QStringLiteral("\\s|://"));
    if (semEsquema.contains(espacoOuEsquema)) {
        throw ErroBRCode(QStringLiteral("URL da location inválida: %1").arg(url));
    }
    return semEsquema;
}

// Value of field 26: the GUI in 00, then for a dynamic code only 25 with the URL, and for a static
// code 01 with the key and an optional 02.
QString contaPix(const DadosBRCode &dados)
{
    const QString gui = campo("00", QLatin1String(GuiPix));
    if (dados.tipo == TipoBRCode::Dinamico) {
        return gui + campo("25", urlDaLocation(dados.url));
    }
    const QString chave = gui + campo("01", dados.chave.trimmed());
    QString info = semAcentos(dados.infoAdicional).trimmed();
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
    // Empty information leaves out sub-field 02 altogether, rather than writing "0200".
    return info.isEmpty() ? chave : chave + campo("02", info);
}

// Keeps only the ASCII digits, so "01310-100" becomes "01310100".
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

QString semAcentos(const QString &texto)
{
    QString resultado;
    // NFD splits a composed letter such as "é" into "e" plus a combining mark, and the category
    // test drops the mark. Characters without a canonical decomposition stay, and campo may still
    // refuse them.
    for (const char32_t c : texto.normalized(QString::NormalizationForm_D).toUcs4()) {
        if (QChar::category(c) != QChar::Mark_NonSpacing) {
            resultado += QString::fromUcs4(&c, 1);
        }
    }
    return resultado;
}

void validaTxId(const QString &txid, TipoBRCode tipo)
{
    // Empty and "***" pass for both kinds, since montaBRCode writes "***" for an empty id.
    if (txid.isEmpty() || txid == QLatin1String("***")) {
        return;
    }
    const bool estatico = tipo == TipoBRCode::Estatico;
    const int maximo = estatico ? TxIdMaximoEstatico : TxIdMaximoDinamico;
    // Length is tested before the characters, so an over-long id reports its length first.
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

// The message goes through toStdString as UTF-8, and mensagem reads it back with fromStdString, so
// accented text survives.
ErroBRCode::ErroBRCode(const QString &mensagem) : std::runtime_error(mensagem.toStdString()) {}

QString ErroBRCode::mensagem() const
{
    return QString::fromStdString(what());
}

quint16 crc16BRCode(QByteArrayView dados)
{
    quint16 crc = 0xFFFF;
    for (const char c : dados) {
        // MSB-first: each byte is xored into the high byte, then shifted out over eight steps. For
        // the bytes "123456789" this parameter set yields 0x29B1.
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
    // A dynamic code needs the URL but no key; a static code needs the key.
    exigeCampo(dinamico ? dados.url : dados.chave, dinamico ? "URL" : "PixKey");
    exigeCampo(dados.nome, "MerchantName");
    exigeCampo(dados.cidade, "MerchantCity");
    // The transaction id is validated before anything is built, so a bad id fails before any field
    // error.
    validaTxId(dados.txid, dados.tipo);

    // The format indicator "000201" is always the first field.
    QString payload = campo("00", QStringLiteral("01"));
    if (dinamico) {
        // Field 01 is written only for dynamic codes; static codes leave it out.
        payload += campo("01", QStringLiteral("12"));
    }
    // The whole account value is checked again by the outer campo against the 99 limit.
    payload += campo("26", contaPix(dados));
    payload += campo("52", QStringLiteral("0000"));
    payload += campo("53", QStringLiteral("986"));
    // An invalid amount is refused before any rounding to cents.
    if (!dados.valor.valido()) {
        throw ErroBRCode(QStringLiteral("Valor do BR Code fora da faixa"));
    }
    // Left out, the amount would be the payer's to choose.
    if (dados.valor.abaixoDeUmCentavo()) {
        throw ErroBRCode(
            QStringLiteral("Valor menor que um centavo: %1").arg(dados.valor.textoQuatroCasas()));
    }
    // A zero or negative amount leaves field 54 out.
    if (dados.valor.centavos() > 0) {
        payload += campo("54", dados.valor.texto());
    }
    payload += campo("58", QStringLiteral("BR"));
    // Accents are folded here; campo then refuses whatever still falls outside ASCII.
    payload += campo("59", semAcentos(dados.nome));
    payload += campo("60", semAcentos(dados.cidade));
    const QString cep = soDigitos(dados.cep);
    if (!cep.isEmpty()) {
        payload += campo("61", cep);
    }
    // The id is nested as sub-field 05 inside 62, for example "62070503***".
    payload += campo("62", campo("05", dados.txid.isEmpty() ? QStringLiteral("***") : dados.txid));
    // The CRC field's id and length are part of the CRC input, and only its value is left out.
    payload += QLatin1String("6304");
    // Every character is ASCII here, so the UTF-8 bytes are the characters one for one.
    const quint16 crc = crc16BRCode(payload.toUtf8());
    // Zero-padded, so a CRC of 0x0A3F is written as "0A3F".
    return payload + QStringLiteral("%1").arg(crc, 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace vorna::integration::pix
