// The Debian packages unpacked into a scratch root as dpkg lays them out, and the installed
// programs run from there: the tool, the integration tools, the host with its module. Each
// finds its files through the installed paths; the cases that take one away show which file
// was used.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Build-time macros: the folder that holds the .deb files, and the module and data folders as
// paths relative to the installed root.
const QString PastaPacotes = QStringLiteral(VORNA_PACOTES_DIR);
const QString Modulos = QStringLiteral(VORNA_DE_RAIZ_PARA_MODULOS);
const QString Dados = QStringLiteral(VORNA_DE_RAIZ_PARA_DADOS);
// Every RaizInstalada unpacks all three packages, and a package that is missing fails the fixture.
const QStringList Pacotes = {QStringLiteral("vorna-importa"), QStringLiteral("vorna-importacao"),
                             QStringLiteral("vorna-integracao")};

// The outcome of one process run; codigo stays -1 after a timeout or a crash, so -1 never means a
// real exit status.
struct Execucao
{
    int codigo = -1;
    QString saida;
    QString erros;

    std::string descreve() const
    {
        // The two-argument arg fills %2 and %3 in one pass, so a "%3" inside the output is not
        // replaced a second time.
        return QStringLiteral("código %1\nsaída:\n%2\nerros:\n%3")
            .arg(codigo)
            .arg(saida, erros)
            .toStdString();
    }
};

// Runs `programa` in `pasta`, with no library path of the build and no settings of the user.
Execucao executa(const QString &programa, const QStringList &argumentos, const QString &pasta)
{
    // With the build's library path removed, the programs must find their libraries through the
    // installed paths. Configuration goes under the scratch folder, the time zone is fixed to UTC,
    // VORNA_MENSAGENS is taken from the caller's environment, and the offscreen platform lets the
    // host run without a display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LD_LIBRARY_PATH"));
    env.remove(QStringLiteral("VORNA_MENSAGENS"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), pasta + QStringLiteral("/config"));
    env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    QProcess processo;
    processo.setProcessEnvironment(env);
    processo.setWorkingDirectory(pasta);
    processo.start(programa, argumentos);
    Execucao r;
    // The limit is two minutes. On timeout the child is killed and waited for before QProcess is
    // destroyed, and only erros is filled in, with the reason.
    if (!processo.waitForFinished(120000)) {
        processo.kill();
        processo.waitForFinished();
        r.erros = QStringLiteral("não terminou: ") + processo.errorString();
        return r;
    }
    // A crash reports -1 instead of whatever exit code Qt keeps for it.
    r.codigo = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
    r.saida = QString::fromUtf8(processo.readAllStandardOutput());
    r.erros = QString::fromUtf8(processo.readAllStandardError());
    return r;
}

// The one file of the package that cpack made; empty when there is not exactly one.
QString arquivoPacote(const QString &pacote)
{
    // The underscore after the name keeps "vorna-importa_*.deb" from matching the vorna-importacao
    // files, because those continue with "cao_" and not "_".
    const QStringList arquivos =
        QDir(PastaPacotes).entryList({pacote + QStringLiteral("_*.deb")}, QDir::Files);
    // No match, or several matches such as a stale build left beside a new one, both give an empty
    // string, and callers assert against that.
    return arquivos.size() == 1 ? QDir(PastaPacotes).filePath(arquivos.constFirst()) : QString();
}

// The three packages unpacked with dpkg -x into a folder of its own.
class RaizInstalada
{
public:
    RaizInstalada() { desempacota(); }

    QString caminho(const QString &relativo) const
    {
        // cleanPath drops "." and ".." segments and repeated separators, so a relative folder
        // macro joins into a single normalized path.
        return QDir::cleanPath(mPasta.path() + QLatin1Char('/') + relativo);
    }

    Execucao roda(const QString &programa, const QStringList &argumentos) const
    {
        // Programs run from usr/bin inside the root, with the root as working folder, which places
        // their configuration in root/config.
        return executa(caminho(QStringLiteral("usr/bin/") + programa), argumentos, mPasta.path());
    }

