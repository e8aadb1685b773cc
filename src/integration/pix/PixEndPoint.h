#pragma once

#include "integration/pix/RespostaJson.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

namespace vorna::integration::pix {

class TPixCDPSP;

// The Pix API's problem answer (RFC 7807).
struct TPixProblema
{
    QString type;
    QString title;
    int status = 0;
    QString detail;
    QString correlationId;
    nlohmann::json violacoes = nlohmann::json::array();

    void Clear() { *this = TPixProblema(); }
    // Reads the problem JSON; an answer that is not one (or holds a member of the wrong kind)
    // leaves the record as it is.
    void lerJson(const QByteArray &json);
};

// One resource of the Pix API reached through the owning PSP.
class TPixEndPoint
{
public:
    TPixEndPoint(TPixCDPSP *psp, const QString &caminho);
    virtual ~TPixEndPoint() = default;
    TPixEndPoint(const TPixEndPoint &) = delete;
    TPixEndPoint &operator=(const TPixEndPoint &) = delete;

    const TPixProblema &Problema() const { return mProblema; }
    QString EndPoint() const { return mEndPoint; }
    virtual void Clear() { mProblema.Clear(); }

protected:
    // Writes the body, calls the endpoint and reads the answer: JSON on the expected
    // status, the problem record on any other. Returns whether the expected status came.
    bool chamar(const QString &metodo, const QString &caminho, const QStringList &parametros,
                const nlohmann::json *corpo, int esperado, nlohmann::json &resposta);

    TPixCDPSP *mPSP;
    QString mEndPoint;
    TPixProblema mProblema;
};

// A payload location as requested ("tipoCob").
struct TPixLocPayloadSolicitada
{
    QString tipoCob;
    nlohmann::json AsJSON() const;
    void Clear() { tipoCob.clear(); }
};

// A payload location as answered.
struct TPixLocPayload
{
    qint64 id = 0;
    QString txId;
    QString location;
    QString tipoCob;
    QDateTime criacao;
    void lerJson(const nlohmann::json &json);
    void Clear() { *this = TPixLocPayload(); }
};

// "/loc": the locations that dynamic QR codes point to.
class TPixEndPointLoc : public TPixEndPoint
{
public:
    explicit TPixEndPointLoc(TPixCDPSP *psp);

    TPixLocPayloadSolicitada LocSolicitada;
    const TPixLocPayload &LocCompleta() const { return mLocCompleta; }
    QString CopiaECola() const { return mCopiaECola; }
    void Clear() override;

    bool CriarLocation(const QString &txId);
    bool ConsultarLocation(qint64 idLocation);
    bool ConsultarLocation(const QString &idLocation);

private:
    TPixLocPayload mLocCompleta;
    QString mCopiaECola;
};

// "/cob": immediate charges, request and answer in the Pix API's JSON form.
class TPixEndPointCob : public TPixEndPoint
{
public:
    explicit TPixEndPointCob(TPixCDPSP *psp);

    nlohmann::json CobSolicitada = nlohmann::json::object();
    const nlohmann::json &CobGerada() const { return mCobGerada; }
    const nlohmann::json &CobCompleta() const { return mCobCompleta; }
    void Clear() override;

    bool CriarCobrancaImediata(const QString &txId); // PUT /cob/{txid}, 201
    bool ConsultarCobrancaImediata(const QString &txId); // GET /cob/{txid}, 200

private:
    nlohmann::json mCobGerada;
    nlohmann::json mCobCompleta;
};

// "/cobv": charges with due date.
class TPixEndPointCobV : public TPixEndPoint
{
public:
    explicit TPixEndPointCobV(TPixCDPSP *psp);

    nlohmann::json CobVSolicitada = nlohmann::json::object();
    nlohmann::json CobVRevisada = nlohmann::json::object();
    const nlohmann::json &CobVGerada() const { return mCobVGerada; }
    void Clear() override;

    bool CriarCobranca(const QString &txId); // PUT /cobv/{txid}, 201
    bool RevisarCobranca(const QString &txId); // PATCH /cobv/{txid}, 200
    bool ConsultarCobranca(const QString &txId); // GET /cobv/{txid}, 200

private:
    nlohmann::json mCobVGerada;
};

enum class TPixStatusCobranca {
    stcNENHUM,
    stcATIVA,
    stcCONCLUIDA,
    stcREMOVIDA_PELO_USUARIO_RECEBEDOR,
    stcREMOVIDA_PELO_PSP
};
TPixStatusCobranca statusDaCobranca(const QString &texto);
QString textoDoStatus(TPixStatusCobranca status);

} // namespace vorna::integration::pix
