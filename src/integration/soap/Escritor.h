#pragma once

#include "integration/soap/Chamada.h"
#include "integration/soap/Registro.h"

#include <QByteArray>

#include <vector>

namespace vorna::integration::soap {

// The SOAP 1.1 request envelope of one call, built from the registries alone: the operation
// element in the target namespace with its input parameters in registered order, in the
// port type's style (document/literal or RPC/encoded) and declared encoding (UTF-8 or
// ISO-8859-1; characters outside Latin-1 become character references). Throws ErroSoap (Uso)
// when the arguments do not match the registered parameters or a type is not registered.
QByteArray montaRequisicao(const InfoPorta &porta, const InfoOperacao &operacao,
                           const std::vector<ValorTipado> &argumentos);

// The parameters of a plain HTTP GET or POST binding as "nome=valor&..." (percent-encoded
// UTF-8), every value in its text form.
QByteArray montaFormulario(const InfoOperacao &operacao,
                           const std::vector<ValorTipado> &argumentos);

// The Content-Type of the requests of a port type.
QByteArray tipoConteudo(const InfoPorta &porta);

} // namespace vorna::integration::soap
