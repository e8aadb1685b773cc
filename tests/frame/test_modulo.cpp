// The built module and the demo host as the ERP runs them: the exported symbols of the
// shared library, and vorna-host driving it on a fresh demo database.

#include "erp/ErpDatabase.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// Runs the built shared module and the host program as separate processes and checks their exit
// codes, their output and what they leave in the database. executa is the single way they are
// started: it forces Qt's offscreen platform, drops VORNA_MENSAGENS and merges in per-test
// variables. nm checks the module's exported symbols. The host tests cover bad options, a host
// without an application object and full runs. HostBase gives each full run a fresh SQLite folder
// or a throwaway PostgreSQL database that TearDown drops. linhasSessao reads back the hand-over
// rows the host writes.
const QString HostExe = QStringLiteral(VORNA_HOST_EXE);
const QString ModuloSo = QStringLiteral(VORNA_MODULO_SO);
// The exact warning text the host prints when the clocks disagree; tests search standard error for
// it, so a change to that wording must be mirrored here.
const QString AvisoRelogio =
    QStringLiteral("[Aviso] Data/hora do servidor é muito diferente do computador local.");

struct Execucao
{
    // Stays -1 on a timeout or a crash, which no test expects, so either shows up as a failed
    // comparison.
    int codigo = -1;
    QString saida;
    QString erros;
};

Execucao executa(const QString &programa, const QStringList &argumentos,
                 const QMap<QString, QString> &ambiente = {})
{
    QProcess processo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Offscreen lets the GUI parts run and be captured without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Removed so a value inherited from the caller's environment cannot change the run; a test
    // that needs it passes it through ambiente.
    env.remove(QStringLiteral("VORNA_MENSAGENS"));
    // Per-test entries override inherited ones, e.g. TZ and PGTZ in the clock tests.
    for (auto it = ambiente.cbegin(); it != ambiente.cend(); ++it)
        env.insert(it.key(), it.value());
    processo.setProcessEnvironment(env);
    processo.start(programa, argumentos);
    Execucao r;
    // Two minutes per run; on a timeout the process is killed and the default Execucao is
    // returned, with code -1 and empty output.
    if (!processo.waitForFinished(120000)) {
        processo.kill();
        processo.waitForFinished();
        return r;
    }
    // A crash counts as -1 rather than whatever exitCode holds.
    r.codigo = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
    r.saida = QString::fromLocal8Bit(processo.readAllStandardOutput());
    r.erros = QString::fromLocal8Bit(processo.readAllStandardError());
    return r;
}

TEST(ModuloSo, ExportaExatamenteAsTresEntradas)
{
    // With -D and --defined-only, nm prints only the defined symbols of the dynamic table, one per
    // line as address, kind letter and name.
    const Execucao nm = executa(QStringLiteral("nm"),
                                {QStringLiteral("-D"), QStringLiteral("--defined-only"), ModuloSo});
    ASSERT_EQ(nm.codigo, 0) << nm.erros.toStdString();
    QStringList simbolos;
    // The linker may leave a symbol its version script made local in the dynamic table (the
    // standard library's inline variables); lower-case kinds bind nothing outside the module.
    for (const QString &linha : nm.saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList campos = linha.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The kind letter is taken as the second-to-last field, which also copes with lines that
        // have no address column. Uppercase means a global binding, so a line "0000000000001234 T
        // DBSync" keeps DBSync, while a 't' or 'b' line is dropped.
        if (campos.size() >= 2 && campos.at(campos.size() - 2).at(0).isUpper())
            simbolos << campos.constLast();
    }
    // Sorted so the comparison ignores the order in which nm lists symbols.
    simbolos.sort();
    EXPECT_EQ(simbolos,
              (QStringList{QStringLiteral("DBSync"), QStringLiteral("Ex_F_ImportacaoProduto"),
                           QStringLiteral("LibExit")}))
        << nm.saida.toStdString();
}

