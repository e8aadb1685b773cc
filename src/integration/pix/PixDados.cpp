/*
 * Implements the setters and helpers for data that goes into Pix payloads and requests. Receiver
 * fields are cleaned or checked as they are set, query parameters are kept as ordered name/value
 * pairs, and scopes map to their API names. Each receiver setter compares the raw argument with
 * the stored value first, so assigning the stored value again does nothing.
 */
#include "integration/pix/PixDados.h"

#include "integration/pix/PixExcecoes.h"
#include "integration/pix/PixTexto.h"

#include <QUrl>

namespace vorna::integration::pix {

void TPixRecebedor::setNome(const QString &nome)
{
    if (nome != mNome) {
        // What is stored is textoPix's result rather than the raw argument, so Nome() may differ
        // from what was passed.
        mNome = textoPix(nome, 25);
    }
}

void TPixRecebedor::setCidade(const QString &cidade)
{
    if (cidade != mCidade) {
        mCidade = textoPix(cidade, 15);
    }
}

void TPixRecebedor::setUF(const QString &uf)
{
    if (uf == mUF) {
        return;
    }
    const QString limpa = uf.trimmed();
    // An empty UF is allowed and clears the field. A non-empty one must pass validaUF after
    // trimming, e.g. " sp " is checked and stored as "sp".
    if (!limpa.isEmpty() && !validaUF(limpa)) {
        throw EPixException(QStringLiteral("UF inválida: %1").arg(limpa));
    }
    mUF = limpa;
}

void TPixRecebedor::setCEP(const QString &cep)
{
    if (cep != mCEP) {
        mCEP = somenteDigitos(cep);
    }
}

void TPixRecebedor::setCodCategoriaComerciante(int codigo)
{
    if (codigo == mCodCategoriaComerciante) {
        return;
    }
    // 0 means no code; any other value must lie in 100..9999, so 99 and 10000 raise while 100 and
    // 9999 are kept.
    if (codigo != 0 && (codigo < 100 || codigo > 9999)) {
        throw EPixException(QStringLiteral("MCC fora da Faixa, 0100-9999"));
    }
    mCodCategoriaComerciante = codigo;
}

void TPixQueryParams::Values(const QString &nome, const QString &valor)
{
    // An existing name keeps its position and gets the new value; a new name is appended at the
    // end.
    for (auto &par : *this) {
        if (par.first == nome) {
            par.second = valor;
            return;
        }
    }
    append({nome, valor});
}

QString TPixQueryParams::AsURL() const
{
    QStringList pares;
    for (const auto &[nome, valor] : *this) {
        // Pairs with an empty name are dropped, while an empty value still yields "name=". Name
        // and value are encoded separately, e.g. "a b" and "x&y" give a%20b=x%26y.
        if (!nome.isEmpty()) {
            pares << QString::fromLatin1(QUrl::toPercentEncoding(nome)) + QLatin1Char('=')
                    + QString::fromLatin1(QUrl::toPercentEncoding(valor));
        }
    }
    return pares.join(QLatin1Char('&'));
}

void TPixQueryParams::setAsURL(const QString &texto)
{
    clear();
    QString resto = texto;
    if (resto.startsWith(QLatin1Char('?'))) {
        resto.remove(0, 1);
    }
    const QString decodificado = QUrl::fromPercentEncoding(resto.toUtf8());
    for (const QString &par : decodificado.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        // The first '=' splits name from value, e.g. "a=b=c" gives name a and value b=c. A piece
        // without '=' gets an empty value, and empty pieces between '&' are skipped.
        const qsizetype igual = par.indexOf(QLatin1Char('='));
        append(
            {par.left(igual < 0 ? par.size() : igual), igual < 0 ? QString() : par.mid(igual + 1)});
    }
}

QString textoDoEscopo(TPSPScope escopo)
{
    switch (escopo) {
    case TPSPScope::scCobWrite:
        return QStringLiteral("cob.write");
    case TPSPScope::scCobRead:
        return QStringLiteral("cob.read");
    case TPSPScope::scCobVWrite:
        return QStringLiteral("cobv.write");
    case TPSPScope::scCobVRead:
        return QStringLiteral("cobv.read");
    case TPSPScope::scLoteCobVWrite:
        return QStringLiteral("lotecobv.write");
    case TPSPScope::scLoteCobVRead:
        return QStringLiteral("lotecobv.read");
    case TPSPScope::scPixWrite:
        return QStringLiteral("pix.write");
    case TPSPScope::scPixRead:
        return QStringLiteral("pix.read");
    case TPSPScope::scWebhookWrite:
        return QStringLiteral("webhook.write");
    case TPSPScope::scWebhookRead:
        return QStringLiteral("webhook.read");
    case TPSPScope::scPayloadLocationWrite:
        return QStringLiteral("payloadlocation.write");
    case TPSPScope::scPayloadLocationRead:
        return QStringLiteral("payloadlocation.read");
    }
    // Reached only for a value outside the listed enumerators, which yields an empty string.
    return {};
}

} // namespace vorna::integration::pix
