/*
 * Builds the byte form of one outgoing request, either a SOAP 1.1 envelope or a percent-encoded
 * form body, from the registered descriptions of port, operation and types. montaRequisicao checks
 * the arguments, opens the operation element and hands each input parameter to Escritor::valor.
 * That method recurses through objects, lists and variants into a QXmlStreamWriter that writes
 * into a string. While the body is written, qualifica assigns a prefix to every namespace it
 * meets, and only once the body is complete does envelope wrap it, declaring all those prefixes on
 * the envelope element. The finished text is then encoded as UTF-8, or as Latin-1 with character
 * references.
 */
#include "integration/soap/Escritor.h"

#include "integration/soap/ErroSoap.h"
#include "integration/soap/Escalares.h"
#include "integration/soap/Xml.h"

#include <QDateTime>
#include <QUrl>
#include <QXmlStreamWriter>

#include <map>
#include <memory>

namespace vorna::integration::soap {

namespace {

// Every usage fault found while writing is reported as an ErroSoap of kind Uso.
ErroSoap erroUso(const QString &texto)
{
    return ErroSoap(ErroSoap::Tipo::Uso, texto);
}

// Writes the body with prefixes of its own (every namespace declared once, on the envelope),
// so that xsi:type values can name types by prefix.
class Escritor
{
public:
    // The writer targets mCorpo, which is declared before w, so the string already exists when the
    // writer takes its address.
    explicit Escritor(bool rpc) : mRpc(rpc), w(&mCorpo) {}

    // Returns prefix:name for a namespace. An empty namespace gives the bare name and registers no
    // prefix. Prefixes are never removed, so a namespace keeps one prefix for the whole body.
    QString qualifica(const QString &espaco, const QString &nome)
    {
        if (espaco.isEmpty())
            return nome;
        auto &prefixo = mPrefixos[espaco];
        if (prefixo.isEmpty())
            prefixo = QStringLiteral("ns%1").arg(mPrefixos.size());
        return prefixo + u':' + nome;
    }

    void valor(const QString &nome, const QString &espaco, Marcas marcas, const TipoInfo &tipo,
               void *v, const QString &nomeItem);

    QString envelope(const InfoPorta &porta, const QString &corpo);

    QXmlStreamWriter &escritor() { return w; }
    const QString &corpo() const { return mCorpo; }

private:
    // The xsi prefix used here is always declared on the envelope.
    void nulo(const QString &elemento)
    {
        w.writeEmptyElement(elemento);
        w.writeAttribute(u"xsi:nil"_qs, u"true"_qs);
    }
    void objeto(TRemotable *o);
    void lista(const QString &nome, const QString &elemento, const QString &espaco, Marcas marcas,
               const TipoInfo &tipo, void *v, const QString &nomeItem);
    void variante(const QString &elemento, const QVariant &v);
    QString tipoXsi(const TipoInfo &tipo);
    QString nomeItemDe(const TipoInfo &item);

