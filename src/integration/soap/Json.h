#pragma once

#include "Chamada.h"
#include "Registro.h"

#include <nlohmann/json.hpp>

#include <QByteArray>

#include <vector>

// Contracts and calls as JSON, driven by the registries, for tools and tests. A contract is an
// object keyed by its members' names (base members first); an optional member that is not
// specified is absent, and a present key marks it specified; null stands for a null object,
// a null text or xsi:nil. Arrays are JSON arrays, bytes base64 text, date-times and decimals
// their schema text (a decimal may also be given as a number), enumerations their wire value.
namespace vorna::integration::soap {

nlohmann::json paraJson(const TipoInfo &tipo, const void *valor);

// Fills `valor` (a fresh value of the type) from JSON; throws ErroSoap (Uso) naming the path
// of what does not fit, including unknown members.
void deJson(const TipoInfo &tipo, void *valor, const nlohmann::json &json,
            const QString &caminho = {});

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

    void defineArgumentos(const nlohmann::json &argumentos);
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
