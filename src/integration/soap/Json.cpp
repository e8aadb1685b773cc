/*
 * Converts registered values to and from nlohmann::json and carries one call's values through
 * JSON. leDocumentoJson parses text through LeitorNumeros, which builds the same tree as
 * json::parse while recording, by path, the literal text of each non-integer number. deJson walks
 * a registered type against a JSON value, building the same paths so that decimals can recover
 * those digits, and paraJson walks the other way for results. ChamadaJson owns a fresh value for
 * every parameter and for the return, and fills them from JSON with defineArgumentos. It exposes
 * them as a Chamada or a request envelope, and reads them back with resultado.
 */
#include "integration/soap/Json.h"

#include "integration/soap/ErroSoap.h"
#include "integration/soap/Escalares.h"
#include "integration/soap/Escritor.h"

#include <cmath>
#include <limits>

namespace vorna::integration::soap {

using nlohmann::json;

namespace {

std::string utf8(const QString &texto)
{
    // QString::toStdString gives UTF-8, which nlohmann expects for strings.
    return texto.toStdString();
}

QString texto(const json &j)
{
    return QString::fromStdString(j.get<std::string>());
}

// Error for a value of the wrong shape, e.g. "pedido.Itens[0]: esperado lista."; the root value,
// whose path is empty, is called "valor".
ErroSoap naoCabe(const QString &caminho, const QString &esperado)
{
    return ErroSoap(ErroSoap::Tipo::Uso,
                    QStringLiteral("%1: esperado %2.")
                        .arg(caminho.isEmpty() ? u"valor"_qs : caminho, esperado));
}

// The integer kinds listed here become JSON integers through long long. Kinds not listed,
// including date-times and the other integer kinds, become their toString text.
json varianteParaJson(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return nullptr;
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
        return v.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toDouble();
    case QMetaType::QByteArray:
        return v.toByteArray().toBase64().toStdString();
    case QMetaType::QVariantList: {
        json lista = json::array();
        for (const QVariant &item : v.toList())
            lista.push_back(varianteParaJson(item));
        return lista;
    }
    default:
        return utf8(v.toString());
    }
}

// Reverses varianteParaJson as far as JSON allows. Integers that fit 32 bits come back as int and
// larger ones as qint64, so 3000000000 stays 64-bit. Objects, null and binary give an invalid
// QVariant.
QVariant varianteDeJson(const json &j)
{
    switch (j.type()) {
    case json::value_t::boolean:
        return j.get<bool>();
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: {
        const qint64 n = j.get<qint64>();
        if (n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max())
            return int(n);
        return n;
    }
    case json::value_t::number_float:
        return j.get<double>();
    case json::value_t::string:
        return texto(j);
    case json::value_t::array: {
        QVariantList lista;
        for (const auto &item : j)
            lista.append(varianteDeJson(item));
        return lista;
    }
    default:
        return {};
    }
}

// A member of the root gets its bare name as its path; deeper members are joined by dots.
QString caminhoMembro(const QString &caminho, const QString &nome)
{
    return caminho.isEmpty() ? nome : caminho + u'.' + nome;
}

QString caminhoItem(const QString &caminho, std::size_t indice)
{
    // An index is appended in brackets, so "Itens" and 0 give "Itens[0]".
    return caminho + QStringLiteral("[%1]").arg(indice);
}

// Builds the value as nlohmann's own parser does and notes where each non-integer number
// stands, with its text.
class LeitorNumeros : public nlohmann::json_sax<json>
{
public:
    // The DOM builder fills documento.valor directly, and its true flag lets it throw on errors.
    explicit LeitorNumeros(DocumentoJson &documento)
        : mDocumento(documento), mDom(documento.valor, true)
    {
    }

