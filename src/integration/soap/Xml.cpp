/*
 * Parses a SOAP answer into a tree of No elements with QXmlStreamReader, refusing any DTD and any
 * nesting beyond profundidadeMaxima, and then serves lookups of children and attributes, xsi:nil
 * tests, QName prefix resolution and the copying of a subtree back out as standalone XML. Each
 * node owns its children through unique_ptr and points back to its parent, and that parent chain
 * drives both prefix resolution and the declarations a copy inherits. Destruction avoids
 * recursion, while writing recurses only as deep as parsing allowed.
 */
#include "integration/soap/Xml.h"

#include "integration/soap/ErroSoap.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace vorna::integration::soap {

namespace {

// Every refusal in le is an ErroSoap of type Resposta that carries the reader's current line.
ErroSoap recusa(const QXmlStreamReader &r, const QString &motivo)
{
    return ErroSoap(
        ErroSoap::Tipo::Resposta,
        QStringLiteral("Resposta SOAP recusada (linha %1): %2").arg(r.lineNumber()).arg(motivo));
}

} // namespace

No::~No()
{
    // Moving the children onto a work stack means each popped node hands its own children to the
    // stack before it dies, so deleting a deeply nested tree never recurses.
    std::vector<std::unique_ptr<No>> pendentes = std::move(filhos);
    while (!pendentes.empty()) {
        std::unique_ptr<No> no = std::move(pendentes.back());
        pendentes.pop_back();
        for (auto &f : no->filhos)
            pendentes.push_back(std::move(f));
        no->filhos.clear();
    }
}

std::unique_ptr<No> No::le(const QByteArray &xml)
{
    QXmlStreamReader r(xml);
    std::unique_ptr<No> raiz;
    No *atual = nullptr;
    // Counts open elements: with a limit of 256, the 257th nested start element throws.
    int profundidade = 0;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::DTD:
            throw recusa(r,
                         QStringLiteral("o XML traz uma declaração de tipo de documento (DTD)."));
        case QXmlStreamReader::StartElement: {
            if (++profundidade > profundidadeMaxima)
                throw recusa(r,
                             QStringLiteral("elementos aninhados em mais de %1 níveis.")
                                 .arg(profundidadeMaxima));
            auto no = std::make_unique<No>();
            no->espaco = r.namespaceUri().toString();
            no->nome = r.name().toString();
            no->prefixo = r.prefix().toString();
            for (const auto &a : r.attributes())
                no->atributos.push_back({a.namespaceUri().toString(), a.name().toString(),
                                         a.value().toString(), a.qualifiedName().toString()});
            for (const auto &d : r.namespaceDeclarations())
                no->declaracoes.push_back({d.prefix().toString(), d.namespaceUri().toString()});
            no->pai = atual;
            No *novo = no.get();
            if (atual)
                atual->filhos.push_back(std::move(no));
            else
                raiz = std::move(no);
            atual = novo;
            break;
        }
        case QXmlStreamReader::EndElement:
            --profundidade;
            // pai is stored as const, but every node it points to was created non-const by this
            // function.
            atual = const_cast<No *>(atual->pai);
            break;
        case QXmlStreamReader::Characters:
            // Text outside any element has no current node and is dropped; text split around
            // children accumulates, so <a>x<b/>y</a> gives "xy".
            if (atual)
                atual->texto += r.text();
            break;
        default:
            break;
        }
    }
    // A parse that ends with no reader error but no root element is reported as an empty document.
    if (r.hasError() || !raiz)
        throw ErroSoap(
            ErroSoap::Tipo::Resposta,
            QStringLiteral("Resposta SOAP com XML inválido (linha %1): %2")
                .arg(r.lineNumber())
                .arg(r.hasError() ? r.errorString() : QStringLiteral("documento vazio")));
    return raiz;
}

const No *No::filho(const QString &nomeFilho) const
{
    for (const auto &f : filhos)
        if (f->nome == nomeFilho)
            return f.get();
    return nullptr;
}

std::optional<QString> No::atributo(const QString &espacoAtributo,
                                    const QString &nomeAtributo) const
{
    for (const auto &a : atributos)
        if (a.espaco == espacoAtributo && a.nome == nomeAtributo)
            return a.valor;
    return std::nullopt;
}

bool No::nulo() const
{
    const auto nil = atributo(nsXsi, QStringLiteral("nil"));
    // Surrounding whitespace is ignored; "false", "0" or no attribute all read as not nil.
    return nil && (nil->trimmed() == u"true" || nil->trimmed() == u"1");
}

std::pair<QString, QString> No::resolve(const QString &qname) const
{
    // For "xsd:int" the colon sits at 3, giving prefix "xsd" and local "int"; for "int" indexOf
    // gives -1, the prefix stays empty and matches a default namespace declaration.
    const auto doisPontos = qname.indexOf(u':');
    const QString prefixoNome = doisPontos < 0 ? QString() : qname.left(doisPontos);
    const QString local = qname.mid(doisPontos + 1).trimmed();
    // Searching from this node outward lets the nearest declaration win; an undeclared prefix
    // yields an empty namespace.
    for (const No *n = this; n; n = n->pai)
        for (const auto &d : n->declaracoes)
            if (d.prefixo == prefixoNome)
                return {d.espaco, local};
    return {QString(), local};
}

QString No::xml() const
{
    // Declarations in scope above the element travel with it, so that the copy stands alone.
    std::vector<Declaracao> herdadas;
    // Walking outward from the parent keeps only the nearest declaration of each prefix, skipping
    // the outer ones it shadows.
    for (const No *n = pai; n; n = n->pai)
        for (const auto &d : n->declaracoes)
            if (std::none_of(herdadas.begin(), herdadas.end(),
                             [&](const Declaracao &h) { return h.prefixo == d.prefixo; }))
                herdadas.push_back(d);
    QString saida;
    QXmlStreamWriter w(&saida);
    escreve(w, herdadas);
    return saida;
}

void No::escreve(QXmlStreamWriter &w, const std::vector<Declaracao> &herdadas) const
{
    w.writeStartElement(prefixo.isEmpty() ? nome : prefixo + u':' + nome);
    auto declara = [&w](const Declaracao &d) {
        w.writeAttribute(d.prefixo.isEmpty() ? u"xmlns"_qs : u"xmlns:"_qs + d.prefixo, d.espaco);
    };
    for (const auto &d : declaracoes)
        declara(d);
    for (const auto &d : herdadas)
        if (std::none_of(declaracoes.begin(), declaracoes.end(),
                         [&](const Declaracao &p) { return p.prefixo == d.prefixo; }))
            declara(d);
    for (const auto &a : atributos)
        w.writeAttribute(a.qualificado, a.valor);
    // Whitespace between child elements is dropped, but a leaf keeps its text even when blank; any
    // text is written before the children.
    if (filhos.empty() || !texto.trimmed().isEmpty())
        w.writeCharacters(texto);
    for (const auto &f : filhos)
        f->escreve(w, {});
    w.writeEndElement();
}

} // namespace vorna::integration::soap
