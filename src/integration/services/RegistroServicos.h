#pragma once

#include <QString>

namespace vorna::integration::services {

// Records the port types and types of all fourteen binding units in the SOAP registries. Runs
// once per process (each unit keeps its own counter); opens no connection and reads no file.
void registraTodasAsUnidades();

// The namespace built from a provider's domain that a binding uses ("ravex": fleet tracking,
// "safetrace": meat-label reader, "pamcard": freight payment). Throws soap::ErroSoap for an
// unknown provider.
QString espacoProvedor(const QString &chave);

// Replaces that namespace; the units already registered are registered again with it.
void defineEspacoProvedor(const QString &chave, const QString &espaco);

} // namespace vorna::integration::services
