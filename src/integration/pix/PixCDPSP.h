#pragma once

#include "integration/pix/PixDados.h"
#include "integration/pix/PixTexto.h"

#include "integration/http/ClienteHttp.h"

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <memory>

namespace vorna::integration::pix {

using http::ClienteHttp;
using http::MaterialTls;

class TPixCDLoc;
class TPixEndPointLoc;
class TPixEndPointCob;
class TPixEndPointCobV;
struct TPixProblema;

enum class TPixAPIVersion { ver262 };

// A payment-service provider's Pix API: authentication, URLs, authenticated HTTPS calls with
// redirects and compressed answers, and error answers turned into a problem record.
class TPixCDPSP
{
public:
    TPixCDPSP() : TPixCDPSP(QStringLiteral("TPixCDPSP")) {}
    virtual ~TPixCDPSP();
    TPixCDPSP(const TPixCDPSP &) = delete;
    TPixCDPSP &operator=(const TPixCDPSP &) = delete;

    // Known to the destructor too, which reports it to the linked component.
    QString nomeClasse() const { return mNomeClasse; }
    QString Name;

    TPixCDLoc *PixCD() const { return mPixCD; }
    void setPixCD(TPixCDLoc *pixCD);
    QString ChavePIX() const { return mChavePIX; }
    void setChavePIX(const QString &chave);
    TPixTipoChave TipoChave() const { return mTipoChave; }
    TPSPScopes Scopes{TPSPScope::scCobWrite, TPSPScope::scCobRead, TPSPScope::scPixWrite,
                      TPSPScope::scPixRead};
    // Trusted authorities for the PSP's server certificate; empty uses the system's.
    QString ArquivoCertificadosConfiaveis;

    // May replace URL, method and body of an exchange.
    std::function<void(QString &url, QString &metodo, QByteArray &corpo)> QuandoTransmitirHttp;
    // May replace result code and answer of an exchange.
    std::function<void(const QString &url, const QString &metodo, int &codigo,
                       QByteArray &resposta)>
        QuandoReceberRespostaHttp;
    // Manual authentication: a non-empty token with a validity is taken over.
    std::function<void(QString &token, QDateTime &validade)> OnAntesAutenticar;
    std::function<void(const QString &token, const QDateTime &validade)> OnDepoisAutenticar;
    // Before and after each endpoint call.
    std::function<void(const QString &endpoint, QString &url, QString &metodo)>
        QuandoAcessarEndPoint;
    std::function<void(const QString &endpoint, const QString &url, const QString &metodo,
                       int &codigo, QByteArray &resposta)>
        QuandoReceberRespostaEndPoint;

    TPixEndPointLoc &epLoc() { return *mEpLoc; }
    TPixEndPointCob &epCob() { return *mEpCob; }
    TPixEndPointCobV &epCobV() { return *mEpCobV; }
    QStringList &URLPathParams() { return mURLPathParams; }
    TPixQueryParams &URLQueryParams() { return mURLQueryParams; }
    ClienteHttp &Http() { return mHttp; }
    bool Autenticado() const { return mAutenticado; }
    QDateTime ValidadeToken() const { return mValidadeToken; }

    virtual void Clear();
    virtual void Autenticar();
    virtual void VerificarValidadeToken();
    virtual void RenovarToken();
    virtual void VerificarAutenticacao();

    // One authenticated call of an endpoint; callers run PrepararHTTP before writing a body.
    virtual bool AcessarEndPoint(const QString &metodo, const QString &endpoint,
                                 QByteArray &resposta, int &codigo);
    virtual void PrepararHTTP();
    virtual void PrepararCorpo(const QString &metodo, const QString &endpoint, QString &corpo);
    virtual void TratarRetornoComErro(int codigo, const QByteArray &resposta,
                                      TPixProblema &problema);
    virtual bool TransmitirHttp(const QString &metodo, const QString &url, QByteArray &resposta,
                                int &codigo);
    virtual QString EscopoParaTexto(TPSPScope escopo) const { return textoDoEscopo(escopo); }

    // Writes a line to the linked component's log when its level allows, secrets masked.
    void RegistrarLog(const QString &linha, quint8 nivel);

protected:
    explicit TPixCDPSP(const QString &nomeClasse);
    virtual QString ObterURLAmbiente(TPixCDAmbienteLoc ambiente);
    virtual void ConfigurarHTTP();
    virtual void ConfigurarProxy();
    virtual void ConfigurarTimeOut();
    virtual void ConfigurarHeaders(const QString &metodo, const QString &url);
    virtual void ConfigurarAutenticacao(const QString &metodo, const QString &endpoint);
    virtual void PrepararParametrosCaminho(const QString &, const QString &) {}
    virtual void PrepararParametrosConsulta(const QString &, const QString &) {}
    virtual void LimparHTTP();
    virtual QString CalcularURLEndPoint(const QString &metodo, const QString &endpoint);
    virtual QString CalcularCaminhoEndPoint(const QString &metodo, const QString &endpoint);
    virtual void PreencherProblemaHttp(TPixProblema &problema);

    // The values that a log line must never show, in whatever form they appear there.
    virtual QStringList segredos() const;
    bool nivelAtivo(quint8 nivel) const;
    // Logs the exception at level 1 and raises it.
    template <typename E>
    [[noreturn]] void lancar(const QString &mensagem)
    {
        const E erro(mensagem);
        RegistrarLog(erro.nomeClasse() + QStringLiteral(": ") + erro.mensagem(), 1);
        throw erro;
    }
    void exigirPixCD() const;
    // A failed exchange at transport level raises EPixHttpException.
    void exigirTransporte(bool ok, const QString &metodo, const QString &url);
    void registrarCabecalhos(quint8 nivel);

    QString mToken;
    QString mRefreshToken;
    QDateTime mValidadeToken;
    bool mAutenticado = false;
    bool mIsBacen = true;
    TPixAPIVersion mAPIVersion = TPixAPIVersion::ver262;

private:
    friend class TPixCDLoc;
    bool autenticacaoManual();
    // Tokens an answer hands over are secrets from the moment they arrive, before the answer
    // is logged.
    void guardarSegredosDaResposta(const QByteArray &resposta);
    // The next address of a redirect, refused (raising) when it leaves the origin.
    QString destinoPermitido(const QString &atual, const QString &location);

    QString mNomeClasse;
    TPixCDLoc *mPixCD = nullptr;
    QString mChavePIX;
    TPixTipoChave mTipoChave = TPixTipoChave::tchNenhuma;
    ClienteHttp mHttp;
    QStringList mSegredosDasRespostas;
    QStringList mURLPathParams;
    TPixQueryParams mURLQueryParams;
    std::unique_ptr<TPixEndPointLoc> mEpLoc;
    std::unique_ptr<TPixEndPointCob> mEpCob;
    std::unique_ptr<TPixEndPointCobV> mEpCobV;
};

// A call as the log writes it: name, "( ", arguments separated by ", " and " )".
QString textoChamada(const QString &nome, const QStringList &argumentos);
QString semBarrasFinais(QString texto);

} // namespace vorna::integration::pix
