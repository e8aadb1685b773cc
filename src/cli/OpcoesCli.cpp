/*
 * Parses the vorna-importa command line into OpcoesCli and builds every help text from one table
 * of command definitions. analisa lets QCommandLineParser read the options of all commands at once
 * and then identifies the command from the positional words. It fills --db and --locale from the
 * settings files, then checks foreign options, arguments and option values in that order, stopping
 * at the first error with a Portuguese message and a hint. When the parser itself fails, leLinha
 * walks the line again to describe the problem. --help and --version return before any settings
 * file is read or any other check is made.
 */
#include "cli/OpcoesCli.h"

#include "import/TextoLeiaute.h"

#include "cli/DemoCli.h"
#include "cli/comum/AjudaCli.h"

#include <QCommandLineParser>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <limits>
#include <utility>

namespace vorna::cli {

namespace {

// The name used in the usage lines, the hints, the settings lookup and the version text.
const QString Programa = QStringLiteral("vorna-importa");

// The core keeps a typed document or series exactly up to 18 digits (numeroDigitado); a
// longer one is refused here, before anything is read or written.
constexpr qsizetype MaximoDigitosDocumento = 18;

// One option as the help shows it and as LeitorOpcoes registers it; a non-empty valor makes it an
// option that takes a value.
struct DefinicaoOpcao
{
    QString nome;
    QString valor; // name of the value; empty for switches
    QString descricao;
    QString padrao; // shown in the help; empty when there is none
    // Checked by leValoresDasOpcoes and shown as "(obrigatória)"; required options also appear
    // without brackets in the synopsis.
    bool obrigatoria = false;
};

struct DefinicaoArgumento
{
    QString nome;
    QString descricao;
};

// identifica matches grupo and then nome against the positional words, in the order of definicoes.
struct DefinicaoComando
{
    QString grupo;
    QString nome; // empty for one-word commands
    Comando comando;
    QList<DefinicaoArgumento> argumentos;
    QList<DefinicaoOpcao> opcoes;
    QString resumo; // its line in the usage
    QString descricao; // the paragraph of its help
    // When false, --json is left out of the command's help and erroDeOpcaoAlheia refuses it.
    bool aceitaJson = true;

