#pragma once

#include <QSettings>

namespace vorna::integration::services {

// Takes the providers' namespaces (see espacoProvedor) from settings, each under
// "EspacosProvedores/<chave>"; a provider without its key keeps its namespace. Throws
// soap::ErroSoap for a key of no provider.
void leEspacosProvedores(const QSettings &configuracao);

} // namespace vorna::integration::services
