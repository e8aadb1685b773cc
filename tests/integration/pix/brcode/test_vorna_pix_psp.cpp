// vorna-pix against a loopback HTTPS stand-in of the bank's Pix API that requires a client
// certificate; certificates and keys made by the openssl command for each run.

#include "CertificadosTeste.h"
#include "PastasConfiguracao.h"
#include "cli/pix/ProgramaPix.h"
#include "integration/pix/brcode/BRCode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vorna::cli::pix::executaPix;
using vorna::cli::pix::ResultadoPix;

namespace {

// The client id and secret the server script is started with; a command must present both to get a
// token.
const QString ClientId = QStringLiteral("cliente-vorna");
const QString ClientSecret = QStringLiteral("segredo-de-teste");
// Sent with cob criar and expected back unchanged, both in the created charge and when it is
// looked up.
const QString TxId = QStringLiteral("VORNA0123456789abcdefghijkLM");

// A single HTTPS server on the loopback, started from psp_teste.py, serves every test of the
// suite. The static members hold the temporary folder with the certificates, the process and its
// port from SetUpTestSuite until TearDownTestSuite.
class PspLocal : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // On the heap so the folder and its files outlive each test; deleting it in
        // TearDownTestSuite removes them.
        pasta = new QTemporaryDir;
        const QString p = pasta->path();
        const vorna::teste::CertificadosTeste certificados(p);
        certificados.autoridade(QStringLiteral("ca"), QStringLiteral("Autoridade de teste"));
        for (const QString &nome : {QStringLiteral("servidor"), QStringLiteral("cliente")}) {
            certificados.servidor(nome, nome, QStringLiteral("IP:127.0.0.1"));
        }
        QFile segredo(p + QStringLiteral("/segredo"));
        ASSERT_TRUE(segredo.open(QIODevice::WriteOnly));
        // The secret goes to a file read through --client-secret-arquivo; the successful commands
        // use it with the trailing newline written here.
        segredo.write(ClientSecret.toUtf8() + "\n");
        segredo.close();

        servidor = new QProcess;
        // The script receives the server's certificate and key, the authority it checks client
        // certificates against, and the one client id and secret it accepts.
        servidor->start(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(VORNA_SOURCE_DIR "/tests/integration/pix/brcode/psp_teste.py"),
             p + QStringLiteral("/servidor.pem"), p + QStringLiteral("/servidor.key"),
             p + QStringLiteral("/ca.pem"), ClientId, ClientSecret});
        // The script prints its port as the first line of stdout once listening. An ASSERT here
        // returns from set-up with servidor already set, so the teardown still stops it.
        ASSERT_TRUE(servidor->waitForReadyRead(30000))
            << servidor->readAllStandardError().toStdString();
        porta = QString::fromLatin1(servidor->readLine()).trimmed();
    }

    static void TearDownTestSuite()
    {
        // Set-up may have stopped before starting the server.
        if (servidor) {
            // Killed rather than asked to stop, then waited for, so no process outlives the suite.
            servidor->kill();
            servidor->waitForFinished();
            delete servidor;
        }
        delete pasta;
    }

    static QString arquivo(const QString &nome) { return pasta->filePath(nome); }

    // A command with the connection options of a client that has everything.
    static QStringList comando(const QStringList &palavras, const QStringList &mais = {})
    {
        // The test's words come first and the extra options last. Tests that need an option left
        // out remove the flag and the value after it, two entries.
        return palavras
            + QStringList{QStringLiteral("--url"),
                          QStringLiteral("https://127.0.0.1:") + porta,
                          QStringLiteral("--client-id"),
                          ClientId,
                          QStringLiteral("--client-secret-arquivo"),
                          arquivo("segredo"),
                          QStringLiteral("--certificado"),
                          arquivo("cliente.pem"),
                          QStringLiteral("--chave-privada"),
                          arquivo("cliente.key"),
                          QStringLiteral("--confiaveis"),
                          arquivo("ca.pem")}
        + mais;
    }

    // Text that is not a JSON object parses to an empty object, so a failing command shows up as
    // missing keys rather than a crash.
    static QJsonObject json(const ResultadoPix &r)
    {
        return QJsonDocument::fromJson(r.saida.toUtf8()).object();
    }

    static inline QTemporaryDir *pasta = nullptr;
    static inline QProcess *servidor = nullptr;
    static inline QString porta;
};

