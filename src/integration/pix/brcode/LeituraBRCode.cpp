/*
 * Reads a BR Code back into a BRCodeLido. leBRCode first checks the trailing CRC over the trimmed
 * text, then splits the top-level id-length-value fields. It next finds the Pix account template,
 * requires the mandatory fields and fills DadosBRCode. The nested templates (26 to 51, and 62) are
 * split again with the same separaCampos. The kind is inferred from the account: a non-empty
 * sub-field 25 makes the code dynamic. Every refusal raises ErroBRCode with a message for the
 * user.
 */
#include "integration/pix/brcode/BRCode.h"

#include <QMap>
#include <QRegularExpression>

namespace vorna::integration::pix {

namespace {

using Campos = QMap<int, QString>;

int doisDigitos(const QString &texto, qsizetype posicao)
{
    const QString par = texto.mid(posicao, 2);
    bool ok = false;
    const int valor = par.toInt(&ok);
    // toInt alone would accept text such as "+1", hence the isDigit checks. mid past the end gives
    // a shorter string, which the size check catches. The position in the message counts from 1.
    if (par.size() != 2 || !ok || !par.at(0).isDigit() || !par.at(1).isDigit()) {
        throw ErroBRCode(QStringLiteral("BR Code malformado na posição %1").arg(posicao + 1));
    }
    return valor;
}

// Splits id-length-value fields.
Campos separaCampos(const QString &texto)
{
    Campos campos;
    qsizetype posicao = 0;
    // Each pass consumes exactly one field. Example: "5802BR" has id 58, length 2 and value "BR",
    // so the position advances by 6. Empty text gives an empty map.
    while (posicao < texto.size()) {
        const int id = doisDigitos(texto, posicao);
        const int tamanho = doisDigitos(texto, posicao + 2);
        // A declared length that runs past the end of the text is refused, rather than being read
        // short.
        if (posicao + 4 + tamanho > texto.size()) {
            throw ErroBRCode(QStringLiteral("BR Code malformado na posição %1").arg(posicao + 1));
        }
        // A repeated id is refused rather than overwriting the first value.
        if (campos.contains(id)) {
            throw ErroBRCode(
                QStringLiteral("Campo %1 repetido no BR Code").arg(id, 2, 10, QLatin1Char('0')));
        }
        campos.insert(id, texto.mid(posicao + 4, tamanho));
        posicao += 4 + tamanho;
    }
    return campos;
}

void confereCrc(const QString &payload, BRCodeLido &lido)
{
    const qsizetype tamanho = payload.size();
    // The CRC must be the last field and have length 4, so "6304" must sit exactly eight
    // characters before the end.
    if (tamanho < 8 || payload.mid(tamanho - 8, 4) != QLatin1String("6304")) {
        throw ErroBRCode(QStringLiteral("BR Code sem o CRC no final"));
    }
    // Uppercased before comparing, so lowercase hex digits are accepted.
    lido.crc = payload.right(4).toUpper();
    // The CRC covers everything up to and including "6304", just as montaBRCode computes it.
    const quint16 calculado = crc16BRCode(payload.left(tamanho - 4).toUtf8());
    const QString esperado = QStringLiteral("%1").arg(calculado, 4, 16, QLatin1Char('0')).toUpper();
    if (lido.crc != esperado) {
        throw ErroBRCode(QStringLiteral("CRC do BR Code não confere: informado %1, calculado %2")
                             .arg(lido.crc, esperado));
    }
}

// The Pix account may sit in any of the merchant account templates 26 to 51.
Campos contaPix(const Campos &campos)
{
    // Ids are tried in ascending order, and the first whose sub-field 00 matches the GUI in any
    // letter case wins. A template that fails to split raises an error rather than being skipped.
    for (int id = 26; id <= 51; ++id) {
        if (!campos.contains(id)) {
            continue;
        }
        const Campos conta = separaCampos(campos.value(id));
        if (conta.value(0).compare(QLatin1String(GuiPix), Qt::CaseInsensitive) == 0) {
            return conta;
        }
    }
    throw ErroBRCode(QStringLiteral("BR Code sem conta Pix"));
}

// Field 54 as EMV writes it: digits, and a dot before at most two decimals.
Moeda valorLido(const QString &texto)
{
    if (texto.isEmpty()) {
        // A missing field 54 gives the default Moeda: zero, and valid.
        return {};
    }
    // No sign, comma or exponent is allowed. Example: "1500.5" captures "1500" and "5", and
    // moedaDeDigitos pads the cents to "50".
    static const QRegularExpression forma(QStringLiteral("^([0-9]+)(?:\\.([0-9]{1,2}))?$"));
    const QRegularExpressionMatch partes = forma.match(texto);
    const std::optional<Moeda> valor =
        partes.hasMatch() ? moedaDeDigitos(partes.captured(1), partes.captured(2)) : std::nullopt;
    // Also reached when the integer part has more than ten significant digits.
    if (!valor) {
        throw ErroBRCode(QStringLiteral("Valor inválido no BR Code: %1").arg(texto));
    }
    return *valor;
}

// The fields that every Pix payload carries, beside the CRC and the Pix account.
void exigeObrigatorios(const Campos &campos)
{
    const QList<QPair<int, const char *>> obrigatorios{
        {52, "Merchant Category Code"}, {53, "Transaction Currency"}, {58, "Country Code"},
        {59, "Merchant Name"},          {60, "Merchant City"},        {62, "Additional Data Field"},
    };
    for (const auto &[id, nome] : obrigatorios) {
        // value() returns an empty string both for an absent field and for an empty one, so both
        // are refused.
        if (campos.value(id).isEmpty()) {
            throw ErroBRCode(QStringLiteral("Campo obrigatório ausente no BR Code: %1 (%2)")
                                 .arg(id)
                                 .arg(QLatin1String(nome)));
        }
    }
}

} // namespace

BRCodeLido leBRCode(const QString &payload)
{
    const QString texto = payload.trimmed();
    BRCodeLido lido;
    // The CRC is checked before splitting, so a payload with any character changed reports a CRC
    // mismatch first.
    confereCrc(texto, lido);
    const Campos campos = separaCampos(texto);
    // The format indicator must be the first field, not merely present somewhere in the text.
    if (!texto.startsWith(QLatin1String("00"))) {
        throw ErroBRCode(QStringLiteral("BR Code sem o indicador de formato"));
    }
    lido.formato = campos.value(0);
    if (lido.formato != QLatin1String("01")) {
        throw ErroBRCode(
            QStringLiteral("Indicador de formato do BR Code inválido: %1").arg(lido.formato));
    }

    // The account is looked up before the mandatory fields, so a payload lacking both reports the
    // missing account.
    const Campos conta = contaPix(campos);
    exigeObrigatorios(campos);
    lido.gui = conta.value(0);
    DadosBRCode &dados = lido.dados;
    dados.chave = conta.value(1);
    dados.infoAdicional = conta.value(2);
    dados.url = conta.value(25);
    // A dynamic code may lack a key; only a static one must have it.
    dados.tipo = dados.url.isEmpty() ? TipoBRCode::Estatico : TipoBRCode::Dinamico;
    if (dados.tipo == TipoBRCode::Estatico && dados.chave.isEmpty()) {
        throw ErroBRCode(QStringLiteral("BR Code estático sem chave Pix"));
    }

    lido.categoria = campos.value(52);
    lido.moeda = campos.value(53);
    dados.valor = valorLido(campos.value(54));
    lido.pais = campos.value(58);
    dados.nome = campos.value(59);
    dados.cidade = campos.value(60);
    // The CEP is kept as read, without the digit filter the builder applies.
    dados.cep = campos.value(61);
    // Field 62 is split again; its absence has already been caught by exigeObrigatorios.
    const QString txid = separaCampos(campos.value(62)).value(5);
    if (txid.isEmpty()) {
        throw ErroBRCode(
            QStringLiteral("Campo obrigatório ausente no BR Code: 62-05 (Reference Label)"));
    }
    // "***" becomes an empty id, mirroring how montaBRCode writes an empty id.
    dados.txid = txid == QLatin1String("***") ? QString() : txid;
    return lido;
}

} // namespace vorna::integration::pix
