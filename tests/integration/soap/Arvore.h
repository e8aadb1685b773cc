#pragma once

// Compares two XML element trees as a SOAP peer reads them: names with their namespaces, the
// order of the children, xsi:nil and the text of leaves. Prefixes and xsi:type are ignored.

#include "integration/soap/Xml.h"

#include <QString>

namespace vorna::integration::soap::teste {

// Empty when equal; otherwise where and how the trees differ.
QString diferenca(const No &esperado, const No &obtido, const QString &caminho = {});

// The SOAP Body's first child of an envelope.
const No &operacaoDo(const No &envelope);

} // namespace vorna::integration::soap::teste