    bool null() override
    {
        inicia();
        return mDom.null();
    }
    bool boolean(bool v) override
    {
        inicia();
        return mDom.boolean(v);
    }
    bool number_integer(number_integer_t v) override
    {
        inicia();
        return mDom.number_integer(v);
    }
    bool number_unsigned(number_unsigned_t v) override
    {
        inicia();
        return mDom.number_unsigned(v);
    }
    bool number_float(number_float_t v, const string_t &texto) override
    {
        // Non-integer numbers arrive with the lexer's text, which is kept under the value's path.
        // nlohmann's lexer also hands over integers too large for its integer types as floats, so
        // their text is kept too.
        mDocumento.numeros[inicia()] = texto;
        return mDom.number_float(v, texto);
    }
    bool string(string_t &v) override
    {
        inicia();
        return mDom.string(v);
    }
    bool binary(binary_t &v) override
    {
        inicia();
        return mDom.binary(v);
    }
    // A container takes its path from its parent before being pushed, and its children then take
    // theirs from it. For {"a":[1.5]} the object gets "", the array "a" and the number "a[0]", so
    // numeros["a[0]"] is "1.5".
    bool start_object(std::size_t n) override
    {
        mAbertos.push_back({inicia(), false, {}, 0});
        return mDom.start_object(n);
    }
    bool key(string_t &chave) override
    {
        // The key only names the value that follows; inicia reads it when that value starts.
        mAbertos.back().chave = QString::fromStdString(chave);
        return mDom.key(chave);
    }
    bool end_object() override
    {
        mAbertos.pop_back();
        return mDom.end_object();
    }
    bool start_array(std::size_t n) override
    {
        mAbertos.push_back({inicia(), true, {}, 0});
        return mDom.start_array(n);
    }
    bool end_array() override
    {
        mAbertos.pop_back();
        return mDom.end_array();
    }
    bool parse_error(std::size_t posicao, const std::string &token,
                     const nlohmann::detail::exception &e) override
    {
        // As json::parse throws: the error with its own type (the DOM builder would slice it).
        if (const auto *sintaxe = dynamic_cast<const json::parse_error *>(&e))
            throw *sintaxe;
        if (const auto *limite = dynamic_cast<const json::out_of_range *>(&e))
            throw *limite;
        return mDom.parse_error(posicao, token, e);
    }

private:
    // One open container: its own path, whether it is an array, the last key read, and, for
    // arrays, the count of items started so far, which gives the next index.
    struct Aberto
    {
        QString caminho;
        bool lista;
        QString chave;
        std::size_t itens = 0;
    };

    // The path of the value that starts now.
    QString inicia()
    {
        // Called exactly once at the start of every value, since it advances the array index. The
        // root value gets the empty path.
        if (mAbertos.empty())
            return {};
        Aberto &pai = mAbertos.back();
        return pai.lista ? caminhoItem(pai.caminho, pai.itens++)
                         : caminhoMembro(pai.caminho, pai.chave);
    }

    DocumentoJson &mDocumento;
    nlohmann::detail::json_sax_dom_parser<json> mDom;
    std::vector<Aberto> mAbertos;
};

// Stores a JSON integer into T after a range check; a float such as 1.0 is refused.
template <class T>
void inteiro(void *valor, const json &j, const QString &caminho)
{
    if (!j.is_number_integer())
        throw naoCabe(caminho, QStringLiteral("número inteiro"));
    const auto n = j.get<long long>();
    // A value above the long long range does not convert faithfully through get<long long>, so
    // unsigned values are compared as unsigned first. For example, 300 into quint8 fails here.
    if (j.is_number_unsigned()
        && j.get<unsigned long long>()
            > static_cast<unsigned long long>(std::numeric_limits<T>::max()))
        throw naoCabe(caminho, QStringLiteral("inteiro dentro dos limites do tipo"));
    // The signed check catches the rest; -1 into quint8 fails because 0 is its minimum.
    if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max())
        throw naoCabe(caminho, QStringLiteral("inteiro dentro dos limites do tipo"));
    *static_cast<T *>(valor) = T(n);
}

} // namespace

DocumentoJson leDocumentoJson(const QByteArray &texto)
{
    DocumentoJson documento;
    LeitorNumeros leitor(documento);
    // Parses strictly through the reader; syntax and range errors propagate as exceptions from its
    // parse_error.
    json::sax_parse(texto.constData(), texto.constData() + texto.size(), &leitor);
    return documento;
}

// Null values of any kind become JSON null. Objects are keyed by member name in the order
// propriedadesDe gives, leaving out unspecified optional members. Numbers and booleans stay JSON
// numbers and booleans; everything else becomes its wire text from textoDe.
json paraJson(const TipoInfo &tipo, const void *valor)
{
    // tipo.elemento takes a non-const pointer.
    void *v = const_cast<void *>(valor);
    if (ehNulo(tipo, valor))
        return nullptr;
    switch (tipo.genero) {
    case Genero::Objeto: {
        TRemotable *o = tipo.objeto(valor);
        json objeto = json::object();
        for (const auto &[classe, p] : RemClassRegistry().propriedadesDe(typeid(*o))) {
            if (p->especificado && !*p->especificado(o))
                continue;
            objeto[utf8(p->nome)] = paraJson(*p->tipo, p->valor(o));
        }
        return objeto;
    }
    case Genero::Lista: {
        json lista = json::array();
        for (std::size_t i = 0; i < tipo.tamanho(valor); ++i)
            lista.push_back(paraJson(tipo.item(), tipo.elemento(v, i)));
        return lista;
    }
    case Genero::Inteiro:
        return *static_cast<const qint32 *>(valor);
    case Genero::Curto:
        return *static_cast<const qint16 *>(valor);
    case Genero::Longo:
        return *static_cast<const qint64 *>(valor);
    case Genero::Byte:
        return *static_cast<const quint8 *>(valor);
    case Genero::Logico:
        return *static_cast<const bool *>(valor);
    case Genero::Real: {
        const double d = *static_cast<const double *>(valor);
        // JSON has no NaN or infinity, so those values go as their wire text instead.
        if (std::isfinite(d))
            return d;
        return utf8(*textoDe(tipo, valor));
    }
    case Genero::Variante:
        return varianteParaJson(*static_cast<const QVariant *>(valor));
    default:
        return utf8(*textoDe(tipo, valor));
    }
}

