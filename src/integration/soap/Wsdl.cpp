/*
 * Builds a WSDL document for one registered SOAP port, in rpc/encoded or document/literal form. It
 * works in two passes. visitaOperacoes first walks every parameter, result and reachable class,
 * filing classes, arrays, enumerations and global elements into one Schema per namespace and
 * giving each namespace a prefix. escreve then writes the root with all those prefixes, followed
 * by the types, messages, port type, binding and service. mPrefixos, mSchemas and mArrays are
 * shared by both passes. The collecting pass must finish first, because the namespace declarations
 * are written on the root element.
 */
#include "integration/soap/Wsdl.h"

#include "integration/soap/ErroSoap.h"
#include "integration/soap/Escalares.h"
#include "integration/soap/Xml.h"

#include <QXmlStreamWriter>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace vorna::integration::soap {

namespace {

const QString nsWsdl = QStringLiteral("http://schemas.xmlsoap.org/wsdl/");
const QString nsWsdlSoap = QStringLiteral("http://schemas.xmlsoap.org/wsdl/soap/");
const QString nsTransporte = QStringLiteral("http://schemas.xmlsoap.org/soap/http");

// An array type as the schema declares it: the registered array (or none) written with one
// item element name.
struct Array
{
    // Array type name, unique within its namespace's schema.
    QString nome;
    QString nomeItem;
    // Qualified schema type of each item.
    QString tipoItem;
    bool naoQualificado;
};

// A global element that a parameter or result in another namespace refers to.
struct Global
{
    QString nome;
    QString tipo;
    // Only the Anulavel mark is used when the global element is written.
    Marcas marcas;
};

// Everything one namespace's xsd:schema will hold, each list in first-visit order.
struct Schema
{
    std::vector<const InfoTipo *> classes;
    std::vector<const InfoTipo *> simples;
    std::vector<Array> arrays;
    std::vector<Global> globais;
};

// The class whose members a class writes: an element class of a pair stands for its type.
const InfoTipo &tipoDaClasse(const InfoTipo &info)
{
    const InfoTipo *base = RemClassRegistry().busca(info.base);
    if (base && info.propriedades.empty() && base->espaco == info.espaco
        && base->nomeFio() == info.nomeFio())
        return tipoDaClasse(*base);
    return info;
}

const InfoTipo &registrado(const TipoInfo &tipo)
{
    // Used for Objeto members; an unregistered class is a usage error.
    const InfoTipo *info = RemClassRegistry().busca(tipo.tipo);
    if (!info)
        throw ErroSoap(
            ErroSoap::Tipo::Uso,
            QStringLiteral("Tipo %1 não registrado.").arg(QString::fromLatin1(tipo.tipo.name())));
    return *info;
}

class EscritorWsdl
{
public:
    explicit EscritorWsdl(const InfoPorta &porta)
        : mPorta(porta), mRpc(porta.estilo == Estilo::Rpc), w(&mSaida)
    {
        // The port's namespace always gets the "tns" prefix and a schema, even when no type lands
        // in it, because the document/literal wrappers are written there.
        mPrefixos[porta.espaco] = u"tns"_qs;
        mSchemas[porta.espaco];
    }

    QByteArray escreve(const QString &endereco);

private:
    QString qualifica(const QString &espaco, const QString &nome)
    {
        // New namespaces are numbered by the map size after insertion. With only "tns" present,
        // the first other namespace becomes "n2", the next "n3".
        auto &p = mPrefixos[espaco];
        if (p.isEmpty())
            p = QStringLiteral("n%1").arg(mPrefixos.size());
        // Any namespace that gets a prefix also gets an xsd:schema, which may be empty.
        mSchemas[espaco];
        return p + u':' + nome;
    }

    QString tipoDe(const TipoInfo &tipo, const QString &nomeItem, Marcas marcas,
                   const QString &espacoPadrao);
    void visitaClasse(const InfoTipo &info);
    void visitaOperacoes();

    void elemento(const QString &nome, const TipoInfo &tipo, Marcas marcas, const QString &nomeItem,
                  const QString &espaco, const QString &espacoSchema);
    void tipoComplexo(const InfoTipo &info, const QString &espaco);
    void tipoArray(const Array &a);
    void tiposSimples(const InfoTipo &info);
    void involucros();
    void schemas();
    void mensagens();
    void ligacao();

