// Every command of every tool answers --help, -h and --version alike, and its help says what
// the options do and how the tool exits.

#include "Ferramentas.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace vorna::test;

namespace {

// One command line under test: a tool and the command words typed after it, for example vorna-pix
// with {"cob", "criar"}.
struct Comando
{
    QString ferramenta;
    QStringList palavras; // empty: the tool itself
    bool grupo = false; // words that only gather commands
};

// These entries are every parameter of the AjudaDeCadaComando suite. Entries marked as groups only
// gather subcommands, which changes what the manual test expects of them.
const QList<Comando> &comandos()
{
    static const QList<Comando> lista = {
        {"vorna-importa", {}},
        {"vorna-importa", {"init-demo"}},
        {"vorna-importa", {"lote"}, true},
        {"vorna-importa", {"lote", "criar"}},
        {"vorna-importa", {"lote", "mostrar"}},
        {"vorna-importa", {"lote", "importar"}},
        {"vorna-importa", {"lote", "desfazer"}},
        {"vorna-importa", {"lote", "cancelar"}},
        {"vorna-importa", {"lote", "excluir"}},
        {"vorna-importa", {"arquivo"}, true},
        {"vorna-importa", {"arquivo", "adicionar"}},
        {"vorna-importa", {"arquivo", "validar"}},
        {"vorna-importa", {"arquivo", "remover"}},
        {"vorna-importa", {"demo"}},
        {"vorna-importa", {"config"}},
        {"vorna-pix", {}},
        {"vorna-pix", {"brcode"}, true},
        {"vorna-pix", {"brcode", "estatico"}},
        {"vorna-pix", {"brcode", "dinamico"}},
        {"vorna-pix", {"brcode", "ler"}},
        {"vorna-pix", {"csr"}},
        {"vorna-pix", {"loc"}, true},
        {"vorna-pix", {"loc", "criar"}},
        {"vorna-pix", {"loc", "consultar"}},
        {"vorna-pix", {"cob"}, true},
        {"vorna-pix", {"cob", "criar"}},
        {"vorna-pix", {"cob", "consultar"}},
        {"vorna-soap", {}},
        {"vorna-soap", {"servicos"}},
        {"vorna-soap", {"envelope"}},
        {"vorna-soap", {"chamar"}},
        {"vorna-soap", {"wsdl"}},
    };
    return lista;
}

std::string nome(const Comando &c)
{
    return (QStringList{c.ferramenta} + c.palavras).join(' ').toStdString();
}

// googletest finds this through argument lookup, so a failing parameter prints as "vorna-importa
// lote criar" instead of raw bytes.
void PrintTo(const Comando &c, std::ostream *saida)
{
    *saida << nome(c);
}

// Reads the version from the project() call of the top CMakeLists.txt: "project(vorna VERSION
// 2.3.1 LANGUAGES CXX)" gives "2.3.1". The result is empty when the file cannot be read or the
// pattern is absent, and the version test then fails.
QString versaoDoProjeto()
{
    QFile cmake(QStringLiteral(VORNA_SOURCE_DIR "/CMakeLists.txt"));
    if (!cmake.open(QIODevice::ReadOnly))
        return {};
    return QRegularExpression(QStringLiteral("project\\s*\\(\\s*\\S+\\s+VERSION\\s+([0-9.]+)"))
        .match(QString::fromUtf8(cmake.readAll()))
        .captured(1);
}

// The options of a help text's option lines ("  --nome VALOR  descrição"), each with its
// description (on the same line or, after a wide option, on the next).
QMap<QString, QString> opcoesDaAjuda(const QString &ajuda)
{
    // Matches an option line indented by exactly two spaces. "  -h, --help  mostra a ajuda"
    // captures "help" and "mostra a ajuda", while "  --db URL" alone captures "db" with no
    // description. Only the first long name is kept, at most one value word may follow it, and the
    // description needs two or more spaces before it.
    static const QRegularExpression linha(
        QStringLiteral("^  (?:-h, )?--([a-z-]+)(?:, --[a-z-]+)?(?: \\S+)?(?:\\s{2,}(\\S.*))?$"));
    QMap<QString, QString> opcoes;
    const QStringList linhas = ajuda.split('\n');
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QRegularExpressionMatch m = linha.match(linhas.at(i));
        if (!m.hasMatch())
            continue;
        QString descricao = m.captured(2);
        // A line with no description borrows the next line when that line is indented by at least
        // six spaces. Otherwise the option keeps an empty description, which the help test flags.
        if (descricao.isEmpty() && i + 1 < linhas.size() && linhas.at(i + 1).startsWith("      "))
            descricao = linhas.at(i + 1).trimmed();
        // A repeated option name keeps the description of its last line.
        opcoes.insert(m.captured(1), descricao);
    }
    return opcoes;
}