std::string descreve(const ResultadoPix &r)
{
    return QStringLiteral("codigo %1\nsaida: %2\nerro: %3")
        .arg(r.codigo)
        .arg(r.saida, r.erro)
        .toStdString();
}

// Creates a location with accented receiver data, checks that the copy-and-paste payload it
// returns points to that location, then looks the location up by its numeric id.
TEST_F(PspLocal, LocationCriadaEConsultada)
{
    const ResultadoPix criada =
        executaPix(comando({QStringLiteral("loc"), QStringLiteral("criar")},
                           {QStringLiteral("--nome"), QStringLiteral("Frigorífico Vorna"),
                            QStringLiteral("--cidade"), QStringLiteral("Chapecó")}));
    ASSERT_EQ(criada.codigo, 0) << descreve(criada);
    const QJsonObject loc = json(criada);
    const QString location = loc.value(QStringLiteral("location")).toString();
    EXPECT_FALSE(location.isEmpty()) << descreve(criada);
    EXPECT_EQ(loc.value(QStringLiteral("tipoCob")).toString(), QStringLiteral("cob"));
    // The copy-and-paste text points to the location, receiver as the text rules make it.
    const auto lido =
        vorna::integration::pix::leBRCode(loc.value(QStringLiteral("pixCopiaECola")).toString());
    // leBRCode reads the program's output, so this compares the payload's URL field with the
    // location the server returned.
    EXPECT_EQ(lido.dados.url, location);
    EXPECT_EQ(lido.dados.nome, QStringLiteral("Frigorifico Vorna"));
    EXPECT_EQ(lido.dados.cidade, QStringLiteral("Chapeco"));

    const QString id = QString::number(loc.value(QStringLiteral("id")).toInteger());
    const ResultadoPix consultada = executaPix(comando(
        {QStringLiteral("loc"), QStringLiteral("consultar")}, {QStringLiteral("--id"), id}));
    ASSERT_EQ(consultada.codigo, 0) << descreve(consultada);
    EXPECT_EQ(json(consultada).value(QStringLiteral("location")).toString(), location);
}

// The command gives no expiry, yet the created charge must carry 3600 seconds; the lookup by txid
// must then find it ATIVA.
TEST_F(PspLocal, CobrancaCriadaEConsultada)
{
    const ResultadoPix criada = executaPix(
        comando({QStringLiteral("cob"), QStringLiteral("criar")},
                {QStringLiteral("--chave"), QStringLiteral("financeiro@vorna.com.br"),
                 QStringLiteral("--valor"), QStringLiteral("1.234,5"), QStringLiteral("--txid"),
                 TxId, QStringLiteral("--devedor-nome"), QStringLiteral("Açougue Bom Corte"),
                 QStringLiteral("--devedor-documento"), QStringLiteral("11.222.333/0001-81")}));
    ASSERT_EQ(criada.codigo, 0) << descreve(criada);
    const QJsonObject cob = json(criada);
    EXPECT_EQ(cob.value(QStringLiteral("txid")).toString(), TxId);
    // "1.234,5" must come out as the string "1234.50": comma for decimals, dot for thousands, two
    // decimals.
    EXPECT_EQ(cob[QStringLiteral("valor")][QStringLiteral("original")].toString(),
              QStringLiteral("1234.50"));
    EXPECT_EQ(cob[QStringLiteral("devedor")][QStringLiteral("cnpj")].toString(),
              QStringLiteral("11222333000181"));
    EXPECT_EQ(cob[QStringLiteral("calendario")][QStringLiteral("expiracao")].toInt(), 3600);

    const ResultadoPix consultada = executaPix(comando(
        {QStringLiteral("cob"), QStringLiteral("consultar")}, {QStringLiteral("--txid"), TxId}));
    ASSERT_EQ(consultada.codigo, 0) << descreve(consultada);
    EXPECT_EQ(json(consultada).value(QStringLiteral("status")).toString(), QStringLiteral("ATIVA"));
}

