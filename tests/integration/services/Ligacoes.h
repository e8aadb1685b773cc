#pragma once

#include "integration/soap/Registro.h"

#include <QString>
#include <QStringList>

#include <typeindex>
#include <vector>

namespace vorna::integration::services::teste {

// The types a binding unit registers, by unit name.
std::vector<std::type_index> tiposDaUnidade(const QString &unidade);

// The registry entry of the class (or array, enumeration) a unit registers under that name.
const soap::InfoTipo &tipoDaUnidade(const QString &unidade, const QString &nome);

// Names of a contract's own properties, in wire order.
QStringList nomesDasPropriedades(const soap::InfoTipo &tipo);

} // namespace vorna::integration::services::teste
