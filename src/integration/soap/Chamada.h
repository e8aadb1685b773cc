#pragma once

#include "integration/soap/Tipos.h"

#include <QString>

#include <type_traits>
#include <vector>

namespace vorna::integration::soap {

// A value of a call: its description and where it lives. Input values are only read.
struct ValorTipado
{
    const TipoInfo *tipo = nullptr;
    void *valor = nullptr;
};

// One call of an operation: the arguments in the order of the registered parameters and, for
// an operation with a result, where the result goes. A proxy method of a port type I is
//
//     SMPRetorno* ProxyISMP::InsereSMP(SMPModeloIntegracao2* smp)
//     {
//         SMPRetorno* resultado = nullptr;
//         soap::Chamada chamada(u"InsereSMP"_s);
//         chamada.argumento(smp).retorno(resultado);
//         mRio.invoca<ISMP>(chamada);   // mRio: a soap::THTTPRIO
//         return resultado;             // belongs to the caller
//     }
//
// Output parameters are passed as the caller's variables (non-const references); the answer
// stores into them.
class Chamada
{
public:
    explicit Chamada(QString operacao) : mOperacao(std::move(operacao)) {}

    // Keeps the argument's address until the call is sent: pass a variable that outlives
    // the Chamada, not a temporary.
    template <class T>
    Chamada &argumento(const T &valor)
    {
        mArgumentos.push_back({&tipoDe<T>(), const_cast<T *>(&valor)});
        return *this;
    }
    template <class T>
    Chamada &retorno(T &destino)
    {
        mRetorno = {&tipoDe<T>(), &destino};
        return *this;
    }

    // The same for values held generically (by the JSON layer).
    Chamada &argumentoTipado(const ValorTipado &valor)
    {
        mArgumentos.push_back(valor);
        return *this;
    }
    Chamada &retornoTipado(const ValorTipado &valor)
    {
        mRetorno = valor;
        return *this;
    }

    const QString &operacao() const { return mOperacao; }
    const std::vector<ValorTipado> &argumentos() const { return mArgumentos; }
    const ValorTipado &retorno() const { return mRetorno; }

private:
    QString mOperacao;
    std::vector<ValorTipado> mArgumentos;
    ValorTipado mRetorno;
};

} // namespace vorna::integration::soap
