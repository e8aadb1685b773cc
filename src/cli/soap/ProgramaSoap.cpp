/*
 * Drives the vorna-soap tool over the run-time registry of SOAP ports. It lists ports and
 * operations, writes a port's WSDL, builds a request envelope from JSON arguments, or sends the
 * call over HTTP and prints the result as JSON. executaVornaSoap parses one global set of options,
 * answers help and version, loads the settings and their provider namespaces, and then runs
 * executa while AvisosNoErro sends the run-time's warnings to stderr. ErroUso and ErroSoap of
 * usage type give the usage exit code, other ErroSoap give the failure code, and every stderr text
 * passes through legivel.
 */
#include "cli/soap/ProgramaSoap.h"

#include "cli/comum/AjudaCli.h"
#include "cli/comum/ConfiguracaoCli.h"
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
#include <optional>

namespace vorna::cli::soap {

namespace rt = vorna::integration::soap;

namespace {

const QString Programa = QStringLiteral("vorna-soap");
// The service's address that "wsdl" writes without --endereco.
const QString EnderecoWsdlPadrao = QStringLiteral("http://localhost/");

// One option: its name without dashes, the value placeholder shown in help, and its description.
struct OpcaoSoap
{
    QString nome;
    QString valor; // name of the value
    QString descricao;
};

// Every option but help and version; --espaco applies to every command.
const QList<OpcaoSoap> &opcoes()
{
    // Every option here is added to the one parser, so each command accepts all of them; the
    // per-command lists in comandos only shape help. The default for tempo-limite is read from a
    // default-constructed ConfiguracaoHttp, so the help text follows the run-time's default.
    static const QList<OpcaoSoap> lista = {
        {u"url"_qs, u"URL"_qs,
         QStringLiteral("endereço do serviço (configuração: Enderecos/PORTA) (padrão: nenhum; "
                        "sem ele e sem configuração o comando é recusado)")},
        {u"json"_qs, u"ARGS"_qs,
         QStringLiteral("parâmetros da operação: objeto JSON com os parâmetros pelo nome, ou "
                        "@ARQUIVO com esse objeto (padrão: {})")},
        {u"ca"_qs, u"ARQUIVO"_qs,
         QStringLiteral("certificados de AC confiáveis (PEM) (padrão: os do sistema)")},
        {u"tempo-limite"_qs, u"SEGUNDOS"_qs,
         QStringLiteral("tempo máximo da chamada inteira (padrão: %1)")
             .arg(rt::ConfiguracaoHttp().tempoLimiteSegundos)},
        {u"endereco"_qs, u"URL"_qs,
         QStringLiteral("endereço do serviço escrito no WSDL (padrão: %1)")
             .arg(EnderecoWsdlPadrao)},
        {u"espaco"_qs, u"PROVEDOR=URI"_qs,
         QStringLiteral("troca o espaço de nomes de um provedor (ravex, safetrace, pamcard); "
                        "repetível (configuração: EspacosProvedores/PROVEDOR) (padrão: o da "
                        "ligação)")},
    };
    return lista;
}

// A command as help shows it: its name, the positional placeholders, the names of its options in
// opcoes(), and a summary. The actual dispatch by name happens in executa.
struct ComandoSoap
{
    QString nome;
    QString argumentos;
    QStringList opcoes; // its own options
    QString resumo;
};

const QList<ComandoSoap> &comandos()
{
    static const QList<ComandoSoap> lista = {
        {u"servicos"_qs,
         {},
         {},
         QStringLiteral("lista as interfaces (portas) registradas e suas "
                        "operações")},
        {u"envelope"_qs,
         u"PORTA OPERACAO"_qs,
         {u"json"_qs},
         QStringLiteral("mostra o envelope SOAP da requisição")},
        {u"chamar"_qs,
         u"PORTA OPERACAO"_qs,
         {u"url"_qs, u"json"_qs, u"ca"_qs, u"tempo-limite"_qs},
         QStringLiteral("envia a requisição e mostra o resultado em JSON")},
        {u"wsdl"_qs, u"PORTA"_qs, {u"endereco"_qs}, QStringLiteral("escreve o WSDL da porta")},
    };
    return lista;
}

// Only names present in opcoes() may be passed here; the end of the loop is marked unreachable.
const OpcaoSoap &opcao(const QString &nome)
{
    for (const OpcaoSoap &o : opcoes())
        if (o.nome == nome)
            return o;
    Q_UNREACHABLE();
}

QString rotulo(const OpcaoSoap &o)
{
    return QStringLiteral("--%1 %2").arg(o.nome, o.valor);
}

// These rows appear in both the general help and a command's help; the caller chooses the wording
// of the help row.
LinhasAjuda linhasGlobais(const QString &ajuda)
{
    return {{rotulo(opcao(u"espaco"_qs)), opcao(u"espaco"_qs).descricao},
            {u"-h, --help, --ajuda"_qs, ajuda}};
}

const QString Notas = QStringLiteral(
    "PORTA é o nome da interface (ou Unidade.Nome quando duas unidades usam o mesmo nome).\n"
    "ARGS é um objeto JSON com os parâmetros pelo nome, ou @ARQUIVO com esse objeto.\n");

QString ajudaGeral()
{
    LinhasAjuda linhas;
    for (const ComandoSoap &c : comandos())
        linhas.append({(c.nome + u' ' + c.argumentos).trimmed(), c.resumo});
    LinhasAjuda globais =
        linhasGlobais(QStringLiteral("mostra esta ajuda; depois de um comando, a do comando"));
    globais.append({u"--version"_qs, QStringLiteral("mostra o nome e a versão do programa")});
    return QStringLiteral("Uso: %1 COMANDO [argumentos] [opções]\n\nComandos:\n").arg(Programa)
        + duasColunas(linhas) + u'\n' + Notas + QStringLiteral("\nOpções globais:\n")
        + duasColunas(globais)
        + QStringLiteral("\nAjuda de um comando: %1 COMANDO --help (ex.: %1 chamar --help)\n")
              .arg(Programa)
        + textoConfiguracao(Programa) + textoSaida();
}

// Puts each of the command's options in brackets on the usage line and also lists it in its own
// table. Commands without positionals skip the PORTA/ARGS notes.
QString ajudaComando(const ComandoSoap &c)
{
    QString uso = QStringLiteral("Uso: %1 %2").arg(Programa, c.nome);
    if (!c.argumentos.isEmpty())
        uso += u' ' + c.argumentos;
    LinhasAjuda proprias;
    for (const QString &nome : c.opcoes) {
        uso += QStringLiteral(" [%1]").arg(rotulo(opcao(nome)));
        proprias.append({rotulo(opcao(nome)), opcao(nome).descricao});
    }
    QString texto = uso + QStringLiteral("\n  ") + c.resumo + u'\n';
    if (!c.argumentos.isEmpty())
        texto += u'\n' + Notas;
    if (!proprias.isEmpty())
        texto += QStringLiteral("\nOpções:\n") + duasColunas(proprias);
    return texto + QStringLiteral("\nOpções globais:\n")
        + duasColunas(linhasGlobais(QStringLiteral("mostra esta ajuda")))
        + textoConfiguracao(Programa) + textoSaida();
}

// The help of the command the positional arguments name, else the tool's.
QString ajudaPara(const QStringList &posicionais)
{
    // Only the first positional is looked at, so "vorna-soap chamar X --help" still gives the help
    // of chamar. An unknown first word falls back to the general help.
    for (const ComandoSoap &c : comandos())
        if (!posicionais.isEmpty() && posicionais.first() == c.nome)
            return ajudaComando(c);
    return ajudaGeral();
}

class ErroUso : public std::runtime_error
{
public:
    explicit ErroUso(const QString &texto) : std::runtime_error(texto.toStdString()) {}
};

// Texts that come from outside (a server's fault, a file) shown without control characters
// that could drive the terminal.
QString legivel(const QString &texto)
{
    // Keeps newline, printable ASCII and everything from U+00A0 up. Tab, carriage return, other
    // control characters, DEL and U+0080 to U+009F become \xNN, for example ESC becomes \x1b.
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

// A list recurses into its item type and adds [] for each level. A type found in the class
// registry shows its wire name, and any other type falls back to the XSD name of its kind.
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

// Writes one line per port as Unidade.Nome with its style and namespace, then one indented line
// per operation. Output parameters are marked "out " and in-out parameters "var ", and the return
// type follows "->" when the operation has one.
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

// The reference comes from InvRegistry's lookup, and a name it does not know is a usage error.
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

// A leading @ makes the rest of the value a file path whose bytes are used instead. An absent
// option, an empty value or an empty file all become {}. An unreadable file and JSON the parser
// rejects are both usage errors.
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

// The count includes the command word, so servicos needs 1, wsdl needs 2, and envelope and chamar
// need 3.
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
    // The state is static because Qt's handler is a plain function, so only one instance may live
    // at a time. The previous handler is kept so the destructor can put it back.
    explicit AvisosNoErro(EscreveErro escreve)
    {
        sEscreve = std::move(escreve);
        sAnterior = qInstallMessageHandler(&trata);
    }
    // The previous handler is restored before the writer is cleared, so trata is no longer
    // installed once sEscreve is empty.
    ~AvisosNoErro()
    {
        qInstallMessageHandler(sAnterior);
        sEscreve = {};
    }
    AvisosNoErro(const AvisosNoErro &) = delete;
    AvisosNoErro &operator=(const AvisosNoErro &) = delete;

private:
    // A message is matched to the SOAP warnings category by its name, whatever its type. Any other
    // message goes to the previous handler, or is dropped when there was none.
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
    // The value is split at the first '=', so the URI may contain more of them: p=urn:a=b gives
    // provider p and URI urn:a=b. A value with no '=', an empty provider (=x) or an empty URI (x=)
    // is refused.
    for (const QString &valor : valores) {
        const auto igual = valor.indexOf(u'=');
        if (igual <= 0 || igual == valor.size() - 1)
            throw ErroUso(QStringLiteral("--espaco espera PROVEDOR=URI, não \"%1\".").arg(valor));
        integration::services::defineEspacoProvedor(valor.left(igual), valor.mid(igual + 1));
    }
}

// The service's address: --url, else the settings' Enderecos/Unidade.Nome or Enderecos/Nome.
QString enderecoDoServico(const QCommandLineParser &linha, const ConfiguracaoCli &configuracao,
                          const rt::InfoPorta &p)
{
    if (linha.isSet(u"url"_qs))
        return linha.value(u"url"_qs);
    // The qualified key is tried before the bare one, so Enderecos/Unidade.Nome wins over
    // Enderecos/Nome. A key left at its default is skipped, but a key set only to blanks is an
    // error and does not fall through.
    for (const QString &nome : {p.unidade + u'.' + p.nome, p.nome}) {
        const ValorConfigurado endereco = configuracao.valor(u"Enderecos/"_qs + nome);
        if (endereco.origem == OrigemValor::Padrao)
            continue;
        if (endereco.valor.trimmed().isEmpty())
            throw ErroUso(
                QStringLiteral("Endereço vazio em %1: Enderecos/%2").arg(endereco.arquivo, nome));
        return endereco.valor.trimmed();
    }
    throw ErroUso(QStringLiteral("Informe o endereço do serviço com --url. Ele também pode vir "
                                 "da configuração, chave Enderecos/%1.")
                      .arg(p.nome));
}

// The providers' namespaces of the settings files; --espaco comes after and wins.
void leEspacosConfigurados(const ConfiguracaoCli &configuracao)
{
    // Each key of the EspacosProvedores group names a provider. These are applied before executa
    // applies --espaco, so the command line overrides them.
    const QMap<QString, ValorConfigurado> espacos = configuracao.grupo(u"EspacosProvedores"_qs);
    for (auto it = espacos.cbegin(); it != espacos.cend(); ++it)
        integration::services::defineEspacoProvedor(it.key(), it.value().valor);
}

// --espaco is applied before the dispatch, so every command, including servicos and wsdl, sees the
// overridden namespaces. The first positional picks the command.
int executa(const QCommandLineParser &linha, const ConfiguracaoCli &configuracao, QIODevice &saida)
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
                                                             : EnderecoWsdlPadrao;
        saida.write(rt::escreveWsdl(porta(pos[1]), endereco));
    } else if (comando == u"envelope") {
        exigePosicionais(pos, 3, u"envelope PORTA OPERACAO --json ARGS"_qs);
        const auto &p = porta(pos[1]);
        // The port and operation are resolved before --json is read, so a bad name is reported
        // before bad JSON.
        rt::ChamadaJson chamada(p, operacao(p, pos[2]));
        const auto argumentos = argumentosJson(linha);
        chamada.defineArgumentos(argumentos.valor, argumentos.numeros);
        saida.write(chamada.envelope() + '\n');
    } else if (comando == u"chamar") {
        exigePosicionais(pos, 3, u"chamar --url URL PORTA OPERACAO --json ARGS"_qs);
        const auto &p = porta(pos[1]);
        // The address is resolved before the call is built, so a missing --url or settings key is
        // reported before any JSON error.
        const QString url = enderecoDoServico(linha, configuracao, p);
        rt::ChamadaJson chamada(p, operacao(p, pos[2]));
        const auto argumentos = argumentosJson(linha);
        chamada.defineArgumentos(argumentos.valor, argumentos.numeros);
        rt::ConfiguracaoHttp http;
        http.arquivoCa = linha.value(u"ca"_qs);
        // The value must be a positive integer: 0, negative numbers and text such as 10s are
        // refused. Without the option the ConfiguracaoHttp default stays.
        if (linha.isSet(u"tempo-limite"_qs)) {
            bool ok = false;
            http.tempoLimiteSegundos = linha.value(u"tempo-limite"_qs).toInt(&ok);
            if (!ok || http.tempoLimiteSegundos <= 0)
                throw ErroUso(QStringLiteral("--tempo-limite espera um número de segundos."));
        }
        rt::THTTPRIO rio(url, http);
        rio.invoca(p, chamada.chamada());
        // The answer is read back from chamada and printed as JSON indented by two spaces, with a
        // newline at the end.
        saida.write(QByteArray::fromStdString(chamada.resultado().dump(2)) + '\n');
    } else {
        throw ErroUso(comando.isEmpty() ? QStringLiteral("Informe um comando.")
                                        : QStringLiteral("Comando desconhecido: %1").arg(comando));
    }
    return SaidaOk;
}

} // namespace