void deJson(const TipoInfo &tipo, void *valor, const json &j, const QString &caminho,
            const NumerosJson &numeros)
{
    // null clears a text to a null QString, and leaves an object, date-time, decimal or variant as
    // the fresh value holds it. Every other kind has no null form and is refused.
    if (j.is_null()) {
        if (tipo.genero == Genero::Texto)
            *static_cast<QString *>(tipo.canonico(valor)) = QString();
        else if (tipo.genero != Genero::Objeto && tipo.genero != Genero::DataHora
                 && tipo.genero != Genero::Decimal && tipo.genero != Genero::Variante)
            throw naoCabe(caminho, QStringLiteral("um valor (este tipo não aceita null)"));
        return;
    }
    switch (tipo.genero) {
    case Genero::Objeto: {
        if (!j.is_object())
            throw naoCabe(caminho, QStringLiteral("objeto"));
        // The instance is attached before its members are read, so one that throws midway is not
        // lost. Members absent from the JSON keep what cria gave them.
        TRemotable *o = tipo.cria();
        tipo.atribui(valor, o); // owned by the value from here on
        const auto propriedades = RemClassRegistry().propriedadesDe(typeid(*o));
        for (const auto &[chave, item] : j.items()) {
            const QString nome = QString::fromStdString(chave);
            auto p = std::find_if(propriedades.begin(), propriedades.end(),
                                  [&](const auto &pd) { return pd.propriedade->nome == nome; });
            // Unknown keys are errors, not ignored.
            if (p == propriedades.end())
                throw ErroSoap(ErroSoap::Tipo::Uso,
                               QStringLiteral("%1: membro desconhecido \"%2\".")
                                   .arg(caminho.isEmpty() ? u"valor"_qs : caminho, nome));
            const Propriedade &prop = *p->propriedade;
            deJson(*prop.tipo, prop.valor(o), item, caminhoMembro(caminho, nome), numeros);
            // A present key marks an optional member as specified, even when its value was null.
            if (prop.especificado)
                *prop.especificado(o) = true;
        }
        return;
    }
    case Genero::Lista:
        if (!j.is_array())
            throw naoCabe(caminho, QStringLiteral("lista"));
        // Items are appended after whatever the list already holds, which is why the value must be
        // fresh.
        for (std::size_t i = 0; i < j.size(); ++i)
            deJson(tipo.item(), tipo.acrescenta(valor), j[i], caminhoItem(caminho, i), numeros);
        return;
    case Genero::Inteiro:
        inteiro<qint32>(valor, j, caminho);
        return;
    case Genero::Curto:
        inteiro<qint16>(valor, j, caminho);
        return;
    case Genero::Longo:
        inteiro<qint64>(valor, j, caminho);
        return;
    case Genero::Byte:
        inteiro<quint8>(valor, j, caminho);
        return;
    case Genero::Logico:
        if (!j.is_boolean())
            throw naoCabe(caminho, QStringLiteral("true ou false"));
        *static_cast<bool *>(valor) = j.get<bool>();
        return;
    case Genero::Real:
        // Integers are accepted for reals too.
        if (!j.is_number())
            throw naoCabe(caminho, QStringLiteral("número"));
        *static_cast<double *>(valor) = j.get<double>();
        return;
    case Genero::Variante:
        *static_cast<QVariant *>(valor) = varianteDeJson(j);
        return;
    default:
        // A decimal given as a number: as written in the JSON text, without a detour through
        // binary.
        const bool numeroDecimal = tipo.genero == Genero::Decimal && j.is_number();
        if (!j.is_string() && !numeroDecimal)
            throw naoCabe(caminho, QStringLiteral("texto"));
        // Texts, enumerations, bytes, date-times and decimals all pass through defineDeTexto. For
        // a decimal given as a number, the text recorded at this path is used, so 12.30 stays
        // "12.30" rather than the double's 12.3. With no record, as for an integer, dump gives its
        // exact digits. The lookup only finds a record when the document was parsed with its root
        // at the object whose member names start these paths.
        const auto literal = numeros.find(caminho);
        const QString t = !numeroDecimal ? texto(j)
            : literal != numeros.end()   ? QString::fromStdString(literal->second)
                                         : QString::fromStdString(j.dump());
        try {
            defineDeTexto(tipo, valor, t);
        } catch (const ErroSoap &e) {
            // defineDeTexto's error is reported as Uso, prefixed with the path of the value.
            throw ErroSoap(ErroSoap::Tipo::Uso,
                           (caminho.isEmpty() ? u"valor"_qs : caminho) + u": "_qs + e.mensagem());
        }
    }
}

