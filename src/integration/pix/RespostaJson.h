#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

namespace vorna::integration::pix {

// Deeper than any answer of the Pix API; far from what would exhaust the stack of a reader.
inline constexpr int ProfundidadeMaximaJson = 64;

// An answer of the PSP read as JSON. A text that is not JSON gives a discarded value; nesting
// deeper than ProfundidadeMaximaJson raises EPixHttpException.
nlohmann::json lerRespostaJson(const QByteArray &texto);

// Text of a member that may be absent, null, a string or a number; any other kind of value
// raises EPixHttpException naming the member.
QString textoJson(const nlohmann::json &objeto, const char *campo);

} // namespace vorna::integration::pix
