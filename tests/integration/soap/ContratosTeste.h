#pragma once

// Small contracts and port types written by hand the way the bindings are generated: one
// document/literal WCF-like service with a type pair, arrays, nillable and optional members,
// raw XML and base64; one with unqualified elements and an unbounded array; two RPC/encoded
// ones, the second declaring ISO-8859-1 requests.

#include "integration/soap/Registro.h"

namespace vorna::integration::soap::teste {

inline const QString espacoServico = QStringLiteral("http://tempuri.org/");
inline const QString espacoDominio =
    QStringLiteral("http://schemas.datacontract.org/2004/07/Teste.Dominio");
inline const QString espacoArrays =
    QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays");
inline const QString espacoTransacao = QStringLiteral("http://transacao.teste.example/ws");
inline const QString espacoCep = QStringLiteral("urn:Teste-ICep");
inline const QString espacoAverbacao = QStringLiteral("urn:ATMTeste");

// Objects alive of the counted classes: contracts and the date and decimal values they own.
inline int vivos = 0;

struct Contado
{
    Contado() { ++vivos; }
    Contado(const Contado &) = delete;
    ~Contado() { --vivos; }
};

class DataContada : public TXSDateTime, Contado
{
public:
    using TXSDateTime::TXSDateTime;
};
class DecimalContado : public TXSDecimal, Contado
{
public:
    using TXSDecimal::TXSDecimal;
};

enum class Situacao : quint8 { Aberto, Em_Analise, Fechado };

struct ArrayOfstring : std::vector<QString>
{
    using std::vector<QString>::vector;
};
struct Bytes : QByteArray
{
    using QByteArray::QByteArray;
};

class Item;
struct ArrayOfItem : std::vector<Item *>
{};

class Item : public TRemotable, Contado
{
public:
    ~Item() override;
    QString FCodigo;
    bool FCodigo_Specified = false;
    qint32 FQuantidade = 0;
    TXSDecimal *FPreco = nullptr;
    bool FPreco_Specified = false;

    void SetCodigo(const QString &v)
    {
        FCodigo = v;
        FCodigo_Specified = true;
    }
    void SetPreco(TXSDecimal *v)
    {
        FPreco = v;
        FPreco_Specified = true;
    }
};

class Pedido : public TRemotable, Contado
{
public:
    ~Pedido() override;
    qint64 FNumero = 0;
    QString FCliente;
    bool FCliente_Specified = false;
    TXSDateTime *FEmissao = nullptr;
    bool FEmissao_Specified = false;
    ArrayOfItem FItens;
    bool FItens_Specified = false;
    ArrayOfstring FEtiquetas;
    bool FEtiquetas_Specified = false;
    Situacao FSituacao = Situacao::Aberto;
    bool FSituacao_Specified = false;
    Bytes FAnexo;
    bool FAnexo_Specified = false;
    Item *FPrincipal = nullptr;
    bool FPrincipal_Specified = false;
    bool FUrgente = false;
    double FPeso = 0;

    void SetCliente(const QString &v)
    {
        FCliente = v;
        FCliente_Specified = true;
    }
    void SetEmissao(TXSDateTime *v)
    {
        FEmissao = v;
        FEmissao_Specified = true;
    }
    void SetItens(const ArrayOfItem &v)
    {
        FItens = v;
        FItens_Specified = true;
    }
    void SetEtiquetas(const ArrayOfstring &v)
    {
        FEtiquetas = v;
        FEtiquetas_Specified = true;
    }
    void SetSituacao(Situacao v)
    {
        FSituacao = v;
        FSituacao_Specified = true;
    }
    void SetAnexo(const Bytes &v)
    {
        FAnexo = v;
        FAnexo_Specified = true;
    }
    void SetPrincipal(Item *v)
    {
        FPrincipal = v;
        FPrincipal_Specified = true;
    }
};

// The element class of the pair "Pedido": no members of its own.
class Pedido2 : public Pedido
{};

class Resultado : public TRemotable, Contado
{
public:
    ~Resultado() override { delete FPedido; }
    qint32 FCodigo = 0;
    QString FMensagem;
    bool FMensagem_Specified = false;
    Pedido *FPedido = nullptr;
    bool FPedido_Specified = false;
    QString Fschema; // raw XML: an inline schema
    bool Fschema_Specified = false;
};

// Unqualified service with an unbounded array.
class fieldTO : public TRemotable
{
public:
    QString Fkey;
    bool Fkey_Specified = false;
    QString Fvalue;
    bool Fvalue_Specified = false;
};
struct ArrayOffieldTO : std::vector<fieldTO *>
{};
class requestTO : public TRemotable
{
public:
    ~requestTO() override;
    QString Fcontext;
    bool Fcontext_Specified = false;
    ArrayOffieldTO Ffields;
    bool Ffields_Specified = false;
};
struct responseTO : std::vector<fieldTO *>
{};

// RPC/encoded services.
class CepStruct : public TRemotable
{
public:
    QString FCep;
    QString FLogradouro;
    qint32 FNumero = 0;
};
struct CepStructArray : std::vector<CepStruct *>
{};
struct ArrayOfint : std::vector<qint32>
{};

// A contract that holds itself: answers may nest it as deep as they like.
class Ramo : public TRemotable
{
public:
    ~Ramo() override { delete FRamo; }
    QString FNome;
    bool FNome_Specified = false;
    Ramo *FRamo = nullptr;
    bool FRamo_Specified = false;
};

// One required member of every kind of value, none of them ever set by the tests.
class Obrigatorios : public TRemotable
{
public:
    ~Obrigatorios() override;
    QString FTexto;
    qint32 FInteiro = 0;
    qint16 FCurto = 0;
    qint64 FLongo = 0;
    quint8 FByte = 0;
    bool FLogico = false;
    double FReal = 0;
    TXSDateTime *FDataHora = nullptr;
    TXSDecimal *FDecimal = nullptr;
    QVariant FVariante;
    Situacao FSituacao = Situacao::Aberto;
    Item *FItem = nullptr;
    ArrayOfstring FTextos;
    Bytes FBytes;
};

class IPedidos
{
public:
    virtual ~IPedidos() = default;
    virtual Resultado *EnviaPedido(Pedido *pedido) = 0;
    virtual Resultado *Consulta(qint64 numero, const QString &token) = 0;
};
class ITransacao
{
public:
    virtual ~ITransacao() = default;
    virtual responseTO execute(requestTO *arg0) = 0;
};
class ICep
{
public:
    virtual ~ICep() = default;
    virtual CepStructArray BuscaEnderecos(const QString &Cep, const ArrayOfint &Numeros) = 0;
    virtual QVariant Dados(const QString &Provedor, QVariant &OwnerData, qint32 &Total) = 0;
};
class IAverbacao
{
public:
    virtual ~IAverbacao() = default;
    virtual QString Averba(const QString &usuario, const QString &xml) = 0;
};

// Document/literal samples: a recursive result, a contract of required members.
class IAmostras
{
public:
    virtual ~IAmostras() = default;
    virtual Ramo *Cresce() = 0;
    virtual void EnviaObrigatorios(Obrigatorios *obrigatorios) = 0;
};

// Plain HTTP bindings of one operation: every parameter text, the result a contract.
class IConsultaGet
{
public:
    virtual ~IConsultaGet() = default;
    virtual Resultado *Consulta(const QString &numero, const QString &token) = 0;
};
class IConsultaPost
{
public:
    virtual ~IConsultaPost() = default;
    virtual Resultado *Consulta(const QString &numero, const QString &token) = 0;
};

// Records all of the above once.
void registraTeste();

} // namespace vorna::integration::soap::teste
