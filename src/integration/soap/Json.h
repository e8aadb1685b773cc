#pragma once

#include "integration/soap/Chamada.h"
#include "integration/soap/Registro.h"

#include <nlohmann/json.hpp>

#include <QByteArray>

#include <map>
#include <string>
#include <vector>

// Contracts and calls as JSON, driven by the registries, for tools and tests. A contract is an
// object keyed by its members' names (base members first); an optional member that is not
// specified is absent, and a present key marks it specified; null stands for a null object,
// a null text or xsi:nil. Arrays are JSON arrays, bytes base64 text, date-times and decimals
// their schema text (a decimal may also be given as a number), enumerations their wire value.
namespace vorna::integration::soap {

// The literal text of the numbers of a JSON text that are not integers (or too large for one),
// by their path as deJson names it ("pedido.Itens[0].Preco"): a decimal given as a number keeps
// the digits written, which the parsed double has lost.
using NumerosJson = std::map<QString, std::string>;

struct DocumentoJson
{
    nlohmann::json valor;
    NumerosJson numeros;
};

// Parses a JSON text keeping its numbers' literal text; throws nlohmann::json::exception
// (parse_error, out_of_range) as json::parse does.
DocumentoJson leDocumentoJson(const QByteArray &texto);

nlohmann::json paraJson(const TipoInfo &tipo, const void *valor);

// Fills `valor` (a fresh value of the type) from JSON; throws ErroSoap (Uso) naming the path
// of what does not fit, including unknown members.
void deJson(const TipoInfo &tipo, void *valor, const nlohmann::json &json,
            const QString &caminho = {}, const NumerosJson &numeros = {});

// The values of one call held generically: arguments from a JSON object keyed by parameter
// name (absent ones keep their defaults), the result and the output parameters back as JSON.
// Frees everything it holds, results included.
class ChamadaJson
{
public:
    ChamadaJson(const InfoPorta &porta, const InfoOperacao &operacao);
    ~ChamadaJson();
    ChamadaJson(const ChamadaJson &) = delete;
    ChamadaJson &operator=(const ChamadaJson &) = delete;

    void defineArgumentos(const nlohmann::json &argumentos, const NumerosJson &numeros = {});
    Chamada chamada() const;
    // {"resultado": ..., "saida": {parameter: value, ...}} ("saida" only with output
    // parameters).
    nlohmann::json resultado() const;

    QByteArray envelope() const;

private:
    const InfoPorta &mPorta;
    const InfoOperacao &mOperacao;
    std::vector<ValorTipado> mArgumentos;
    ValorTipado mRetorno;
};

} // namespace vorna::integration::soap
