#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <set>

namespace vorna::integration::pix {

enum class TPixCDAmbienteLoc { ambTeste, ambProducao, ambPreProducao };

// The receiver printed into QR codes. Setters clean the text as the payload needs it and
// refuse what the Pix rules do not accept.
class TPixRecebedor
{
public:
    QString Nome() const { return mNome; }
    void setNome(const QString &nome);
    QString Cidade() const { return mCidade; }
    void setCidade(const QString &cidade);
    QString UF() const { return mUF; }
    void setUF(const QString &uf);
    QString CEP() const { return mCEP; }
    void setCEP(const QString &cep);
    int CodCategoriaComerciante() const { return mCodCategoriaComerciante; }
    void setCodCategoriaComerciante(int codigo);
    void Clear() { *this = TPixRecebedor(); }

private:
    QString mNome;
    QString mCidade;
    QString mUF;
    QString mCEP;
    int mCodCategoriaComerciante = 0;
};

struct TPixDadosAutomacao
{
    QString NomeSoftwareHouse;
    QString CNPJSoftwareHouse;
    QString NomeAplicacao;
    QString VersaoAplicacao;
};

struct TPixHttpProxy
{
    QString Host;
    QString Port;
    QString User;
    QString Pass;
};

// Name=value pairs of a URL's query.
class TPixQueryParams : public QList<QPair<QString, QString>>
{
public:
    void Values(const QString &nome, const QString &valor);
    QString AsURL() const;
    void setAsURL(const QString &texto);
};

// The scopes in the set's bit order.
enum class TPSPScope {
    scCobWrite,
    scCobRead,
    scCobVWrite,
    scCobVRead,
    scLoteCobVWrite,
    scLoteCobVRead,
    scPixWrite,
    scPixRead,
    scWebhookWrite,
    scWebhookRead,
    scPayloadLocationWrite,
    scPayloadLocationRead,
};
using TPSPScopes = std::set<TPSPScope>;

QString textoDoEscopo(TPSPScope escopo);

} // namespace vorna::integration::pix
