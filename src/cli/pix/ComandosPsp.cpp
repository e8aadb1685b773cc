/*
 * Implements the commands that talk to the bank's PSP (loc and cob, each to create or query) and
 * the CSR command. executaPsp builds one ConexaoPix, which links the Pix component to the bank
 * PSP. It fills that link from options, from the vorna-pix settings under Banco341, and from
 * secrets read from files or the environment, then dispatches on the command. Each command calls
 * one endpoint. A false return becomes an ErroFalhaPix from recusado, with the HTTP status and the
 * problem text; otherwise the response is returned as indented JSON. Bad input raises ErroUsoPix
 * instead.
 */
#include "cli/pix/ComandosPsp.h"

#include "cli/comum/ConfiguracaoCli.h"
#include "cli/pix/ComandosBRCode.h"
#include "cli/pix/ErroPix.h"
#include "integration/pix/PixCDLoc.h"
#include "integration/pix/PixCDPSPBanco.h"
#include "integration/pix/PixEndPoint.h"
#include "integration/pix/TituloBoletoPix.h"

#include <QFile>
#include <QProcessEnvironment>

namespace vorna::cli::pix {

using namespace integration::pix;
using nlohmann::json;

namespace {

// The environment variables read when no file option names a secret.
const QString VariavelSegredo = QStringLiteral("VORNA_PIX_CLIENT_SECRET");
const QString VariavelSenhaChave = QStringLiteral("VORNA_PIX_SENHA_CHAVE");

// A secret from the file an option names, else from the environment (empty when neither has
// it): a command line is seen by every user of the machine (ps) and kept in shell histories.
QString segredoDe(const OpcoesPix &opcoes, const QString &opcaoArquivo, const QString &variavel)
{
    // The file option takes precedence over the variable. The file's contents are trimmed, so a
    // trailing newline is not part of the secret.
    if (opcoes.tem(opcaoArquivo)) {
        const QString caminho = opcoes.valor(opcaoArquivo);
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::ReadOnly)) {
            throw ErroFalhaPix(QStringLiteral("Não foi possível ler o arquivo %1").arg(caminho));
        }
        return QString::fromUtf8(arquivo.readAll()).trimmed();
    }
    // This is empty when the variable is unset.
    return QProcessEnvironment::systemEnvironment().value(variavel);
}

// The pass phrase of an encrypted private key; without one such a key is refused, never asked
// for on the terminal.
QString senhaDaChave(const OpcoesPix &opcoes)
{
    return segredoDe(opcoes, QStringLiteral("senha-chave-arquivo"), VariavelSenhaChave);
}

QString segredoDoCliente(const OpcoesPix &opcoes)
{
    const QString segredo =
        segredoDe(opcoes, QStringLiteral("client-secret-arquivo"), VariavelSegredo);
    // An empty secret from either source counts as missing and is a usage error, raised before any
    // network call.
    if (segredo.isEmpty()) {
        throw ErroUsoPix(QStringLiteral("falta o client_secret: use --client-secret-arquivo ou "
                                        "a variável %1")
                             .arg(VariavelSegredo));
    }
    return segredo;
}

TPixCDAmbienteLoc ambiente(const OpcoesPix &opcoes)
{
    // This reads valores directly so that a missing --ambiente means producao; any value other
    // than producao or teste is a usage error.
    const QString valor =
        opcoes.valores.value(QStringLiteral("ambiente"), QStringLiteral("producao"));
    if (valor == QLatin1String("producao")) {
        return TPixCDAmbienteLoc::ambProducao;
    }
    if (valor == QLatin1String("teste")) {
        return TPixCDAmbienteLoc::ambTeste;
    }
    throw ErroUsoPix(QStringLiteral("ambiente inválido: %1 (use producao ou teste)").arg(valor));
}

qint64 numeroPositivo(const OpcoesPix &opcoes, const QString &nome)
{
    bool ok = false;
    // Example: "30" gives 30, while "0", "-5", "abc" and an empty value are rejected.
    const qint64 numero = opcoes.valor(nome).toLongLong(&ok);
    if (!ok || numero <= 0) {
        throw ErroUsoPix(
            QStringLiteral("valor inválido para --%1: %2").arg(nome, opcoes.valor(nome)));
    }
    return numero;
}