    QString nomeCompleto() const
    {
        // For example "lote criar" for a subcommand, or just "init-demo" for a one-word command.
        return nome.isEmpty() ? grupo : grupo + QLatin1Char(' ') + nome;
    }
};

// The global options that the settings files may give, by their key.
const QString ChaveDb = QStringLiteral("Banco/Endereco");
// Settings keys for --db and --locale, also quoted in the help and in errors about empty or
// invalid values.
const QString ChaveLocale = QStringLiteral("Arquivos/Locale");

const QList<DefinicaoOpcao> &opcoesGlobais()
{
    // --db shows OpcoesCli's default location as its default; --json takes no value.
    static const QList<DefinicaoOpcao> lista = {
        {QStringLiteral("db"), QStringLiteral("LOCAL"),
         QStringLiteral("base do ERP: sqlite:PASTA ou postgresql://USUARIO@HOST:PORTA/BASE "
                        "(configuração: %1)")
             .arg(ChaveDb),
         OpcoesCli().db},
        {QStringLiteral("usuario"), QStringLiteral("NOME"),
         QStringLiteral("usuário da sessão no banco"),
         QStringLiteral("VORNA no SQLite, o de --db no PostgreSQL")},
        {QStringLiteral("json"),
         {},
         QStringLiteral("saída em JSON, um documento na saída padrão"),
         {}},
        {QStringLiteral("locale"), QStringLiteral("NOME"),
         QStringLiteral("formato regional dos números lidos dos arquivos, como pt_BR "
                        "(configuração: %1)")
             .arg(ChaveLocale),
         QStringLiteral("o do sistema")},
    };
    return lista;
}

const QList<DefinicaoComando> &definicoes()
{
    // Built once on first use. identifica and textoAjuda keep pointers and references into this
    // static list, which stay valid for the whole program.
    static const QList<DefinicaoComando> lista = [] {
        const DefinicaoArgumento lote{
            QStringLiteral("ID"), QStringLiteral("código do lote (o que \"lote criar\" mostra)")};
        const DefinicaoArgumento caminho{QStringLiteral("CAMINHO"),
                                         QStringLiteral("arquivo do fornecedor")};
        const DefinicaoArgumento arquivo{
            QStringLiteral("ID_ARQUIVO"),
            QStringLiteral("código do arquivo no lote (veja \"lote mostrar\")")};
        // Each digits-only option takes a value named N, and its description gains the digit
        // limit, for example " (só dígitos, até 18)".
        const auto digitado = [](const QString &nome, const QString &descricao) {
            return DefinicaoOpcao{
                nome,
                QStringLiteral("N"),
                descricao + QStringLiteral(" (só dígitos, até %1)").arg(MaximoDigitosDocumento),
                {}};
        };
        // The batch and file commands define documento and serie with different texts.
        // todasAsOpcoes registers only the first definition of each name, which does not change
        // what the parser accepts.
        const QList<DefinicaoOpcao> documentoDoLote = {
            digitado(
                QStringLiteral("documento"),
                QStringLiteral("número do documento; obrigatório nos leiautes CSV, 218 e 251")),
            digitado(QStringLiteral("serie"),
                     QStringLiteral("série do documento; obrigatória nos leiautes CSV, 218 e 251")),
        };
        const QList<DefinicaoOpcao> documentoDoArquivo = {
            digitado(QStringLiteral("documento"),
                     QStringLiteral("número do documento gravado nos itens do leiaute 218")),
            digitado(QStringLiteral("serie"),
                     QStringLiteral("série do documento gravada nos itens do leiaute 218")),
        };

        QList<DefinicaoComando> l;
        l.append({QStringLiteral("init-demo"),
                  {},
                  Comando::InitDemo,
                  {},
                  {},
                  QStringLiteral("cria a base de demonstração em --db (se não existir)"),
                  QStringLiteral("Cria em --db a base do ERP com os dados de demonstração (empresa "
                                 "1, fornecedores 101 e 102). Uma base que já existe fica como "
                                 "está.")});
        // Only empresa and fornecedor are required anywhere; layout defaults to OpcoesCli's value.
        l.append({QStringLiteral("lote"),
                  QStringLiteral("criar"),
                  Comando::LoteCriar,
                  {},
                  {{QStringLiteral("empresa"),
                    QStringLiteral("N"),
                    QStringLiteral("código da empresa"),
                    {},
                    true},
                   {QStringLiteral("fornecedor"),
                    QStringLiteral("N"),
                    QStringLiteral("código do fornecedor"),
                    {},
                    true},
                   {QStringLiteral("layout"), QStringLiteral("206|CSV|218|251"),
                    QStringLiteral("leiaute dos arquivos do lote"), OpcoesCli().layout}},
                  QStringLiteral("cria um lote \"P\" e mostra o seu código"),
                  QStringLiteral("Cria um lote pendente (status \"P\") da empresa e do fornecedor "
                                 "e mostra o seu código, que os outros comandos recebem como "
                                 "ID.")});
        l.append({QStringLiteral("lote"),
                  QStringLiteral("mostrar"),
                  Comando::LoteMostrar,
                  {lote},
                  {{QStringLiteral("conteudo"),
                    {},
                    QStringLiteral("inclui o texto gravado de cada arquivo"),
                    {}}},
                  QStringLiteral("cabeçalho, arquivos e itens do lote"),
                  QStringLiteral("Mostra o cabeçalho do lote, os seus arquivos e os itens lidos "
                                 "deles.")});
        l.append({QStringLiteral("lote"),
                  QStringLiteral("importar"),
                  Comando::LoteImportar,
                  {lote},
                  documentoDoLote,
                  QStringLiteral("grava romaneio e consistências (status \"I\")"),
                  QStringLiteral("Importa os produtos dos arquivos do lote: grava o romaneio e as "
                                 "consistências dos itens e passa o lote a \"I\" "
                                 "(importado).")});
        l.append({QStringLiteral("lote"),
                  QStringLiteral("desfazer"),
                  Comando::LoteDesfazer,
                  {lote},
                  {},
                  QStringLiteral("desfaz a importação (volta a \"P\")"),
                  QStringLiteral("Desfaz a importação do lote: apaga as consistências dos itens "
                                 "e devolve o lote a \"P\", guardando o romaneio para a próxima "
                                 "importação.")});
        l.append({QStringLiteral("lote"),
                  QStringLiteral("cancelar"),
                  Comando::LoteCancelar,
                  {lote},
                  {},
                  QStringLiteral("cancela o lote (status \"C\")"),
                  QStringLiteral("Cancela o lote (status \"C\"). Um lote cancelado não muda "
                                 "mais.")});
        l.append({QStringLiteral("lote"),
                  QStringLiteral("excluir"),
                  Comando::LoteExcluir,
                  {lote},
                  {},
                  QStringLiteral("exclui o lote com arquivos e itens"),
                  QStringLiteral("Exclui o lote com os seus arquivos e itens.")});
        l.append({QStringLiteral("arquivo"),
                  QStringLiteral("adicionar"),
                  Comando::ArquivoAdicionar,
                  {lote, caminho},
                  documentoDoArquivo,
                  QStringLiteral("lê o arquivo no leiaute do lote e grava os itens"),
                  QStringLiteral("Lê o arquivo no leiaute do lote e, sem inconsistências, grava-o "
                                 "com os seus itens. Com inconsistências nada é gravado: elas "
                                 "são listadas e o lote passa a \"D\" (divergente).")});
        l.append({QStringLiteral("arquivo"),
                  QStringLiteral("validar"),
                  Comando::ArquivoValidar,
                  {lote, caminho},
                  documentoDoArquivo,
                  QStringLiteral("só verifica o arquivo; nada é gravado"),
                  QStringLiteral("Verifica o arquivo como \"arquivo adicionar\", sem gravar nada "
                                 "nem mudar o lote.")});
        l.append({QStringLiteral("arquivo"),
                  QStringLiteral("remover"),
                  Comando::ArquivoRemover,
                  {lote, arquivo},
                  {},
                  QStringLiteral("remove um arquivo e os seus itens"),
                  QStringLiteral("Remove do lote um arquivo e os seus itens (só em lotes \"P\" ou "
                                 "\"D\").")});
        // The demo is the only command that sets aceitaJson to false.
        l.append(
            {QStringLiteral("demo"),
             {},
             Comando::Demo,
             {},
             {{QStringLiteral("amostras"), QStringLiteral("DIR"),
               QStringLiteral("pasta dos arquivos de exemplo"), DemoCli::pastaAmostrasPadrao()}},
             QStringLiteral("demonstração completa na base --db"),
             QStringLiteral("Demonstração completa na base --db (criada se não existir): um "
                            "lote por leiaute com os arquivos de exemplo, um arquivo recusado "
                            "com as suas inconsistências e a importação de um lote, desfeita "
                            "e refeita. Os números dos exemplos são lidos como pt_BR, salvo "
                            "--locale. Não tem saída em JSON."),
             false});
        l.append({QStringLiteral("config"),
                  {},
                  Comando::Config,
                  {},
                  {},
                  QStringLiteral("mostra --db e --locale e de onde vieram"),
                  QStringLiteral("Mostra o valor de cada opção que os arquivos de configuração "
                                 "podem dar (--db, --locale), a sua chave e de onde ele veio: "
                                 "da opção, do arquivo do usuário, do arquivo do sistema ou o "
                                 "padrão. Não abre a base.")});
        return l;
    }();
    return lista;
}

// --- Help texts

QString rotulo(const DefinicaoOpcao &o)
{
    // For example "--db LOCAL" for an option with a value, or "--json" for a switch.
    return o.valor.isEmpty() ? QStringLiteral("--") + o.nome
                             : QStringLiteral("--%1 %2").arg(o.nome, o.valor);
}

QString descricao(const DefinicaoOpcao &o)
{
    QString texto = o.descricao;
    // The required mark comes before the default, so a text can carry both.
    if (o.obrigatoria)
        texto += QStringLiteral(" (obrigatória)");
    if (!o.padrao.isEmpty())
        texto += QStringLiteral(" (padrão: %1)").arg(o.padrao);
    return texto;
}

// For example "lote criar --empresa N --fornecedor N [--layout 206|CSV|218|251]": arguments first,
// and optional options in brackets.
QString sinopse(const DefinicaoComando &d)
{
    QStringList partes{d.nomeCompleto()};
    for (const DefinicaoArgumento &a : d.argumentos)
        partes.append(a.nome);
    for (const DefinicaoOpcao &o : d.opcoes)
        partes.append(o.obrigatoria ? rotulo(o) : QLatin1Char('[') + rotulo(o) + QLatin1Char(']'));
    return partes.join(QLatin1Char(' '));
}

using Linhas = LinhasAjuda;

Linhas linhasGlobais(bool comJson)
{
    Linhas linhas;
    for (const DefinicaoOpcao &o : opcoesGlobais())
        if (comJson || o.nome != QLatin1String("json"))
            linhas.append({rotulo(o), descricao(o)});
    return linhas;
}

QString ajudaComando(const DefinicaoComando &d)
{
    Linhas argumentos;
    for (const DefinicaoArgumento &a : d.argumentos)
        argumentos.append({a.nome, a.descricao});
    Linhas opcoes;
    for (const DefinicaoOpcao &o : d.opcoes)
        opcoes.append({rotulo(o), descricao(o)});
    Linhas globais = linhasGlobais(d.aceitaJson);
    globais.append({QStringLiteral("-h, --help"), QStringLiteral("mostra esta ajuda")});
    // A single width across arguments, options and global options keeps all three sections
    // aligned.
    const qsizetype largura = larguraColuna(argumentos + opcoes + globais);

    QString texto = QStringLiteral("Uso: %1 [opções globais] %2\n\n").arg(Programa, sinopse(d));
    texto += paragrafo(d.descricao);
    if (!argumentos.isEmpty())
        texto += QStringLiteral("\nArgumentos:\n") + duasColunas(argumentos, largura);
    if (!opcoes.isEmpty())
        texto += QStringLiteral("\nOpções:\n") + duasColunas(opcoes, largura);
    texto += QStringLiteral("\nOpções globais:\n") + duasColunas(globais, largura);
    return texto + textoSaida();
}

QString ajudaGrupo(const QString &grupo)
{
    // Lists every subcommand of the group in definition order; an unknown group gives just the
    // header and the help option.
    Linhas linhas;
    for (const DefinicaoComando &d : definicoes())
        if (d.grupo == grupo)
            linhas.append({sinopse(d), d.resumo});
    return QStringLiteral("Uso: %1 [opções globais] %2 SUBCOMANDO [argumentos] [opções]\n\n"
                          "Subcomandos:\n")
               .arg(Programa, grupo)
        + duasColunas(linhas, larguraColuna(linhas, 32)) + QStringLiteral("\nOpções:\n")
        + duasColunas({{QStringLiteral("-h, --help"), QStringLiteral("mostra esta ajuda")}})
        + QStringLiteral("\nAjuda de um subcomando: %1 %2 SUBCOMANDO --help\n").arg(Programa, grupo)
        + textoSaida();
}

// --- Reading the line

bool soDigitos(const QString &texto)
{
    // An empty text is refused, and only ASCII 0 to 9 count, so signs, spaces and other digits
    // fail.
    return !texto.isEmpty() && std::all_of(texto.cbegin(), texto.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

QString nomeOpcao(const QString &argumento)
{
    // For example "--db=x" gives "db" and "-h" gives "h": the name runs from after the dashes up
    // to any '='.
    const qsizetype inicio = argumento.startsWith(QLatin1String("--")) ? 2 : 1;
    const qsizetype igual = argumento.indexOf(QLatin1Char('='));
    return argumento.mid(inicio, igual < 0 ? -1 : igual - inicio);
}

bool pareceOpcao(const QString &argumento)
{
    // A lone "-" is not an option, so leLinha treats it as positional.
    return argumento.size() > 1 && argumento.startsWith(QLatin1Char('-'));
}

// The option as typed ("-x", "--xyz"), for messages.
QString formaDigitada(const QStringList &argumentos, const QString &nome)
{
    // Starts at index 1 to skip the program name and stops at "--", after which nothing is an
    // option.
    for (qsizetype i = 1; i < argumentos.size(); ++i) {
        const QString &a = argumentos.at(i);
        if (a == QLatin1String("--"))
            break;
        if (pareceOpcao(a) && nomeOpcao(a) == nome)
            return a.left(a.indexOf(QLatin1Char('=')));
    }
    // Falls back to the usual form when the name was not typed: one dash for a one-letter name,
    // two dashes otherwise.
    return (nome.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + nome;
}

// Walks the line the way QCommandLineParser does, for what its English error texts would
// say: the positional arguments, and the first option missing its value or given one it
// does not take.
struct LeituraBruta
{
    QStringList posicionais;
    QString problema;
};

LeituraBruta leLinha(const QStringList &argumentos, const QSet<QString> &conhecidas,
                     const QSet<QString> &comValor)
{
    // Only the first problem is recorded; later arguments are still walked, so every positional
    // argument is collected.
    LeituraBruta r;
    bool soPosicionais = false;
    for (qsizetype i = 1; i < argumentos.size(); ++i) {
        const QString &a = argumentos.at(i);
        if (soPosicionais || !pareceOpcao(a)) {
            r.posicionais.append(a);
            continue;
        }
        if (a == QLatin1String("--")) {
            soPosicionais = true;
            continue;
        }
        const QString nome = nomeOpcao(a);
        const bool comIgual = a.contains(QLatin1Char('='));
        const QString forma = a.left(a.indexOf(QLatin1Char('=')));
        // A value option without '=' consumes the next argument, as the parser does, so that
        // argument is never taken as positional.
        if (comValor.contains(nome)) {
            if (comIgual)
                continue;
            // Only the last argument can lack its value here.
            if (i + 1 < argumentos.size())
                ++i;
            else if (r.problema.isEmpty())
                r.problema = QStringLiteral("Falta o valor de %1.").arg(forma);
        } else if (conhecidas.contains(nome) && comIgual && r.problema.isEmpty()) {
            r.problema = QStringLiteral("A opção %1 não aceita valor.").arg(forma);
        }
    }
    return r;
}

// Which command the positional arguments name.
struct Identificacao
{
    const DefinicaoComando *definicao = nullptr;
    QString grupo; // a group of subcommands, when the subcommand is missing or unknown
    QString erro;
    QStringList argumentos; // what follows the command's words
};

Identificacao identifica(QStringList posicionais)
{
    Identificacao id;
    // With no words, no command is identified and no group is set, so dicaPara gives the general
    // hint.
    if (posicionais.isEmpty()) {
        id.erro = QStringLiteral("Informe um comando.");
        return id;
    }
    const QString grupo = posicionais.takeFirst();
    bool grupoConhecido = false;
    for (const DefinicaoComando &d : definicoes()) {
        if (d.grupo != grupo)
            continue;
        grupoConhecido = true;
        // A one-word command matches on its group alone; a group of subcommands needs the next
        // word to equal the subcommand's name.
        if (d.nome.isEmpty() || (!posicionais.isEmpty() && posicionais.first() == d.nome)) {
            id.definicao = &d;
            break;
        }
    }
    if (!grupoConhecido) {
        id.erro = QStringLiteral("Comando desconhecido: %1").arg(grupo);
    } else if (!id.definicao) {
        id.grupo = grupo;
        // The group is kept so that the hint points at the group's help.
        id.erro = posicionais.isEmpty()
            ? QStringLiteral("Falta o subcomando de \"%1\".").arg(grupo)
            : QStringLiteral("Subcomando desconhecido: %1 %2").arg(grupo, posicionais.first());
    } else {
        // Only a subcommand's own word is dropped; whatever follows becomes the command's
        // arguments.
        if (!id.definicao->nome.isEmpty())
            posicionais.removeFirst();
        id.argumentos = posicionais;
    }
    return id;
}

QString dicaPara(const Identificacao &id)
{
    // The hint names the most specific help available: the command's, then the group's, then the
    // general one.
    if (id.definicao)
        return QStringLiteral("Use '%1 %2 --help' para ver as opções.")
            .arg(Programa, id.definicao->nomeCompleto());
    if (!id.grupo.isEmpty())
        return QStringLiteral("Use '%1 %2 --help' para ver os subcomandos.")
            .arg(Programa, id.grupo);
    return QStringLiteral("Use '%1 --help' para ver os comandos e as opções.").arg(Programa);
}

// A whole number above zero; `grandeDemais` for digits beyond 64 bits.
struct Numero
{
    // Empty when the text is not a positive whole number.
    std::optional<qint64> valor;
    bool grandeDemais = false;
};

Numero inteiroPositivo(const QString &texto)
{
    // Digits only, so "-5", "+5" and "5x" are invalid and not flagged as too large.
    if (!soDigitos(texto))
        return {};
    bool ok = false;
    const qint64 valor = texto.toLongLong(&ok);
    // Digits that toLongLong cannot hold in 64 bits mean the number is too large, for example
    // twenty nines.
    if (!ok)
        return {std::nullopt, true};
    // "0" and "000" give 0 and are refused; leading zeros are otherwise accepted, so "007" is 7.
    if (valor <= 0)
        return {};
    return {valor, false};
}

QString erroNumero(const QString &rotulo, const QString &texto, const Numero &numero)
{
    // The message quotes the largest qint64 as the limit.
    if (numero.grandeDemais)
        return QStringLiteral("Valor grande demais para %1: %2 (máximo %3).")
            .arg(rotulo, texto)
            .arg(std::numeric_limits<qint64>::max());
    return QStringLiteral("Valor inválido para %1: %2 (use um número inteiro positivo).")
        .arg(rotulo, texto);
}

// A document or series number: digits only, travelling as text to the core.
QString erroDigitado(const QString &nome, const QString &texto)
{
    if (!soDigitos(texto))
        return QStringLiteral("Valor inválido para --%1: %2 (use só dígitos).").arg(nome, texto);
    // Leading zeros do not count towards the limit, but the last digit is always kept: "000123"
    // counts 3 digits and "0000" counts 1.
    qsizetype zeros = 0;
    while (zeros + 1 < texto.size() && texto.at(zeros) == QLatin1Char('0'))
        ++zeros;
    if (texto.size() - zeros > MaximoDigitosDocumento)
        return QStringLiteral("Valor grande demais para --%1 (máximo de %2 dígitos).")
            .arg(nome)
            .arg(MaximoDigitosDocumento);
    // An empty result means the value passes; callers test for emptiness.
    return {};
}

} // namespace

QString AnalisadorLinhaComando::textoUso()
{
    Linhas comandos;
    // Commands appear in definition order, with a column at least 32 wide.
    for (const DefinicaoComando &d : definicoes())
        comandos.append({sinopse(d), d.resumo});
    Linhas globais = linhasGlobais(true);
    globais.append({QStringLiteral("-h, --help"),
                    QStringLiteral("mostra esta ajuda; depois de um comando, a do comando")});
    globais.append(
        {QStringLiteral("--version"), QStringLiteral("mostra o nome e a versão do programa")});

    return QStringLiteral("Uso: %1 [opções globais] COMANDO [argumentos] [opções]\n\nComandos:\n")
               .arg(Programa)
        + duasColunas(comandos, larguraColuna(comandos, 32)) + QStringLiteral("\nOpções globais:\n")
        + duasColunas(globais)
        + QStringLiteral("\nAjuda de um comando: %1 COMANDO --help (ex.: %1 lote criar --help)\n")
              .arg(Programa)
        + textoConfiguracao(Programa) + textoSaida();
}

QString AnalisadorLinhaComando::textoAjuda(const QString &topico)
{
    // The full command name is tried first, then the group, and anything else gives the general
    // usage.
    for (const DefinicaoComando &d : definicoes())
        if (d.nomeCompleto() == topico)
            return ajudaComando(d);
    for (const DefinicaoComando &d : definicoes())
        if (d.grupo == topico)
            return ajudaGrupo(topico);
    return textoUso();
}

QString AnalisadorLinhaComando::textoVersao()
{
    return vorna::cli::textoVersao(Programa);
}

namespace {

// The parser knows every option of every command; which ones apply is checked afterwards,
// with messages of our own: QCommandLineParser's texts are English.
struct LeitorOpcoes
{
    // Registers every option of every command, so parse fails only on names that no command knows.
    QCommandLineParser parser;
    QSet<QString> conhecidas;
    QSet<QString> comValor;

    // Long name of -h; analisa tests it to detect a help request.
    static inline const QString Ajuda = QStringLiteral("help");
    static inline const QString Versao = QStringLiteral("version");

    explicit LeitorOpcoes(const QList<DefinicaoOpcao> &todas)
    {
        // A single-dash word such as "-db" is read as the long option "db" instead of a cluster of
        // one-letter options.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        for (const DefinicaoOpcao &o : todas) {
            // The description is left empty because the help texts are built here from the
            // definitions.
            parser.addOption(QCommandLineOption(o.nome, QString(), o.valor));
            conhecidas.insert(o.nome);
            if (!o.valor.isEmpty())
                comValor.insert(o.nome);
        }
        parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), Ajuda}));
        parser.addOption(QCommandLineOption(Versao));
        // Help and version count as known, so leLinha reports "--help=x" as an option that takes
        // no value.
        conhecidas.unite({QStringLiteral("h"), Ajuda, Versao});
    }

