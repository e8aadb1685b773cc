#pragma once

#include "integration/soap/TRemotable.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

// The two process-wide registries the bindings fill once at load and every call reads.
//
// Types (RemClassRegistry): every contract with its namespace, registered name, alias (the wire
// name where it differs from the registered name), base class and property table; every array
// type, enumeration and named text type with namespace, name and alias.
//
// Port types (InvRegistry): the interface with its target namespace and request encoding, its
// SOAP action template, its style, and per operation (in interface order) the result and the
// parameters with their C++ types, so that a proxy and the generic tools can call it:
//
//     auto& porta = soap::InvRegistry().registraInterface<ISMP>(
//         u"ApisulLog"_s, u"ISMP"_s, u"http://tempuri.org/"_s, u"utf-8"_s);
//     soap::InvRegistry().registraAcaoSoapPadrao<ISMP>(
//         u"http://tempuri.org/ISMP/%operationName%"_s);
//     soap::InvRegistry().registraOpcoesInvocacao<ISMP>(soap::Estilo::Documento);
//     auto& op = soap::InvRegistry().registraMetodo<ISMP, SMPRetorno*>(
//         u"InsereSMP"_s, u"InsereSMPResult"_s, Marca::Opcional | Marca::Anulavel);
//     soap::InvRegistry().registraParametro<ISMP, SMPModeloIntegracao2*>(u"InsereSMP"_s,
//         u"smp"_s, soap::Direcao::Entrada, espacoContratos, {}, Marca::Anulavel);
//     op.espacoRetorno = espacoContratos;
//
// A unit's initializer runs once, whatever the number of calls:
//
//     void registra()
//     {
//         static soap::ContadorInicializacao contador;
//         if (!contador.primeiraVez())
//             return;
//         ...
//     }

namespace vorna::integration::soap {

// One property of a contract, in wire order; built with propriedade<...>().
struct Propriedade
{
    QString nome; // element name (the member's name)
    const TipoInfo *tipo = nullptr;
    Marcas marcas;
    QString nomeItem; // item element name of an array member; empty: the item type's wire name
    void *(*valor)(TRemotable *) = nullptr; // the member inside a contract of the class
    bool *(*especificado)(TRemotable *) = nullptr; // its _Specified flag; null when required
};

namespace detalhe {
template <class M>
struct Membro;
template <class C, class T>
struct Membro<T C::*>
{
    using Classe = C;
    using Tipo = T;
};
} // namespace detalhe

// A property whose element is always written (no optional mark).
template <auto M>
Propriedade propriedade(const QString &nome, Marcas marcas = {}, const QString &nomeItem = {})
{
    using C = typename detalhe::Membro<decltype(M)>::Classe;
    using T = typename detalhe::Membro<decltype(M)>::Tipo;
    Propriedade p{nome, &tipoDe<T>(), marcas, nomeItem};
    p.valor = [](TRemotable *o) -> void * { return &(static_cast<C *>(o)->*M); };
    return p;
}

// An optional property with its _Specified flag: written only when the flag is true.
template <auto M, auto F>
Propriedade propriedade(const QString &nome, Marcas marcas = Marca::Opcional,
                        const QString &nomeItem = {})
{
    using C = typename detalhe::Membro<decltype(F)>::Classe;
    Propriedade p = propriedade<M>(nome, marcas | Marca::Opcional, nomeItem);
    p.especificado = [](TRemotable *o) -> bool * { return &(static_cast<C *>(o)->*F); };
    return p;
}

// What RemClassRegistry knows of a registered type.
struct InfoTipo
{
    InfoTipo(Genero g, std::type_index t) : genero(g), tipo(t) {}

    Genero genero; // Objeto, Lista, Enumeracao, Texto or Bytes
    std::type_index tipo;
    QString espaco;
    QString nome; // registered name (the class name)
    QString alias; // wire name where it differs from the registered name