// The result goes to the given devices instead of the process streams, and the exit code is
// returned. QCommandLineParser::parse skips the first element as the program name, so argumentos
// must start with it.
int executaVornaSoap(const QStringList &argumentos, QIODevice &saida, QIODevice &erro)
{
    QCommandLineParser linha;
    const QCommandLineOption opcaoAjuda(QStringList{u"h"_qs, u"help"_qs, u"ajuda"_qs});
    const QCommandLineOption opcaoVersao(u"version"_qs);
    linha.addOption(opcaoAjuda);
    linha.addOption(opcaoVersao);
    for (const OpcaoSoap &o : opcoes())
        linha.addOption({o.nome, o.descricao, o.valor});
    auto escreveErro = [&erro](const QString &texto) {
        erro.write(legivel(texto).toUtf8() + '\n');
    };
    const QString dica = QStringLiteral("\nUse %1 --help para ver os comandos.").arg(Programa);
    if (!linha.parse(argumentos)) {
        // The parser's own texts are English.
        const QStringList desconhecidas = linha.unknownOptionNames();
        // Qt gives unknown names without dashes, so one-letter names get "-" and longer names
        // "--", as in -x and --xyz. A failure with no unknown name is reported as a missing value
        // for the last argument.
        escreveErro((desconhecidas.isEmpty()
                         ? QStringLiteral("Falta o valor de %1.").arg(argumentos.last())
                         : QStringLiteral("Opção desconhecida: %1%2")
                               .arg(desconhecidas.first().size() == 1 ? u"-"_qs : u"--"_qs,
                                    desconhecidas.first()))
                    + dica);
        return SaidaUso;
    }
    // Help and version are answered before the settings load, so they work even when the settings
    // files are broken.
    if (linha.isSet(opcaoAjuda)) {
        saida.write(ajudaPara(linha.positionalArguments()).toUtf8());
        return SaidaOk;
    }
    if (linha.isSet(opcaoVersao)) {
        saida.write(textoVersao(Programa).toUtf8());
        return SaidaOk;
    }
    // The optional lets construction happen inside the try, so errors from building the settings
    // and from reading their namespaces are both caught below.
    std::optional<ConfiguracaoCli> configuracao;
    try {
        configuracao.emplace(Programa);
        leEspacosConfigurados(*configuracao);
    } catch (const ErroConfiguracao &e) {
        escreveErro(QStringLiteral("Configuração: %1").arg(e.mensagem()));
        return SaidaUso;
    } catch (const rt::ErroSoap &e) {
        escreveErro(QStringLiteral("Configuração: %1").arg(e.mensagem()));
        return SaidaUso;
    }
    try {
        // The handler is swapped only for executa. avisos is destroyed when the try block is left,
        // before any catch clause writes.
        const AvisosNoErro avisos(escreveErro);
        return executa(linha, *configuracao, saida);
    } catch (const ErroUso &e) {
        escreveErro(QString::fromUtf8(e.what()) + dica);
        return SaidaUso;
    } catch (const rt::ErroSoap &e) {
        // An ErroSoap of usage type is shown without the "Erro:" prefix and without the hint.
        if (e.tipo() == rt::ErroSoap::Tipo::Uso) {
            escreveErro(e.mensagem());
            return SaidaUso;
        }
        escreveErro(QStringLiteral("Erro: %1").arg(e.mensagem()));
        return SaidaFalha;
    }
}

} // namespace vorna::cli::soap