    bool mRpc;
    QString mCorpo;
    QXmlStreamWriter w;
    // Namespace to prefix: filled by qualifica while the body is written, and read by envelope
    // afterwards.
    std::map<QString, QString> mPrefixos;
};

// Looks a type up by its typeid. An unregistered type is a usage error naming type_info::name(),
// and nothing is written for it.
const InfoTipo &registrado(std::type_index tipo)
{
    const InfoTipo *info = RemClassRegistry().busca(tipo);
    if (!info)
        throw erroUso(
            QStringLiteral("Tipo %1 não registrado.").arg(QString::fromLatin1(tipo.name())));
    return *info;
}

// Writes one member or parameter, and the order of checks matters. A raw element is copied before
// anything else. A list goes to lista before the null test, so a list is never written as nil
// here. Only a non-null value opens an element.
void Escritor::valor(const QString &nome, const QString &espaco, Marcas marcas,
                     const TipoInfo &tipo, void *v, const QString &nomeItem)
{
    // NaoQualificado keeps the bare name and registers no prefix.
    const QString elemento = marcas.testFlag(Marca::NaoQualificado) ? nome
                                                                    : qualifica(espaco, nome);
    if (marcas.testFlag(Marca::Referencia)) {
        // The member holds a whole element (an inline schema), written as it is.
        const QString &bruto = *static_cast<QString *>(tipo.canonico(v));
        // Blank text writes nothing; any other text is parsed as XML and its tree copied into the
        // body.
        if (!bruto.trimmed().isEmpty())
            No::le(bruto.toUtf8())->escreve(w);
        return;
    }
    if (tipo.genero == Genero::Lista) {
        lista(nome, elemento, espaco, marcas, tipo, v, nomeItem);
        return;
    }
    if (ehNulo(tipo, v)) {
        // In RPC style every value may be nil.
        const bool anulavel = marcas.testFlag(Marca::Anulavel) || mRpc;
        // A null text that may not be nil goes as an empty element, the same as an empty string.
        if (tipo.genero == Genero::Texto && !anulavel) {
            w.writeEmptyElement(elemento);
            return;
        }
        // A null object that may not be nil has no wire form: the element is left out.
        if (anulavel || tipo.genero == Genero::Variante)
            nulo(elemento);
        return;
    }
    w.writeStartElement(elemento);
    if (tipo.genero == Genero::Objeto) {
        objeto(tipo.objeto(v));
    } else if (tipo.genero == Genero::Variante) {
        variante(QString(), *static_cast<QVariant *>(v));
    } else {
        // RPC/encoded style names the type of every simple value; objects write their own xsi:type
        // in objeto.
        if (mRpc)
            w.writeAttribute(u"xsi:type"_qs, tipoXsi(tipo));
        // Null values have already returned above, so the optional is taken without a check.
        w.writeCharacters(*textoDe(tipo, v));
    }
    w.writeEndElement();
}

// Writes the attributes and children of an element already opened by valor. The dynamic type is
// used, so an instance of a derived contract writes its own type name and every member registered
// for it. In document style each member goes under the namespace of the class that declares it; in
// RPC style members are unqualified.
void Escritor::objeto(TRemotable *o)
{
    const std::type_index dinamico = typeid(*o);
    const InfoTipo &info = registrado(dinamico);
    if (mRpc)
        w.writeAttribute(u"xsi:type"_qs, qualifica(info.espaco, info.nomeFio()));
    for (const auto &[classe, p] : RemClassRegistry().propriedadesDe(dinamico)) {
        // A member with a specified flag is written only when that flag is set.
        if (p->especificado && !*p->especificado(o))
            continue;
        const QString espaco = mRpc ? QString() : classe->espaco;
        const Marcas marcas = p->marcas & ~Marcas(Marca::Opcional);
        void *membro = p->valor(o);
        // Only members with no nil form qualify: not nillable, not RPC, and of a type that can
        // create an instance.
        const bool semFormaNula = !marcas.testFlag(Marca::Anulavel) && !mRpc && p->tipo->cria;
        if (!p->especificado && semFormaNula && ehNulo(*p->tipo, membro)) {
            // A required element is always written: a value never given goes as its type's
            // default (the schema's first instant, zero, a contract with its own defaults).
            std::unique_ptr<void, void (*)(void *)> padrao(p->tipo->novo(), p->tipo->apaga);
            p->tipo->atribui(padrao.get(), p->tipo->cria());
            valor(p->nome, espaco, marcas, *p->tipo, padrao.get(), p->nomeItem);
            continue;
        }
        valor(p->nome, espaco, marcas, *p->tipo, membro, p->nomeItem);
    }
}

// Lists take one of two shapes. Ilimitado repeats the member's own element once per item with no
// wrapper, so an empty list writes nothing. Otherwise a wrapper element holds the items, each
// named by nomeItem, else by the item type's registered wire name, else by its schema name.
void Escritor::lista(const QString &nome, const QString &elemento, const QString &espaco,
                     Marcas marcas, const TipoInfo &tipo, void *v, const QString &nomeItem)
{
    const TipoInfo &item = tipo.item();
    const std::size_t n = tipo.tamanho(v);
    // Items are always nillable, so a null item becomes xsi:nil instead of being left out. The
    // member's NaoQualificado carries over to its items.
    const Marcas marcasItem = Marcas(Marca::Anulavel) | (marcas & Marcas(Marca::NaoQualificado));
    if (marcas.testFlag(Marca::Ilimitado)) {
        for (std::size_t i = 0; i < n; ++i)
            valor(nome, espaco, marcasItem, item, tipo.elemento(v, i), {});
        return;
    }
    w.writeStartElement(elemento);
    QString nomeDoItem = nomeItem.isEmpty() ? nomeItemDe(item) : nomeItem;
    QString espacoItem = espaco;
    // A registered array type gives its own namespace to the items.
    if (const InfoTipo *array = RemClassRegistry().busca(tipo.tipo))
        espacoItem = array->espaco;
    // For RPC/encoded arrays, three ints give arrayType "xsd:int[3]", and the items are
    // unqualified elements named item.
    if (mRpc) {
        w.writeAttribute(u"xsi:type"_qs, u"SOAP-ENC:Array"_qs);
        w.writeAttribute(u"SOAP-ENC:arrayType"_qs,
                         QStringLiteral("%1[%2]").arg(tipoXsi(item)).arg(n));
        nomeDoItem = QStringLiteral("item");
        espacoItem.clear();
    }
    for (std::size_t i = 0; i < n; ++i)
        valor(nomeDoItem, espacoItem, marcasItem, item, tipo.elemento(v, i), {});
    w.writeEndElement();
}

// Writes a QVariant with its own xsi:type. An empty elemento means the caller, valor, already
// opened the element. A name is passed only for list items, which open and close their own element
// and become nil when invalid.
void Escritor::variante(const QString &elemento, const QVariant &v)
{
    if (!elemento.isEmpty()) {
        if (!v.isValid()) {
            nulo(elemento);
            return;
        }
        w.writeStartElement(elemento);
    }
    QString tipo;
    QString texto;
    switch (v.typeId()) {
    case QMetaType::Bool:
        tipo = u"boolean"_qs;
        texto = v.toBool() ? u"true"_qs : u"false"_qs;
        break;
    // Smaller integer kinds go as int. UInt and the 64-bit kinds go as long, since an unsigned
    // 32-bit value may exceed int.
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
        tipo = u"int"_qs;
        texto = v.toString();
        break;
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Long:
        tipo = u"long"_qs;
        texto = v.toString();
        break;
    case QMetaType::Double:
    case QMetaType::Float: {
        double d = v.toDouble();
        tipo = u"double"_qs;
        // Doubles reuse the text form of a real member, so both print alike.
        texto = *textoDe(tipoDe<double>(), &d);
        break;
    }
    case QMetaType::QByteArray:
        tipo = u"base64Binary"_qs;
        texto = QString::fromLatin1(v.toByteArray().toBase64());
        break;
    case QMetaType::QDateTime:
        tipo = u"dateTime"_qs;
        texto = v.toDateTime().toString(Qt::ISODateWithMs);
        break;
    // A list carries no xsi:type of its own. In RPC it is a SOAP-ENC array of anyType, so two
    // items give "xsd:anyType[2]", and each item names its own type.
    case QMetaType::QVariantList: {
        const QVariantList itens = v.toList();
        if (mRpc) {
            w.writeAttribute(u"xsi:type"_qs, u"SOAP-ENC:Array"_qs);
            w.writeAttribute(u"SOAP-ENC:arrayType"_qs,
                             QStringLiteral("xsd:anyType[%1]").arg(itens.size()));
        }
        for (const QVariant &item : itens)
            variante(mRpc ? u"item"_qs : u"anyType"_qs, item);
        if (!elemento.isEmpty())
            w.writeEndElement();
        return;
    }
    // Any other kind is sent as its toString text, typed as string.
    default:
        tipo = u"string"_qs;
        texto = v.toString();
    }
    w.writeAttribute(u"xsi:type"_qs, u"xsd:"_qs + tipo);
    w.writeCharacters(texto);
    if (!elemento.isEmpty())
        w.writeEndElement();
}

// Objects and enumerations are named through a registered prefix, so their namespace gets declared
// on the envelope. Built-in kinds use the xsd prefix. An unregistered type throws Uso.
QString Escritor::tipoXsi(const TipoInfo &tipo)
{
    if (tipo.genero == Genero::Objeto || tipo.genero == Genero::Enumeracao) {
        const InfoTipo &info = registrado(tipo.tipo);
        return qualifica(info.espaco, info.nomeFio());
    }
    return u"xsd:"_qs + nomeXsd(tipo.genero);
}

QString Escritor::nomeItemDe(const TipoInfo &item)
{
    // A list of ints with no nomeItem and no registration gets items named by nomeXsd, e.g. "int".
    if (const InfoTipo *info = RemClassRegistry().busca(item.tipo))
        return info->nomeFio();
    return nomeXsd(item.genero);
}

// Built as text after the body, because only then is every prefix the body used known. The xsd and
// xsi prefixes are always declared; SOAP-ENC is declared only in RPC style, together with
// encodingStyle on Body.
QString Escritor::envelope(const InfoPorta &porta, const QString &corpo)
{
    QString xml = porta.codificacao.isEmpty()
        ? u"<?xml version=\"1.0\"?>"_qs
        : QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(porta.codificacao);
    xml += u"<SOAP-ENV:Envelope xmlns:SOAP-ENV=\""_qs + nsEnvelope + u"\" xmlns:xsd=\""_qs + nsXsd
        + u"\" xmlns:xsi=\""_qs + nsXsi + u'"';
    if (mRpc)
        xml += u" xmlns:SOAP-ENC=\""_qs + nsCodificacao + u'"';
    // The namespace goes into an attribute value, so it is escaped. The map yields namespaces in
    // sorted order, not in prefix order.
    for (const auto &[espaco, prefixo] : mPrefixos)
        xml += QStringLiteral(" xmlns:%1=\"%2\"").arg(prefixo, espaco.toHtmlEscaped());
    xml += mRpc ? u"><SOAP-ENV:Body SOAP-ENV:encodingStyle=\""_qs + nsCodificacao + u"\">"_qs
                : u"><SOAP-ENV:Body>"_qs;
    return xml + corpo + u"</SOAP-ENV:Body></SOAP-ENV:Envelope>"_qs;
}

bool latin1(const InfoPorta &porta)
{
    // Only this name, in any letter case, selects Latin-1 output; any other declared encoding
    // leaves the text as UTF-8.
    return porta.codificacao.compare(u"ISO-8859-1"_qs, Qt::CaseInsensitive) == 0;
}

// Latin-1 bytes, characters beyond it as character references.
QByteArray emLatin1(const QString &texto)
{
    QByteArray saida;
    saida.reserve(texto.size());
    // toUcs4 joins surrogate pairs, so a character outside the BMP becomes a single reference to
    // its full code point. For example, U+20AC becomes "&#8364;".
    for (const char32_t c : texto.toUcs4()) {
        if (c < 0x100)
            saida.append(char(c));
        else
            saida.append("&#" + QByteArray::number(quint32(c)) + ';');
    }
    return saida;
}

// The arguments of a call against the operation's registered parameters.
void confere(const InfoOperacao &operacao, const std::vector<ValorTipado> &argumentos)
{
    // Arguments must match the parameters one to one: first in count, then position by position in
    // exact type.
    if (argumentos.size() != operacao.parametros.size())
        throw erroUso(QStringLiteral("A operação %1 recebe %2 parâmetros, não %3.")
                          .arg(operacao.nome)
                          .arg(operacao.parametros.size())
                          .arg(argumentos.size()));
    for (std::size_t i = 0; i < argumentos.size(); ++i)
        if (argumentos[i].tipo != operacao.parametros[i].tipo)
            throw erroUso(QStringLiteral("Parâmetro %1 de %2 com tipo diferente do registrado.")
                              .arg(operacao.parametros[i].nome, operacao.nome));
}

} // namespace

QByteArray montaRequisicao(const InfoPorta &porta, const InfoOperacao &operacao,
                           const std::vector<ValorTipado> &argumentos)
{
    // Checked first, so a mismatch throws before anything is written.
    confere(operacao, argumentos);
    if (porta.estilo == Estilo::HttpGet || porta.estilo == Estilo::HttpPost)
        throw erroUso(
            QStringLiteral("%1 não é uma ligação SOAP: não há envelope.").arg(porta.nome));
    const bool rpc = porta.estilo == Estilo::Rpc;
    Escritor e(rpc);
    auto &w = e.escritor();
    // The operation element takes the port namespace in both styles. When that namespace is not
    // empty it is the first one met, so it becomes ns1.
    w.writeStartElement(e.qualifica(porta.espaco, operacao.nome));
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        const InfoParametro &p = operacao.parametros[i];
        // Only parameters of direction Saida are left out of the request.
        if (p.direcao == Direcao::Saida)
            continue;
        // RPC parameters are unqualified; document parameters take their own namespace, or else
        // the port's.
        const QString espaco = rpc ? QString() : p.espaco.isEmpty() ? porta.espaco : p.espaco;
        e.valor(p.nome, espaco, p.marcas, *p.tipo, argumentos[i].valor, p.nomeItem);
    }
    w.writeEndElement();
    const QString xml = e.envelope(porta, e.corpo());
    // Latin-1 output matches the encoding that envelope declared in the XML prologue.
    return latin1(porta) ? emLatin1(xml) : xml.toUtf8();
}

QByteArray montaFormulario(const InfoOperacao &operacao, const std::vector<ValorTipado> &argumentos)
{
    confere(operacao, argumentos);
    QByteArray formulario;
    // Every parameter is written, in registered order, whatever its direction. A null value goes
    // as an empty value ("nome="), and "a b" holding 1 gives "a%20b=1".
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        const InfoParametro &p = operacao.parametros[i];
        if (!formulario.isEmpty())
            formulario += '&';
        const auto texto = ehNulo(*p.tipo, argumentos[i].valor)
            ? QString()
            : textoDe(*p.tipo, argumentos[i].valor).value_or(QString());
        formulario += QUrl::toPercentEncoding(p.nome) + '=' + QUrl::toPercentEncoding(texto);
    }
    return formulario;
}

QByteArray tipoConteudo(const InfoPorta &porta)
{
    // The charset is quoted, e.g. text/xml; charset="ISO-8859-1".
    if (porta.codificacao.isEmpty())
        return "text/xml";
    return "text/xml; charset=\"" + porta.codificacao.toLatin1() + '"';
}

} // namespace vorna::integration::soap