TEST(ModuloSo, SistemaSemObjetoDeAplicacaoGanhaUmDoModulo)
{
    // The host is given only the module path. The test expects the module to create a QApplication
    // of its own, which the host reports as aplicacao=QApplication.
    const Execucao r = executa(QStringLiteral(VORNA_HOST_SEM_APLICACAO), {ModuloSo});
    EXPECT_EQ(r.codigo, 0) << r.saida.toStdString() << r.erros.toStdString();
    EXPECT_TRUE(r.saida.contains(QStringLiteral("aplicacao=QApplication")))
        << r.saida.toStdString();
    // DBSync itself still reports the missing connection, and LibExit ends normally.
    EXPECT_TRUE(r.saida.contains(QStringLiteral("DBSync: "))) << r.saida.toStdString();
    EXPECT_TRUE(r.saida.contains(QStringLiteral("LibExit=0"))) << r.saida.toStdString();
    // The failure came back as DBSync's result, not as an exception, and was shown.
    EXPECT_TRUE(r.saida.contains(QStringLiteral("DBSync: 1\n"))) << r.saida.toStdString();
    // Showing the failure does not replace returning it: the result line and the "[Erro] " report
    // must both appear.
    EXPECT_TRUE(r.erros.contains(QStringLiteral("[Erro] "))) << r.erros.toStdString();
}

TEST(ModuloSo, SistemaSemJanelasRecebeAFalhaComoResultado)
{
    // The extra "nucleo" argument leaves the host with an application object that has no windows,
    // as the expected aplicacao=sem janelas line shows.
    const Execucao r =
        executa(QStringLiteral(VORNA_HOST_SEM_APLICACAO), {ModuloSo, QStringLiteral("nucleo")});
    EXPECT_EQ(r.codigo, 0) << r.saida.toStdString() << r.erros.toStdString();
    EXPECT_TRUE(r.saida.contains(QStringLiteral("DBSync: 1\n"))) << r.saida.toStdString();
    EXPECT_TRUE(r.saida.contains(QStringLiteral("aplicacao=sem janelas"))) << r.saida.toStdString();
    EXPECT_TRUE(r.saida.contains(QStringLiteral("LibExit=0"))) << r.saida.toStdString();
    // No box can be shown there: the reason goes to the standard error.
    EXPECT_TRUE(
        r.erros.contains(QStringLiteral("[Erro] O objeto de aplicação do sistema não tem janelas")))
        << r.erros.toStdString();
}

TEST(VornaHost, RecusaOpcoesInvalidasComOUso)
{
    // Each set is wrong in a different way: a non-numeric language, a fractional company, an
    // unknown option, a stray positional argument, a database URL scheme the host refuses, and an
    // option missing its value.
    const QStringList casos[] = {
        {QStringLiteral("--idioma"), QStringLiteral("x")},
        {QStringLiteral("--empresa"), QStringLiteral("1.5")},
        {QStringLiteral("--opcao-que-nao-existe")},
        {QStringLiteral("sobrando")},
        {QStringLiteral("--db"), QStringLiteral("mysql://x@y/z")},
        {QStringLiteral("--idioma")},
    };
    for (const QStringList &argumentos : casos) {
        const Execucao r = executa(HostExe, argumentos);
        // Exit code 2 marks usage errors, apart from the runtime failures that exit with 1 in the
        // tests below.
        EXPECT_EQ(r.codigo, 2) << argumentos.join(QLatin1Char(' ')).toStdString();
        // The usage text is recognised by the --biblioteca option it mentions.
        EXPECT_TRUE(r.erros.contains(QStringLiteral("--biblioteca")))
            << "usage expected: " << r.erros.toStdString();
    }
}

// The hand-over rows left in VORNA.VORNA_SESSION, as "NAME=value" in n_value order.
QStringList linhasSessao(const vorna::erp::ErpLocation &local)
{
    const QString conexao = QStringLiteral("verifica_sessao");
    QStringList linhas;
    {
        QSqlDatabase db = vorna::erp::openErpDatabase(local, conexao);
        QSqlQuery q(db);
        // EXPECT rather than ASSERT because ASSERT cannot be used in a function that returns a
        // value; a failed query records a failure and returns the rows read so far, which is none.
        EXPECT_TRUE(q.exec(
            QStringLiteral("select name, c_value from vorna.vorna_session order by n_value")))
            << q.lastError().text().toStdString();
        while (q.next())
            linhas << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
        db.close();
    }
    // The inner block destroys q and db before removeDatabase, as Qt needs, so the connection is
    // no longer in use when it is removed.
    QSqlDatabase::removeDatabase(conexao);
    return linhas;
}