    // A fresh SQLite demo database in the scratch folder.
    QString baseNova(const QString &nome) const
    {
        // Each RaizInstalada is a new folder, so this database does not exist before the run; the
        // demo case checks that through the "(criada agora)" note.
        return QStringLiteral("sqlite:") + caminho(QStringLiteral("bases/") + nome);
    }

private:
    void desempacota()
    {
        // isValid is false when the temporary folder could not be created.
        ASSERT_TRUE(mPasta.isValid());
        for (const QString &pacote : Pacotes) {
            const QString arquivo = arquivoPacote(pacote);
            ASSERT_FALSE(arquivo.isEmpty()) << "no single package " << pacote.toStdString()
                                            << " in " << PastaPacotes.toStdString();
            // dpkg -x only extracts files and runs no maintainer scripts. All three packages go
            // into the same root, so paths across packages resolve as they would in a real
            // install.
            const Execucao r = executa(QStringLiteral("dpkg"),
                                       {QStringLiteral("-x"), arquivo, mPasta.path()},
                                       mPasta.path());
            ASSERT_EQ(r.codigo, 0) << r.descreve();
        }
    }

    // Deleted with its contents when the RaizInstalada is destroyed, so each test gets a new root.
    QTemporaryDir mPasta;
};

TEST(PacotesInstalados, VornaImportaMostraAVersao)
{
    const RaizInstalada raiz;
    const Execucao r = raiz.roda(QStringLiteral("vorna-importa"), {QStringLiteral("--version")});
    EXPECT_EQ(r.codigo, 0) << r.descreve();
    // VORNA_VERSAO is a build macro; the output must start with the program name, a space and that
    // version.
    EXPECT_TRUE(r.saida.startsWith(QStringLiteral("vorna-importa ") + QStringLiteral(VORNA_VERSAO)))
        << r.descreve();
}

// Which samples it read shows in the case that takes one away (ArquivoInstaladoAusente).
TEST(PacotesInstalados, DemonstracaoNumaBaseNova)
{
    const RaizInstalada raiz;
    const Execucao r = raiz.roda(
        QStringLiteral("vorna-importa"),
        {QStringLiteral("--db"), raiz.baseNova(QStringLiteral("demo")), QStringLiteral("demo")});
    EXPECT_EQ(r.codigo, 0) << r.descreve();
    EXPECT_TRUE(r.saida.contains(QStringLiteral("(criada agora)"))) << r.descreve();
    // The demo run must write nothing at all on stderr.
    EXPECT_TRUE(r.erros.isEmpty()) << r.descreve();
}

TEST(PacotesInstalados, VornaPixMontaUmBRCodeEstatico)
{
    const RaizInstalada raiz;
    const Execucao r =
        raiz.roda(QStringLiteral("vorna-pix"),
                  {QStringLiteral("brcode"), QStringLiteral("estatico"), QStringLiteral("--chave"),
                   QStringLiteral("fulano@example.com"), QStringLiteral("--nome"),
                   QStringLiteral("FRIGORIFICO TESTE"), QStringLiteral("--cidade"),
                   QStringLiteral("CHAPECO"), QStringLiteral("--valor"), QStringLiteral("10,50")});
    EXPECT_EQ(r.codigo, 0) << r.descreve();
    // Payload format, the Pix domain with the key, the amount, and a CRC at the end.
    const QRegularExpression payload(QStringLiteral("^000201.*0014br\\.gov\\.bcb\\.pix0118fulano@"
                                                    "example\\.com.*540510\\.50.*6304[0-9A-F]{4}$"),
                                     QRegularExpression::MultilineOption);
    EXPECT_TRUE(payload.match(r.saida).hasMatch()) << r.descreve();
}

TEST(PacotesInstalados, VornaSoapListaOsServicos)
{
    const RaizInstalada raiz;
    const Execucao r = raiz.roda(QStringLiteral("vorna-soap"), {QStringLiteral("servicos")});
    EXPECT_EQ(r.codigo, 0) << r.descreve();
    // A substring match: both port names only have to appear somewhere in the listing.
    for (const char *porta : {"ICargas", "ISMP"})
        EXPECT_TRUE(r.saida.contains(QLatin1String(porta))) << porta << "\n" << r.descreve();
}

TEST(PacotesInstalados, HostCarregaOModuloEmEspanhol)
{
    const RaizInstalada raiz;
    const Execucao r = raiz.roda(QStringLiteral("vorna-host"),
                                 {QStringLiteral("--db"), raiz.baseNova(QStringLiteral("host")),
                                  QStringLiteral("--criar-demo"), QStringLiteral("--idioma"),
                                  QStringLiteral("2")});
    EXPECT_EQ(r.codigo, 0) << r.descreve();
    // The host reports the opened screen on stderr. A Spanish title shows that the installed es
    // translation was loaded; the TraducaoEspanhola case shows the Portuguese title when that file
    // is gone.
    EXPECT_TRUE(r.erros.contains(QStringLiteral("tela aberta: Importación de Productos\n")))
        << r.descreve();
}