    std::optional<QString> valor(const QString &nome) const
    {
        // The value is trimmed, so "--db ' x '" gives "x"; nullopt means the option was not given.
        return parser.isSet(nome) ? std::optional(parser.value(nome).trimmed()) : std::nullopt;
    }
};

QList<DefinicaoOpcao> todasAsOpcoes()
{
    // Global options come first, then each command option whose name is not yet present, so the
    // first definition of a name wins.
    QList<DefinicaoOpcao> todas = opcoesGlobais();
    for (const DefinicaoComando &d : definicoes())
        for (const DefinicaoOpcao &o : d.opcoes)
            if (std::none_of(todas.cbegin(), todas.cend(),
                             [&o](const DefinicaoOpcao &t) { return t.nome == o.nome; }))
                todas.append(o);
    return todas;
}

// What the parser refused, said in our words.
QString erroDeLeitura(const LeitorOpcoes &leitor, const QStringList &argumentos,
                      const QString &problema)
{
    // An unknown option takes precedence over any problem that leLinha found.
    if (!leitor.parser.unknownOptionNames().isEmpty()) {
        const QString nome = leitor.parser.unknownOptionNames().first();
        // "lote mostrar -1" reads as an option named "1".
        return soDigitos(nome)
            ? QStringLiteral("Valor inválido: -%1 (use um número inteiro positivo).").arg(nome)
            : QStringLiteral("Opção desconhecida: %1").arg(formaDigitada(argumentos, nome));
    }
    // Falls back to a generic message when leLinha found no problem either.
    return problema.isEmpty() ? QStringLiteral("Linha de comando inválida.") : problema;
}