// A fresh database for the demo: a folder on SQLite, an empty database on the test server.
class HostBase : public testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        // The SQLite location is the scheme prefix plus a path inside mPasta, so removing the
        // temporary folder also removes the database.
        if (QString::fromLatin1(GetParam()) == QLatin1String("SQLite")) {
            ASSERT_TRUE(mPasta.isValid());
            mLocal = QStringLiteral("sqlite:") + mPasta.filePath(QStringLiteral("demo"));
            return;
        }
        const QString servidor = qEnvironmentVariable("VORNA_TEST_PG");
        if (servidor.isEmpty()) {
            // Without a server the PostgreSQL case is skipped locally, but fails when CI is
            // "true", so a CI run cannot pass without exercising PostgreSQL.
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                FAIL() << "VORNA_TEST_PG is not set";
            GTEST_SKIP() << "VORNA_TEST_PG is not set";
        }
        // Twelve characters of a UUID in Id128 form (hex digits only, no braces or dashes) give
        // each test its own database name that is a valid unquoted identifier.
        mBase = QStringLiteral("vorna_host_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        comandoServidor(QStringLiteral("CREATE DATABASE %1").arg(mBase));
        // Host, port and user come from VORNA_TEST_PG; only the path is replaced, by "/" followed
        // by mBase.
        QUrl url(servidor);
        url.setPath(QLatin1Char('/') + mBase);
        mLocal = url.toString();
    }

    void TearDown() override
    {
        // mBase stays empty for SQLite and for skipped cases, so only a database this test set out
        // to create is dropped; IF EXISTS covers a CREATE that failed.
        if (!mBase.isEmpty())
            comandoServidor(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(mBase));
    }

    void comandoServidor(const QString &sql)
    {
        // Connects to the database named in VORNA_TEST_PG's own path, not to mBase, because a
        // database cannot be dropped from a connection to itself.
        const QUrl url(qEnvironmentVariable("VORNA_TEST_PG"));
        const QString conexao = QStringLiteral("servidor_teste_host");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), conexao);
            db.setHostName(url.host());
            // 5432 when the URL gives no port.
            db.setPort(url.port(5432));
            db.setUserName(url.userName());
            db.setDatabaseName(url.path().mid(1));
            ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
            db.close();
        }
        QSqlDatabase::removeDatabase(conexao);
    }

    // Parsed afresh on each call from mLocal, which SetUp has already filled.
    vorna::erp::ErpLocation local() const { return vorna::erp::ErpLocation::parse(mLocal); }

    // Holds the SQLite database and the captures; it is removed with the fixture, so nothing
    // outlives the test.
    QTemporaryDir mPasta;
    QString mLocal;
    QString mBase;
};

using VornaHostEndToEnd = HostBase;

TEST_P(VornaHostEndToEnd, PassaASessaoEAbreATela)
{
    const QString modal = mPasta.filePath(QStringLiteral("modal.png"));
    // TZ and PGTZ are both UTC so the host and server clocks agree. --idioma and --empresa become
    // hand-over rows that DBSync must consume.
    const Execucao r =
        executa(HostExe,
                {QStringLiteral("--db"), mLocal, QStringLiteral("--criar-demo"),
                 QStringLiteral("--idioma"), QStringLiteral("3"), QStringLiteral("--empresa"),
                 QStringLiteral("2"), QStringLiteral("--captura"), modal},
                {{QStringLiteral("TZ"), QStringLiteral("UTC")},
                 {QStringLiteral("PGTZ"), QStringLiteral("UTC")}});
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    // Same clock on both sides: the check passes and the list screen comes up.
    EXPECT_FALSE(r.erros.contains(AvisoRelogio)) << r.erros.toStdString();
    EXPECT_TRUE(r.erros.contains(QStringLiteral("tela capturada em ") + modal))
        << r.erros.toStdString();
    // A null QImage means the file is missing or unreadable, so no capture was written.
    EXPECT_FALSE(QImage(modal).isNull());
    // DBSync consumed every hand-over row.
    EXPECT_TRUE(linhasSessao(local()).isEmpty());

    // A second run finds the demo database; the non-modal screen lives in the host's loop.
    const QString naoModal = mPasta.filePath(QStringLiteral("nao_modal.png"));
    // No --criar-demo this time: the database left by the first run must be found as it is.
    const Execucao denovo = executa(HostExe,
                                    {QStringLiteral("--db"), mLocal, QStringLiteral("--nao-modal"),
                                     QStringLiteral("--captura"), naoModal});
    EXPECT_EQ(denovo.codigo, 0) << denovo.erros.toStdString();
    EXPECT_FALSE(QImage(naoModal).isNull()) << denovo.erros.toStdString();
}

