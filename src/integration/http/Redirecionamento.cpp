/*
 * Resolves redirect targets, compares origins and removes user info from addresses shown to users,
 * each step through QUrl.
 */
#include "integration/http/Redirecionamento.h"

namespace vorna::integration::http {

namespace {

int portaPadrao(const QString &esquema)
{
    if (esquema == QLatin1String("https")) {
        return 443;
    }
    return esquema == QLatin1String("http") ? 80 : -1;
}

} // namespace

QUrl destinoDoRedirecionamento(const QUrl &atual, const QString &location)
{
    // Trimming keeps spaces around the header value out of the reference.
    return atual.resolved(QUrl(location.trimmed()));
}

bool mesmaOrigem(const QUrl &a, const QUrl &b)
{
    // QUrl keeps scheme and host in lower case.
    return a.isValid() && b.isValid() && a.scheme() == b.scheme() && !a.host().isEmpty()
        && a.host() == b.host()
        && a.port(portaPadrao(a.scheme())) == b.port(portaPadrao(b.scheme()));
}

QString enderecoVisivel(const QString &url)
{
    return QUrl(url).toDisplayString(QUrl::RemoveUserInfo);
}

} // namespace vorna::integration::http
