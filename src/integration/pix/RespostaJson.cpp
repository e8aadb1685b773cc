/*
 * Reads PSP answers into JSON under a nesting limit, and takes text out of their members while
 * refusing members of a kind no caller expects.
 */
#include "integration/pix/RespostaJson.h"

#include "integration/pix/PixExcecoes.h"

namespace vorna::integration::pix {

using nlohmann::json;

namespace {

// Thrown from inside the parser, which stops at once and unwinds what it built.
struct ProfundidadeExcedida
{};

} // namespace

json lerRespostaJson(const QByteArray &texto)
{
    // The callback runs for each parse event with the current depth. Throwing a private type stops
    // the parser at once and cannot be confused with any other exception, and it is the only one
    // translated below.
    const json::parser_callback_t limite = [](int profundidade, json::parse_event_t, json &) {
        if (profundidade > ProfundidadeMaximaJson) {
            throw ProfundidadeExcedida();
        }
        return true;
    };
    try {
        return json::parse(texto.constBegin(), texto.constEnd(), limite, false);
    } catch (const ProfundidadeExcedida &) {
        throw EPixHttpException(
            QStringLiteral("Resposta do PSP recusada: JSON com mais de %1 níveis de aninhamento")
                .arg(ProfundidadeMaximaJson));
    }
}

QString textoJson(const json &objeto, const char *campo)
{
    if (!objeto.is_object() || !objeto.contains(campo)) {
        return {};
    }
    const json &valor = objeto.at(campo);
    if (valor.is_string()) {
        return QString::fromStdString(valor.get<std::string>());
    }
    if (valor.is_null()) {
        return {};
    }
    // Numbers and booleans come back as their JSON text: 42 as "42", 10.5 as "10.5", true as
    // "true".
    if (valor.is_number() || valor.is_boolean()) {
        return QString::fromStdString(valor.dump());
    }
    throw EPixHttpException(
        QStringLiteral("Resposta do PSP recusada: o campo \"%1\" deveria ser texto ou número")
            .arg(QString::fromUtf8(campo)));
}

} // namespace vorna::integration::pix