// An option given twice, or one whose value is missing.
QString erroDeRepeticaoOuValor(const LeitorOpcoes &leitor, const QStringList &argumentos)
{
    QStringList vistas;
    // optionNames repeats a name each time it occurs, so a name seen twice was given twice.
    for (const QString &nome : leitor.parser.optionNames()) {
        if (vistas.contains(nome))
            return QStringLiteral("Opção repetida: %1").arg(formaDigitada(argumentos, nome));
        vistas.append(nome);
        if (!leitor.comValor.contains(nome))
            continue;
        // "--empresa --fornecedor 1": the parser took the next option as the value.
        const QString valor = leitor.parser.value(nome);
        // A value that is blank, or that looks like a known option, is reported as missing.
        if (valor.trimmed().isEmpty()
            || (pareceOpcao(valor) && leitor.conhecidas.contains(nomeOpcao(valor))))
            return QStringLiteral("Falta o valor de %1.").arg(formaDigitada(argumentos, nome));
    }
    return {};
}

// The settings files, read once the command is known, give what the options did not.
QString erroDaConfiguracao(const LeitorOpcoes &leitor, OpcoesCli &opcoes)
{
    // Kept outside the try so that the locale check below can name where the value came from.
    ValorConfigurado locale;
    try {
        const ConfiguracaoCli configuracao(Programa);
        const auto configurado = [&](const QString &opcao, const QString &chave,
                                     const QString &padrao) {
            // The configuration settles each value from the option, the settings files or the
            // default; every result is recorded for the config command.
            const ValorConfigurado valor = configuracao.valor(chave, leitor.valor(opcao), padrao);
            opcoes.configurados.append({opcao, chave, valor});
            return valor;
        };
        const ValorConfigurado db = configurado(QStringLiteral("db"), ChaveDb, opcoes.db);
        // An empty default means the system's number locale, which OpcoesCli::numeros then uses.
        locale = configurado(QStringLiteral("locale"), ChaveLocale, {});
        // An option given empty was refused before; a file's empty value is refused here.
        if (db.valor.trimmed().isEmpty())
            return QStringLiteral("Valor vazio para %1 em %2.").arg(ChaveDb, db.arquivo);
        // The stored values are trimmed, so spaces around a file's value are dropped.
        opcoes.db = db.valor.trimmed();
        opcoes.locale = locale.valor.trimmed();
    } catch (const ErroConfiguracao &e) {
        // A settings file that cannot be read ends parsing with its own message.
        return e.mensagem();
    }
    // QLocale falls back to "C" for names it does not know.
    const bool nomeC = opcoes.locale == QLatin1String("C")
        || opcoes.locale == QLatin1String("POSIX");
    // C and POSIX are accepted when named. Any other name that QLocale resolves to the C language,
    // for example "xx_YY", is refused.
    if (!opcoes.locale.isEmpty() && !nomeC && QLocale(opcoes.locale).language() == QLocale::C) {
        // The message names --locale when the option gave the value, otherwise the key and the
        // file it came from.
        const QString deOnde = locale.origem == OrigemValor::Opcao
            ? QStringLiteral("--locale")
            : QStringLiteral("%1 em %2").arg(ChaveLocale, locale.arquivo);
        return QStringLiteral("Valor inválido para %1: %2 (use um nome como pt_BR).")
            .arg(deOnde, opcoes.locale);
    }
    return {};
}

