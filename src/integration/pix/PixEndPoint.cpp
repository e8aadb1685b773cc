/*
 * Implements the PSP's endpoint objects. Each holds a pointer to its TPixCDPSP and builds the body
 * and path parameters, while the PSP prepares, authenticates and sends the exchange through
 * PrepararHTTP and AcessarEndPoint. An answer with the expected code is parsed into a JSON object.
 * Any other code makes the call return false after TratarRetornoComErro fills the endpoint's
 * problem record. txids and location ids are checked before they become path segments.
 */
#include "integration/pix/PixEndPoint.h"

#include "integration/pix/PixCDLoc.h"
#include "integration/pix/PixCDPSP.h"
#include "integration/pix/PixExcecoes.h"
#include "integration/pix/RespostaJson.h"
#include "integration/pix/brcode/BRCode.h"

#include <QRegularExpression>

namespace vorna::integration::pix {

using nlohmann::json;

namespace {

// The path of a charge ends in its txid: only the API's form, 26 to 35 letters and digits, may
// go there ("." or ".." would leave the resource).
void exigeTxIdDaCobranca(const QString &txId)
{
    QString erro;
    // The literal "***" counts as no txid, so it gets the not-informed message instead of the
    // format check.
    if (txId.isEmpty() || txId == QLatin1String("***")) {
        erro = QStringLiteral("TxId não informado");
    } else {
        try {
            // The ErroBRCode message is kept, so the raised EPixException shows both the txid and
            // the reason.
            validaTxId(txId, TipoBRCode::Dinamico);
        } catch (const ErroBRCode &e) {
            erro = e.mensagem();
        }
    }
    if (!erro.isEmpty()) {
        throw EPixException(
            QStringLiteral("TxId da cobrança inválido: \"%1\" (%2)").arg(txId, erro));
    }
}

// A location id goes into the path as one segment of letters and digits (the API numbers its
// locations; "." or ".." would leave the resource).
QString idDaLocation(const QString &idLocation)
{
    // Anchored pattern, matched after trimming: 1 to 64 ASCII letters or digits. E.g. " 123 "
    // passes as "123", while "12/3" raises.
    static const QRegularExpression forma(QStringLiteral("^[A-Za-z0-9]{1,64}$"));
    const QString id = idLocation.trimmed();
    if (!forma.match(id).hasMatch()) {
        throw EPixException(QStringLiteral("Id de location inválido: \"%1\"").arg(idLocation));
    }
    return id;
}

// The body of an expected answer: an object, or an empty one when the text is not JSON.
json objetoDaResposta(const QByteArray &texto)
{
    json resposta = lerRespostaJson(texto);
    // Text that does not parse becomes an empty object, so an expected code with an unreadable
    // body still counts as success. Valid JSON of another kind, such as an array, raises.
    if (resposta.is_discarded()) {
        return json::object();
    }
    if (!resposta.is_object()) {
        throw EPixHttpException(
            QStringLiteral("Resposta do PSP recusada: esperado um objeto JSON"));
    }
    return resposta;
}

} // namespace

void TPixProblema::lerJson(const QByteArray &texto)
{
    // Fields are read into a fresh record and copied over only at the end, so a non-object answer
    // or a parse error leaves the current record unchanged.
    TPixProblema lido;
    try {
        const json j = lerRespostaJson(texto);
        if (!j.is_object()) {
            return;
        }
        lido.type = textoJson(j, "type");
        lido.title = textoJson(j, "title");
        // status is read as text; a value that is not a whole number becomes 0.
        lido.status = textoJson(j, "status").toInt();
        lido.detail = textoJson(j, "detail");
        lido.correlationId = textoJson(j, "correlationId");
        // violacoes is taken only when it is an array; any other kind leaves it at its default.
        if (j.contains("violacoes") && j.at("violacoes").is_array()) {
            lido.violacoes = j.at("violacoes");
        }
    } catch (const EPixException &) {
        // An unreadable problem is no problem record: the HTTP answer fills it instead.
        return;
    }
    *this = lido;
}

TPixEndPoint::TPixEndPoint(TPixCDPSP *psp, const QString &caminho) : mPSP(psp), mEndPoint(caminho)
{
    // A null PSP is refused here, so the members below use mPSP without checking it.
    if (!psp) {
        throw EPixException(msgComponenteNaoAtribuido());
    }
}

bool TPixEndPoint::chamar(const QString &metodo, const QString &caminho,
                          const QStringList &parametros, const json *corpo, int esperado,
                          json &resposta)
{
    // PrepararHTTP runs before the body is written. The JSON text then passes through
    // PrepararCorpo, which may rewrite it, before it is stored as UTF-8.
    mPSP->PrepararHTTP();
    if (corpo) {
        QString texto = QString::fromStdString(corpo->dump());
        mPSP->PrepararCorpo(metodo, caminho, texto);
        mPSP->Http().corpo = texto.toUtf8();
        mPSP->Http().tipoConteudo = QStringLiteral("application/json");
    }
    // The parameters are appended to the PSP's list; nothing here removes entries already there.
    mPSP->URLPathParams() << parametros;
    QByteArray respostaHttp;
    int codigo = 0;
    // The boolean result of AcessarEndPoint is not used; the code alone decides. E.g. expecting
    // 201 and receiving 200 goes to TratarRetornoComErro and returns false.
    mPSP->AcessarEndPoint(metodo, caminho, respostaHttp, codigo);
    if (codigo != esperado) {
        mPSP->TratarRetornoComErro(codigo, respostaHttp, mProblema);
        return false;
    }
    resposta = objetoDaResposta(respostaHttp);
    return true;
}

json TPixLocPayloadSolicitada::AsJSON() const
{
    json j = json::object();
    // An empty tipoCob leaves the object empty, which CriarLocation replaces with its default
    // body.
    if (!tipoCob.isEmpty()) {
        j["tipoCob"] = tipoCob.toStdString();
    }
    return j;
}

void TPixLocPayload::lerJson(const json &j)
{
    Clear();
    id = textoJson(j, "id").toLongLong();
    txId = textoJson(j, "txid");
    // Both spellings of the txid field are accepted, "txid" first.
    if (txId.isEmpty()) {
        txId = textoJson(j, "txId");
    }
    location = textoJson(j, "location");
    tipoCob = textoJson(j, "tipoCob");
    // A missing or non-ISO creation time gives an invalid QDateTime.
    criacao = QDateTime::fromString(textoJson(j, "criacao"), Qt::ISODateWithMs);
}

TPixEndPointLoc::TPixEndPointLoc(TPixCDPSP *psp) : TPixEndPoint(psp, QStringLiteral("/loc")) {}

void TPixEndPointLoc::Clear()
{
    TPixEndPoint::Clear();
    LocSolicitada.Clear();
    mLocCompleta.Clear();
    mCopiaECola.clear();
}

bool TPixEndPointLoc::CriarLocation(const QString &txId)
{
    mPSP->RegistrarLog(textoChamada(QStringLiteral("CriarLocation"), {txId}), 2);
    QString corpo = QString::fromStdString(LocSolicitada.AsJSON().dump()).trimmed();
    // Strips the outer braces and checks what remains, so "{}" or "{ }" counts as empty and the
    // body defaults to tipoCob cob.
    if (corpo.mid(1, corpo.size() - 2).trimmed().isEmpty()) {
        corpo = QStringLiteral("{\"tipoCob\" : \"cob\"}");
    }
    mPSP->PrepararHTTP();
    mPSP->PrepararCorpo(QStringLiteral("POST"), mEndPoint, corpo);
    mPSP->Http().corpo = corpo.toUtf8();
    mPSP->Http().tipoConteudo = QStringLiteral("application/json");
    // Clear comes after the body is built because it also resets LocSolicitada. Clearing first
    // would always send the default body.
    Clear();
    QByteArray resposta;
    int codigo = 0;
    mPSP->AcessarEndPoint(QStringLiteral("POST"), mEndPoint, resposta, codigo);
    if (codigo != 201) {
        mPSP->TratarRetornoComErro(codigo, resposta, mProblema);
        return false;
    }
    mLocCompleta.lerJson(objetoDaResposta(resposta));
    TPixCDLoc *pixCD = mPSP->PixCD();
    // Generated only when the answer carries a location and the receiver's name and city are set.
    // mCopiaECola was emptied by Clear above, so its first test holds here.
    if (mCopiaECola.isEmpty() && pixCD && !mLocCompleta.location.isEmpty()
        && !pixCD->Recebedor().Nome().isEmpty() && !pixCD->Recebedor().Cidade().isEmpty()) {
        try {
            mCopiaECola = pixCD->GerarQRCodeDinamico(mLocCompleta.location);
        } catch (const EPixException &) {
            // The location stands; only its copy-and-paste text is missing.
            mCopiaECola.clear();
        }
    }
    return true;
}

bool TPixEndPointLoc::ConsultarLocation(qint64 idLocation)
{
    return ConsultarLocation(QString::number(idLocation));
}

bool TPixEndPointLoc::ConsultarLocation(const QString &idLocation)
{
    // A blank id returns false with no request and no log line; a non-blank malformed one raises
    // in idDaLocation.
    if (idLocation.trimmed().isEmpty()) {
        return false;
    }
    const QString id = idDaLocation(idLocation);
    // The raw argument is logged, while the trimmed, checked id goes into the path.
    mPSP->RegistrarLog(textoChamada(QStringLiteral("ConsultarLocation"), {idLocation}), 2);
    Clear();
    json resposta;
    if (!chamar(QStringLiteral("GET"), mEndPoint, {id}, nullptr, 200, resposta)) {
        return false;
    }
    mLocCompleta.lerJson(resposta);
    return true;
}

TPixEndPointCob::TPixEndPointCob(TPixCDPSP *psp) : TPixEndPoint(psp, QStringLiteral("/cob")) {}

void TPixEndPointCob::Clear()
{
    TPixEndPoint::Clear();
    CobSolicitada = json::object();
    mCobGerada = json();
    mCobCompleta = json();
}

bool TPixEndPointCob::CriarCobrancaImediata(const QString &txId)
{
    // The txid is checked before anything is logged or reset, so an invalid one raises with the
    // previous results intact.
    exigeTxIdDaCobranca(txId);
    mPSP->RegistrarLog(textoChamada(QStringLiteral("CriarCobrancaImediata"), {txId}), 2);
    // The body is copied from CobSolicitada. The derived Clear is not called, so the requested
    // charge stays set after the call.
    const json corpo = CobSolicitada;
    TPixEndPoint::Clear();
    mCobGerada = json();
    return chamar(QStringLiteral("PUT"), mEndPoint, {txId}, &corpo, 201, mCobGerada);
}

bool TPixEndPointCob::ConsultarCobrancaImediata(const QString &txId)
{
    exigeTxIdDaCobranca(txId);
    mPSP->RegistrarLog(textoChamada(QStringLiteral("ConsultarCobrancaImediata"), {txId}), 2);
    // Only the consultation result is reset; mCobGerada from an earlier creation is kept.
    TPixEndPoint::Clear();
    mCobCompleta = json();
    return chamar(QStringLiteral("GET"), mEndPoint, {txId}, nullptr, 200, mCobCompleta);
}

TPixEndPointCobV::TPixEndPointCobV(TPixCDPSP *psp) : TPixEndPoint(psp, QStringLiteral("/cobv")) {}

void TPixEndPointCobV::Clear()
{
    TPixEndPoint::Clear();
    CobVSolicitada = json::object();
    CobVRevisada = json::object();
    mCobVGerada = json();
}

bool TPixEndPointCobV::CriarCobranca(const QString &txId)
{
    exigeTxIdDaCobranca(txId);
    mPSP->RegistrarLog(textoChamada(QStringLiteral("CriarCobranca"), {txId}), 2);
    const json corpo = CobVSolicitada;
    TPixEndPoint::Clear();
    mCobVGerada = json();
    return chamar(QStringLiteral("PUT"), mEndPoint, {txId}, &corpo, 201, mCobVGerada);
}

bool TPixEndPointCobV::RevisarCobranca(const QString &txId)
{
    exigeTxIdDaCobranca(txId);
    mPSP->RegistrarLog(textoChamada(QStringLiteral("RevisarCobranca"), {txId}), 2);
    const json corpo = CobVRevisada;
    TPixEndPoint::Clear();
    mCobVGerada = json();
    // A revision is a PATCH answered with 200, unlike creation's PUT answered with 201.
    return chamar(QStringLiteral("PATCH"), mEndPoint, {txId}, &corpo, 200, mCobVGerada);
}

bool TPixEndPointCobV::ConsultarCobranca(const QString &txId)
{
    exigeTxIdDaCobranca(txId);
    mPSP->RegistrarLog(textoChamada(QStringLiteral("ConsultarCobranca"), {txId}), 2);
    TPixEndPoint::Clear();
    mCobVGerada = json();
    // The consultation writes into mCobVGerada, the same field creation and revision fill, so it
    // replaces their result.
    return chamar(QStringLiteral("GET"), mEndPoint, {txId}, nullptr, 200, mCobVGerada);
}

TPixStatusCobranca statusDaCobranca(const QString &texto)
{
    // The comparison ignores case, so "ativa" maps to stcATIVA. stcNENHUM is not in the list, so
    // empty or unknown text falls through to it.
    for (auto s : {TPixStatusCobranca::stcATIVA, TPixStatusCobranca::stcCONCLUIDA,
                   TPixStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR,
                   TPixStatusCobranca::stcREMOVIDA_PELO_PSP}) {
        if (texto.compare(textoDoStatus(s), Qt::CaseInsensitive) == 0) {
            return s;
        }
    }
    return TPixStatusCobranca::stcNENHUM;
}

QString textoDoStatus(TPixStatusCobranca status)
{
    switch (status) {
    case TPixStatusCobranca::stcNENHUM:
        return {};
    case TPixStatusCobranca::stcATIVA:
        return QStringLiteral("ATIVA");
    case TPixStatusCobranca::stcCONCLUIDA:
        return QStringLiteral("CONCLUIDA");
    case TPixStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR:
        return QStringLiteral("REMOVIDA_PELO_USUARIO_RECEBEDOR");
    case TPixStatusCobranca::stcREMOVIDA_PELO_PSP:
        return QStringLiteral("REMOVIDA_PELO_PSP");
    }
    return {};
}

} // namespace vorna::integration::pix
