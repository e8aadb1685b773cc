/*
 * Implements the two registries: maps from a C++ type to the InfoTipo or InfoPorta the bindings
 * build, with lookups by type, by wire name and by port name. Registering the same type again
 * replaces its entry. A port type must be registered before its methods, and a method before its
 * parameters, since each later step throws Uso when the earlier one is missing. Both registries
 * are function-local statics, created on the first call to RemClassRegistry or InvRegistry.
 */
#include "integration/soap/Registro.h"

#include "integration/soap/ErroSoap.h"

#include <algorithm>

namespace vorna::integration::soap {

namespace {

ErroSoap erroUso(const QString &texto)
{
    return ErroSoap(ErroSoap::Tipo::Uso, texto);
}

} // namespace

InfoTipo &RegistroClasses::registra(Genero genero, std::type_index tipo, const QString &espaco,
                                    const QString &nome, const QString &alias)
{
    // operator[] creates the slot when it is absent. Either way the slot gets a fresh InfoTipo, so
    // a repeated registration drops the base, properties and values set before.
    auto &lugar = mTipos[tipo];
    lugar = std::make_unique<InfoTipo>(genero, tipo);
    lugar->espaco = espaco;
    lugar->nome = nome;
    // An alias equal to the name is stored empty, so nomeFio() falls back to the name.
    lugar->alias = alias == nome ? QString() : alias;
    return *lugar;
}

void RegistroClasses::defineNomeItem(std::type_index classe, const QString &propriedade,
                                     const QString &nomeItem)
{
    // Only the class's own properties are searched, not those of its bases. An unknown class or
    // property throws Uso.
    auto it = mTipos.find(classe);
    if (it != mTipos.end())
        for (auto &p : it->second->propriedades)
            if (p.nome == propriedade) {
                p.nomeItem = nomeItem;
                return;
            }
    throw erroUso(QStringLiteral("Propriedade %1 não registrada.").arg(propriedade));
}

const InfoTipo *RegistroClasses::busca(std::type_index tipo) const
{
    auto it = mTipos.find(tipo);
    return it == mTipos.end() ? nullptr : it->second.get();
}

const InfoTipo *RegistroClasses::busca(const QString &espaco, const QString &nomeFio) const
{
    // A linear scan that compares the wire name (the alias when set), so a type is found by the
    // name on the wire, not by its class name. With duplicates, the first in type_index order
    // wins.
    for (const auto &[tipo, info] : mTipos)
        if (info->espaco == espaco && info->nomeFio() == nomeFio)
            return info.get();
    return nullptr;
}

std::vector<RegistroClasses::PropriedadeDe>
RegistroClasses::propriedadesDe(std::type_index classe) const
{
    std::vector<const InfoTipo *> cadeia;
    // Walks up through base until a type is not registered. For C deriving from B, cadeia is {C,
    // B}, and the reverse walk lists B's properties before C's.
    for (const InfoTipo *i = busca(classe); i; i = busca(i->base))
        cadeia.push_back(i);
    std::vector<PropriedadeDe> todas;
    for (auto it = cadeia.rbegin(); it != cadeia.rend(); ++it)
        for (const auto &p : (*it)->propriedades)
            todas.push_back({*it, &p});
    return todas;
}

const InfoOperacao *InfoPorta::operacao(const QString &nome) const
{
    for (const auto &op : operacoes)
        if (op.nome == nome)
            return &op;
    return nullptr;
}

QString InfoPorta::acaoSoapDe(const QString &operacao) const
{
    if (!acaoSoap)
        return {};
    // Replaces every occurrence: the template "A/%operationName%" with operation "Lista" gives
    // "A/Lista".
    return QString(*acaoSoap).replace(QStringLiteral("%operationName%"), operacao);
}

InfoPorta &RegistroInterfaces::registra(std::type_index tipo, const QString &unidade,
                                        const QString &nome, const QString &espaco,
                                        const QString &codificacao)
{
    auto &lugar = mPortas[tipo];
    lugar = std::make_unique<InfoPorta>(tipo);
    lugar->unidade = unidade;
    lugar->nome = nome;
    lugar->espaco = espaco;
    lugar->codificacao = codificacao;
    return *lugar;
}

InfoPorta &RegistroInterfaces::porta(std::type_index tipo)
{
    auto it = mPortas.find(tipo);
    if (it == mPortas.end())
        throw erroUso(
            QStringLiteral("Interface %1 não registrada.").arg(QString::fromLatin1(tipo.name())));
    return *it->second;
}

InfoOperacao &RegistroInterfaces::metodo(std::type_index tipo, const QString &operacao,
                                         const TipoInfo *retorno, const QString &nomeRetorno,
                                         Marcas marcasRetorno)
{
    // Registering a method again updates its result fields in place and keeps its position and
    // parameters. A new method is appended, so operations stay in first-registration order.
    auto &ops = porta(tipo).operacoes;
    auto it = std::find_if(ops.begin(), ops.end(),
                           [&](const InfoOperacao &op) { return op.nome == operacao; });
    if (it == ops.end())
        it = ops.insert(ops.end(), InfoOperacao());
    it->nome = operacao;
    it->retorno = retorno;
    it->nomeRetorno = nomeRetorno;
    it->marcasRetorno = marcasRetorno;
    return *it;
}

InfoParametro &RegistroInterfaces::parametro(std::type_index tipo, const QString &operacao,
                                             InfoParametro p)
{
    auto &ops = porta(tipo).operacoes;
    auto it = std::find_if(ops.begin(), ops.end(),
                           [&](const InfoOperacao &op) { return op.nome == operacao; });
    // Parameters can be added only after their operation's registraMetodo, and they keep the order
    // of these calls.
    if (it == ops.end())
        throw erroUso(QStringLiteral("Operação %1 não registrada.").arg(operacao));
    return it->parametros.emplace_back(std::move(p));
}

const InfoPorta *RegistroInterfaces::busca(std::type_index tipo) const
{
    auto it = mPortas.find(tipo);
    return it == mPortas.end() ? nullptr : it->second.get();
}

const InfoPorta *RegistroInterfaces::busca(const QString &nome) const
{
    const InfoPorta *achada = nullptr;
    for (const auto &[tipo, porta] : mPortas) {
        // A "Unidade.Nome" match returns at once. A bare name must be unique among the ports seen
        // so far, and a second bare match throws Uso as ambiguous.
        if (porta->unidade + u'.' + porta->nome == nome)
            return porta.get();
        if (porta->nome == nome) {
            if (achada)
                throw erroUso(QStringLiteral("Interface %1 ambígua: informe a unidade "
                                             "(Unidade.%1).")
                                  .arg(nome));
            achada = porta.get();
        }
    }
    return achada;
}

std::vector<const InfoPorta *> RegistroInterfaces::portas() const
{
    std::vector<const InfoPorta *> todas;
    for (const auto &[tipo, porta] : mPortas)
        todas.push_back(porta.get());
    // Sorting by (unit, name) makes the order independent of type_index order, which is
    // implementation-defined.
    std::sort(todas.begin(), todas.end(), [](const InfoPorta *a, const InfoPorta *b) {
        return std::pair(a->unidade, a->nome) < std::pair(b->unidade, b->nome);
    });
    return todas;
}

RegistroClasses &RemClassRegistry()
{
    // Created on first use with thread-safe initialisation, so registration code in other units
    // can reach it whatever the static initialisation order.
    static RegistroClasses registro;
    return registro;
}

RegistroInterfaces &InvRegistry()
{
    static RegistroInterfaces registro;
    return registro;
}

} // namespace vorna::integration::soap