// An option the command does not take.
QString erroDeOpcaoAlheia(const LeitorOpcoes &leitor, const QStringList &argumentos,
                          const DefinicaoComando &definicao)
{
    // Global options apply to every command, except --json for a command with aceitaJson false.
    static const QSet<QString> globais = {QStringLiteral("db"), QStringLiteral("usuario"),
                                          QStringLiteral("json"), QStringLiteral("locale")};
    // The first option that the command neither defines nor takes globally is reported, in the
    // form it was typed.
    for (const QString &nome : leitor.parser.optionNames()) {
        const bool propria =
            std::any_of(definicao.opcoes.cbegin(), definicao.opcoes.cend(),
                        [&nome](const DefinicaoOpcao &o) { return o.nome == nome; });
        const bool aplica = propria
            || (globais.contains(nome) && (definicao.aceitaJson || nome != QLatin1String("json")));
        if (!aplica)
            return QStringLiteral("A opção %1 não se aplica a \"%2\".")
                .arg(formaDigitada(argumentos, nome), definicao.nomeCompleto());
    }
    return {};
}

// The command's arguments: ID and ARQUIVO as whole numbers, CAMINHO as typed.
QString leArgumentos(const DefinicaoComando &definicao, const QStringList &valores,
                     OpcoesCli &opcoes)
{
    const QString nomeComando = definicao.nomeCompleto();
    // The count is checked first. For example, "lote mostrar" with no ID reports "Falta o
    // argumento ID de \"lote mostrar\"."
    if (valores.size() < definicao.argumentos.size())
        return QStringLiteral("Falta o argumento %1 de \"%2\".")
            .arg(definicao.argumentos.at(valores.size()).nome, nomeComando);
    if (valores.size() > definicao.argumentos.size())
        return QStringLiteral("Argumento a mais para \"%1\": %2")
            .arg(nomeComando, valores.at(definicao.argumentos.size()));
    for (qsizetype i = 0; i < definicao.argumentos.size(); ++i) {
        const QString &nome = definicao.argumentos.at(i).nome;
        const QString &valor = valores.at(i);
        // CAMINHO is kept exactly as typed, spaces included; only an all-blank path is refused.
        if (nome == QLatin1String("CAMINHO")) {
            if (valor.trimmed().isEmpty())
                return QStringLiteral("O argumento CAMINHO está vazio.");
            opcoes.caminho = valor;
            continue;
        }
        // The value is trimmed for the check, while the error message quotes it as typed.
        const Numero numero = inteiroPositivo(valor.trimmed());
        if (!numero.valor)
            return erroNumero(nome, valor, numero);
        (nome == QLatin1String("ID") ? opcoes.idLote : opcoes.idArquivo) = *numero.valor;
    }
    return {};
}

