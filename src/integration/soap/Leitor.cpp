/*
 * Turns a parsed SOAP 1.1 answer into the caller's values. leResposta and leDocumento parse the
 * bytes with No::le and find the element that holds each output parameter and the result. Each
 * element goes to one Leitor, which walks it against the target's TipoInfo and writes through the
 * pointers the Chamada supplies. All reads of an answer share the reader's href stack and element
 * budget, so a cycle or a reference blow-up is caught however deeply values nest. Unknown
 * enumeration values come back as warnings, and every other problem is thrown as ErroSoap. falhaDe
 * only looks for a Fault and swallows any parse error.
 */
#include "integration/soap/Leitor.h"

#include "integration/soap/Escalares.h"
#include "integration/soap/Xml.h"

#include <algorithm>

namespace vorna::integration::soap {

// Defines the category the header declares; its name is what a Qt logging rule uses to switch
// these warnings on or off.
Q_LOGGING_CATEGORY(avisosSoap, "vorna.soap.avisos")

namespace {

// A server's text as a warning may show it: no control characters that could drive a terminal.
QString visivel(const QString &texto)
{
    // The text is trimmed and cut to at most 80 characters, so a long value cannot flood the
    // warning. The loop then replaces each control character in place with '?', so an ESC inside
    // the value shows as '?'.
    QString saida = texto.trimmed().left(80);
    for (QChar &c : saida)
        if (c.category() == QChar::Other_Control)
            c = u'?';
    return saida;
}

ErroSoap erroResposta(const QString &texto)
{
    return ErroSoap(ErroSoap::Tipo::Resposta, texto);
}

// The root must be Envelope in the SOAP 1.1 envelope namespace, and its Body child must be in the
// same namespace. Either failure is a Resposta error, which falhaDe turns into no fault.
const No *corpoDe(const No &envelope)
{
    if (envelope.espaco != nsEnvelope || envelope.nome != u"Envelope")
        throw erroResposta(QStringLiteral("A resposta não é um envelope SOAP 1.1."));
    const No *corpo = envelope.filho(QStringLiteral("Body"));
    if (!corpo || corpo->espaco != nsEnvelope)
        throw erroResposta(QStringLiteral("Envelope SOAP sem corpo."));
    return corpo;
}

// Only the first child of Body is checked, so a Fault anywhere else is not seen. A Fault with a
// missing or blank faultstring still becomes an error, with a fixed message. Its faultcode is kept
// trimmed, or is empty when absent.
std::optional<ErroSoap> falhaNoCorpo(const No &corpo, int statusHttp)
{
    if (corpo.filhos.empty())
        return std::nullopt;
    const No &primeiro = *corpo.filhos.front();
    if (primeiro.espaco != nsEnvelope || primeiro.nome != u"Fault")
        return std::nullopt;
    const No *texto = primeiro.filho(QStringLiteral("faultstring"));
    const No *codigo = primeiro.filho(QStringLiteral("faultcode"));
    QString mensagem = texto ? texto->texto.trimmed() : QString();
    if (mensagem.isEmpty())
        mensagem = QStringLiteral("Falha SOAP sem descrição.");
    return ErroSoap(ErroSoap::Tipo::Falha, mensagem, statusHttp,
                    codigo ? codigo->texto.trimmed() : QString());
}

// One reader serves a whole answer: every value passes through the same instance, so the href
// stack and the budget cover them all, and warnings pile up in reading order.
class Leitor
{
public:
    explicit Leitor(const No &corpo);

    // Reads element `n` into the value `v` of type `tipo`. Inside a contract (`dono`), an
    // object the member already holds is the contract's and is freed before being replaced.
    // False when nothing was stored: an enumeration value outside the registered list, which
    // becomes a warning.
    bool valor(const No *n, const TipoInfo &tipo, void *v, Marcas marcas, bool dono);

    const QStringList &avisos() const { return mAvisos; }

private:
    // Enters the element `n` stands for (itself or the one its href names) for reading; while
    // it lives, an element entered through an href that is named again makes a cycle.
    class Entrada
    {
    public:
        Entrada(Leitor &leitor, const No *n);
        ~Entrada();
        const No *no() const { return mAlvo; }

    private:
        Leitor &mLeitor;
        const No *mAlvo;
        bool mReferenciado = false;
    };

    const No *alvo(const No *n) const;
    void objeto(const No *n, const TipoInfo &tipo, void *v, bool dono);
    QVariant variante(const No *n);