// An installed file taken away before the run: the program misses that very file, so the
// installed one is what it uses.
struct ArquivoAusente
{
    // nome names the gtest instance, codigo is the expected exit code and esperado must appear in
    // stderr.
    const char *nome;
    // Under the installed data folder (translations, samples) or the module folder.
    bool modulo;
    const char *arquivo;
    const char *programa;
    QStringList argumentos;
    int codigo;
    // %1 is the removed file's full path.
    const char *esperado;
};

// gtest prints the case by its name instead of dumping its bytes.
void PrintTo(const ArquivoAusente &caso, std::ostream *os)
{
    *os << caso.nome;
}

class ArquivoInstaladoAusente : public testing::TestWithParam<ArquivoAusente>
{};

TEST_P(ArquivoInstaladoAusente, ProgramaSenteAFaltaDoArquivoInstalado)
{
    const ArquivoAusente &caso = GetParam();
    const RaizInstalada raiz;
    // The path is built from the root, then Modulos or Dados, then the file; for example, Dados
    // followed by "/samples/csv_valido.txt".
    const QString removido = raiz.caminho((caso.modulo ? Modulos : Dados) + QLatin1Char('/')
                                          + QLatin1String(caso.arquivo));
    // The removal must succeed; otherwise the file was never installed at that path and the case
    // would prove nothing.
    ASSERT_TRUE(QFile::remove(removido)) << removido.toStdString();
    // Every case runs on a new database called base, and the case's own arguments follow the --db
    // pair.
    QStringList argumentos = {QStringLiteral("--db"), raiz.baseNova(QStringLiteral("base"))};
    argumentos += caso.argumentos;
    const Execucao r = raiz.roda(QLatin1String(caso.programa), argumentos);
    EXPECT_EQ(r.codigo, caso.codigo) << r.descreve();
    const QString esperado =
        QString::fromUtf8(caso.esperado).replace(QStringLiteral("%1"), removido);
    EXPECT_TRUE(r.erros.contains(esperado)) << esperado.toStdString() << "\n" << r.descreve();
}

// A missing sample exits with 1 and names its path. A missing Spanish translation still exits with
// 0 but falls back to the Portuguese title. A missing module exits with 1 and names the module's
// path.
INSTANTIATE_TEST_SUITE_P(PacotesInstalados, ArquivoInstaladoAusente,
                         testing::Values(ArquivoAusente{"Amostra",
                                                        false,
                                                        "samples/csv_valido.txt",
                                                        "vorna-importa",
                                                        {QStringLiteral("demo")},
                                                        1,
                                                        "Arquivo de exemplo não encontrado: %1"},
                                         ArquivoAusente{"TraducaoEspanhola",
                                                        false,
                                                        "translations/vorna_importacao_es.qm",
                                                        "vorna-host",
                                                        {QStringLiteral("--criar-demo"),
                                                         QStringLiteral("--idioma"),
                                                         QStringLiteral("2")},
                                                        0,
                                                        "tela aberta: Importação de Produtos\n"},
                                         ArquivoAusente{"Modulo",
                                                        true,
                                                        "libvorna_importacao.so",
                                                        "vorna-host",
                                                        {QStringLiteral("--criar-demo")},
                                                        1,
                                                        "não foi possível carregar %1"}),
                         [](const auto &info) { return std::string(info.param.nome); });

// The Depends field of each package: what it links, the database driver it loads, and no
// widget library where none is used.
struct Dependencias
{
    // Every name in exigidas must be declared, and no name in proibidas may be.
    const char *pacote;
    QStringList exigidas;
    QStringList proibidas;
};

void PrintTo(const Dependencias &caso, std::ostream *os)
{
    *os << caso.pacote;
}

class DependenciasDoPacote : public testing::TestWithParam<Dependencias>
{};

// Commas and "|" alternatives both separate entries, and only the first word of each is kept, so a
// version constraint in parentheses is dropped; "libqt6core6, libssl3 | libpq5" gives three names.
QStringList nomesDependencias(const QString &campo)
{
    QStringList nomes;
    static const QRegularExpression separador(QStringLiteral("[,|]"));
    for (const QString &item : campo.split(separador, Qt::SkipEmptyParts))
        nomes << item.trimmed().section(QLatin1Char(' '), 0, 0);
    return nomes;
}