TEST_P(VornaHostEndToEnd, ImagemQueNaoPodeSerGravadaFalha)
{
    // The parent folder does not exist, so writing the capture must fail, and the test expects
    // exit code 1.
    const QString arquivo = mPasta.filePath(QStringLiteral("nao_existe/tela.png"));
    const Execucao r = executa(HostExe,
                               {QStringLiteral("--db"), mLocal, QStringLiteral("--criar-demo"),
                                QStringLiteral("--captura"), arquivo});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.erros.contains(QStringLiteral("não foi possível gravar ") + arquivo))
        << r.erros.toStdString();
}

TEST_P(VornaHostEndToEnd, GravaAsLinhasDeSessaoSemSenha)
{
    // No module to load: the rows stay where the host wrote them.
    const Execucao r = executa(
        HostExe,
        {QStringLiteral("--db"), mLocal, QStringLiteral("--criar-demo"), QStringLiteral("--idioma"),
         QStringLiteral("2"), QStringLiteral("--empresa"), QStringLiteral("3"),
         QStringLiteral("--biblioteca"), mPasta.filePath(QStringLiteral("nao_existe.so"))});
    // 1 because the library cannot be loaded; by then the session rows have already been written.
    EXPECT_EQ(r.codigo, 1);
    const QStringList linhas = linhasSessao(local());
    // Exactly four rows in n_value order: server, user, language and company. The server and user
    // values depend on the backend, so only their names are checked.
    ASSERT_EQ(linhas.size(), 4) << linhas.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("*BDE*SERVER NAME=")));
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("*BDE*USER NAME=")));
    EXPECT_EQ(linhas[2], QStringLiteral("*BDE*LANGUAGE=2"));
    EXPECT_EQ(linhas[3], QStringLiteral("*BDE*DEFAULT COMPANY=3"));
    // No row may hold a password, whatever its case.
    for (const QString &linha : linhas)
        EXPECT_FALSE(linha.contains(QStringLiteral("PASSWORD"), Qt::CaseInsensitive));
}

TEST_P(VornaHostEndToEnd, BancoAusenteSemCriarFalha)
{
    // Without --criar-demo a missing database is an error, and the message names the option that
    // would create it.
    const Execucao r = executa(HostExe, {QStringLiteral("--db"), mLocal});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.erros.contains(QStringLiteral("--criar-demo"))) << r.erros.toStdString();
}

// Each full run executes once per engine; the PostgreSQL runs skip or fail in SetUp when no server
// is configured.
INSTANTIATE_TEST_SUITE_P(Engines, VornaHostEndToEnd, testing::Values("SQLite", "PostgreSQL"),
                         [](const auto &info) { return std::string(info.param); });

using VornaHostClockPostgreSQL = HostBase;

// The server's wall clock follows the session's time zone: nine hours off is refused.
TEST_P(VornaHostClockPostgreSQL, RelogioDoServidorDistanteAvisaENaoAbreATela)
{
    const QString arquivo = mPasta.filePath(QStringLiteral("tela.png"));
    // Only PGTZ differs from the passing run, so the warning can come only from the server's wall
    // clock.
    const Execucao r = executa(HostExe,
                               {QStringLiteral("--db"), mLocal, QStringLiteral("--criar-demo"),
                                QStringLiteral("--captura"), arquivo},
                               {{QStringLiteral("TZ"), QStringLiteral("UTC")},
                                {QStringLiteral("PGTZ"), QStringLiteral("Asia/Tokyo")}});
    // Exit code 0: the clock mismatch produces a warning and keeps the screen closed, but the host
    // itself does not fail.
    ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
    EXPECT_TRUE(r.erros.contains(AvisoRelogio)) << r.erros.toStdString();
    // Nothing came up to be captured.
    EXPECT_FALSE(QFile::exists(arquivo));
    // The hand-over rows are still consumed even though no screen opened.
    EXPECT_TRUE(linhasSessao(local()).isEmpty());
}

// PostgreSQL only, since PGTZ affects only a PostgreSQL server session.
INSTANTIATE_TEST_SUITE_P(Engines, VornaHostClockPostgreSQL, testing::Values("PostgreSQL"),
                         [](const auto &info) { return std::string(info.param); });

} // namespace
