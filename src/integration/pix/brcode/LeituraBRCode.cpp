#include "BRCode.h"

#include <QMap>

namespace vorna::integration::pix {

namespace {

using Campos = QMap<int, QString>;

int doisDigitos(const QString &texto, qsizetype posicao)
{
    const QString par = texto.mid(posicao, 2);
    bool ok = false;
    const int valor = par.toInt(&ok);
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
    while (posicao < texto.size()) {
        const int id = doisDigitos(texto, posicao);
        const int tamanho = doisDigitos(texto, posicao + 2);
        if (posicao + 4 + tamanho > texto.size()) {
            throw ErroBRCode(QStringLiteral("BR Code malformado na posição %1").arg(posicao + 1));
        }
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
    if (tamanho < 8 || payload.mid(tamanho - 8, 4) != QLatin1String("6304")) {
        throw ErroBRCode(QStringLiteral("BR Code sem o CRC no final"));
    }
    lido.crc = payload.right(4).toUpper();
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

double valorLido(const QString &texto)
{
    if (texto.isEmpty()) {
        return 0;
    }
    bool ok = false;
    const double valor = texto.toDouble(&ok);
    if (!ok || valor < 0) {
        throw ErroBRCode(QStringLiteral("Valor inválido no BR Code: %1").arg(texto));
    }
    return valor;
}

} // namespace

BRCodeLido leBRCode(const QString &payload)
{
    const QString texto = payload.trimmed();
    BRCodeLido lido;
    confereCrc(texto, lido);
    const Campos campos = separaCampos(texto);
    if (!texto.startsWith(QLatin1String("00"))) {
        throw ErroBRCode(QStringLiteral("BR Code sem o indicador de formato"));
    }
    lido.formato = campos.value(0);

    const Campos conta = contaPix(campos);
    lido.gui = conta.value(0);
    DadosBRCode &dados = lido.dados;
    dados.chave = conta.value(1);
    dados.infoAdicional = conta.value(2);
    dados.url = conta.value(25);
    dados.tipo = dados.url.isEmpty() ? TipoBRCode::Estatico : TipoBRCode::Dinamico;

    lido.categoria = campos.value(52);
    lido.moeda = campos.value(53);
    dados.valor = valorLido(campos.value(54));
    lido.pais = campos.value(58);
    dados.nome = campos.value(59);
    dados.cidade = campos.value(60);
    dados.cep = campos.value(61);
    const QString txid = separaCampos(campos.value(62)).value(5);
    dados.txid = txid == QLatin1String("***") ? QString() : txid;
    return lido;
}

} // namespace vorna::integration::pix
