#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QXmlStreamWriter;

namespace vorna::integration::soap {

inline const QString nsEnvelope = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
inline const QString nsCodificacao = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
inline const QString nsXsd = QStringLiteral("http://www.w3.org/2001/XMLSchema");
inline const QString nsXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// Elements nested deeper than this in a document are refused: far beyond any contract of the
// bindings, and low enough that every walk over a read tree stays within the stack.
inline constexpr int profundidadeMaxima = 256;

// A read XML element: enough of a tree to find accessors by name, resolve the prefixes of
// xsi:type values and copy a subtree back out as raw XML.
class No
{
public:
    struct Atributo
    {
        QString espaco;
        QString nome;
        QString valor;
        QString qualificado; // as written, prefix included
    };
    struct Declaracao
    {
        QString prefixo;
        QString espaco;
    };

    QString espaco;
    QString nome;
    QString prefixo;
    std::vector<Atributo> atributos;
    std::vector<Declaracao> declaracoes;
    QString texto; // the element's character data, concatenated
    std::vector<std::unique_ptr<No>> filhos;
    const No *pai = nullptr;

    No() = default;
    No(const No &) = delete;
    No &operator=(const No &) = delete;
    ~No(); // frees the subtree without recursion

    // Parses a whole document; throws ErroSoap (Resposta) when it is no well-formed XML, carries
    // a document type declaration (none is allowed in SOAP 1.1; its entities could expand the
    // answer without bound) or nests elements deeper than profundidadeMaxima.
    static std::unique_ptr<No> le(const QByteArray &xml);

    const No *filho(const QString &nome) const; // first child of that local name
    std::optional<QString> atributo(const QString &espaco, const QString &nome) const;
    bool nulo() const; // xsi:nil="true" (or "1")
    // The namespace and local name of a QName value such as xsi:type's ("xsd:int").
    std::pair<QString, QString> resolve(const QString &qname) const;
    // The element and its subtree as XML text, with the namespace declarations it needs.
    QString xml() const;
    // Writes the element and its subtree as read, declarations included; `herdadas` are
    // declarations of its ancestors that the copy must carry.
    void escreve(QXmlStreamWriter &w, const std::vector<Declaracao> &herdadas = {}) const;
};

} // namespace vorna::integration::soap