// The settings of the bank under "Banco341", with the file of --configuracao over the user's and
// the system's.
const QString GrupoBanco = QStringLiteral("Banco341/");

ConfiguracaoCli configuracaoDe(const OpcoesPix &opcoes)
{
    // An empty --configuracao means no indicated file; only the user's and system files are read.
    return ConfiguracaoCli(QStringLiteral("vorna-pix"),
                           opcoes.valor(QStringLiteral("configuracao")));
}

// A file an option names, else the one the settings name.
QString arquivoDe(const OpcoesPix &opcoes, const ConfiguracaoCli &configuracao,
                  const QString &opcao, const QString &chave)
{
    // The option's value goes in as the command-line value, so it wins over the settings and keeps
    // its path as typed. A relative path from a settings file is resolved against that file's
    // folder, and with neither source the result is empty.
    return configuracao
        .valor(GrupoBanco + chave,
               opcoes.tem(opcao) ? std::optional(opcoes.valor(opcao)) : std::nullopt)
        .caminho();
}

// The bank's hosts: its defaults, then the settings files, then --url for all three, then each
// host's own option.
TEnderecosBanco enderecosDoBanco(const OpcoesPix &opcoes, const ConfiguracaoCli &configuracao)
{
    // The three hosts start with TEnderecosBanco's own defaults.
    TEnderecosBanco enderecos;
    const auto configurado = [&configuracao](const QString &chave, QString &host) {
        const ValorConfigurado valor = configuracao.valor(GrupoBanco + chave);
        // Padrao means no file had the key, so the host keeps its default.
        if (valor.origem == OrigemValor::Padrao) {
            return;
        }
        // A key that is present but blank in a file is an error naming the file, not a silent
        // empty host.
        host = valor.valor.trimmed();
        if (host.isEmpty()) {
            throw ErroFalhaPix(
                QStringLiteral("Endereço vazio em %1: %2").arg(valor.arquivo, chave));
        }
    };
    configurado(QStringLiteral("HostAPI"), enderecos.HostAPI);
    configurado(QStringLiteral("HostSeguranca"), enderecos.HostSeguranca);
    configurado(QStringLiteral("HostPortal"), enderecos.HostPortal);
    const auto define = [&opcoes](const QString &opcao, QString &host) {
        if (!opcoes.tem(opcao)) {
            return;
        }
        host = opcoes.valor(opcao).trimmed();
        if (host.isEmpty()) {
            throw ErroUsoPix(QStringLiteral("valor vazio para --%1").arg(opcao));
        }
    };
    // --url sets all three hosts first, then the per-host options override it. Example: --url a
    // --host-api b gives API b, and Seguranca and Portal a.
    for (QString *host : {&enderecos.HostAPI, &enderecos.HostSeguranca, &enderecos.HostPortal}) {
        define(QStringLiteral("url"), *host);
    }
    define(QStringLiteral("host-api"), enderecos.HostAPI);
    define(QStringLiteral("host-seguranca"), enderecos.HostSeguranca);
    define(QStringLiteral("host-portal"), enderecos.HostPortal);
    return enderecos;
}