TEST_F(PspLocal, RecusasECodigosDeSaida)
{
    // Each variant is a full command with one piece taken out or swapped: the client certificate,
    // the trusted authorities or the secret file.
    QStringList semCertificado = comando({QStringLiteral("loc"), QStringLiteral("consultar")},
                                         {QStringLiteral("--id"), QStringLiteral("7")});
    const qsizetype i = semCertificado.indexOf(QStringLiteral("--certificado"));
    semCertificado.remove(i, 2);
    QStringList semConfiaveis = comando({QStringLiteral("loc"), QStringLiteral("criar")});
    semConfiaveis.remove(semConfiaveis.indexOf(QStringLiteral("--confiaveis")), 2);
    QStringList segredoErrado = comando({QStringLiteral("loc"), QStringLiteral("criar")});
    // The secret file's path is replaced by ca.pem, so the program reads that file's contents as
    // the secret and the token request is refused.
    segredoErrado[segredoErrado.indexOf(arquivo("segredo"))] = arquivo("ca.pem");
    QStringList semSegredo = comando({QStringLiteral("loc"), QStringLiteral("criar")});
    semSegredo.remove(semSegredo.indexOf(QStringLiteral("--client-secret-arquivo")), 2);

    struct Caso
    {
        QStringList args;
        int codigo;
        QString erro;
    };
    // Refusals from the server come back with exit 1 and its message passed through, including the
    // HTTP status. Failed TLS handshakes exit with 1 as communication errors. Mistakes caught
    // before any request exit with 2: no secret, a secret given on the command line, a non-numeric
    // id, or an unknown environment.
    const Caso casos[] = {
        {comando({QStringLiteral("loc"), QStringLiteral("consultar")},
                 {QStringLiteral("--id"), QStringLiteral("99")}),
         1, QStringLiteral("O PSP recusou: HTTP 404 NaoEncontrado: recurso")},
        {comando({QStringLiteral("cob"), QStringLiteral("criar")},
                 {QStringLiteral("--chave"), QStringLiteral("financeiro@vorna.com.br"),
                  QStringLiteral("--valor"), QStringLiteral("10"), QStringLiteral("--devedor-nome"),
                  QStringLiteral("Sem Documento")}),
         1,
         QStringLiteral(
             "Caso o Nome do Devedor seja Informado, é necessário informar CPF ou CNPJ")},
        {comando({QStringLiteral("cob"), QStringLiteral("criar")},
                 {QStringLiteral("--chave"), QStringLiteral("nao-e-chave"),
                  QStringLiteral("--valor"), QStringLiteral("10")}),
         1, QStringLiteral("Chave Inválida: nao-e-chave")},
        // The server refuses a client without certificate; the client refuses a server that
        // no trusted authority signed.
        {semCertificado, 1, QStringLiteral("vorna-pix: Erro de comunicação")},
        {semConfiaveis, 1, QStringLiteral("vorna-pix: Erro de comunicação")},
        {segredoErrado, 1, QStringLiteral("Erro HTTP: 400, Metodo: POST")},
        {semSegredo, 2, QStringLiteral("falta o client_secret")},
        {comando({QStringLiteral("loc"), QStringLiteral("criar")},
                 {QStringLiteral("--client-secret"), ClientSecret}),
         2, QStringLiteral("opção desconhecida: client-secret")},
        {comando({QStringLiteral("loc"), QStringLiteral("consultar")},
                 {QStringLiteral("--id"), QStringLiteral("sete")}),
         2, QStringLiteral("valor inválido para --id: sete")},
        {comando({QStringLiteral("loc"), QStringLiteral("criar")},
                 {QStringLiteral("--ambiente"), QStringLiteral("homologacao")}),
         2, QStringLiteral("ambiente inválido: homologacao")},
    };
    for (const Caso &caso : casos) {
        const ResultadoPix r = executaPix(caso.args);
        SCOPED_TRACE(descreve(r));
        EXPECT_EQ(r.codigo, caso.codigo);
        EXPECT_TRUE(r.erro.contains(caso.erro));
        // Nothing reaches stdout when a command fails, so a caller reading its JSON never sees
        // output from a refused command.
        EXPECT_TRUE(r.saida.isEmpty());
        // The secret shows in no message.
        EXPECT_FALSE(r.erro.contains(ClientSecret));
    }
}

