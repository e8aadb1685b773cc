#pragma once

#include <QString>

namespace vorna::instalacao {

enum class Pasta {
    // Translations, samples and schema scripts: share/vorna.
    Dados,
    // The module the host loads: lib/vorna.
    Modulos,
};

// The installed folder of that kind, reached from the running executable's folder through
// the path the install rules put between them (../share/vorna from bin): an installed tree
// finds its own files wherever it was unpacked.
QString pastaInstalada(Pasta pasta);

// `nome` beside the running executable when it is there, as the build tree lays it out;
// otherwise `nome` in the installed folder of that kind.
QString localiza(const QString &nome, Pasta pasta);

} // namespace vorna::instalacao