// The values of the command's own options, each checked.
QString leValoresDasOpcoes(const LeitorOpcoes &leitor, const DefinicaoComando &definicao,
                           OpcoesCli &opcoes)
{
    // Required options are checked before any value, so a missing --empresa is reported before a
    // bad --fornecedor.
    for (const DefinicaoOpcao &o : definicao.opcoes)
        if (o.obrigatoria && !leitor.parser.isSet(o.nome))
            return QStringLiteral("Falta a opção --%1 (obrigatória em \"%2\").")
                .arg(o.nome, definicao.nomeCompleto());

    // empresa and fornecedor must be positive whole numbers; one that is not given leaves its
    // optional unset.
    for (auto [nome, destino] : {std::pair{QStringLiteral("empresa"), &opcoes.empresa},
                                 std::pair{QStringLiteral("fornecedor"), &opcoes.fornecedor}}) {
        const std::optional<QString> valor = leitor.valor(nome);
        if (!valor)
            continue;
        const Numero numero = inteiroPositivo(*valor);
        if (!numero.valor)
            return erroNumero(QStringLiteral("--") + nome, *valor, numero);
        *destino = numero.valor;
    }
    if (const std::optional<QString> layout = leitor.valor(QStringLiteral("layout"))) {
        static const QStringList validos = {QStringLiteral("206"), QStringLiteral("CSV"),
                                            QStringLiteral("218"), QStringLiteral("251")};
        // The match ignores case and the value is stored in upper case, so "csv" becomes "CSV".
        if (!validos.contains(layout->toUpper()))
            return QStringLiteral("Valor inválido para --layout: %1 (use 206, CSV, 218 ou 251).")
                .arg(*layout);
        opcoes.layout = layout->toUpper();
    }
    // documento and serie are kept as text, already trimmed by valor, so leading zeros survive.
    for (auto [nome, destino] : {std::pair{QStringLiteral("documento"), &opcoes.documento},
                                 std::pair{QStringLiteral("serie"), &opcoes.serie}}) {
        const std::optional<QString> valor = leitor.valor(nome);
        if (!valor)
            continue;
        const QString erro = erroDigitado(nome, *valor);
        if (!erro.isEmpty())
            return erro;
        *destino = *valor;
    }
    // Set only when the switch was given; erroDeOpcaoAlheia has already refused it for every
    // command but "lote mostrar".
    opcoes.comConteudo = leitor.parser.isSet(QStringLiteral("conteudo"));
    if (const std::optional<QString> amostras = leitor.valor(QStringLiteral("amostras")))
        opcoes.amostras = *amostras;
    return {};
}

} // namespace

