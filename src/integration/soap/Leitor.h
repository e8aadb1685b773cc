#pragma once

#include "integration/soap/Chamada.h"
#include "integration/soap/ErroSoap.h"
#include "integration/soap/Registro.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QStringList>

#include <optional>

namespace vorna::integration::soap {

// Where THTTPRIO reports the warnings of the answers it reads ("vorna.soap.avisos"), one
// message each: a caller sees them through a Qt message handler, the standard error by default.
Q_DECLARE_LOGGING_CATEGORY(avisosSoap)

// Reads a SOAP 1.1 response envelope into the call's result and output parameters, driven by
// the registries: the result is the wrapper's child named by the operation's ReturnName (in
// RPC/encoded, the first accessor when none has that name), output parameters are the
// accessors of their names, multi-reference values (href="#id") are followed. What the answer
// leaves out keeps its default (null, zero, empty, not specified). A SOAP fault raises
// ErroSoap (Falha) with its faultstring; an answer that cannot be read raises ErroSoap
// (Resposta): no well-formed XML (see No::le), the wrapper of another operation, no result
// element, a single-valued member given twice, an href that names no element or leads back to
// itself. An enumeration value outside the registered list leaves its member unset and comes
// back as a warning. Results belong to the caller, also when reading fails halfway.
QStringList leResposta(const InfoPorta &porta, const InfoOperacao &operacao,
                       const QByteArray &resposta, const Chamada &chamada);

// Reads the answer of a plain HTTP GET or POST binding: an XML document whose root element is
// the result. Warnings as for leResposta.
QStringList leDocumento(const InfoOperacao &operacao, const QByteArray &resposta,
                        const Chamada &chamada);

// The SOAP fault an answer carries, if it is one (statusHttp goes into the error).
std::optional<ErroSoap> falhaDe(const QByteArray &resposta, int statusHttp);

} // namespace vorna::integration::soap
