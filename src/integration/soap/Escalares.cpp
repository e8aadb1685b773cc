/*
 * Converts scalar SOAP values between their in-memory form and XML Schema text, choosing the
 * conversion by TipoInfo::genero. textoDe and defineDeTexto mirror each other. Numbers use no
 * locale, booleans are true and false, and doubles add the NaN and INF spellings. Enumerations go
 * by index into the registered list of values, dateTime and decimal go through heap objects made
 * by the type, and bytes are base64. Text that does not parse raises ErroSoap of kind Resposta; a
 * kind with no text form, an unregistered enumeration or an ordinal out of range raises Uso.
 */
#include "integration/soap/Escalares.h"

#include "integration/soap/ErroSoap.h"
#include "integration/soap/Registro.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace vorna::integration::soap {

namespace {

ErroSoap invalido(const QString &texto, const QString &tipo)
{
    // Returns the exception rather than throwing it, so each caller writes throw invalido(...).
    return ErroSoap(ErroSoap::Tipo::Resposta,
                    QStringLiteral("Valor \"%1\" inválido para o tipo %2.").arg(texto, tipo));
}

const InfoTipo &enumeracao(const TipoInfo &tipo)
{
    // Looked up by the C++ type; a type registered under another kind is refused just like an
    // unregistered one.
    const InfoTipo *info = RemClassRegistry().busca(tipo.tipo);
    if (!info || info->genero != Genero::Enumeracao)
        throw ErroSoap(ErroSoap::Tipo::Uso,
                       QStringLiteral("Enumeração %1 não registrada.")
                           .arg(QString::fromLatin1(tipo.tipo.name())));
    return *info;
}

template <class T>
T inteiro(const QString &texto, const QString &nome)
{
    bool ok = false;
    // Parsed as qlonglong, then range-checked for T. Example: "70000" parses, but exceeds qint16
    // and is refused as short; "-1" is refused for quint8. For qint64, overflow is caught by
    // toLongLong setting ok to false. Surrounding spaces are allowed.
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    if (!ok || n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max())
        throw invalido(texto, nome);
    return T(n);
}

QString textoReal(double d)
{
    if (std::isnan(d))
        return QStringLiteral("NaN");
    if (std::isinf(d))
        return d < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // The shortest text that reads back as the same double, so 0.1 is written "0.1" rather than
    // with seventeen digits.
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

double real(const QString &texto)
{
    const QString t = texto.trimmed();
    // The special spellings must match exactly, in this letter case.
    if (t == u"NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (t == u"INF" || t == u"-INF")
        return t.startsWith(u'-') ? -HUGE_VAL : HUGE_VAL;
    bool ok = false;
    // The C locale keeps "." as the decimal point, whatever the system locale.
    const double d = QLocale::c().toDouble(t, &ok);
    if (!ok)
        throw invalido(texto, QStringLiteral("double"));
    return d;
}

} // namespace

QString nomeXsd(Genero genero)
{
    switch (genero) {
    case Genero::Texto:
        return QStringLiteral("string");
    case Genero::Inteiro:
        return QStringLiteral("int");
    case Genero::Curto:
        return QStringLiteral("short");
    case Genero::Longo:
        return QStringLiteral("long");
    case Genero::Byte:
        return QStringLiteral("unsignedByte");
    case Genero::Logico:
        return QStringLiteral("boolean");
    case Genero::Real:
        return QStringLiteral("double");
    case Genero::DataHora:
        return QStringLiteral("dateTime");
    case Genero::Decimal:
        return QStringLiteral("decimal");
    case Genero::Bytes:
        return QStringLiteral("base64Binary");
    // Kinds not listed above fall back to anyType.
    default:
        return QStringLiteral("anyType");
    }
}

bool ehNulo(const TipoInfo &tipo, const void *valor)
{
    switch (tipo.genero) {
    case Genero::Texto:
        // Only a null QString counts as nil; an empty but non-null one is a value.
        return static_cast<const QString *>(tipo.canonico(const_cast<void *>(valor)))->isNull();
    case Genero::Variante:
        return !static_cast<const QVariant *>(valor)->isValid();
    case Genero::Objeto:
    case Genero::DataHora:
    case Genero::Decimal:
        return tipo.objeto(valor) == nullptr;
    default:
        // Plain value kinds such as numbers and booleans can never be nil.
        return false;
    }
}

std::optional<QString> textoDe(const TipoInfo &tipo, const void *valor)
{
    void *v = const_cast<void *>(valor);
    switch (tipo.genero) {
    case Genero::Texto:
        return *static_cast<const QString *>(tipo.canonico(v));
    case Genero::Inteiro:
        return QString::number(*static_cast<const qint32 *>(valor));
    case Genero::Curto:
        return QString::number(*static_cast<const qint16 *>(valor));
    case Genero::Longo:
        return QString::number(*static_cast<const qint64 *>(valor));
    case Genero::Byte:
        return QString::number(*static_cast<const quint8 *>(valor));
    case Genero::Logico:
        return *static_cast<const bool *>(valor) ? QStringLiteral("true") : QStringLiteral("false");
    case Genero::Real:
        return textoReal(*static_cast<const double *>(valor));
    case Genero::Enumeracao: {
        const auto &valores = enumeracao(tipo).valores;
        const int n = tipo.ordinal(valor);
        // An ordinal outside the registered list is a misuse of the registry, not a bad answer,
        // hence Uso.
        if (n < 0 || n >= valores.size())
            throw ErroSoap(ErroSoap::Tipo::Uso,
                           QStringLiteral("Valor %1 fora da enumeração %2.")
                               .arg(n)
                               .arg(enumeracao(tipo).nomeFio()));
        return valores[n];
    }
    case Genero::DataHora:
        if (auto *d = static_cast<TXSDateTime *>(tipo.objeto(valor)))
            return d->texto();
        // A null dateTime or decimal is the only case that gives no text.
        return std::nullopt;
    case Genero::Decimal:
        if (auto *d = static_cast<TXSDecimal *>(tipo.objeto(valor)))
            return d->texto();
        return std::nullopt;
    case Genero::Bytes:
        return QString::fromLatin1(static_cast<const QByteArray *>(tipo.canonico(v))->toBase64());
    case Genero::Variante:
        return static_cast<const QVariant *>(valor)->toString();
    default:
        throw ErroSoap(ErroSoap::Tipo::Uso, QStringLiteral("Tipo sem forma de texto."));
    }
}

void defineDeTexto(const TipoInfo &tipo, void *valor, const QString &texto)
{
    switch (tipo.genero) {
    case Genero::Texto:
        *static_cast<QString *>(tipo.canonico(valor)) = texto;
        return;
    case Genero::Inteiro:
        *static_cast<qint32 *>(valor) = inteiro<qint32>(texto, nomeXsd(tipo.genero));
        return;
    case Genero::Curto:
        *static_cast<qint16 *>(valor) = inteiro<qint16>(texto, nomeXsd(tipo.genero));
        return;
    case Genero::Longo:
        *static_cast<qint64 *>(valor) = inteiro<qint64>(texto, nomeXsd(tipo.genero));
        return;
    case Genero::Byte:
        *static_cast<quint8 *>(valor) = inteiro<quint8>(texto, nomeXsd(tipo.genero));
        return;
    case Genero::Logico: {
        const QString t = texto.trimmed();
        // Accepts the four lexical forms of an XML Schema boolean, after trimming.
        if (t != u"true" && t != u"false" && t != u"1" && t != u"0")
            throw invalido(texto, QStringLiteral("boolean"));
        *static_cast<bool *>(valor) = t == u"true" || t == u"1";
        return;
    }
    case Genero::Real:
        *static_cast<double *>(valor) = real(texto);
        return;
    case Genero::Enumeracao: {
        const InfoTipo &e = enumeracao(tipo);
        // Matched exactly after trimming, in the letter case of the wire name.
        const auto n = e.valores.indexOf(texto.trimmed());
        if (n < 0)
            throw invalido(texto, e.nomeFio());
        tipo.poeOrdinal(valor, int(n));
        return;
    }
    case Genero::DataHora: {
        auto *d = static_cast<TXSDateTime *>(tipo.cria());
        // The new object is deleted when its text fails, so nothing leaks, and the target keeps
        // its previous value. It is handed over only on success.
        if (!d->defineTexto(texto)) {
            delete d;
            throw invalido(texto, QStringLiteral("dateTime"));
        }
        tipo.atribui(valor, d);
        return;
    }
    case Genero::Decimal: {
        auto *d = static_cast<TXSDecimal *>(tipo.cria());
        if (!d->defineTexto(texto)) {
            delete d;
            throw invalido(texto, QStringLiteral("decimal"));
        }
        tipo.atribui(valor, d);
        return;
    }
    case Genero::Bytes: {
        QByteArray limpo = texto.toLatin1();
        // Whitespace is removed first because base64 text in XML may be wrapped over several
        // lines.
        limpo.removeIf([](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
        auto decodificado =
            QByteArray::fromBase64Encoding(limpo, QByteArray::AbortOnBase64DecodingErrors);
        if (!decodificado)
            throw invalido(texto.left(40), QStringLiteral("base64Binary"));
        *static_cast<QByteArray *>(tipo.canonico(valor)) = *decodificado;
        return;
    }
    case Genero::Variante:
        *static_cast<QVariant *>(valor) = texto;
        return;
    default:
        throw ErroSoap(ErroSoap::Tipo::Uso, QStringLiteral("Tipo sem forma de texto."));
    }
}

} // namespace vorna::integration::soap