// The request is written to a file and handed to openssl req, whose -verify checks its signature
// against its own public key. RFC2253 prints the subject in reverse order, separated by commas,
// with the accents of name and city already taken off.
TEST_F(PspLocal, PedidoDeCertificadoAssinadoComSha512)
{
    const ResultadoPix r = executaPix(
        {QStringLiteral("csr"), QStringLiteral("--client-id"), ClientId, QStringLiteral("--nome"),
         QStringLiteral("Frigorífico Vorna"), QStringLiteral("--cidade"), QStringLiteral("Chapecó"),
         QStringLiteral("--uf"), QStringLiteral("SC"), QStringLiteral("--aplicacao"),
         QStringLiteral("VORNA ERP"), QStringLiteral("--chave-privada"), arquivo("cliente.key")});
    ASSERT_EQ(r.codigo, 0) << descreve(r);
    QFile csr(arquivo("pedido.csr"));
    ASSERT_TRUE(csr.open(QIODevice::WriteOnly));
    csr.write(r.saida.toUtf8());
    csr.close();

    QProcess processo;
    processo.start(QStringLiteral("openssl"),
                   {QStringLiteral("req"), QStringLiteral("-in"), arquivo("pedido.csr"),
                    QStringLiteral("-noout"), QStringLiteral("-verify"), QStringLiteral("-text"),
                    QStringLiteral("-nameopt"), QStringLiteral("RFC2253")});
    ASSERT_TRUE(processo.waitForFinished(30000));
    EXPECT_EQ(processo.exitCode(), 0) << processo.readAllStandardError().toStdString();
    const QString texto = QString::fromUtf8(processo.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(
        QStringLiteral("C=BR,ST=SC,L=Chapeco,OU=VORNA ERP,O=Frigorifico Vorna,CN=cliente-vorna")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("ecdsa-with-SHA512"))) << texto.toStdString();

    // A private key path that does not exist ends in exit 1 with a read error, not a usage error.
    const ResultadoPix semChave = executaPix(
        {QStringLiteral("csr"), QStringLiteral("--client-id"), ClientId, QStringLiteral("--nome"),
         QStringLiteral("N"), QStringLiteral("--cidade"), QStringLiteral("C"),
         QStringLiteral("--uf"), QStringLiteral("SC"), QStringLiteral("--aplicacao"),
         QStringLiteral("A"), QStringLiteral("--chave-privada"), arquivo("nao-existe.key")});
    EXPECT_EQ(semChave.codigo, 1);
    EXPECT_TRUE(semChave.erro.contains(QStringLiteral("Não foi possível ler o arquivo")));
}

