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
// E-mail and random keys in the form the Pix directory registers them: lower case.
bool validaEmailPix(const QString &email);
bool validaChaveAleatoria(const QString &chave);
bool validaUF(const QString &uf);

// A key as typed, trimmed, and an e-mail or random key written in capitals turned into the
// directory's lower case; any other text only trimmed.
QString normalizaChavePix(const QString &chave);

// The kind of a Pix key (trimmed); tchNenhuma when no rule recognises it.
TPixTipoChave tipoDaChave(const QString &chave);

QString somenteDigitos(const QString &texto);

} // namespace vorna::integration::pix