    // The element whose direct children are searched for href targets: Body for leResposta, the
    // document root for leDocumento. It must outlive the reader.
    const No &mCorpo;
    // Elements reached through an href and being read: one of them named again is a cycle.
    std::vector<const No *> mReferenciados;
    // Elements left to read: references may share an element, but not multiply a small
    // answer into an unbounded tree.
    qsizetype mOrcamento = 0;
    QStringList mAvisos;
};

// Counts every element under and including raiz with an explicit stack instead of recursion, so
// deep nesting does not grow the call stack.
qsizetype contaElementos(const No &raiz)
{
    qsizetype total = 0;
    std::vector<const No *> pendentes{&raiz};
    while (!pendentes.empty()) {
        const No *n = pendentes.back();
        pendentes.pop_back();
        ++total;
        for (const auto &f : n->filhos)
            pendentes.push_back(f.get());
    }
    return total;
}

// Budget example: a body of 10 elements allows 16*10+1024 = 1184 entries before reading stops with
// an error.
Leitor::Leitor(const No &corpo) : mCorpo(corpo), mOrcamento(16 * contaElementos(corpo) + 1024) {}

// alvo() runs in the initialiser, so an href that names no element throws before the budget is
// charged.
Leitor::Entrada::Entrada(Leitor &leitor, const No *n) : mLeitor(leitor), mAlvo(leitor.alvo(n))
{
    // Every entry spends one unit, whether or not it follows an href, and it is charged before the
    // cycle check.
    if (--mLeitor.mOrcamento < 0)
        throw erroResposta(
            QStringLiteral("Resposta com referências (href) que multiplicam o conteúdo."));
    // Without an href there is nothing to push, and the destructor will not pop.
    if (mAlvo == n)
        return;
    const auto &emLeitura = mLeitor.mReferenciados;
    // The target is already being read further up the stack, so following it again would recurse
    // without end.
    if (std::find(emLeitura.begin(), emLeitura.end(), mAlvo) != emLeitura.end())
        throw erroResposta(QStringLiteral("Referência circular %1 na resposta.")
                               .arg(*n->atributo(QString(), QStringLiteral("href"))));
    // The push happens only after all checks pass, together with mReferenciado, so the destructor
    // pops exactly what this entry pushed. Entries nest by scope, so the pops come in LIFO order.
    mLeitor.mReferenciados.push_back(mAlvo);
    mReferenciado = true;
}

Leitor::Entrada::~Entrada()
{
    if (mReferenciado)
        mLeitor.mReferenciados.pop_back();
}

// Resolves an href "#id" to the direct child of mCorpo whose unqualified id attribute equals id.
// An element without an href is its own target. An href that does not start with '#', or names no
// child, throws.
const No *Leitor::alvo(const No *n) const
{
    const auto href = n->atributo(QString(), QStringLiteral("href"));
    if (!href)
        return n;
    if (href->startsWith(u'#')) {
        const QString id = href->mid(1);
        for (const auto &f : mCorpo.filhos)
            if (f->atributo(QString(), QStringLiteral("id")) == id)
                return f.get();
    }
    throw erroResposta(QStringLiteral("Referência %1 sem elemento na resposta.").arg(*href));
}

bool Leitor::valor(const No *elemento, const TipoInfo &tipo, void *v, Marcas marcas, bool dono)
{
    // Entering follows the href first, so everything below reads the referenced element, not the
    // one that carries the href.
    const Entrada entrada(*this, elemento);
    const No *n = entrada.no();
    // Referencia keeps the element's whole XML as text instead of interpreting it.
    if (marcas.testFlag(Marca::Referencia)) {
        *static_cast<QString *>(tipo.canonico(v)) = n->xml();
        return true;
    }
    // A nil element leaves the target as it was. The exception is text, which becomes a null
    // QString so it differs from an empty one.
    if (n->nulo()) {
        if (tipo.genero == Genero::Texto)
            *static_cast<QString *>(tipo.canonico(v)) = QString();
        return true;
    }
    switch (tipo.genero) {
    case Genero::Objeto:
        objeto(n, tipo, v, dono);
        return true;
    case Genero::Lista: {
        const TipoInfo &item = tipo.item();
        // Each child, whatever its name, appends one item, and the item is read with dono true.
        for (const auto &f : n->filhos)
            valor(f.get(), item, tipo.acrescenta(v), {}, true);
        return true;
    }
    case Genero::Variante:
        *static_cast<QVariant *>(v) = variante(n);
        return true;
    case Genero::DataHora:
    case Genero::Decimal:
        // These kinds are held as objects: inside a contract, the old object is deleted before
        // defineDeTexto stores a new one.
        if (dono)
            delete tipo.objeto(v);
        defineDeTexto(tipo, v, n->texto);
        return true;
    case Genero::Texto:
        // An empty element is an empty text, not a null one.
        defineDeTexto(tipo, v, n->texto.isNull() ? QString(u""_qs) : n->texto);
        return true;
    case Genero::Enumeracao: {
        // An unregistered enumeration type skips the check. A registered one compares the trimmed
        // text with its wire values; a miss leaves the member unset and returns false, so the
        // caller does not mark it specified.
        const InfoTipo *e = RemClassRegistry().busca(tipo.tipo);
        if (e && !e->valores.contains(n->texto.trimmed())) {
            mAvisos << QStringLiteral("Valor \"%1\" desconhecido na enumeração %2 (elemento %3): "
                                      "lido como não informado.")
                           .arg(visivel(n->texto), e->nomeFio(), n->nome);
            return false;
        }
        defineDeTexto(tipo, v, n->texto);
        return true;
    }
    default:
        defineDeTexto(tipo, v, n->texto);
        return true;
    }
}

void Leitor::objeto(const No *n, const TipoInfo &tipo, void *v, bool dono)
{
    // A derived class named by xsi:type is created in place of the declared one.
    TRemotable *(*cria)() = tipo.cria;
    // Climbs the base chain of the xsi:type the element names. Only when the climb reaches the
    // declared type is the named type's factory used; an unrelated or unregistered xsi:type falls
    // back to the declared class.
    if (const auto tipoXsi = n->atributo(nsXsi, QStringLiteral("type"))) {
        const auto [espaco, nome] = n->resolve(*tipoXsi);
        for (const InfoTipo *i = RemClassRegistry().busca(espaco, nome); i;
             i = RemClassRegistry().busca(i->base))
            if (i->tipo == tipo.tipo) {
                cria = RemClassRegistry().busca(espaco, nome)->cria;
                break;
            }
    }
    if (dono)
        delete tipo.objeto(v);
    TRemotable *o = cria();
    tipo.atribui(v, o); // owned by the tree from here on, also if reading fails below
    // Properties come from the created object's dynamic type, so a derived class picked through
    // xsi:type also gets its own members, with base members first.
    const auto propriedades = RemClassRegistry().propriedadesDe(typeid(*o));
    std::vector<bool> lidas(propriedades.size());
    // Children are matched to properties by local name only; a child that no property names is
    // skipped.
    for (const auto &f : n->filhos) {
        for (std::size_t i = 0; i < propriedades.size(); ++i) {
            const Propriedade *p = propriedades[i].propriedade;
            if (p->nome != f->nome)
                continue;
            // An Ilimitado property appends one item per occurrence. Any other property may appear
            // once, and a second occurrence throws.
            const bool repetivel = p->marcas.testFlag(Marca::Ilimitado);
            if (lidas[i] && !repetivel)
                throw erroResposta(
                    QStringLiteral("Elemento %1 repetido em %2.").arg(p->nome, n->nome));
            lidas[i] = true;
            void *membro = p->valor(o);
            const bool lido = repetivel
                ? valor(f.get(), p->tipo->item(), p->tipo->acrescenta(membro), p->marcas, true)
                : valor(f.get(), *p->tipo, membro, p->marcas, true);
            // The _Specified flag is set only when something was stored, so an unknown enumeration
            // value leaves it false.
            if (lido && p->especificado)
                *p->especificado(o) = true;
            break;
        }
    }
}

// Builds a QVariant from the element and its xsi:type alone, with no registered C++ type.
QVariant Leitor::variante(const No *n)
{
    if (n->nulo())
        return {};
    QString espaco;
    QString nome;
    if (const auto tipoXsi = n->atributo(nsXsi, QStringLiteral("type")))
        std::tie(espaco, nome) = n->resolve(*tipoXsi);
    // An encoding Array, or any element with children, becomes a list. Each child goes through
    // Entrada, so its href is followed and charged to the budget like any other read.
    if ((espaco == nsCodificacao && nome == u"Array") || !n->filhos.empty()) {
        QVariantList itens;
        for (const auto &f : n->filhos) {
            const Entrada entrada(*this, f.get());
            itens.append(variante(entrada.no()));
        }
        return itens;
    }
    const QString &t = n->texto;
    bool ok = true;
    QVariant resultado;
    // Example: xsd:int with text " 42 " gives 42, while "4x" sets ok to false and throws below.
    // boolean never fails: any text other than "true" or "1" reads as false.
    if (espaco == nsXsd) {
        if (nome == u"int" || nome == u"short" || nome == u"byte" || nome == u"unsignedByte"
            || nome == u"unsignedShort")
            resultado = t.trimmed().toInt(&ok);
        else if (nome == u"long" || nome == u"unsignedInt" || nome == u"integer")
            resultado = t.trimmed().toLongLong(&ok);
        else if (nome == u"boolean")
            resultado = t.trimmed() == u"true" || t.trimmed() == u"1";
        else if (nome == u"double" || nome == u"float") {
            double d = 0;
            defineDeTexto(tipoDe<double>(), &d, t);
            resultado = d;
        } else if (nome == u"base64Binary") {
            QByteArray b;
            defineDeTexto(tipoDe<QByteArray>(), &b, t);
            resultado = b;
        }
    }
    if (!ok)
        throw erroResposta(QStringLiteral("Valor \"%1\" inválido para o tipo %2.").arg(t, nome));
    // When no xsd type is recognised, or there is no xsi:type, the text is kept, and an empty
    // element gives an empty string rather than a null one.
    return resultado.isValid() ? resultado : QVariant(t.isNull() ? QString(u""_qs) : t);
}

} // namespace

// Any ErroSoap raised while parsing or locating Body means the answer is not a readable envelope,
// and that is reported as no fault.
std::optional<ErroSoap> falhaDe(const QByteArray &resposta, int statusHttp)
{
    try {
        const auto envelope = No::le(resposta);
        return falhaNoCorpo(*corpoDe(*envelope), statusHttp);
    } catch (const ErroSoap &) {
        return std::nullopt;
    }
}

QStringList leDocumento(const InfoOperacao &operacao, const QByteArray &resposta,
                        const Chamada &chamada)
{
    const auto raiz = No::le(resposta);
    // The root itself is the result, and it is also the element whose children hrefs resolve
    // against.
    Leitor leitor(*raiz);
    // dono is false, so whatever the caller's slot held is overwritten, not deleted.
    if (operacao.retorno && chamada.retorno().valor)
        leitor.valor(raiz.get(), *operacao.retorno, chamada.retorno().valor, operacao.marcasRetorno,
                     false);
    return leitor.avisos();
}

QStringList leResposta(const InfoPorta &porta, const InfoOperacao &operacao,
                       const QByteArray &resposta, const Chamada &chamada)
{
    const auto envelope = No::le(resposta);
    const No *corpo = corpoDe(*envelope);
    // A Fault is thrown even with a successful HTTP exchange, and 200 is recorded as its status.
    if (auto falha = falhaNoCorpo(*corpo, 200))
        throw *falha;
    // An empty Body is accepted only for an operation with no result.
    if (corpo->filhos.empty()) {
        if (operacao.retorno)
            throw erroResposta(QStringLiteral("Resposta de %1 sem conteúdo.").arg(operacao.nome));
        return {};
    }
    const No &involucro = *corpo->filhos.front();
    const QString nomeInvolucro = operacao.nome + u"Response"_qs;
    // Only the local name is compared: operation InsereSMP expects InsereSMPResponse.
    if (involucro.nome != nomeInvolucro)
        throw erroResposta(QStringLiteral("Resposta de %1 com o elemento %2 no lugar de %3.")
                               .arg(operacao.nome, involucro.nome, nomeInvolucro));
    Leitor leitor(*corpo);
    const auto &argumentos = chamada.argumentos();
    // Parameters and arguments are paired by position, up to the shorter of the two lists.
    // Input-only parameters are skipped, and an output accessor missing from the wrapper leaves
    // its argument at its default.
    for (std::size_t i = 0; i < operacao.parametros.size() && i < argumentos.size(); ++i) {
        const InfoParametro &p = operacao.parametros[i];
        if (p.direcao == Direcao::Entrada)
            continue;
        if (const No *n = involucro.filho(p.nome))
            leitor.valor(n, *p.tipo, argumentos[i].valor, p.marcas, false);
    }
    if (!operacao.retorno || !chamada.retorno().valor)
        return leitor.avisos();
    // Without a registered ReturnName, the result element is the operation name plus "Result",
    // such as InsereSMPResult.
    const QString nomeRetorno = operacao.nomeRetorno.isEmpty() ? operacao.nome + u"Result"_qs
                                                               : operacao.nomeRetorno;
    const No *n = involucro.filho(nomeRetorno);
    // RPC fallback: the first wrapper child that is not an output parameter's accessor becomes the
    // result, whatever its name.
    if (!n && porta.estilo == Estilo::Rpc) {
        for (const auto &f : involucro.filhos) {
            const bool saida = std::any_of(operacao.parametros.begin(), operacao.parametros.end(),
                                           [&](const InfoParametro &p) {
                                               return p.direcao != Direcao::Entrada
                                                   && p.nome == f->nome;
                                           });
            if (!saida) {
                n = f.get();
                break;
            }
        }
    }
    if (!n)
        throw erroResposta(QStringLiteral("Resposta de %1 sem o elemento de resultado %2.")
                               .arg(operacao.nome, nomeRetorno));
    leitor.valor(n, *operacao.retorno, chamada.retorno().valor, operacao.marcasRetorno, false);
    return leitor.avisos();
}

} // namespace vorna::integration::soap