class AjudaDeCadaComando : public testing::TestWithParam<Comando>
{};

TEST_P(AjudaDeCadaComando, HelpEHIguaisDizemOpcoesESaida)
{
    const Comando &c = GetParam();
    const QString programa = binario(c.ferramenta);
    const Execucao longa = executa(programa, c.palavras + QStringList{"--help"});
    // ASSERT stops here, since every later check reads this output.
    ASSERT_EQ(longa.codigo, 0) << longa.descreve();
    EXPECT_TRUE(longa.erro.isEmpty()) << longa.descreve();
    EXPECT_TRUE(longa.saida.startsWith("Uso:")) << longa.descreve();
    if (!c.palavras.isEmpty()) {
        // A subcommand's help must name its own words, e.g. "lote criar".
        EXPECT_TRUE(longa.saida.contains(c.palavras.join(' '))) << longa.descreve();
    }
    // The exit-code line must appear verbatim on a line of its own.
    EXPECT_TRUE(longa.saida.contains("\nSaída: 0 feito, 1 recusado ou falhou, 2 erro de uso.\n"))
        << longa.descreve();

    const QMap<QString, QString> opcoes = opcoesDaAjuda(longa.saida);
    EXPECT_TRUE(opcoes.contains("help")) << longa.descreve();
    for (auto it = opcoes.cbegin(); it != opcoes.cend(); ++it)
        EXPECT_FALSE(it.value().isEmpty()) << "--" << it.key().toStdString() << " sem descrição\n"
                                           << longa.descreve();

    // -h must exit 0 and print exactly what --help printed.
    const Execucao curta = executa(programa, c.palavras + QStringList{"-h"});
    EXPECT_EQ(curta.codigo, 0) << curta.descreve();
    EXPECT_EQ(curta.saida.toStdString(), longa.saida.toStdString());
}

TEST_P(AjudaDeCadaComando, VersionMostraONomeEAVersaoDoProjeto)
{
    const Comando &c = GetParam();
    const Execucao e = executa(binario(c.ferramenta), c.palavras + QStringList{"--version"});
    EXPECT_EQ(e.codigo, 0) << e.descreve();
    // The output must be exactly one line with the tool name and version, e.g. "vorna-pix
    // 2.3.1\n", whatever command words come before --version.
    EXPECT_EQ(e.saida.toStdString(), (c.ferramenta + ' ' + versaoDoProjeto() + '\n').toStdString())
        << e.descreve();
    EXPECT_TRUE(e.erro.isEmpty()) << e.descreve();
}