    const InfoPorta &mPorta;
    bool mRpc;
    QString mSaida;
    QXmlStreamWriter w;
    // Namespace to prefix; declared on the root and ordered by namespace text.
    std::map<QString, QString> mPrefixos;
    std::map<QString, Schema> mSchemas;
    // Reuses an array type: the same registered array (or none), item name and qualification
    // always map to the same schema name.
    std::map<std::tuple<const InfoTipo *, QString, bool>, QString> mArrays;
};

QString EscritorWsdl::tipoDe(const TipoInfo &tipo, const QString &nomeItem, Marcas marcas,
                             const QString &espacoPadrao)
{
    switch (tipo.genero) {
    case Genero::Objeto: {
        // Resolving an element class to its base keeps one complexType per wire type.
        const InfoTipo &classe = tipoDaClasse(registrado(tipo));
        visitaClasse(classe);
        return qualifica(classe.espaco, classe.nomeFio());
    }
    case Genero::Lista: {
        const InfoTipo *info = RemClassRegistry().busca(tipo.tipo);
        const TipoInfo &item = tipo.item();
        const InfoTipo *infoItem = RemClassRegistry().busca(item.tipo);
        // The item name comes from the first source that applies: "item" in rpc style, then the
        // property's own item name, then the registered item class's wire name, then the XSD
        // built-in name of the item's kind.
        const QString nomeDoItem = mRpc ? u"item"_qs
            : !nomeItem.isEmpty()       ? nomeItem
            : infoItem                  ? tipoDaClasse(*infoItem).nomeFio()
                                        : nomeXsd(item.genero);
        const bool naoQualificado = marcas.testFlag(Marca::NaoQualificado);
        // Unregistered arrays are placed in the namespace of the class or port that uses them.
        const QString espaco = info ? info->espaco : espacoPadrao;
        QString &nome = mArrays[{info, nomeDoItem, naoQualificado}];
        // The name is set before the item type is visited, so a nested visit of the same key finds
        // it and returns. Inserting into std::map keeps the reference `nome` valid across that
        // call.
        if (nome.isEmpty()) {
            nome = info ? info->nomeFio() : u"ArrayOf"_qs + nomeDoItem;
            auto &arrays = mSchemas[espaco].arrays;
            // Name clashes within a namespace get underscores appended: a second "ArrayOfstring"
            // becomes "ArrayOfstring_".
            while (std::any_of(arrays.begin(), arrays.end(),
                               [&](const Array &a) { return a.nome == nome; }))
                nome += u'_';
            const QString tipoItem = tipoDe(item, {}, marcas, espaco);
            mSchemas[espaco].arrays.push_back({nome, nomeDoItem, tipoItem, naoQualificado});
        }
        return qualifica(espaco, nome);
    }
    case Genero::Enumeracao:
    case Genero::Texto:
        // Registered string and enum types become named simple types, each listed once in its own
        // namespace. Unregistered ones fall back to xsd:string.
        if (const InfoTipo *info = RemClassRegistry().busca(tipo.tipo)) {
            auto &simples = mSchemas[info->espaco].simples;
            if (std::find(simples.begin(), simples.end(), info) == simples.end())
                simples.push_back(info);
            return qualifica(info->espaco, info->nomeFio());
        }
        return u"xsd:string"_qs;
    default:
        // Every other kind maps directly to a built-in XSD type name.
        return u"xsd:"_qs + nomeXsd(tipo.genero);
    }
}

void EscritorWsdl::visitaClasse(const InfoTipo &info)
{
    auto &classes = mSchemas[info.espaco].classes;
    // The class is recorded before its base and members are visited, so a class that reaches
    // itself again stops here instead of recursing forever.
    if (std::find(classes.begin(), classes.end(), &info) != classes.end())
        return;
    classes.push_back(&info);
    if (const InfoTipo *base = RemClassRegistry().busca(info.base))
        visitaClasse(tipoDaClasse(*base));
    // Referencia members become xsd:any and need no type. Unbounded lists repeat their items
    // directly, so only the item type is visited, not an array wrapper.
    for (const auto &p : info.propriedades)
        if (!p.marcas.testFlag(Marca::Referencia))
            tipoDe(p.tipo->genero == Genero::Lista && p.marcas.testFlag(Marca::Ilimitado)
                       ? p.tipo->item()
                       : *p.tipo,
                   p.nomeItem, p.marcas, info.espaco);
}

void EscritorWsdl::visitaOperacoes()
{
    auto visita = [&](const QString &nome, const TipoInfo &tipo, Marcas marcas,
                      const QString &nomeItem, const QString &espaco) {
        const QString tipoSchema = tipoDe(tipo, nomeItem, marcas, mPorta.espaco);
        // In document style, a qualified parameter or result from a namespace other than the
        // port's needs a global element there. Only the first one of a given name is kept, and its
        // prefix is made now so the root can declare it.
        if (!mRpc && !marcas.testFlag(Marca::NaoQualificado) && !espaco.isEmpty()
            && espaco != mPorta.espaco) {
            auto &globais = mSchemas[espaco].globais;
            if (std::none_of(globais.begin(), globais.end(),
                             [&](const Global &g) { return g.nome == nome; }))
                globais.push_back({nome, tipoSchema, marcas});
            qualifica(espaco, nome);
        }
    };
    for (const auto &op : mPorta.operacoes) {
        for (const auto &p : op.parametros)
            visita(p.nome, *p.tipo, p.marcas, p.nomeItem, p.espaco);
        if (op.retorno)
            visita(op.nomeRetorno, *op.retorno, op.marcasRetorno, op.nomeItemRetorno,
                   op.espacoRetorno);
    }
}

// A local element of a sequence. `espaco` is the namespace the element must be in; where it
// is not the schema's, the element refers to a global one of that namespace.
void EscritorWsdl::elemento(const QString &nome, const TipoInfo &tipo, Marcas marcas,
                            const QString &nomeItem, const QString &espaco,
                            const QString &espacoSchema)
{
    // Raw XML members accept any element and may be absent.
    if (marcas.testFlag(Marca::Referencia)) {
        w.writeEmptyElement(u"xsd:any"_qs);
        w.writeAttribute(u"minOccurs"_qs, u"0"_qs);
        w.writeAttribute(u"processContents"_qs, u"lax"_qs);
        return;
    }
    const bool ilimitado = tipo.genero == Genero::Lista && marcas.testFlag(Marca::Ilimitado);
    // An unbounded list may have zero items, so it is always optional.
    const bool opcional = marcas.testFlag(Marca::Opcional) || ilimitado;
    w.writeEmptyElement(u"xsd:element"_qs);
    // An element in another namespace can only be a ref to that namespace's global element. The
    // ref carries just the occurrence bound; the type and nillable attributes live on the global
    // element.
    if (!mRpc && !marcas.testFlag(Marca::NaoQualificado) && !espaco.isEmpty()
        && espaco != espacoSchema) {
        w.writeAttribute(u"ref"_qs, qualifica(espaco, nome));
        if (opcional)
            w.writeAttribute(u"minOccurs"_qs, u"0"_qs);
        return;
    }
    w.writeAttribute(u"name"_qs, nome);
    w.writeAttribute(u"type"_qs,
                     tipoDe(ilimitado ? tipo.item() : tipo, nomeItem, marcas, espacoSchema));
    if (opcional)
        w.writeAttribute(u"minOccurs"_qs, u"0"_qs);
    if (ilimitado)
        w.writeAttribute(u"maxOccurs"_qs, u"unbounded"_qs);
    if (marcas.testFlag(Marca::Anulavel))
        w.writeAttribute(u"nillable"_qs, u"true"_qs);
    // In rpc style the schema already defaults to unqualified elements, so form is written only
    // for document style.
    if (marcas.testFlag(Marca::NaoQualificado) && !mRpc)
        w.writeAttribute(u"form"_qs, u"unqualified"_qs);
}

void EscritorWsdl::tipoComplexo(const InfoTipo &info, const QString &espaco)
{
    w.writeStartElement(u"xsd:complexType"_qs);
    w.writeAttribute(u"name"_qs, info.nomeFio());
    const InfoTipo *base = RemClassRegistry().busca(info.base);
    // A registered base turns the sequence into an extension of the base's resolved type, which
    // needs two more elements to be closed after the sequence.
    if (base) {
        w.writeStartElement(u"xsd:complexContent"_qs);
        w.writeStartElement(u"xsd:extension"_qs);
        const InfoTipo &tipoBase = tipoDaClasse(*base);
        w.writeAttribute(u"base"_qs, qualifica(tipoBase.espaco, tipoBase.nomeFio()));
    }
    w.writeStartElement(u"xsd:sequence"_qs);
    for (const auto &p : info.propriedades)
        elemento(p.nome, *p.tipo, p.marcas, p.nomeItem, espaco, espaco);
    w.writeEndElement();
    if (base) {
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndElement();
}

void EscritorWsdl::tipoArray(const Array &a)
{
    w.writeStartElement(u"xsd:complexType"_qs);
    w.writeAttribute(u"name"_qs, a.nome);
    // Rpc arrays restrict soapenc:Array with an arrayType such as "xsd:string[]". Document arrays
    // are a sequence of one optional, repeatable, nillable item element.
    if (mRpc) {
        w.writeStartElement(u"xsd:complexContent"_qs);
        w.writeStartElement(u"xsd:restriction"_qs);
        w.writeAttribute(u"base"_qs, u"soapenc:Array"_qs);
        w.writeEmptyElement(u"xsd:attribute"_qs);
        w.writeAttribute(u"ref"_qs, u"soapenc:arrayType"_qs);
        w.writeAttribute(u"wsdl:arrayType"_qs, a.tipoItem + u"[]"_qs);
        w.writeEndElement();
        w.writeEndElement();
    } else {
        w.writeStartElement(u"xsd:sequence"_qs);
        w.writeEmptyElement(u"xsd:element"_qs);
        w.writeAttribute(u"name"_qs, a.nomeItem);
        w.writeAttribute(u"type"_qs, a.tipoItem);
        w.writeAttribute(u"minOccurs"_qs, u"0"_qs);
        w.writeAttribute(u"maxOccurs"_qs, u"unbounded"_qs);
        w.writeAttribute(u"nillable"_qs, u"true"_qs);
        if (a.naoQualificado)
            w.writeAttribute(u"form"_qs, u"unqualified"_qs);
        w.writeEndElement();
    }
    w.writeEndElement();
}

void EscritorWsdl::tiposSimples(const InfoTipo &info)
{
    w.writeStartElement(u"xsd:simpleType"_qs);
    w.writeAttribute(u"name"_qs, info.nomeFio());
    w.writeStartElement(u"xsd:restriction"_qs);
    w.writeAttribute(u"base"_qs, u"xsd:string"_qs);
    // A registered string type with no wire values becomes an unrestricted string restriction.
    for (const auto &valor : info.valores) {
        w.writeEmptyElement(u"xsd:enumeration"_qs);
        w.writeAttribute(u"value"_qs, valor);
    }
    w.writeEndElement();
    w.writeEndElement();
}

// The request and response wrappers of document/literal operations.
void EscritorWsdl::involucros()
{
    for (const auto &op : mPorta.operacoes) {
        // Each operation gets two wrappers: the request named after the operation and the response
        // named with a "Response" suffix. The result goes first in the response.
        for (const bool resposta : {false, true}) {
            w.writeStartElement(u"xsd:element"_qs);
            w.writeAttribute(u"name"_qs, resposta ? op.nome + u"Response"_qs : op.nome);
            w.writeStartElement(u"xsd:complexType"_qs);
            w.writeStartElement(u"xsd:sequence"_qs);
            if (resposta && op.retorno)
                elemento(op.nomeRetorno, *op.retorno, op.marcasRetorno, op.nomeItemRetorno,
                         op.espacoRetorno, mPorta.espaco);
            for (const auto &p : op.parametros)
                if ((p.direcao != Direcao::Entrada) == resposta
                    || p.direcao == Direcao::EntradaSaida)
                    elemento(p.nome, *p.tipo, p.marcas, p.nomeItem, p.espaco, mPorta.espaco);
            w.writeEndElement();
            w.writeEndElement();
            w.writeEndElement();
        }
    }
}

void EscritorWsdl::schemas()
{
    w.writeStartElement(u"wsdl:types"_qs);
    // Schemas come out in namespace order. Each one imports every other collected namespace, and
    // rpc schemas also import the encoding namespace.
    for (const auto &[espaco, schema] : mSchemas) {
        w.writeStartElement(u"xsd:schema"_qs);
        w.writeAttribute(u"targetNamespace"_qs, espaco);
        w.writeAttribute(u"elementFormDefault"_qs, mRpc ? u"unqualified"_qs : u"qualified"_qs);
        if (mRpc) {
            w.writeEmptyElement(u"xsd:import"_qs);
            w.writeAttribute(u"namespace"_qs, nsCodificacao);
        }
        for (const auto &[outro, _] : mSchemas)
            if (outro != espaco) {
                w.writeEmptyElement(u"xsd:import"_qs);
                w.writeAttribute(u"namespace"_qs, outro);
            }
        // The wrapper elements belong only to the port's own namespace, and only in document
        // style.
        if (espaco == mPorta.espaco && !mRpc)
            involucros();
        for (const auto &g : schema.globais) {
            w.writeEmptyElement(u"xsd:element"_qs);
            w.writeAttribute(u"name"_qs, g.nome);
            w.writeAttribute(u"type"_qs, g.tipo);
            if (g.marcas.testFlag(Marca::Anulavel))
                w.writeAttribute(u"nillable"_qs, u"true"_qs);
        }
        for (const InfoTipo *c : schema.classes)
            tipoComplexo(*c, espaco);
        for (const auto &a : schema.arrays)
            tipoArray(a);
        for (const InfoTipo *s : schema.simples)
            tiposSimples(*s);
        w.writeEndElement();
    }
    w.writeEndElement();
}

void EscritorWsdl::mensagens()
{
    for (const auto &op : mPorta.operacoes) {
        for (const bool resposta : {false, true}) {
            w.writeStartElement(u"wsdl:message"_qs);
            w.writeAttribute(u"name"_qs, op.nome + (resposta ? u"Response"_qs : u"Request"_qs));
            // A document operation has one part, "parameters", pointing at its wrapper element. An
            // rpc operation has one typed part for the result (named "return" when it has no name)
            // and one for each parameter, split by the same direction rule as the wrappers.
            if (!mRpc) {
                w.writeEmptyElement(u"wsdl:part"_qs);
                w.writeAttribute(u"name"_qs, u"parameters"_qs);
                w.writeAttribute(u"element"_qs,
                                 u"tns:"_qs + op.nome + (resposta ? u"Response"_qs : QString()));
            } else {
                if (resposta && op.retorno) {
                    w.writeEmptyElement(u"wsdl:part"_qs);
                    w.writeAttribute(u"name"_qs,
                                     op.nomeRetorno.isEmpty() ? u"return"_qs : op.nomeRetorno);
                    w.writeAttribute(
                        u"type"_qs,
                        tipoDe(*op.retorno, op.nomeItemRetorno, op.marcasRetorno, mPorta.espaco));
                }
                for (const auto &p : op.parametros)
                    if ((p.direcao != Direcao::Entrada) == resposta
                        || p.direcao == Direcao::EntradaSaida) {
                        w.writeEmptyElement(u"wsdl:part"_qs);
                        w.writeAttribute(u"name"_qs, p.nome);
                        w.writeAttribute(u"type"_qs,
                                         tipoDe(*p.tipo, p.nomeItem, p.marcas, mPorta.espaco));
                    }
            }
            w.writeEndElement();
        }
    }
    w.writeStartElement(u"wsdl:portType"_qs);
    w.writeAttribute(u"name"_qs, mPorta.nome);
    for (const auto &op : mPorta.operacoes) {
        w.writeStartElement(u"wsdl:operation"_qs);
        w.writeAttribute(u"name"_qs, op.nome);
        w.writeEmptyElement(u"wsdl:input"_qs);
        w.writeAttribute(u"message"_qs, u"tns:"_qs + op.nome + u"Request"_qs);
        w.writeEmptyElement(u"wsdl:output"_qs);
        w.writeAttribute(u"message"_qs, u"tns:"_qs + op.nome + u"Response"_qs);
        w.writeEndElement();
    }
    w.writeEndElement();
}

void EscritorWsdl::ligacao()
{
    w.writeStartElement(u"wsdl:binding"_qs);
    w.writeAttribute(u"name"_qs, mPorta.nome + u"Binding"_qs);
    w.writeAttribute(u"type"_qs, u"tns:"_qs + mPorta.nome);
    w.writeEmptyElement(u"soap:binding"_qs);
    w.writeAttribute(u"transport"_qs, nsTransporte);
    w.writeAttribute(u"style"_qs, mRpc ? u"rpc"_qs : u"document"_qs);
    for (const auto &op : mPorta.operacoes) {
        w.writeStartElement(u"wsdl:operation"_qs);
        w.writeAttribute(u"name"_qs, op.nome);
        w.writeEmptyElement(u"soap:operation"_qs);
        w.writeAttribute(u"soapAction"_qs, mPorta.acaoSoapDe(op.nome));
        for (const auto &sentido : {u"wsdl:input"_qs, u"wsdl:output"_qs}) {
            w.writeStartElement(sentido);
            w.writeEmptyElement(u"soap:body"_qs);
            // Rpc bodies are encoded in the port's namespace; document bodies are literal.
            if (mRpc) {
                w.writeAttribute(u"use"_qs, u"encoded"_qs);
                w.writeAttribute(u"namespace"_qs, mPorta.espaco);
                w.writeAttribute(u"encodingStyle"_qs, nsCodificacao);
            } else {
                w.writeAttribute(u"use"_qs, u"literal"_qs);
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
}

QByteArray EscritorWsdl::escreve(const QString &endereco)
{
    // Plain HTTP GET/POST ports have no SOAP binding, so asking for their WSDL is a usage error.
    if (mPorta.estilo == Estilo::HttpGet || mPorta.estilo == Estilo::HttpPost)
        throw ErroSoap(
            ErroSoap::Tipo::Uso,
            QStringLiteral("%1 não é uma ligação SOAP: não há WSDL a escrever.").arg(mPorta.nome));
    // The types first, so that every namespace has its prefix before the root is written.
    visitaOperacoes();
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeStartElement(u"wsdl:definitions"_qs);
    w.writeAttribute(u"xmlns:wsdl"_qs, nsWsdl);
    w.writeAttribute(u"xmlns:soap"_qs, nsWsdlSoap);
    w.writeAttribute(u"xmlns:xsd"_qs, nsXsd);
    if (mRpc)
        w.writeAttribute(u"xmlns:soapenc"_qs, nsCodificacao);
    // Every prefix given out during the visit is declared here once, on the root.
    for (const auto &[espaco, prefixo] : mPrefixos)
        w.writeAttribute(u"xmlns:"_qs + prefixo, espaco);
    w.writeAttribute(u"targetNamespace"_qs, mPorta.espaco);
    schemas();
    mensagens();
    ligacao();
    w.writeStartElement(u"wsdl:service"_qs);
    w.writeAttribute(u"name"_qs, mPorta.nome + u"Service"_qs);
    w.writeStartElement(u"wsdl:port"_qs);
    w.writeAttribute(u"name"_qs, mPorta.nome + u"Port"_qs);
    w.writeAttribute(u"binding"_qs, u"tns:"_qs + mPorta.nome + u"Binding"_qs);
    w.writeEmptyElement(u"soap:address"_qs);
    w.writeAttribute(u"location"_qs, endereco);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    // The text is accumulated as a QString and returned as UTF-8.
    return mSaida.toUtf8();
}

} // namespace

QByteArray escreveWsdl(const InfoPorta &porta, const QString &endereco)
{
    // A fresh writer per call, so prefixes, schemas and array names never carry over between
    // documents.
    return EscritorWsdl(porta).escreve(endereco);
}

} // namespace vorna::integration::soap