// The component and the bank's PSP linked for one command.
class ConexaoPix
{
public:
    explicit ConexaoPix(const OpcoesPix &opcoes)
    {
        // pixCD keeps a pointer to this object's psp member, so the connection must stay where it
        // was built.
        pixCD.setPSP(&psp);
        pixCD.Ambiente = ambiente(opcoes);
        pixCD.Recebedor().setNome(opcoes.valor(QStringLiteral("nome")));
        pixCD.Recebedor().setCidade(opcoes.valor(QStringLiteral("cidade")));
        // The settings files are read once here and used for the hosts and for all three file
        // paths; a broken file raises ErroConfiguracao.
        const ConfiguracaoCli configuracao = configuracaoDe(opcoes);
        psp.Enderecos = enderecosDoBanco(opcoes, configuracao);
        psp.setClientID(opcoes.valor(QStringLiteral("client-id")));
        psp.setClientSecret(segredoDoCliente(opcoes));
        psp.setArquivoCertificado(arquivoDe(opcoes, configuracao, QStringLiteral("certificado"),
                                            QStringLiteral("Certificado")));
        psp.setArquivoChavePrivada(arquivoDe(opcoes, configuracao, QStringLiteral("chave-privada"),
                                             QStringLiteral("ChavePrivada")));
        // The pass phrase may be empty when neither the file option nor the variable gives one.
        psp.setSenhaPFX(senhaDaChave(opcoes));
        psp.ArquivoCertificadosConfiaveis = arquivoDe(
            opcoes, configuracao, QStringLiteral("confiaveis"), QStringLiteral("Confiaveis"));
        if (opcoes.tem(QStringLiteral("tempo-limite"))) {
            // --tempo-limite is in seconds and TimeOut in milliseconds, e.g. 30 gives 30000.
            pixCD.TimeOut = int(numeroPositivo(opcoes, QStringLiteral("tempo-limite"))) * 1000;
        }
    }

    TPixCDLoc pixCD;
    TPixCDPSPBanco psp;
};

QString textoJson(const json &objeto)
{
    return QString::fromStdString(objeto.dump(4, ' ', false, json::error_handler_t::replace))
        + QLatin1Char('\n');
}

[[noreturn]] void recusado(const TPixProblema &problema)
{
    // Example: status 400, title "Bad Request" and detail "x" give "O PSP recusou: HTTP 400 Bad
    // Request: x".
    QString mensagem = QStringLiteral("O PSP recusou: HTTP %1").arg(problema.status);
    if (!problema.title.isEmpty()) {
        mensagem += QStringLiteral(" ") + problema.title;
    }
    if (!problema.detail.isEmpty()) {
        mensagem += QStringLiteral(": ") + problema.detail;
    }
    throw ErroFalhaPix(mensagem);
}

QString jsonDaLocation(const TPixEndPointLoc &loc)
{
    const TPixLocPayload &l = loc.LocCompleta();
    json resposta{{"id", l.id},
                  {"txid", l.txId.toStdString()},
                  {"location", l.location.toStdString()},
                  {"tipoCob", l.tipoCob.toStdString()}};
    // The creation time and the copy-and-paste text are included only when the PSP returned them.
    if (l.criacao.isValid()) {
        resposta["criacao"] = l.criacao.toString(Qt::ISODateWithMs).toStdString();
    }
    if (!loc.CopiaECola().isEmpty()) {
        resposta["pixCopiaECola"] = loc.CopiaECola().toStdString();
    }
    return textoJson(resposta);
}

QString locCriar(ConexaoPix &conexao, const OpcoesPix &opcoes)
{
    TPixEndPointLoc &loc = conexao.psp.epLoc();
    // The type defaults to cob; only cob and cobv are accepted.
    loc.LocSolicitada.tipoCob = opcoes.valores.value(QStringLiteral("tipo"), QStringLiteral("cob"));
    if (loc.LocSolicitada.tipoCob != QLatin1String("cob")
        && loc.LocSolicitada.tipoCob != QLatin1String("cobv")) {
        throw ErroUsoPix(
            QStringLiteral("tipo inválido: %1 (use cob ou cobv)").arg(loc.LocSolicitada.tipoCob));
    }
    if (!loc.CriarLocation({})) {
        recusado(loc.Problema());
    }
    return jsonDaLocation(loc);
}

QString locConsultar(ConexaoPix &conexao, const OpcoesPix &opcoes)
{
    TPixEndPointLoc &loc = conexao.psp.epLoc();
    // The id must be a positive integer and is checked before the request.
    if (!loc.ConsultarLocation(numeroPositivo(opcoes, QStringLiteral("id")))) {
        recusado(loc.Problema());
    }
    return jsonDaLocation(loc);
}

