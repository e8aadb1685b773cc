#pragma once

#include <QByteArray>
#include <QFlags>
#include <QString>
#include <QVariant>

#include <cstddef>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace vorna::integration::soap {

class TRemotable;
class TXSDateTime;
class TXSDecimal;

// How a property or parameter travels; a property's marks are the union of these.
enum class Marca : quint8 {
    Opcional = 0x01, // minOccurs 0: written only when its _Specified flag is true
    Anulavel = 0x02, // a null reference is written as xsi:nil="true"
    NaoQualificado = 0x04, // element name without namespace
    Ilimitado = 0x08, // array items repeated directly under the parent, no wrapper
    Referencia = 0x10, // raw XML document (schema reference) held as text
};
Q_DECLARE_FLAGS(Marcas, Marca)
Q_DECLARE_OPERATORS_FOR_FLAGS(Marcas)

// What kind of value a member holds in memory.
enum class Genero : quint8 {
    Texto, // QString or a class derived from it
    Inteiro, // qint32
    Curto, // qint16
    Longo, // qint64
    Byte, // quint8
    Logico, // bool
    Real, // double
    DataHora, // TXSDateTime*, owned
    Decimal, // TXSDecimal*, owned
    Variante, // QVariant (xsd:anyType)
    Enumeracao, // an enum; wire values registered with RemClassRegistry
    Objeto, // pointer to a contract (TRemotable descendant), owned
    Lista, // std::vector of items (a registered array type derives from it)
    Bytes, // QByteArray or a class derived from it, base64 on the wire
};

// Type-erased description of one C++ value type, built by tipoDe<T>(). The serializer reaches
// a member through a void* to it and these operations; only the ones of its Genero are set.
struct TipoInfo
{
    Genero genero;
    std::type_index tipo; // the member's type; for pointers, the class pointed to
    // A new value of the member's type (null pointer, zero, empty) and its release, which
    // also frees the objects the value owns. Used by callers that hold values generically.
    void *(*novo)() = nullptr;
    void (*apaga)(void *) = nullptr;
    // Texto, Bytes: the QString / QByteArray inside the value.
    void *(*canonico)(void *) = nullptr;
    // Enumeracao: ordinal of the value, in registration order of the wire values.
    int (*ordinal)(const void *) = nullptr;
    void (*poeOrdinal)(void *, int) = nullptr;
    // Objeto, DataHora, Decimal: create a new one, read and store the pointer (storing does
    // not free what the member held; the caller owns the old pointer).
    TRemotable *(*cria)() = nullptr;
    TRemotable *(*objeto)(const void *) = nullptr;
    void (*atribui)(void *, TRemotable *) = nullptr;
    // Lista: the items' type, size, n-th item, append a default item and clear (frees owned
    // items).
    const TipoInfo &(*item)() = nullptr;
    std::size_t (*tamanho)(const void *) = nullptr;
    void *(*elemento)(void *, std::size_t) = nullptr;
    void *(*acrescenta)(void *) = nullptr;
    void (*limpa)(void *) = nullptr;
};

namespace detalhe {

template <class T, class = void>
struct EhLista : std::false_type
{
};
template <class T>
struct EhLista<T, std::void_t<typename T::value_type>>
    : std::is_base_of<std::vector<typename T::value_type>, T>
{
};

template <class T>
void *canonico(void *v)
{
    if constexpr (std::is_base_of_v<QString, T>)
        return static_cast<QString *>(static_cast<T *>(v));
    else
        return static_cast<QByteArray *>(static_cast<T *>(v));
}

template <class T>
TipoInfo construir();

} // namespace detalhe

// The description of T: QString (and classes derived from it), qint32, qint16, qint64, quint8,
// bool, double, QVariant, enums, TXSDateTime*, TXSDecimal*, pointers to contracts,
// QByteArray (and derived classes) and std::vector of any of these (and derived classes).
template <class T>
const TipoInfo &tipoDe()
{
    static const TipoInfo info = [] {
        TipoInfo i = detalhe::construir<T>();
        i.novo = []() -> void * { return new T{}; };
        i.apaga = [](void *v) {
            auto *valor = static_cast<T *>(v);
            if constexpr (std::is_pointer_v<T>)
                delete *valor;
            else if constexpr (detalhe::EhLista<T>::value)
                tipoDe<T>().limpa(valor);
            delete valor;
        };
        return i;
    }();
    return info;
}

namespace detalhe {

template <class T>
TipoInfo construirLista()
{
    using I = typename T::value_type;
    TipoInfo i{Genero::Lista, typeid(T)};
    i.item = &tipoDe<I>;
    i.tamanho = [](const void *v) { return static_cast<const T *>(v)->size(); };
    i.elemento = [](void *v, std::size_t n) -> void * { return &(*static_cast<T *>(v))[n]; };
    i.acrescenta = [](void *v) -> void * { return &static_cast<T *>(v)->emplace_back(); };
    i.limpa = [](void *v) {
        auto *lista = static_cast<T *>(v);
        if constexpr (std::is_pointer_v<I>)
            for (auto *item : *lista)
                delete item;
        lista->clear();
    };
    return i;
}

template <class T>
TipoInfo construir()
{
    {
        using P = std::remove_pointer_t<T>;
        if constexpr (std::is_same_v<T, qint32>)
            return TipoInfo{Genero::Inteiro, typeid(T)};
        else if constexpr (std::is_same_v<T, qint16>)
            return TipoInfo{Genero::Curto, typeid(T)};
        else if constexpr (std::is_same_v<T, qint64>)
            return TipoInfo{Genero::Longo, typeid(T)};
        else if constexpr (std::is_same_v<T, quint8>)
            return TipoInfo{Genero::Byte, typeid(T)};
        else if constexpr (std::is_same_v<T, bool>)
            return TipoInfo{Genero::Logico, typeid(T)};
        else if constexpr (std::is_same_v<T, double>)
            return TipoInfo{Genero::Real, typeid(T)};
        else if constexpr (std::is_same_v<T, QVariant>)
            return TipoInfo{Genero::Variante, typeid(T)};
        else if constexpr (std::is_base_of_v<QString, T> || std::is_base_of_v<QByteArray, T>) {
            TipoInfo i{std::is_base_of_v<QString, T> ? Genero::Texto : Genero::Bytes, typeid(T)};
            i.canonico = &canonico<T>;
            return i;
        } else if constexpr (std::is_enum_v<T>) {
            TipoInfo i{Genero::Enumeracao, typeid(T)};
            i.ordinal = [](const void *v) { return int(*static_cast<const T *>(v)); };
            i.poeOrdinal = [](void *v, int n) { *static_cast<T *>(v) = T(n); };
            return i;
        } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<TRemotable, P>) {
            TipoInfo i{std::is_base_of_v<TXSDateTime, P>      ? Genero::DataHora
                           : std::is_base_of_v<TXSDecimal, P> ? Genero::Decimal
                                                              : Genero::Objeto,
                       typeid(P)};
            i.cria = []() -> TRemotable * { return new P; };
            i.objeto = [](const void *v) -> TRemotable * { return *static_cast<P *const *>(v); };
            i.atribui = [](void *v, TRemotable *o) { *static_cast<T *>(v) = static_cast<P *>(o); };
            return i;
        } else if constexpr (EhLista<T>::value) {
            return construirLista<T>();
        } else {
            static_assert(sizeof(T) == 0, "tipo sem descricao para o SOAP");
        }
    }
}

} // namespace detalhe

} // namespace vorna::integration::soap
