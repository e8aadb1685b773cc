#pragma once

#include "integration/soap/Registro.h"

#include <QByteArray>
#include <QString>

namespace vorna::integration::soap {

// A WSDL 1.1 document for one registered port type, derived from the registries alone: one
// XML Schema per namespace with the contracts, arrays and enumerations its operations reach,
// the messages, the port type, a SOAP 1.1 binding in the port type's style and a service at
// `endereco`. What the registries hold no name for (a type pair's element class) takes the
// wire name of its type.
QByteArray escreveWsdl(const InfoPorta &porta,
                       const QString &endereco = QStringLiteral("http://localhost/"));

} // namespace vorna::integration::soap
