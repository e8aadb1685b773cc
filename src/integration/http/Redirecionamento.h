#pragma once

#include <QString>
#include <QUrl>

namespace vorna::integration::http {

// Where a "Location:" value leads from the address that answered it, by the URL rules: an
// absolute address as it stands, "//host/…" on the same scheme, any other text as a reference
// relative to the answered address.
QUrl destinoDoRedirecionamento(const QUrl &atual, const QString &location);

// Same scheme, host and port (the scheme's default port when none is written): only there may
// what was meant for the first address go.
bool mesmaOrigem(const QUrl &a, const QUrl &b);

// The address as a user may read it: no user name or password.
QString enderecoVisivel(const QString &url);

} // namespace vorna::integration::http