// A bank whose token host and API host differ: each host is set by its option or by the
// settings file, over --url and the bank's defaults.
TEST_F(PspLocal, HostsDoBancoCadaUmNoSeu)
{
    // A second stand-in of the bank for the API; the first one keeps the token.
    QProcess outro;
    // A second server with the same certificates and credentials, whose port is read the same way,
    // so token and API requests can go to different processes.
    outro.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral(VORNA_SOURCE_DIR "/tests/integration/pix/brcode/psp_teste.py"),
                 arquivo("servidor.pem"), arquivo("servidor.key"), arquivo("ca.pem"), ClientId,
                 ClientSecret});
    ASSERT_TRUE(outro.waitForReadyRead(30000)) << outro.readAllStandardError().toStdString();
    const QString api =
        QStringLiteral("https://127.0.0.1:") + QString::fromLatin1(outro.readLine()).trimmed();
    const QString token = QStringLiteral("https://127.0.0.1:") + porta;
    // Port 1 on the loopback, used as a host whose connection fails; the error then names the full
    // URL of the request that went there.
    const QString fechado = QStringLiteral("https://127.0.0.1:1");

    // Writes a settings file in the temporary folder and returns its path. The file is closed when
    // the QFile goes out of scope, after the path is taken.
    const auto ini = [](const QString &nome, const QByteArray &texto) {
        QFile arquivoIni(arquivo(nome));
        EXPECT_TRUE(arquivoIni.open(QIODevice::WriteOnly));
        arquivoIni.write(texto);
        return arquivoIni.fileName();
    };
    const QString separados =
        ini(QStringLiteral("separados.ini"),
            "[Banco341]\nHostAPI=" + api.toUtf8() + "\nHostSeguranca=" + token.toUtf8() + "\n");
    const QString tokenFechado =
        ini(QStringLiteral("fechado.ini"),
            "[Banco341]\nHostAPI=" + api.toUtf8() + "\nHostSeguranca=" + fechado.toUtf8() + "\n");
    // A section whose HostAPI is present but empty, which the program reports as an empty address.
    const QString vazio = ini(QStringLiteral("vazio.ini"), "[Banco341]\nHostAPI=\n");

    // The connection options without --url.
    QStringList base = comando({QStringLiteral("loc"), QStringLiteral("criar")});
    // Without --url the hosts must come from the options or the settings file of each row.
    base.remove(base.indexOf(QStringLiteral("--url")), 2);
    struct Caso
    {
        QStringList mais;
        int codigo;
        QString erro; // empty: done
    };
    // The first three rows succeed: both hosts by option, both by file, and a closed token host in
    // the file overridden by --host-seguranca. The rest fail where the precedence sends them. An
    // option over --url for one host shows the token or API path at the closed port, as does the
    // file's closed token host. A missing or empty settings file also fails. A blank --host-api is
    // a usage error, 2.
    const Caso casos[] = {
        {{QStringLiteral("--host-api"), api, QStringLiteral("--host-seguranca"), token}, 0, {}},
        {{QStringLiteral("--configuracao"), separados}, 0, {}},
        {{QStringLiteral("--configuracao"), tokenFechado, QStringLiteral("--host-seguranca"),
          token},
         0,
         {}},
        {{QStringLiteral("--url"), token, QStringLiteral("--host-seguranca"), fechado},
         1,
         fechado + QStringLiteral("/as/token.oauth2")},
        {{QStringLiteral("--url"), token, QStringLiteral("--host-api"), fechado},
         1,
         fechado + QStringLiteral("/pix_recebimentos/v2/loc")},
        {{QStringLiteral("--configuracao"), tokenFechado},
         1,
         fechado + QStringLiteral("/as/token.oauth2")},
        {{QStringLiteral("--configuracao"), arquivo("nao-existe.ini")},
         1,
         QStringLiteral("Não foi possível ler o arquivo de configuração")},
        {{QStringLiteral("--configuracao"), vazio}, 1, QStringLiteral("Endereço vazio em")},
        {{QStringLiteral("--host-api"), QStringLiteral(" ")},
         2,
         QStringLiteral("valor vazio para --host-api")},
    };
    for (const Caso &caso : casos) {
        const ResultadoPix r = executaPix(base + caso.mais);
        SCOPED_TRACE(caso.mais.join(QLatin1Char(' ')).toStdString() + "\n" + descreve(r));
        EXPECT_EQ(r.codigo, caso.codigo);
        if (caso.codigo == 0) {
            EXPECT_TRUE(json(r)
                            .value(QStringLiteral("location"))
                            .toString()
                            .startsWith(QStringLiteral("pix.exemplo.test/qr/v2/")));
        } else {
            EXPECT_TRUE(r.erro.contains(caso.erro));
        }
    }
    // The second server is stopped here; if an ASSERT above fails, the QProcess destructor kills
    // it instead.
    outro.kill();
    outro.waitForFinished();
}

