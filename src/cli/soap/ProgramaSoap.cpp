#include "cli/soap/ProgramaSoap.h"

#include "integration/services/RegistroServicos.h"
#include "integration/soap/ErroSoap.h"
#include "integration/soap/Escalares.h"
#include "integration/soap/Json.h"
#include "integration/soap/Leitor.h"
#include "integration/soap/THTTPRIO.h"
#include "integration/soap/Wsdl.h"

#include <QCommandLineParser>
#include <QFile>

#include <functional>

namespace vorna::cli::soap {

namespace rt = vorna::integration::soap;

namespace {

const QString ajuda = QStringLiteral(
    "Uso:\n"
    "  vorna-soap servicos\n"
    "      lista as interfaces (portas) registradas e suas operações\n"
    "  vorna-soap envelope PORTA OPERACAO --json ARGS\n"
    "      mostra o envelope SOAP da requisição\n"
    "  vorna-soap chamar --url URL PORTA OPERACAO --json ARGS [--ca ARQUIVO]\n"
    "                    [--tempo-limite SEGUNDOS]\n"
    "      envia a requisição e mostra o resultado em JSON\n"
    "  vorna-soap wsdl PORTA [--endereco URL]\n"
    "      escreve o WSDL da porta\n"
    "\n"
    "PORTA é o nome da interface (ou Unidade.Nome quando duas unidades usam o mesmo nome).\n"
    "ARGS é um objeto JSON com os parâmetros pelo nome, ou @ARQUIVO com esse objeto.\n"
    "--espaco PROVEDOR=URI (repetível) troca o espaço de nomes de um provedor (ravex,\n"
    "safetrace, pamcard); o padrão vem da configuração, chave EspacosProvedores/PROVEDOR.\n");

class ErroUso : public std::runtime_error
{
public:
    explicit ErroUso(const QString &texto) : std::runtime_error(texto.toStdString()) {}
};

// Texts that come from outside (a server's fault, a file) shown without control characters
// that could drive the terminal.
QString legivel(const QString &texto)
{
    QString saida;
    for (const QChar c : texto) {
        const auto u = c.unicode();
        if (u == u'\n' || u >= 0xA0 || (u >= 0x20 && u < 0x7F))
            saida += c;
        else
            saida += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
    }
    return saida;
}

QString nomeTipo(const rt::TipoInfo &tipo)
{
    if (tipo.genero == rt::Genero::Lista)
        return nomeTipo(tipo.item()) + u"[]"_qs;
    if (const rt::InfoTipo *info = rt::RemClassRegistry().busca(tipo.tipo))
        return info->nomeFio();
    return rt::nomeXsd(tipo.genero);
}

QString nomeEstilo(rt::Estilo estilo)
{
    switch (estilo) {
    case rt::Estilo::Rpc:
        return QStringLiteral("RPC/encoded");
    case rt::Estilo::Documento:
        return QStringLiteral("document/literal");
    case rt::Estilo::HttpGet:
        return QStringLiteral("HTTP GET");
    case rt::Estilo::HttpPost:
        return QStringLiteral("HTTP POST");
    }
    return {};
}

QString servicos()
{
    QString texto;
    for (const rt::InfoPorta *porta : rt::InvRegistry().portas()) {
        texto += QStringLiteral("%1.%2 (%3; %4)\n")
                     .arg(porta->unidade, porta->nome, nomeEstilo(porta->estilo), porta->espaco);
        for (const auto &op : porta->operacoes) {
            QStringList parametros;
            for (const auto &p : op.parametros)
                parametros << QStringLiteral("%1%2: %3")
                                  .arg(p.direcao == rt::Direcao::Saida              ? u"out "_qs
                                           : p.direcao == rt::Direcao::EntradaSaida ? u"var "_qs
                                                                                    : QString(),
                                       p.nome, nomeTipo(*p.tipo));
            texto += QStringLiteral("  %1(%2)%3\n")
                         .arg(op.nome, parametros.join(u", "_qs),
                              op.retorno ? u" -> "_qs + nomeTipo(*op.retorno) : QString());
        }
    }
    return texto;
}

const rt::InfoPorta &porta(const QString &nome)
{
    const rt::InfoPorta *p = rt::InvRegistry().busca(nome);
    if (!p)
        throw ErroUso(
            QStringLiteral("Porta \"%1\" não registrada (veja vorna-soap servicos).").arg(nome));
    return *p;
}

const rt::InfoOperacao &operacao(const rt::InfoPorta &p, const QString &nome)
{
    const rt::InfoOperacao *op = p.operacao(nome);
    if (!op)
        throw ErroUso(QStringLiteral("A porta %1 não tem a operação \"%2\".").arg(p.nome, nome));
    return *op;
}

rt::DocumentoJson argumentosJson(const QCommandLineParser &linha)
{
    QByteArray texto = linha.value(u"json"_qs).toUtf8();
    if (texto.startsWith('@')) {
        QFile arquivo(QString::fromUtf8(texto.mid(1)));
        if (!arquivo.open(QIODevice::ReadOnly))
            throw ErroUso(QStringLiteral("Não foi possível ler %1: %2")
                              .arg(arquivo.fileName(), arquivo.errorString()));
        texto = arquivo.readAll();
    }
    if (texto.isEmpty())
        texto = "{}";
    try {
        return rt::leDocumentoJson(texto);
    } catch (const nlohmann::json::exception &e) {
        throw ErroUso(
            QStringLiteral("JSON inválido em --json: %1").arg(QString::fromUtf8(e.what())));
    }
}

void exigePosicionais(const QStringList &posicionais, qsizetype quantos, const QString &uso)
{
    if (posicionais.size() != quantos)
        throw ErroUso(QStringLiteral("Uso: vorna-soap %1").arg(uso));
}

// Writes a text to the standard error as a user may read it.
using EscreveErro = std::function<void(const QString &)>;

// While it lives, the warnings of the answers the run-time reads go to the command's standard
// error as "Aviso: ..."; other messages to the handler installed before.
class AvisosNoErro
{
public:
    explicit AvisosNoErro(EscreveErro escreve)
    {
        sEscreve = std::move(escreve);
        sAnterior = qInstallMessageHandler(&trata);
    }
    ~AvisosNoErro()
    {
        qInstallMessageHandler(sAnterior);
        sEscreve = {};
    }
    AvisosNoErro(const AvisosNoErro &) = delete;
    AvisosNoErro &operator=(const AvisosNoErro &) = delete;

private:
    static void trata(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
    {
        if (qstrcmp(contexto.category, rt::avisosSoap().categoryName()) == 0)
            sEscreve(QStringLiteral("Aviso: %1").arg(texto));
        else if (sAnterior)
            sAnterior(tipo, contexto, texto);
    }

    static inline EscreveErro sEscreve;
    static inline QtMessageHandler sAnterior = nullptr;
};

// The providers' namespaces given as PROVEDOR=URI, before any binding is used.
void defineEspacos(const QStringList &valores)
{
    for (const QString &valor : valores) {
        const auto igual = valor.indexOf(u'=');
        if (igual <= 0 || igual == valor.size() - 1)
            throw ErroUso(QStringLiteral("--espaco espera PROVEDOR=URI, não \"%1\".").arg(valor));
        integration::services::defineEspacoProvedor(valor.left(igual), valor.mid(igual + 1));
    }
}

int executa(const QCommandLineParser &linha, QIODevice &saida)
{
    defineEspacos(linha.values(u"espaco"_qs));
    const QStringList pos = linha.positionalArguments();
    const QString comando = pos.value(0);
    if (comando == u"servicos") {
        exigePosicionais(pos, 1, u"servicos"_qs);
        saida.write(servicos().toUtf8());
    } else if (comando == u"wsdl") {
        exigePosicionais(pos, 2, u"wsdl PORTA [--endereco URL]"_qs);
        const QString endereco = linha.isSet(u"endereco"_qs) ? linha.value(u"endereco"_qs)
                                                             : u"http://localhost/"_qs;
        saida.write(rt::escreveWsdl(porta(pos[1]), endereco));
    } else if (comando == u"envelope") {
        exigePosicionais(pos, 3, u"envelope PORTA OPERACAO --json ARGS"_qs);
        const auto &p = porta(pos[1]);
        rt::ChamadaJson chamada(p, operacao(p, pos[2]));
        const auto argumentos = argumentosJson(linha);
        chamada.defineArgumentos(argumentos.valor, argumentos.numeros);
        saida.write(chamada.envelope() + '\n');
    } else if (comando == u"chamar") {
        exigePosicionais(pos, 3, u"chamar --url URL PORTA OPERACAO --json ARGS"_qs);
        if (!linha.isSet(u"url"_qs))
            throw ErroUso(QStringLiteral("Informe o endereço do serviço com --url."));
        const auto &p = porta(pos[1]);
        rt::ChamadaJson chamada(p, operacao(p, pos[2]));
        const auto argumentos = argumentosJson(linha);
        chamada.defineArgumentos(argumentos.valor, argumentos.numeros);
        rt::ConfiguracaoHttp configuracao;
        configuracao.arquivoCa = linha.value(u"ca"_qs);
        if (linha.isSet(u"tempo-limite"_qs)) {
            bool ok = false;
            configuracao.tempoLimiteSegundos = linha.value(u"tempo-limite"_qs).toInt(&ok);
            if (!ok || configuracao.tempoLimiteSegundos <= 0)
                throw ErroUso(QStringLiteral("--tempo-limite espera um número de segundos."));
        }
        rt::THTTPRIO rio(linha.value(u"url"_qs), configuracao);
        rio.invoca(p, chamada.chamada());
        saida.write(QByteArray::fromStdString(chamada.resultado().dump(2)) + '\n');
    } else {
        throw ErroUso(comando.isEmpty() ? QStringLiteral("Informe um comando.")
                                        : QStringLiteral("Comando desconhecido: %1").arg(comando));
    }
    return SaidaOk;
}

} // namespace

int executaVornaSoap(const QStringList &argumentos, QIODevice &saida, QIODevice &erro)
{
    QCommandLineParser linha;
    linha.setApplicationDescription(ajuda);
    const QCommandLineOption opcaoAjuda({u"h"_qs, u"help"_qs, u"ajuda"_qs},
                                        QStringLiteral("Mostra esta ajuda."));
    linha.addOption(opcaoAjuda);
    linha.addOption({u"url"_qs, QStringLiteral("Endereço do serviço."), u"URL"_qs});
    linha.addOption({u"json"_qs, QStringLiteral("Parâmetros em JSON (ou @ARQUIVO)."), u"ARGS"_qs});
    linha.addOption(
        {u"ca"_qs, QStringLiteral("Certificados de AC confiáveis (PEM)."), u"ARQUIVO"_qs});
    linha.addOption(
        {u"tempo-limite"_qs, QStringLiteral("Tempo limite da chamada."), u"SEGUNDOS"_qs});
    linha.addOption({u"endereco"_qs, QStringLiteral("Endereço do serviço no WSDL."), u"URL"_qs});
    linha.addOption(
        {u"espaco"_qs, QStringLiteral("Espaço de nomes de um provedor."), u"PROVEDOR=URI"_qs});
    auto escreveErro = [&erro](const QString &texto) {
        erro.write(legivel(texto).toUtf8() + '\n');
    };
    if (!linha.parse(argumentos)) {
        escreveErro(linha.errorText() + u"\nUse vorna-soap --ajuda."_qs);
        return SaidaUso;
    }
    if (linha.isSet(opcaoAjuda)) {
        saida.write(ajuda.toUtf8());
        return SaidaOk;
    }
    try {
        const AvisosNoErro avisos(escreveErro);
        return executa(linha, saida);
    } catch (const ErroUso &e) {
        escreveErro(QString::fromUtf8(e.what()) + u"\nUse vorna-soap --ajuda."_qs);
        return SaidaUso;
    } catch (const rt::ErroSoap &e) {
        if (e.tipo() == rt::ErroSoap::Tipo::Uso) {
            escreveErro(e.mensagem());
            return SaidaUso;
        }
        escreveErro(QStringLiteral("Erro: %1").arg(e.mensagem()));
        return SaidaFalha;
    }
}

} // namespace vorna::cli::soap