AnaliseLinhaComando AnalisadorLinhaComando::analisa(const QStringList &argumentos) const
{
    LeitorOpcoes leitor(todasAsOpcoes());
    AnaliseLinhaComando resultado;
    // Returns a copy of resultado with the error and hint set; its opcoes are left as they were.
    const auto falha = [&resultado](const QString &erro, const QString &dica) {
        resultado.erro = erro;
        resultado.dica = dica;
        return resultado;
    };

    // Even when parsing fails, the hint is based on the command words that leLinha recovered.
    if (!leitor.parser.parse(argumentos)) {
        const LeituraBruta leitura = leLinha(argumentos, leitor.conhecidas, leitor.comValor);
        return falha(erroDeLeitura(leitor, argumentos, leitura.problema),
                     dicaPara(identifica(leitura.posicionais)));
    }

    const QStringList posicionais = leitor.parser.positionalArguments();
    const Identificacao id = identifica(posicionais);
    const QString dica = dicaPara(id);
    OpcoesCli opcoes;

    // Help wins over every other check. A known command or a bare group becomes the topic, unknown
    // words are an error, and with no words no topic is set.
    if (leitor.parser.isSet(LeitorOpcoes::Ajuda)) {
        opcoes.comando = Comando::Ajuda;
        if (id.definicao)
            opcoes.topicoAjuda = id.definicao->nomeCompleto();
        else if (!id.grupo.isEmpty() && posicionais.size() == 1)
            opcoes.topicoAjuda = id.grupo;
        else if (!posicionais.isEmpty())
            return falha(id.erro, dica);
        resultado.opcoes = opcoes;
        return resultado;
    }
    // Version is checked after help, so "--help --version" shows the help.
    if (leitor.parser.isSet(LeitorOpcoes::Versao)) {
        opcoes.comando = Comando::Versao;
        resultado.opcoes = opcoes;
        return resultado;
    }

    // Repeated options and missing values are reported before the command is identified.
    if (const QString erro = erroDeRepeticaoOuValor(leitor, argumentos); !erro.isEmpty())
        return falha(erro, dica);
    if (const std::optional<QString> usuario = leitor.valor(QStringLiteral("usuario")))
        opcoes.usuario = *usuario;
    opcoes.json = leitor.parser.isSet(QStringLiteral("json"));
    if (!id.definicao)
        return falha(id.erro, dica);

    const DefinicaoComando &definicao = *id.definicao;
    opcoes.comando = definicao.comando;
    // Settings, foreign options, arguments and option values are checked in that order, and the
    // first error wins. The settings files are read only once a command is known.
    QString erro = erroDaConfiguracao(leitor, opcoes);
    if (erro.isEmpty())
        erro = erroDeOpcaoAlheia(leitor, argumentos, definicao);
    if (erro.isEmpty())
        erro = leArgumentos(definicao, id.argumentos, opcoes);
    if (erro.isEmpty())
        erro = leValoresDasOpcoes(leitor, definicao, opcoes);
    if (!erro.isEmpty())
        return falha(erro, dica);

    resultado.opcoes = opcoes;
    return resultado;
}

QLocale OpcoesCli::numeros(const QLocale &semOpcao) const
{
    // The --locale value from the option or a file wins; otherwise the caller's fallback is used.
    // Either one then passes through localeNumeros.
    return importacao::localeNumeros(locale.isEmpty() ? semOpcao : QLocale(locale));
}

} // namespace vorna::cli
