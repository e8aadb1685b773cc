/*
 * Compares two parsed XML trees and finds the operation element of a SOAP envelope. diferenca
 * walks both trees in step, depth first, and returns a message with the path of the first
 * difference, or an empty string when they match. operacaoDo takes the first child of Body, so
 * callers compare only the operation element and ignore the envelope and header around it.
 */
#include "Arvore.h"

#include <stdexcept>

namespace vorna::integration::soap::teste {

// Checks run in this order: namespace and name, then xsi:nil, then text, then children. Text is
// compared only when both nodes are leaves, after trimming, so indentation whitespace never
// counts. Example: with caminho "" and a Body element, messages start with "/Body".
QString diferenca(const No &esperado, const No &obtido, const QString &caminho)
{
    const QString aqui = caminho + u'/' + esperado.nome;
    if (esperado.espaco != obtido.espaco || esperado.nome != obtido.nome)
        return QStringLiteral("%1: esperado {%2}%3, obtido {%4}%5")
            .arg(aqui, esperado.espaco, esperado.nome, obtido.espaco, obtido.nome);
    if (esperado.nulo() != obtido.nulo())
        return QStringLiteral("%1: xsi:nil difere").arg(aqui);
    if (esperado.filhos.empty() && obtido.filhos.empty()
        && esperado.texto.trimmed() != obtido.texto.trimmed())
        return QStringLiteral("%1: texto \"%2\" esperado, \"%3\" obtido")
            .arg(aqui, esperado.texto.trimmed(), obtido.texto.trimmed());
    // Children are compared by position, so the same elements in a different order count as a
    // difference. The counts are checked only after the shared prefix matches, so a differing
    // child is reported before a missing one.
    const auto n = std::min(esperado.filhos.size(), obtido.filhos.size());
    for (std::size_t i = 0; i < n; ++i) {
        const QString d = diferenca(*esperado.filhos[i], *obtido.filhos[i], aqui);
        if (!d.isEmpty())
            return d;
    }
    if (esperado.filhos.size() != obtido.filhos.size())
        return QStringLiteral("%1: %2 filhos esperados, %3 obtidos")
            .arg(aqui)
            .arg(esperado.filhos.size())
            .arg(obtido.filhos.size());
    return {};
}

const No &operacaoDo(const No &envelope)
{
    // An envelope without Body, or with an empty Body, throws, so comparaComZeep never
    // dereferences a missing operation element.
    const No *corpo = envelope.filho(QStringLiteral("Body"));
    if (!corpo || corpo->filhos.empty())
        throw std::runtime_error("envelope sem corpo");
    return *corpo->filhos.front();
}

} // namespace vorna::integration::soap::teste