    const QString &nomeFio() const { return alias.isEmpty() ? nome : alias; }

    // Objeto: base class (typeid(TRemotable) for none), factory, own properties in wire order.
    std::type_index base = typeid(TRemotable);
    TRemotable *(*cria)() = nullptr;
    std::vector<Propriedade> propriedades;
    // Enumeracao: wire values in ordinal order.
    QStringList valores;
    // Lista: the items' type.
    const TipoInfo *item = nullptr;
};

class RegistroClasses
{
public:
    // A contract class C; B is the contract it derives from (its members come first).
    template <class C, class B = TRemotable>
    InfoTipo &registraClasse(const QString &espaco, const QString &nome, const QString &alias,
                             std::vector<Propriedade> propriedades = {})
    {
        static_assert(std::is_base_of_v<B, C> && std::is_base_of_v<TRemotable, B>);
        InfoTipo &i = registra(Genero::Objeto, typeid(C), espaco, nome, alias);
        i.base = typeid(B);
        i.cria = []() -> TRemotable * { return new C; };
        i.propriedades = std::move(propriedades);
        return i;
    }

    // An array type (a class derived from std::vector<Item>, or from QByteArray for bytes).
    template <class A>
    InfoTipo &registraArray(const QString &espaco, const QString &nome, const QString &alias = {})
    {
        const TipoInfo &t = tipoDe<A>();
        InfoTipo &i = registra(t.genero, typeid(A), espaco, nome, alias);
        i.item = t.item ? &t.item() : nullptr;
        return i;
    }

    // An enumeration E whose ordinals 0..n-1 stand for the wire values given.
    template <class E>
    InfoTipo &registraEnumeracao(const QString &espaco, const QString &nome, const QString &alias,
                                 QStringList valores)
    {
        static_assert(std::is_enum_v<E>);
        InfoTipo &i = registra(Genero::Enumeracao, typeid(E), espaco, nome, alias);
        i.valores = std::move(valores);
        return i;
    }

    // A named simple type held as text (a class derived from QString).
    template <class S>
    InfoTipo &registraTexto(const QString &espaco, const QString &nome, const QString &alias = {})
    {
        static_assert(std::is_base_of_v<QString, S>);
        return registra(Genero::Texto, typeid(S), espaco, nome, alias);
    }

    // The item element name of an array property of a registered contract C.
    template <class C>
    void registraNomeItem(const QString &propriedade, const QString &nomeItem)
    {
        defineNomeItem(typeid(C), propriedade, nomeItem);
    }

    const InfoTipo *busca(std::type_index tipo) const;
    const InfoTipo *busca(const QString &espaco, const QString &nomeFio) const;
    // The contract's properties with those of its bases first, each with the class that
    // declares it (whose namespace its element takes). Empty for an unregistered class.
    struct PropriedadeDe
    {
        const InfoTipo *classe;
        const Propriedade *propriedade;
    };
    std::vector<PropriedadeDe> propriedadesDe(std::type_index classe) const;

private:
    InfoTipo &registra(Genero genero, std::type_index tipo, const QString &espaco,
                       const QString &nome, const QString &alias);
    void defineNomeItem(std::type_index classe, const QString &propriedade,
                        const QString &nomeItem);

    std::map<std::type_index, std::unique_ptr<InfoTipo>> mTipos;
};

enum class Estilo : quint8 {
    Rpc, // RPC/encoded: what a port type is unless registered otherwise
    Documento, // document/literal
    HttpGet, // plain HTTP GET with the parameters in the query
    HttpPost, // plain HTTP POST of a form
};

enum class Direcao : quint8 { Entrada, Saida, EntradaSaida };

struct InfoParametro
{
    QString nome;
    const TipoInfo *tipo = nullptr;
    Direcao direcao = Direcao::Entrada;
    QString espaco; // namespace of the element where it differs from the target namespace
    QString nomeItem; // ArrayItemName of an array parameter
    Marcas marcas;
};

struct InfoOperacao
{
    QString nome;
    const TipoInfo *retorno = nullptr; // null: the operation returns nothing
    QString nomeRetorno; // ReturnName, e.g. "InsereSMPResult" or "return"
    Marcas marcasRetorno;
    QString espacoRetorno; // namespace of the result element where it differs
    QString nomeItemRetorno; // item element name of an array result
    std::vector<InfoParametro> parametros;
};

struct InfoPorta
{
    explicit InfoPorta(std::type_index t) : tipo(t) {}