// The manual page holds the help of each command as the command prints it.
TEST_P(AjudaDeCadaComando, ManualTemAAjudaDoComando)
{
    const Comando &c = GetParam();
    // The page is <tool>.1 in the manuals directory: one page per tool, shared by all of its
    // commands.
    QFile pagina(QStringLiteral(VORNA_MANUAIS_DIR "/%1.1").arg(c.ferramenta));
    ASSERT_TRUE(pagina.open(QIODevice::ReadOnly)) << pagina.fileName().toStdString();
    const QString manual = QString::fromUtf8(pagina.readAll());
    if (c.palavras.isEmpty()) {
        EXPECT_TRUE(manual.contains("\n.SH NAME\n" + c.ferramenta + " \\- "))
            << manual.toStdString();
        return;
    }
    const Execucao e = executa(binario(c.ferramenta), c.palavras + QStringList{"--help"});
    ASSERT_EQ(e.codigo, 0) << e.descreve();
    // The expected section is the heading with the command words in quotes, then .nf, then the
    // first line of the command's help. For example: .SS "lote criar", .nf and the Uso: line.
    const QString secao =
        ".SS \"" + c.palavras.join(' ') + "\"\n.nf\n" + e.saida.section('\n', 0, 0) + '\n';
    // A group has no section of its own: its commands have.
    EXPECT_EQ(manual.contains(secao), !c.grupo) << secao.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Ferramentas, AjudaDeCadaComando, testing::ValuesIn(comandos()),
    [](const testing::TestParamInfo<Comando> &info) {
        // googletest names allow only letters, digits and underscores, so "vorna-importa lote
        // criar" becomes "vorna_importa_lote_criar".
        QString n = (QStringList{info.param.ferramenta} + info.param.palavras).join('_');
        return n.replace('-', '_').toStdString();
    });

// The Portuguese forms that were there first answer as --help does.
TEST(AjudaEmPortugues, AliasesDaoAMesmaAjuda)
{
    struct Caso
    {
        QString ferramenta;
        QStringList alias;
        QStringList help;
    };
    const QList<Caso> casos = {
        {"vorna-pix", {"ajuda"}, {"--help"}},
        {"vorna-pix", {"ajuda", "cob", "criar"}, {"cob", "criar", "--help"}},
        {"vorna-pix", {"ajuda", "brcode"}, {"brcode", "--help"}},
        {"vorna-soap", {"--ajuda"}, {"--help"}},
        {"vorna-soap", {"chamar", "--ajuda"}, {"chamar", "--help"}},
    };
    for (const Caso &caso : casos) {
        // Each alias and its --help counterpart are run separately. Only the alias's exit code is
        // checked, and the two outputs must match.
        const Execucao alias = executa(binario(caso.ferramenta), caso.alias);
        const Execucao help = executa(binario(caso.ferramenta), caso.help);
        EXPECT_EQ(alias.codigo, 0) << alias.descreve();
        EXPECT_EQ(alias.saida.toStdString(), help.saida.toStdString())
            << caso.alias.join(' ').toStdString();
    }
}

// A usage error is 2 in every tool, and says where the help is.
TEST(AjudaEmPortugues, ErroDeUsoSaiComDoisEIndicaAAjuda)
{
    struct Caso
    {
        QString ferramenta;
        QStringList argumentos;
    };
    const QList<Caso> casos = {
        {"vorna-importa", {"lote", "criar", "--nada"}},
        {"vorna-pix", {"brcode", "estatico", "--nada"}},
        {"vorna-soap", {"servicos", "--nada"}},
        {"vorna-importa", {"nada"}},
        {"vorna-pix", {"nada"}},
        {"vorna-soap", {"nada"}},
    };
    for (const Caso &caso : casos) {
        const Execucao e = executa(binario(caso.ferramenta), caso.argumentos);
        // Each case is an unknown option of a command or an unknown command. It must exit 2 with
        // empty stdout, and its stderr must name --help and must not contain "Unknown".
        EXPECT_EQ(e.codigo, 2) << e.descreve();
        EXPECT_TRUE(e.saida.isEmpty()) << e.descreve();
        EXPECT_TRUE(e.erro.contains("--help")) << e.descreve();
        EXPECT_FALSE(e.erro.contains("Unknown")) << e.descreve();
    }
}

} // namespace