QString cobCriar(ConexaoPix &conexao, const OpcoesPix &opcoes)
{
    // The key is set on the PSP first, and the request's "chave" is read back from it with
    // ChavePIX().
    conexao.psp.setChavePIX(opcoes.valor(QStringLiteral("chave")));
    TCobranca cobranca;
    cobranca.CompradorNome = opcoes.valor(QStringLiteral("devedor-nome"));
    cobranca.CompradorDocumento = opcoes.valor(QStringLiteral("devedor-documento"));
    const Moeda valor = valorDigitado(opcoes.valor(QStringLiteral("valor")));
    // The expiration is 3600 unless --expiracao gives a positive number.
    json pedido{
        {"calendario",
         {{"expiracao",
           opcoes.tem(QStringLiteral("expiracao"))
               ? numeroPositivo(opcoes, QStringLiteral("expiracao"))
               : 3600}}},
        {"valor", {{"original", valorPix(valor)}}},
        {"chave", conexao.psp.ChavePIX().toStdString()},
    };
    // The debtor goes into the request only when devedorDaCobranca builds a non-empty object from
    // the name and document.
    const json devedor = devedorDaCobranca(cobranca);
    if (!devedor.empty()) {
        pedido["devedor"] = devedor;
    }
    TPixEndPointCob &cob = conexao.psp.epCob();
    cob.CobSolicitada = pedido;
    // Without --txid, a fresh identifier comes from novoTxId.
    const QString txid = opcoes.tem(QStringLiteral("txid")) ? opcoes.valor(QStringLiteral("txid"))
                                                            : novoTxId();
    if (!cob.CriarCobrancaImediata(txid)) {
        recusado(cob.Problema());
    }
    return textoJson(cob.CobGerada());
}

QString cobConsultar(ConexaoPix &conexao, const OpcoesPix &opcoes)
{
    TPixEndPointCob &cob = conexao.psp.epCob();
    if (!cob.ConsultarCobrancaImediata(opcoes.valor(QStringLiteral("txid")))) {
        recusado(cob.Problema());
    }
    return textoJson(cob.CobCompleta());
}

} // namespace

// Builds the CSR without ConexaoPix, so no client secret, hosts or settings files are needed. The
// key file is checked first so that a missing file gives this tool's message.
QString executaCsr(const OpcoesPix &opcoes)
{
    TPixCDLoc pixCD;
    TPixCDPSPBanco psp;
    pixCD.setPSP(&psp);
    pixCD.Recebedor().setNome(opcoes.valor(QStringLiteral("nome")));
    pixCD.Recebedor().setCidade(opcoes.valor(QStringLiteral("cidade")));
    pixCD.Recebedor().setUF(opcoes.valor(QStringLiteral("uf")));
    pixCD.DadosAutomacao.NomeAplicacao = opcoes.valor(QStringLiteral("aplicacao"));
    psp.setClientID(opcoes.valor(QStringLiteral("client-id")));
    const QString chave = opcoes.valor(QStringLiteral("chave-privada"));
    if (!QFile::exists(chave)) {
        throw ErroFalhaPix(QStringLiteral("Não foi possível ler o arquivo %1").arg(chave));
    }
    psp.setArquivoChavePrivada(chave);
    psp.setSenhaPFX(senhaDaChave(opcoes));
    const QString csr = psp.GerarCertificadoCSR();
    // The output always ends with exactly one added newline when the component's text lacks one.
    return csr.endsWith(QLatin1Char('\n')) ? csr : csr + QLatin1Char('\n');
}

QString executaPsp(const OpcoesPix &opcoes)
{
    // The connection is built before dispatching, so errors in options, secrets or settings
    // surface before any request. Commands not handled here yield empty text.
    ConexaoPix conexao(opcoes);
    switch (opcoes.comando) {
    case ComandoPix::LocCriar:
        return locCriar(conexao, opcoes);
    case ComandoPix::LocConsultar:
        return locConsultar(conexao, opcoes);
    case ComandoPix::CobCriar:
        return cobCriar(conexao, opcoes);
    case ComandoPix::CobConsultar:
        return cobConsultar(conexao, opcoes);
    default:
        return {};
    }
}

} // namespace vorna::cli::pix
