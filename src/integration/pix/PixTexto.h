#pragma once

#include <QString>

namespace vorna::integration::pix {

enum class TPixTipoChave { tchNenhuma, tchEmail, tchCPF, tchCNPJ, tchCelular, tchAleatoria };

// Text as the Pix payload may carry it: trimmed, cut to `limite` characters, accents
// removed, anything outside printable ASCII (but backspace, line feed, carriage return)
// turned into a space.
QString textoPix(const QString &texto, int limite);

bool validaCPF(const QString &cpf);
bool validaCNPJ(const QString &cnpj);
bool validaEmailPix(const QString &email);
bool validaChaveAleatoria(const QString &chave);
bool validaUF(const QString &uf);

// The kind of a Pix key (trimmed); tchNenhuma when no rule recognises it.
TPixTipoChave tipoDaChave(const QString &chave);

QString somenteDigitos(const QString &texto);

} // namespace vorna::integration::pix
