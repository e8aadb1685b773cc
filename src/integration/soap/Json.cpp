#include "Json.h"

#include "ErroSoap.h"
#include "Escalares.h"
#include "Escritor.h"

#include <cmath>
#include <limits>

namespace vorna::integration::soap {

using nlohmann::json;

namespace {

std::string utf8(const QString &texto)
{
    return texto.toStdString();
}

QString texto(const json &j)
{
    return QString::fromStdString(j.get<std::string>());
}

ErroSoap naoCabe(const QString &caminho, const QString &esperado)
{
    return ErroSoap(ErroSoap::Tipo::Uso,
                    QStringLiteral("%1: esperado %2.")
                        .arg(caminho.isEmpty() ? u"valor"_qs : caminho, esperado));
}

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

template <class T>
void inteiro(void *valor, const json &j, const QString &caminho)
{
    if (!j.is_number_integer())
        throw naoCabe(caminho, QStringLiteral("número inteiro"));
    const auto n = j.get<long long>();
    if (j.is_number_unsigned()
        && j.get<unsigned long long>()
            > static_cast<unsigned long long>(std::numeric_limits<T>::max()))
        throw naoCabe(caminho, QStringLiteral("inteiro dentro dos limites do tipo"));
    if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max())
        throw naoCabe(caminho, QStringLiteral("inteiro dentro dos limites do tipo"));
    *static_cast<T *>(valor) = T(n);
}

} // namespace

json paraJson(const TipoInfo &tipo, const void *valor)
{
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

void deJson(const TipoInfo &tipo, void *valor, const json &j, const QString &caminho)
{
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
        TRemotable *o = tipo.cria();
        tipo.atribui(valor, o); // owned by the value from here on
        const auto propriedades = RemClassRegistry().propriedadesDe(typeid(*o));
        for (const auto &[chave, item] : j.items()) {
            const QString nome = QString::fromStdString(chave);
            auto p = std::find_if(propriedades.begin(), propriedades.end(),
                                  [&](const auto &pd) { return pd.propriedade->nome == nome; });
            if (p == propriedades.end())
                throw ErroSoap(ErroSoap::Tipo::Uso,
                               QStringLiteral("%1: membro desconhecido \"%2\".")
                                   .arg(caminho.isEmpty() ? u"valor"_qs : caminho, nome));
            const Propriedade &prop = *p->propriedade;
            deJson(*prop.tipo, prop.valor(o), item, caminho + u'.' + nome);
            if (prop.especificado)
                *prop.especificado(o) = true;
        }
        return;
    }
    case Genero::Lista:
        if (!j.is_array())
            throw naoCabe(caminho, QStringLiteral("lista"));
        for (std::size_t i = 0; i < j.size(); ++i)
            deJson(tipo.item(), tipo.acrescenta(valor), j[i],
                   caminho + QStringLiteral("[%1]").arg(i));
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
        if (!j.is_number())
            throw naoCabe(caminho, QStringLiteral("número"));
        *static_cast<double *>(valor) = j.get<double>();
        return;
    case Genero::Variante:
        *static_cast<QVariant *>(valor) = varianteDeJson(j);
        return;
    case Genero::Decimal:
        if (j.is_number()) {
            // The number as written in the JSON text, without a detour through binary.
            defineDeTexto(tipo, valor, QString::fromStdString(j.dump()));
            return;
        }
        [[fallthrough]];
    default:
        if (!j.is_string())
            throw naoCabe(caminho, QStringLiteral("texto"));
        try {
            defineDeTexto(tipo, valor, texto(j));
        } catch (const ErroSoap &e) {
            throw ErroSoap(ErroSoap::Tipo::Uso,
                           (caminho.isEmpty() ? u"valor"_qs : caminho) + u": "_qs + e.mensagem());
        }
    }
}

ChamadaJson::ChamadaJson(const InfoPorta &porta, const InfoOperacao &operacao)
    : mPorta(porta), mOperacao(operacao)
{
    for (const auto &p : operacao.parametros)
        mArgumentos.push_back({p.tipo, p.tipo->novo()});
    if (operacao.retorno)
        mRetorno = {operacao.retorno, operacao.retorno->novo()};
}

ChamadaJson::~ChamadaJson()
{
    for (const auto &a : mArgumentos)
        a.tipo->apaga(a.valor);
    if (mRetorno.tipo)
        mRetorno.tipo->apaga(mRetorno.valor);
}

void ChamadaJson::defineArgumentos(const json &argumentos)
{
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
        deJson(*p->tipo, mArgumentos[i].valor, valor, nome);
    }
}

Chamada ChamadaJson::chamada() const
{
    Chamada c(mOperacao.nome);
    for (const auto &a : mArgumentos)
        c.argumentoTipado(a);
    if (mRetorno.tipo)
        c.retornoTipado(mRetorno);
    return c;
}

json ChamadaJson::resultado() const
{
    json r = json::object();
    r["resultado"] = mRetorno.tipo ? paraJson(*mRetorno.tipo, mRetorno.valor) : json(nullptr);
    json saida = json::object();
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
    return montaRequisicao(mPorta, mOperacao, chamada().argumentos());
}

} // namespace vorna::integration::soap