    std::type_index tipo;
    QString unidade; // the binding unit, which tells apart two port types of one name
    QString nome;
    QString espaco; // target namespace
    QString codificacao; // request encoding ("utf-8", "UTF-8", "ISO-8859-1"); empty: none
    std::optional<QString> acaoSoap; // "%operationName%" stands for the operation
    Estilo estilo = Estilo::Rpc;
    std::vector<InfoOperacao> operacoes;

    const InfoOperacao *operacao(const QString &nome) const;
    QString acaoSoapDe(const QString &operacao) const; // empty when none is registered
};

class RegistroInterfaces
{
public:
    template <class I>
    InfoPorta &registraInterface(const QString &unidade, const QString &nome, const QString &espaco,
                                 const QString &codificacao)
    {
        return registra(typeid(I), unidade, nome, espaco, codificacao);
    }
    template <class I>
    void registraAcaoSoapPadrao(const QString &modelo)
    {
        porta(typeid(I)).acaoSoap = modelo;
    }
    template <class I>
    void registraOpcoesInvocacao(Estilo estilo)
    {
        porta(typeid(I)).estilo = estilo;
    }
    // R is the C++ result type (void for none). Operations are kept in call order.
    template <class I, class R = void>
    InfoOperacao &registraMetodo(const QString &operacao, const QString &nomeRetorno = {},
                                 Marcas marcasRetorno = {}, const QString &nomeItemRetorno = {})
    {
        const TipoInfo *r = nullptr;
        if constexpr (!std::is_void_v<R>)
            r = &tipoDe<R>();
        InfoOperacao &op = metodo(typeid(I), operacao, r, nomeRetorno, marcasRetorno);
        op.nomeItemRetorno = nomeItemRetorno;
        return op;
    }
    // T is the C++ type of the parameter's value (without reference or const).
    template <class I, class T>
    InfoParametro &registraParametro(const QString &operacao, const QString &nome,
                                     Direcao direcao = Direcao::Entrada, const QString &espaco = {},
                                     const QString &nomeItem = {}, Marcas marcas = {})
    {
        return parametro(typeid(I), operacao,
                         InfoParametro{nome, &tipoDe<T>(), direcao, espaco, nomeItem, marcas});
    }

    const InfoPorta *busca(std::type_index tipo) const;
    // By "Nome" when only one unit registers that name, or by "Unidade.Nome".
    const InfoPorta *busca(const QString &nome) const;
    std::vector<const InfoPorta *> portas() const; // sorted by unit and name

private:
    InfoPorta &registra(std::type_index tipo, const QString &unidade, const QString &nome,
                        const QString &espaco, const QString &codificacao);
    InfoPorta &porta(std::type_index tipo);
    InfoOperacao &metodo(std::type_index tipo, const QString &operacao, const TipoInfo *retorno,
                         const QString &nomeRetorno, Marcas marcasRetorno);
    InfoParametro &parametro(std::type_index tipo, const QString &operacao, InfoParametro p);

    std::map<std::type_index, std::unique_ptr<InfoPorta>> mPortas;
};

RegistroClasses &RemClassRegistry();
RegistroInterfaces &InvRegistry();

// The per-unit guard of a registration routine: true on the first call only.
class ContadorInicializacao
{
public:
    bool primeiraVez() { return mVezes++ == 0; }

private:
    int mVezes = 0;
};

} // namespace vorna::integration::soap
