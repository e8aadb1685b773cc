#pragma once

#include "integration/soap/Tipos.h"

#include <QString>

#include <optional>

// The text forms of simple values, shared by the envelope writer and reader, the JSON layer
// and the WSDL writer.
namespace vorna::integration::soap {

// Schema type of a simple kind ("string", "int", ..., "base64Binary", "anyType").
QString nomeXsd(Genero genero);

// Whether the value is null: a null pointer, a null QString, an invalid QVariant.
bool ehNulo(const TipoInfo &tipo, const void *valor);

// Wire text of a simple value (text, numbers, boolean, enumeration, date-time, decimal,
// bytes); nullopt for a null date-time or decimal. Throws ErroSoap for an enumeration value
// outside its registered list.
std::optional<QString> textoDe(const TipoInfo &tipo, const void *valor);

// Stores a wire text into a simple value; throws ErroSoap (Resposta) when the text is no
// valid value of the type. A date-time or decimal gets a new object; like a setter, this does
// not free one the value held before.
void defineDeTexto(const TipoInfo &tipo, void *valor, const QString &texto);

} // namespace vorna::integration::soap
