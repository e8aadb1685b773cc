/*
 * Builds and sends one SOAP or plain-HTTP operation call and turns the reply into results or
 * exceptions. The type-keyed invoca finds the port in InvRegistry and passes it to the port-keyed
 * invoca. That one checks the operation, resets mTroca, builds the request, runs one exchange
 * through transfere and checks the status before reading the answer. transfere fills
 * mTroca.resposta and mTroca.statusHttp and confereStatus reads them, so the status check must
 * come after the transfer. Warnings raised while reading the answer are logged, not thrown.
 */
#include "integration/soap/THTTPRIO.h"

#include "integration/soap/ErroSoap.h"
#include "integration/soap/Escritor.h"
#include "integration/soap/Leitor.h"

#include "integration/http/Redirecionamento.h"

#include <QUrl>

namespace vorna::integration::soap {

namespace {

// Logs each warning from reading an answer, one log line per text, unquoted.
void avisa(const QStringList &avisos)
{
    for (const QString &aviso : avisos)
        qCWarning(avisosSoap).noquote() << aviso;
}

} // namespace

THTTPRIO::THTTPRIO(QString url, ConfiguracaoHttp configuracao)
    : mUrl(std::move(url)), mConfiguracao(std::move(configuracao))
{
}

void THTTPRIO::invoca(std::type_index tipo, const Chamada &chamada)
{
    // A port type that was never registered is a usage error, reported with the compiler's type
    // name.
    const InfoPorta *porta = InvRegistry().busca(tipo);
    if (!porta)
        throw ErroSoap(
            ErroSoap::Tipo::Uso,
            QStringLiteral("Interface %1 não registrada.").arg(QString::fromLatin1(tipo.name())));
    invoca(*porta, chamada);
}

void THTTPRIO::invoca(const InfoPorta &porta, const Chamada &chamada)
{
    const InfoOperacao *operacao = porta.operacao(chamada.operacao());
    if (!operacao)
        throw ErroSoap(
            ErroSoap::Tipo::Uso,
            QStringLiteral("Operação %1 não existe em %2.").arg(chamada.operacao(), porta.nome));
    // The check only runs when the operation declares a result; an operation without one accepts
    // any result holder in the call.
    if (operacao->retorno && chamada.retorno().tipo != operacao->retorno)
        throw ErroSoap(ErroSoap::Tipo::Uso,
                       QStringLiteral("Resultado de %1 com tipo diferente do registrado.")
                           .arg(operacao->nome));
    // Cleared before anything is sent, so ultimaTroca never shows a previous call's data. After a
    // transport failure statusHttp stays 0.
    mTroca = Troca();
    if (porta.estilo == Estilo::HttpGet || porta.estilo == Estilo::HttpPost) {
        // ASMX plain bindings: the operation is the last segment of the address.
        mTroca.requisicao = montaFormulario(*operacao, chamada.argumentos());
        QByteArray url = mUrl.toUtf8();
        if (!url.endsWith('/'))
            url += '/';
        url += QUrl::toPercentEncoding(operacao->nome);
        if (porta.estilo == Estilo::HttpGet) {
            // GET carries the form data as the query string and sends no body.
            confereStatus(transfere(url + '?' + mTroca.requisicao, nullptr, {}));
        } else {
            confereStatus(transfere(url, &mTroca.requisicao,
                                    {"Content-Type: application/x-www-form-urlencoded"}));
        }
        avisa(leDocumento(*operacao, mTroca.resposta, chamada));
        return;
    }
    mTroca.requisicao = montaRequisicao(porta, *operacao, chamada.argumentos());
    const QString motivo =
        transfere(mUrl.toUtf8(), &mTroca.requisicao,
                  {"Content-Type: " + tipoConteudo(porta),
                   "SOAPAction: \"" + porta.acaoSoapDe(operacao->nome).toUtf8() + '"'});
    // On a non-2xx status, a SOAP fault in the body takes precedence and is thrown as it was read.
    // Only a body without a fault falls through to the generic HTTP error.
    if (mTroca.statusHttp < 200 || mTroca.statusHttp >= 300) {
        if (auto falha = falhaDe(mTroca.resposta, mTroca.statusHttp))
            throw *falha;
    }
    confereStatus(motivo);
    avisa(leResposta(porta, *operacao, mTroca.resposta, chamada));
}

// Returns quietly on any 2xx status. Otherwise it throws an Http error carrying the status, the
// reason phrase (or "sem descrição" when empty) and the visible address.
void THTTPRIO::confereStatus(const QString &motivo) const
{
    if (mTroca.statusHttp >= 200 && mTroca.statusHttp < 300)
        return;
    throw ErroSoap(ErroSoap::Tipo::Http,
                   QStringLiteral("Erro HTTP %1 (%2) de %3.")
                       .arg(mTroca.statusHttp)
                       .arg(motivo.isEmpty() ? QStringLiteral("sem descrição") : motivo,
                            http::enderecoVisivel(mUrl)),
                   mTroca.statusHttp);
}

QString THTTPRIO::transfere(const QByteArray &url, const QByteArray *corpo,
                            const QList<QByteArray> &cabecalhos)
{
    http::ClienteHttp cliente;
    cliente.somenteHttps = false;
    cliente.cabecalhos = cabecalhos;
    cliente.arquivoCA = mConfiguracao.arquivoCa;
    // Seconds become milliseconds: the default 60 s gives 60000 ms for the whole request.
    cliente.limites.tempoTotalMs = mConfiguracao.tempoLimiteSegundos * 1000;
    cliente.limites.tempoConexaoMs = mConfiguracao.tempoConexaoSegundos * 1000;
    cliente.limites.bytesResposta = mConfiguracao.bytesResposta;
    if (corpo)
        cliente.corpo = *corpo;
    // The method follows the body pointer: a body means POST, null means GET.
    const bool ok = cliente.enviar(corpo ? u"POST"_qs : u"GET"_qs, QString::fromUtf8(url));
    // The answer is stored before the success check, so whatever arrived before a transport
    // failure still shows in ultimaTroca.
    mTroca.resposta = cliente.resposta;
    if (!ok)
        throw ErroSoap(ErroSoap::Tipo::Transporte,
                       QStringLiteral("Falha na comunicação com %1: %2")
                           .arg(http::enderecoVisivel(mUrl), cliente.erroTransporte));
    // The status and reason are read only after a successful transfer.
    mTroca.statusHttp = cliente.codigo;
    return cliente.textoStatus;
}

} // namespace vorna::integration::soap
