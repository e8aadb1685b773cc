/*
 * Resolves a binding unit's name to the types that unit registers and finds registry entries among
 * them. tiposDaUnidade picks the unit's tiposRegistrados function from a fixed name table and
 * calls it. tipoDaUnidade walks that list in order, looks each type up in the class registry, and
 * returns the first entry with the requested name, so a name is only found within its own unit.
 * nomesDasPropriedades lists a type's own property names in registry order.
 */
#include "Ligacoes.h"

#include "ApisulLog.h"
#include "ApisulLogProd.h"
#include "InvoiceCareServices1.h"
#include "U_AverbacaoSeguroATM.h"
#include "U_RoterizacaoVisilogWS.h"
#include "WSCTe.h"
#include "WSCargas.h"
#include "WSIntegracaoRavex.h"
#include "WSIntegracaoSafeTrace.h"
#include "WSMDFe.h"
#include "WSNFe.h"
#include "WS_CEP.h"
#include "WS_MDE.h"
#include "WS_PamCard.h"

#include <map>
#include <stdexcept>

namespace vorna::integration::services::teste {

std::vector<std::type_index> tiposDaUnidade(const QString &unidade)
{
    // Built once on first use. The functions are stored rather than their lists, so each lookup
    // gets the unit's list as it stands at that moment.
    static const std::map<QString, std::vector<std::type_index> (*)()> unidades{
        {QStringLiteral("WSCargas"), &WSCargas::tiposRegistrados},
        {QStringLiteral("WSNFe"), &WSNFe::tiposRegistrados},
        {QStringLiteral("WSCTe"), &WSCTe::tiposRegistrados},
        {QStringLiteral("WSMDFe"), &WSMDFe::tiposRegistrados},
        {QStringLiteral("ApisulLog"), &ApisulLog::tiposRegistrados},
        {QStringLiteral("ApisulLogProd"), &ApisulLogProd::tiposRegistrados},
        {QStringLiteral("InvoiceCareServices1"), &InvoiceCareServices1::tiposRegistrados},
        {QStringLiteral("U_RoterizacaoVisilogWS"), &U_RoterizacaoVisilogWS::tiposRegistrados},
        {QStringLiteral("WSIntegracaoRavex"), &WSIntegracaoRavex::tiposRegistrados},
        {QStringLiteral("WSIntegracaoSafeTrace"), &WSIntegracaoSafeTrace::tiposRegistrados},
        {QStringLiteral("WS_PamCard"), &WS_PamCard::tiposRegistrados},
        {QStringLiteral("WS_CEP"), &WS_CEP::tiposRegistrados},
        {QStringLiteral("WS_MDE"), &WS_MDE::tiposRegistrados},
        {QStringLiteral("U_AverbacaoSeguroATM"), &U_AverbacaoSeguroATM::tiposRegistrados},
    };
    // map::at throws std::out_of_range for a unit name missing from the table.
    return unidades.at(unidade)();
}

const soap::InfoTipo &tipoDaUnidade(const QString &unidade, const QString &nome)
{
    for (const auto &tipo : tiposDaUnidade(unidade)) {
        // A type without a registry entry comes back null and is skipped.
        const soap::InfoTipo *info = soap::RemClassRegistry().busca(tipo);
        if (info && info->nome == nome)
            return *info;
    }
    // Reached when no type of the unit carries that name; the message names unit and type, as in
    // "WSCTe.Titulo2 não registrado".
    throw std::runtime_error(
        (unidade + u'.' + nome + QStringLiteral(" não registrado")).toStdString());
}

QStringList nomesDasPropriedades(const soap::InfoTipo &tipo)
{
    QStringList nomes;
    for (const auto &p : tipo.propriedades)
        nomes << p.nome;
    return nomes;
}

} // namespace vorna::integration::services::teste
