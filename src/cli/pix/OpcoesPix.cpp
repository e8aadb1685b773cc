/*
 * Parses the vorna-pix command line against one static table of commands, where each entry holds
 * its words, its positional argument names and its options, and builds the usage and help texts
 * from that same table. leOpcoesPix matches the leading words to an entry. leComando then gives
 * the remaining arguments to a fresh QCommandLineParser that knows only that command's options,
 * and returns either a filled OpcoesPix or a one-line error. Help and version requests skip the
 * checks for required options and become ComandoPix::Ajuda or Versao results, which ajudaPix later
 * turns into text.
 */
#include "cli/pix/OpcoesPix.h"

#include "cli/comum/AjudaCli.h"

#include <QCommandLineParser>

namespace vorna::cli::pix {

namespace {

// One option of a command: its name without dashes, the placeholder shown after it in usage, its
// help text, and whether leComando reports its absence.
struct DefinicaoOpcao
{
    QString nome;
    QString valor; // name of the value
    QString descricao;
    bool obrigatoria = false;
};

// One command: the words that select it, such as cob then criar, the enum value leComando stores,
// the positional names whose count must match exactly, the options in usage order, and a one-line
// summary.
struct DefinicaoComando
{
    QStringList palavras;
    ComandoPix comando;
    QStringList argumentos; // names of the positional arguments, all required
    QList<DefinicaoOpcao> opcoes;
    QString resumo;
};

// Shorthand for a required option. The brace form used elsewhere leaves obrigatoria false.
DefinicaoOpcao obrigatoria(const QString &nome, const QString &valor, const QString &descricao)
{
    return {nome, valor, descricao, true};
}

// The lambda runs once, on the first call, and the list then lives for the process. Matching,
// usage lines and help all walk it in this order, so the order here is the order shown in help.
const QList<DefinicaoComando> &definicoes()
{
    static const QList<DefinicaoComando> lista = [] {
        // Options shared by several commands are defined once here, so their names and texts stay
        // the same across those commands.
        const DefinicaoOpcao nome = obrigatoria(QStringLiteral("nome"), QStringLiteral("N"),
                                                QStringLiteral("nome do recebedor"));
        const DefinicaoOpcao cidade = obrigatoria(QStringLiteral("cidade"), QStringLiteral("C"),
                                                  QStringLiteral("cidade do recebedor"));
        const DefinicaoOpcao cep{QStringLiteral("cep"), QStringLiteral("CEP"),
                                 QStringLiteral("CEP do recebedor")};
        const DefinicaoOpcao valor{QStringLiteral("valor"), QStringLiteral("V"),
                                   QStringLiteral("valor, como 1.500,50, 1500,50 ou 1500.50; sem "
                                                  "ele o pagador informa o valor")};
        const DefinicaoOpcao senhaChave{
            QStringLiteral("senha-chave-arquivo"), QStringLiteral("ARQUIVO"),
            QStringLiteral("arquivo com a senha da chave privada cifrada; sem ele vale a "
                           "variável VORNA_PIX_SENHA_CHAVE")};
        const DefinicaoOpcao png{
            QStringLiteral("png"), QStringLiteral("ARQUIVO"),
            QStringLiteral("grava também a imagem do QR Code em PNG (padrão: só o texto)")};

        QList<DefinicaoComando> l;
        l.append({{QStringLiteral("brcode"), QStringLiteral("estatico")},
                  ComandoPix::BRCodeEstatico,
                  {},
                  {obrigatoria(QStringLiteral("chave"), QStringLiteral("K"),
                               QStringLiteral("chave Pix do recebedor")),
                   nome,
                   cidade,
                   valor,
                   {QStringLiteral("txid"), QStringLiteral("T"),
                    QStringLiteral("identificador da transação (até 25 letras e dígitos) (padrão: "
                                   "***, nenhum)")},
                   {QStringLiteral("info"), QStringLiteral("I"),
                    QStringLiteral("informação adicional ao pagador")},
                   cep,
                   png},
                  QStringLiteral("mostra o Pix Copia e Cola de um QR Code estático")});
        l.append({{QStringLiteral("brcode"), QStringLiteral("dinamico")},
                  ComandoPix::BRCodeDinamico,
                  {},
                  {obrigatoria(QStringLiteral("location"), QStringLiteral("URL"),
                               QStringLiteral("URL da location criada no PSP")),
                   nome,
                   cidade,
                   valor,
                   {QStringLiteral("txid"), QStringLiteral("T"),
                    QStringLiteral("identificador da transação (26 a 35 letras e dígitos) (padrão: "
                                   "***, nenhum)")},
                   cep,
                   png},
                  QStringLiteral("mostra o Pix Copia e Cola de um QR Code dinâmico")});
        // brcode ler takes exactly one positional TEXTO and no options.
        l.append({{QStringLiteral("brcode"), QStringLiteral("ler")},
                  ComandoPix::BRCodeLer,
                  {QStringLiteral("TEXTO")},
                  {},
                  QStringLiteral("mostra em JSON os campos de um Pix Copia e Cola, com o CRC "
                                 "conferido")});

        // The PSP of bank 341 at its hosts; the client secret never comes on the command line.
        const QList<DefinicaoOpcao> psp = {
            {QStringLiteral("url"), QStringLiteral("URL"),
             QStringLiteral("endereço único para os três hosts do PSP (https://host[:porta]) "
                            "(padrão: os hosts da configuração ou do banco)")},
            {QStringLiteral("host-api"), QStringLiteral("URL"),
             QStringLiteral("host da API Pix em produção (configuração: Banco341/HostAPI) "
                            "(padrão: o do banco)")},
            {QStringLiteral("host-seguranca"), QStringLiteral("URL"),
             QStringLiteral("host do token e dos certificados em produção (configuração: "
                            "Banco341/HostSeguranca) (padrão: o do banco)")},
            {QStringLiteral("host-portal"), QStringLiteral("URL"),
             QStringLiteral("host do portal do desenvolvedor, o do sandbox (configuração: "
                            "Banco341/HostPortal) (padrão: o do banco)")},
            {QStringLiteral("configuracao"), QStringLiteral("ARQUIVO"),
             QStringLiteral("arquivo INI que vale sobre os de configuração, com as mesmas "
                            "chaves no grupo [Banco341]; as opções valem sobre ele e --host-* "
                            "sobre --url (padrão: nenhum)")},
            obrigatoria(QStringLiteral("client-id"), QStringLiteral("ID"),
                        QStringLiteral("client_id da aplicação no PSP")),
            {QStringLiteral("client-secret-arquivo"), QStringLiteral("ARQUIVO"),
             QStringLiteral("arquivo com o client_secret; sem ele vale a variável "
                            "VORNA_PIX_CLIENT_SECRET")},
            {QStringLiteral("certificado"), QStringLiteral("ARQUIVO"),
             QStringLiteral("certificado do cliente (PEM) (configuração: Banco341/Certificado) "
                            "(padrão: nenhum)")},
            {QStringLiteral("chave-privada"), QStringLiteral("ARQUIVO"),
             QStringLiteral("chave privada do certificado (PEM) (configuração: "
                            "Banco341/ChavePrivada) (padrão: nenhuma)")},
            {QStringLiteral("confiaveis"), QStringLiteral("ARQUIVO"),
             QStringLiteral("autoridades que assinam o certificado do PSP (configuração: "
                            "Banco341/Confiaveis) (padrão: as do sistema)")},
            {QStringLiteral("ambiente"), QStringLiteral("producao|teste"),
             QStringLiteral("caminhos de produção ou do sandbox do banco (padrão: producao)")},
            senhaChave,
            {QStringLiteral("tempo-limite"), QStringLiteral("SEGUNDOS"),
             QStringLiteral("tempo máximo de cada troca com o PSP (padrão: 90)")},
        };
        // The shared PSP options come first and the command's own options after them, so a
        // command's help lists the connection options first.
        const auto comPsp = [&psp](QList<DefinicaoOpcao> proprias) { return psp + proprias; };
        const DefinicaoOpcao txidCob{
            QStringLiteral("txid"), QStringLiteral("T"),
            QStringLiteral("identificador da cobrança (26 a 35 letras e dígitos); sem ele um "
                           "novo é criado")};

        // csr declares its own required client-id and chave-privada instead of using the PSP list,
        // where client-id is also required but chave-privada is optional.
        l.append({{QStringLiteral("csr")},
                  ComandoPix::Csr,
                  {},
                  {obrigatoria(QStringLiteral("client-id"), QStringLiteral("ID"),
                               QStringLiteral("client_id da aplicação, o nome comum do pedido")),
                   nome, cidade,
                   obrigatoria(QStringLiteral("uf"), QStringLiteral("UF"),
                               QStringLiteral("estado do recebedor")),
                   obrigatoria(QStringLiteral("aplicacao"), QStringLiteral("NOME"),
                               QStringLiteral("nome da aplicação, a unidade do pedido")),
                   obrigatoria(QStringLiteral("chave-privada"), QStringLiteral("ARQUIVO"),
                               QStringLiteral("chave privada (PEM) que assina o pedido")),
                   senhaChave},
                  QStringLiteral("mostra o pedido de certificado (PKCS #10, SHA-512) em PEM")});
        // Every option of loc criar is optional, including tipo, nome and cidade.
        l.append({{QStringLiteral("loc"), QStringLiteral("criar")},
                  ComandoPix::LocCriar,
                  {},
                  comPsp({{QStringLiteral("tipo"), QStringLiteral("cob|cobv"),
                           QStringLiteral("tipo de cobrança da location (padrão: cob)")},
                          {QStringLiteral("nome"), QStringLiteral("N"),
                           QStringLiteral("nome do recebedor, para o Pix Copia e Cola")},
                          {QStringLiteral("cidade"), QStringLiteral("C"),
                           QStringLiteral("cidade do recebedor, para o Pix Copia e Cola")}}),
                  QStringLiteral("cria uma location de payload e a mostra em JSON")});
        l.append({{QStringLiteral("loc"), QStringLiteral("consultar")},
                  ComandoPix::LocConsultar,
                  {},
                  comPsp({obrigatoria(QStringLiteral("id"), QStringLiteral("N"),
                                      QStringLiteral("código da location"))}),
                  QStringLiteral("mostra em JSON uma location de payload")});
        // Here valor is required, while in brcode estatico it may be left out so that the payer
        // enters the amount.
        l.append({{QStringLiteral("cob"), QStringLiteral("criar")},
                  ComandoPix::CobCriar,
                  {},
                  comPsp({obrigatoria(QStringLiteral("chave"), QStringLiteral("K"),
                                      QStringLiteral("chave Pix do recebedor")),
                          obrigatoria(QStringLiteral("valor"), QStringLiteral("V"),
                                      QStringLiteral("valor original, como 1.500,50, 1500,50 ou "
                                                     "1500.50")),
                          txidCob,
                          {QStringLiteral("expiracao"), QStringLiteral("SEGUNDOS"),
                           QStringLiteral("validade da cobrança (padrão: 3600)")},
                          {QStringLiteral("devedor-nome"), QStringLiteral("N"),
                           QStringLiteral("nome do devedor")},
                          {QStringLiteral("devedor-documento"), QStringLiteral("DOCUMENTO"),
                           QStringLiteral("CPF ou CNPJ do devedor")}}),
                  QStringLiteral("cria uma cobrança imediata e mostra a resposta em JSON")});
        l.append({{QStringLiteral("cob"), QStringLiteral("consultar")},
                  ComandoPix::CobConsultar,
                  {},
                  comPsp({obrigatoria(QStringLiteral("txid"), QStringLiteral("T"),
                                      QStringLiteral("identificador da cobrança"))}),
                  QStringLiteral("mostra em JSON uma cobrança imediata")});
        return l;
    }();
    return lista;
}

// Joins the program name, the command words, the positional names and each option in table order,
// with required options bare and optional ones in brackets. For example, brcode ler gives
// "vorna-pix brcode ler TEXTO".
QString linhaUso(const DefinicaoComando &definicao)
{
    QString linha = QStringLiteral("vorna-pix ") + definicao.palavras.join(QLatin1Char(' '));
    for (const QString &argumento : definicao.argumentos) {
        linha += QLatin1Char(' ') + argumento;
    }
    for (const DefinicaoOpcao &opcao : definicao.opcoes) {
        const QString texto = QStringLiteral("--%1 %2").arg(opcao.nome, opcao.valor);
        linha += opcao.obrigatoria ? QLatin1Char(' ') + texto
                                   : QStringLiteral(" [") + texto + QLatin1Char(']');
    }
    return linha;
}

// The usage lines of the commands whose words begin with `inicio`, each with its summary.
QString linhasDeUso(const QStringList &inicio)
{
    QString texto;
    for (const DefinicaoComando &definicao : definicoes()) {
        // mid(0, n) stops at the list's end, so an empty inicio matches every command and ["cob"]
        // matches both cob commands. A topic longer than a command's words never matches that
        // command.
        if (definicao.palavras.mid(0, inicio.size()) != inicio) {
            continue;
        }
        texto += QStringLiteral("  ") + linhaUso(definicao) + QLatin1Char('\n');
        texto += QStringLiteral("      ") + definicao.resumo + QLatin1Char('\n');
    }
    return texto;
}

// Builds usage, summary, the option table with required options marked, and the help flags. Only
// commands that declare --configuracao, which are the PSP ones, also get the settings text. Every
// help ends with the exit-code text.
QString ajudaComando(const DefinicaoComando &definicao)
{
    LinhasAjuda linhas;
    bool temConfiguracao = false;
    for (const DefinicaoOpcao &opcao : definicao.opcoes) {
        linhas.append({QStringLiteral("--%1 %2").arg(opcao.nome, opcao.valor),
                       opcao.obrigatoria ? opcao.descricao + QStringLiteral(" (obrigatória)")
                                         : opcao.descricao});
        temConfiguracao = temConfiguracao || opcao.nome == QLatin1String("configuracao");
    }
    linhas.append({QStringLiteral("-h, --help"), QStringLiteral("mostra esta ajuda")});
    QString texto = QStringLiteral("Uso: ") + linhaUso(definicao) + QStringLiteral("\n  ")
        + definicao.resumo + QStringLiteral("\n\nOpções:\n") + duasColunas(linhas);
    if (temConfiguracao) {
        texto += textoConfiguracao(QStringLiteral("vorna-pix"));
    }
    return texto + textoSaida();
}

// A non-empty erro is the only thing executaPix checks to tell a usage error; opcoes stays at its
// defaults.
AnaliseOpcoesPix erro(const QString &mensagem)
{
    return {{}, mensagem};
}

bool pedeAjuda(const QString &argumento)
{
    return argumento == QLatin1String("--help") || argumento == QLatin1String("-h");
}

bool pedeVersao(const QString &argumento)
{
    return argumento == QLatin1String("--version");
}

// The topic words travel in argumentos, so ajudaPix can later choose between a command and a
// group.
AnaliseOpcoesPix ajuda(const QStringList &topico)
{
    AnaliseOpcoesPix analise;
    analise.opcoes.comando = ComandoPix::Ajuda;
    analise.opcoes.argumentos = topico;
    return analise;
}

AnaliseOpcoesPix versao()
{
    AnaliseOpcoesPix analise;
    analise.opcoes.comando = ComandoPix::Versao;
    return analise;
}

// Each call uses a new parser holding only this command's options plus help and version. Any
// option from another command is therefore unknown here.
AnaliseOpcoesPix leComando(const DefinicaoComando &definicao, const QStringList &resto)
{
    QCommandLineParser parser;
    // ParseAsLongOptions makes "-valor 10" mean --valor 10. It also reads "-h" as the long name h,
    // which opcaoAjuda registers.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const DefinicaoOpcao &opcao : definicao.opcoes) {
        parser.addOption(QCommandLineOption(opcao.nome, opcao.descricao, opcao.valor));
    }
    const QCommandLineOption opcaoAjuda(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption opcaoVersao(QStringLiteral("version"));
    parser.addOption(opcaoAjuda);
    parser.addOption(opcaoVersao);
    const QString comando = definicao.palavras.join(QLatin1Char(' '));
    // parse() treats its first element as the program name, so one is put in front; resto holds
    // only the words after the command words.
    const bool analisada = parser.parse(QStringList{QStringLiteral("vorna-pix")} + resto);
    // Help and version need none of the command's required options or arguments.
    if (analisada && parser.isSet(opcaoAjuda)) {
        return ajuda(definicao.palavras);
    }
    if (analisada && parser.isSet(opcaoVersao)) {
        return versao();
    }
    // A failed parse is reported as an unknown option when the parser names one, for example "cob
    // criar: opção desconhecida: x" for --x. Any other failure is reported as a missing value and
    // names the last argument.
    if (!analisada) {
        // The parser's own text is English: say it in the tool's words.
        if (!parser.unknownOptionNames().isEmpty()) {
            return erro(QStringLiteral("%1: opção desconhecida: %2")
                            .arg(comando, parser.unknownOptionNames().first()));
        }
        return erro(QStringLiteral("%1: falta o valor da opção %2").arg(comando, resto.last()));
    }
    AnaliseOpcoesPix analise;
    analise.opcoes.comando = definicao.comando;
    // Options are checked in table order, so the first repeated or missing one is the one
    // reported. A value enters the map only when it was given, which is what OpcoesPix::tem
    // depends on.
    for (const DefinicaoOpcao &opcao : definicao.opcoes) {
        const QStringList valores = parser.values(opcao.nome);
        // A repeated option is refused instead of letting the last value win.
        if (valores.size() > 1) {
            return erro(QStringLiteral("%1: a opção --%2 foi dada mais de uma vez")
                            .arg(comando, opcao.nome));
        }
        if (!valores.isEmpty()) {
            analise.opcoes.valores.insert(opcao.nome, valores.first());
        } else if (opcao.obrigatoria) {
            return erro(QStringLiteral("%1: falta a opção --%2").arg(comando, opcao.nome));
        }
    }
    // The positional count must match exactly: brcode ler with zero or two texts fails, and so
    // does any stray word after a command that takes none.
    analise.opcoes.argumentos = parser.positionalArguments();
    if (analise.opcoes.argumentos.size() != definicao.argumentos.size()) {
        return erro(QStringLiteral("%1: esperava %2 argumento(s), recebeu %3")
                        .arg(comando)
                        .arg(definicao.argumentos.size())
                        .arg(analise.opcoes.argumentos.size()));
    }
    return analise;
}

} // namespace

// Checks run in this order: a leading --help, -h or --version, then the word ajuda, then a command
// whose words start the arguments, then a group word followed by help or version, and otherwise an
// unknown command.
AnaliseOpcoesPix leOpcoesPix(const QStringList &argumentos)
{
    if (argumentos.isEmpty()) {
        return erro(QStringLiteral("falta o comando"));
    }
    const QString primeira = argumentos.first();
    if (pedeAjuda(primeira)) {
        return ajuda({});
    }
    if (pedeVersao(primeira)) {
        return versao();
    }
    // The result keeps the default comando, Ajuda, but refuses topic words that ajudaPix cannot
    // describe, such as "ajuda cob listar".
    if (primeira == QLatin1String("ajuda")) {
        AnaliseOpcoesPix analise;
        analise.opcoes.argumentos = argumentos.mid(1);
        if (!analise.opcoes.argumentos.isEmpty() && ajudaPix(analise.opcoes.argumentos).isEmpty()) {
            return erro(QStringLiteral("comando desconhecido: %1")
                            .arg(analise.opcoes.argumentos.join(QLatin1Char(' '))));
        }
        return analise;
    }
    // The first entry whose words equal the leading arguments wins, and no two entries share
    // words. "brcode" alone never matches here, because every brcode entry has two words.
    for (const DefinicaoComando &definicao : definicoes()) {
        const qsizetype palavras = definicao.palavras.size();
        if (argumentos.mid(0, palavras) == definicao.palavras) {
            return leComando(definicao, argumentos.mid(palavras));
        }
    }
    // A group's word, as "cob --help".
    if (argumentos.size() == 2 && !ajudaPix({primeira}).isEmpty()) {
        if (pedeAjuda(argumentos.at(1))) {
            return ajuda({primeira});
        }
        if (pedeVersao(argumentos.at(1))) {
            return versao();
        }
    }
    // At most the first two words are shown, as in "comando desconhecido: cob apagar".
    return erro(QStringLiteral("comando desconhecido: %1")
                    .arg(argumentos.mid(0, 2).join(QLatin1Char(' '))));
}

// An exact match on a command's words gives that command's help. Otherwise the topic is used as a
// prefix, and only the empty topic adds the settings text.
QString ajudaPix(const QStringList &topico)
{
    for (const DefinicaoComando &definicao : definicoes()) {
        if (definicao.palavras == topico) {
            return ajudaComando(definicao);
        }
    }
    // The tool's commands, or a group's.
    const QString usos = linhasDeUso(topico);
    // The empty string tells leOpcoesPix that no command starts with these words.
    if (usos.isEmpty()) {
        return {};
    }
    return QStringLiteral("Uso:\n") + usos + QStringLiteral("\nOpções:\n")
        + duasColunas({{QStringLiteral("-h, --help"),
                        QStringLiteral("mostra esta ajuda; depois de um comando, a do comando "
                                       "(ou vorna-pix ajuda COMANDO)")},
                       {QStringLiteral("--version"),
                        QStringLiteral("mostra o nome e a versão do programa")}})
        + QStringLiteral("\nAs opções de um comando: vorna-pix COMANDO --help, como "
                         "\"vorna-pix cob criar --help\".\n")
        + (topico.isEmpty() ? textoConfiguracao(QStringLiteral("vorna-pix")) : QString())
        + textoSaida();
}

} // namespace vorna::cli::pix