ChamadaJson::ChamadaJson(const InfoPorta &porta, const InfoOperacao &operacao)
    : mPorta(porta), mOperacao(operacao)
{
    // Every parameter, input or not, gets a fresh value at once. Absent arguments therefore go
    // with their defaults, and output parameters have a slot.
    for (const auto &p : operacao.parametros)
        mArgumentos.push_back({p.tipo, p.tipo->novo()});
    if (operacao.retorno)
        mRetorno = {operacao.retorno, operacao.retorno->novo()};
}

ChamadaJson::~ChamadaJson()
{
    // Frees each argument, and the return slot when there is one, with its type's apaga.
    for (const auto &a : mArgumentos)
        a.tipo->apaga(a.valor);
    if (mRetorno.tipo)
        mRetorno.tipo->apaga(mRetorno.valor);
}

void ChamadaJson::defineArgumentos(const json &argumentos, const NumerosJson &numeros)
{
    // Arguments must come as a JSON object keyed by parameter name.
    if (!argumentos.is_object())
        throw naoCabe(QStringLiteral("argumentos"),
                      QStringLiteral("um objeto com os parâmetros pelo nome"));
    for (const auto &[chave, valor] : argumentos.items()) {
        const QString nome = QString::fromStdString(chave);
        auto p = std::find_if(mOperacao.parametros.begin(), mOperacao.parametros.end(),
                              [&](const InfoParametro &ip) { return ip.nome == nome; });
        if (p == mOperacao.parametros.end())
            throw ErroSoap(ErroSoap::Tipo::Uso,
                           QStringLiteral("A operação %1 não tem o parâmetro \"%2\".")
                               .arg(mOperacao.nome, nome));
        const auto i = std::size_t(p - mOperacao.parametros.begin());
        // A fresh value, so that giving a parameter twice leaves nothing behind.
        p->tipo->apaga(mArgumentos[i].valor);
        mArgumentos[i].valor = p->tipo->novo();
        // The parameter name is the root of the error paths and of the number lookup, e.g.
        // "pedido.Itens[0].Preco" for parameter pedido.
        deJson(*p->tipo, mArgumentos[i].valor, valor, nome, numeros);
    }
}

Chamada ChamadaJson::chamada() const
{
    Chamada c(mOperacao.nome);
    // Arguments go in registered order, so they line up with the parameters as montaRequisicao
    // checks them.
    for (const auto &a : mArgumentos)
        c.argumentoTipado(a);
    if (mRetorno.tipo)
        c.retornoTipado(mRetorno);
    return c;
}

json ChamadaJson::resultado() const
{
    json r = json::object();
    // resultado is null when the operation has no return type, or when its value is null.
    r["resultado"] = mRetorno.tipo ? paraJson(*mRetorno.tipo, mRetorno.valor) : json(nullptr);
    json saida = json::object();
    // Every parameter whose direction is not Entrada is reported under saida, by name.
    for (std::size_t i = 0; i < mArgumentos.size(); ++i)
        if (mOperacao.parametros[i].direcao != Direcao::Entrada)
            saida[utf8(mOperacao.parametros[i].nome)] =
                paraJson(*mArgumentos[i].tipo, mArgumentos[i].valor);
    if (!saida.empty())
        r["saida"] = saida;
    return r;
}

QByteArray ChamadaJson::envelope() const
{
    // Goes through the Chamada, so montaRequisicao checks the same argument list a call would use;
    // parameters of direction Saida are left out of the envelope.
    return montaRequisicao(mPorta, mOperacao, chamada().argumentos());
}

} // namespace vorna::integration::soap