// A workstation's settings files give the bank's hosts and the certificate files, these taken
// from the file's folder; the user's file over the system's, --configuracao over both, an
// option over everything.
TEST_F(PspLocal, ConfiguracaoDaEstacaoDispensaAsOpcoes)
{
    // PastasConfiguracao gives the paths of the user's and the system's settings files for
    // vorna-pix. The certificates are copied into a folder beside the user's file and named there
    // by relative paths.
    const vorna::test::PastasConfiguracao pastas;
    const QString usuario = pastas.arquivoUsuario(QStringLiteral("vorna-pix"));
    const QString url = QStringLiteral("https://127.0.0.1:") + porta;
    const QString fechado = QStringLiteral("https://127.0.0.1:1");
    const QString certificados = QFileInfo(usuario).path() + QStringLiteral("/certificados");
    ASSERT_TRUE(QDir().mkpath(certificados));
    for (const char *nome : {"cliente.pem", "cliente.key", "ca.pem"}) {
        ASSERT_TRUE(QFile::copy(arquivo(QString::fromLatin1(nome)),
                                certificados + QLatin1Char('/') + QString::fromLatin1(nome)));
    }
    const QByteArray arquivosRelativos = "Certificado=certificados/cliente.pem\n"
                                         "ChavePrivada=certificados/cliente.key\n"
                                         "Confiaveis=certificados/ca.pem\n";
    // The system file points both hosts at the closed port, so any row whose hosts come from it
    // fails at the token URL.
    vorna::test::PastasConfiguracao::escreve(pastas.arquivoSistema(QStringLiteral("vorna-pix")),
                                             "[Banco341]\nHostAPI=" + fechado.toUtf8()
                                                 + "\nHostSeguranca=" + fechado.toUtf8() + "\n");
    // A file for --configuracao that sets only the token host, at the closed port.
    const QString indicado = arquivo(QStringLiteral("indicado.ini"));
    vorna::test::PastasConfiguracao::escreve(
        indicado, "[Banco341]\nHostSeguranca=" + fechado.toUtf8() + "\n");

    // Only the client id and secret: every host and certificate file has to come from the settings
    // files or the row's options.
    const QStringList semConexao = {QStringLiteral("loc"),
                                    QStringLiteral("criar"),
                                    QStringLiteral("--client-id"),
                                    ClientId,
                                    QStringLiteral("--client-secret-arquivo"),
                                    arquivo("segredo")};
    struct Caso
    {
        const char *nome;
        QByteArray usuario;
        QStringList mais;
        QString erro; // empty: done
    };
    const QByteArray hosts = "HostAPI=" + url.toUtf8() + "\nHostSeguranca=" + url.toUtf8() + "\n";
    // Each row rewrites the user's file and may add options. Everything from it succeeds, and
    // dropping its hosts lets the system's closed ones through. --configuracao and --host-api each
    // win over it and fail at the closed port. Without certificate entries the server refuses the
    // TLS connection, naming 127.0.0.1. An --certificado pointing to a missing file wins over the
    // file's certificate, and the error names it.
    const Caso casos[] = {
        {"tudo do arquivo do usuario", "[Banco341]\n" + hosts + arquivosRelativos, {}, {}},
        {"hosts do sistema sem os do usuario",
         "[Banco341]\n" + arquivosRelativos,
         {},
         fechado + QStringLiteral("/as/token.oauth2")},
        {"o indicado vale sobre o do usuario",
         "[Banco341]\n" + hosts + arquivosRelativos,
         {QStringLiteral("--configuracao"), indicado},
         fechado + QStringLiteral("/as/token.oauth2")},
        {"a opcao vale sobre os arquivos",
         "[Banco341]\n" + hosts + arquivosRelativos,
         {QStringLiteral("--host-api"), fechado},
         fechado + QStringLiteral("/pix_recebimentos/v2/loc")},
        {"sem os certificados o PSP recusa a conexao",
         "[Banco341]\n" + hosts,
         {},
         QStringLiteral("127.0.0.1")},
        {"o certificado da opcao vale sobre o do arquivo",
         "[Banco341]\n" + hosts + arquivosRelativos,
         {QStringLiteral("--certificado"), arquivo("nao-existe.pem")},
         QStringLiteral("nao-existe.pem")},
    };
    for (const Caso &caso : casos) {
        // Rewritten before each row so no row inherits the last one's settings; the system file
        // and the certificates stay the same for all rows.
        vorna::test::PastasConfiguracao::escreve(usuario, caso.usuario);
        const ResultadoPix r = executaPix(semConexao + caso.mais);
        SCOPED_TRACE(std::string(caso.nome) + "\n" + descreve(r));
        if (caso.erro.isEmpty()) {
            EXPECT_EQ(r.codigo, 0);
            EXPECT_TRUE(json(r)
                            .value(QStringLiteral("location"))
                            .toString()
                            .startsWith(QStringLiteral("pix.exemplo.test/qr/v2/")));
        } else {
            // Every failing row here exits with 1, never the usage code 2, since the options given
            // are all well formed.
            EXPECT_EQ(r.codigo, 1);
            EXPECT_TRUE(r.erro.contains(caso.erro));
        }
    }
}

} // namespace