TEST_P(DependenciasDoPacote, DeclaraOQueUsaESoIsso)
{
    const Dependencias &caso = GetParam();
    const QString arquivo = arquivoPacote(QLatin1String(caso.pacote));
    ASSERT_FALSE(arquivo.isEmpty()) << caso.pacote;
    // dpkg-deb -f prints the named control field from the archive; nothing is unpacked, so any
    // working folder will do.
    const Execucao r = executa(QStringLiteral("dpkg-deb"),
                               {QStringLiteral("-f"), arquivo, QStringLiteral("Depends")},
                               QDir::tempPath());
    ASSERT_EQ(r.codigo, 0) << r.descreve();
    const QStringList nomes = nomesDependencias(r.saida);
    for (const QString &nome : caso.exigidas)
        EXPECT_TRUE(nomes.contains(nome)) << nome.toStdString() << " missing: " << r.descreve();
    for (const QString &nome : caso.proibidas)
        EXPECT_FALSE(nomes.contains(nome)) << nome.toStdString() << " declared: " << r.descreve();
}

// Widget libraries are forbidden for the packages that are not supposed to use them.
const QStringList Widgets = {QStringLiteral("libqt6widgets6"),
                             QStringLiteral("libqt6printsupport6")};

// vorna-importacao forbids nothing, because it is the package that uses widgets.
INSTANTIATE_TEST_SUITE_P(
    PacotesGerados, DependenciasDoPacote,
    testing::Values(
        Dependencias{"vorna-importa",
                     {QStringLiteral("libqt6core6"), QStringLiteral("libqt6sql6"),
                      QStringLiteral("libqt6sql6-sqlite"), QStringLiteral("libsqlite3-0"),
                      QStringLiteral("libpq5")},
                     Widgets
                         + QStringList{QStringLiteral("libqt6gui6"), QStringLiteral("libcurl4")}},
        Dependencias{"vorna-importacao",
                     {QStringLiteral("libqt6widgets6"), QStringLiteral("libqt6printsupport6"),
                      QStringLiteral("libqt6sql6-sqlite")},
                     {}},
        Dependencias{"vorna-integracao",
                     {QStringLiteral("libcurl4"), QStringLiteral("libssl3"),
                      QStringLiteral("libqrencode4"), QStringLiteral("libqt6core6")},
                     Widgets + QStringList{QStringLiteral("libqt6sql6")}}),
    [](const auto &info) {
        // gtest instance names allow only letters, digits and underscores, so the hyphens are
        // removed.
        QString nome = QLatin1String(info.param.pacote);
        return nome.remove(QLatin1Char('-')).toStdString();
    });

// Each tool travels with its manual page and its completion, in its own package.
struct Ferramenta
{
    // Several tools can share one package, as vorna-pix and vorna-soap do inside vorna-integracao.
    const char *pacote;
    const char *programa;
};

void PrintTo(const Ferramenta &caso, std::ostream *os)
{
    *os << caso.programa;
}

class FerramentaDoPacote : public testing::TestWithParam<Ferramenta>
{};

TEST_P(FerramentaDoPacote, TrazManualECompletar)
{
    const Ferramenta &caso = GetParam();
    const QString arquivo = arquivoPacote(QLatin1String(caso.pacote));
    ASSERT_FALSE(arquivo.isEmpty()) << caso.pacote;
    // --contents lists the archive in the style of tar -tv, and each path starts with "./".
    const Execucao r = executa(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), arquivo},
                               QDir::tempPath());
    ASSERT_EQ(r.codigo, 0) << r.descreve();
    const QString programa = QLatin1String(caso.programa);
    for (const QString &caminho :
         {QStringLiteral("./usr/bin/") + programa,
          QStringLiteral("./usr/share/man/man1/") + programa + QStringLiteral(".1"),
          QStringLiteral("./usr/share/bash-completion/completions/") + programa}) {
        // Requiring whitespace before the path and the end of the line after it keeps a path that
        // is only part of a longer one from matching; escape turns the dots into literal dots.
        const QRegularExpression linha(QStringLiteral("\\s") + QRegularExpression::escape(caminho)
                                           + QStringLiteral("$"),
                                       QRegularExpression::MultilineOption);
        EXPECT_TRUE(linha.match(r.saida).hasMatch())
            << caminho.toStdString() << " missing from " << caso.pacote;
    }
}

INSTANTIATE_TEST_SUITE_P(PacotesGerados, FerramentaDoPacote,
                         testing::Values(Ferramenta{"vorna-importa", "vorna-importa"},
                                         Ferramenta{"vorna-integracao", "vorna-pix"},
                                         Ferramenta{"vorna-integracao", "vorna-soap"}),
                         [](const auto &info) {
                             // Same naming as the dependency cases, this time taken from the tool
                             // name.
                             QString nome = QLatin1String(info.param.programa);
                             return nome.remove(QLatin1Char('-')).toStdString();
                         });

} // namespace
