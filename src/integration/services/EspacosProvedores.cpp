/*
 * Copies each setting under the EspacosProvedores group into the provider registry, with the key
 * after the group prefix naming the provider.
 */
#include "integration/services/EspacosProvedores.h"

#include "integration/services/RegistroServicos.h"

namespace vorna::integration::services {

void leEspacosProvedores(const QSettings &configuracao)
{
    const QString grupo = QStringLiteral("EspacosProvedores/");
    for (const QString &nome : configuracao.allKeys())
        if (nome.startsWith(grupo))
            defineEspacoProvedor(nome.mid(grupo.size()), configuracao.value(nome).toString());
}

} // namespace vorna::integration::services
