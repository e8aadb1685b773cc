// How a supplier file's load, a batch's commit and its reversal compare with the database's
// own bulk loader writing the same rows, measured the way a user meets them: the whole
// vorna-importa process from start to exit against the sqlite3 shell's .import (foreign keys
// on) or psql's \copy, best of three runs taken alternately, with the in-process load beside
// it. PostgreSQL is measured on loopback and again through a proxy that delays every packet
// (a 10 ms round trip). Prints figures; asserts nothing.
#include "CargaEmMassa.h"
#include "GeradorArquivos.h"
#include "LotesBench.h"
#include "OpcoesArquivos.h"
#include "ProcessoMedido.h"
#include "ProxyAtraso.h"
#include "SessaoBench.h"
#include "db/Error.h"
#include "erp/ErpDatabase.h"
#include "import/ErroImportacao.h"
#include "import/GravacaoCabecalho.h"
#include "import/ImportacaoArquivo.h"
#include "import/LotesImportacao.h"
#include "import/TextoLeiaute.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>

using namespace vorna;
using importacao::PadraoLayout;

namespace {

// Every figure is the best of this many runs. The commit-and-undo phase also repeats this many
// times on the kept batch.
constexpr int Repeticoes = 3;

// Peak resident memory of this process in KiB.
qint64 picoMemoriaKb()
{
    // VmHWM is the process's peak resident size on Linux: a line such as "VmHWM:   123456 kB"
    // yields 123456. Returns -1 when the file or the line is missing.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &linha : status.readAll().split('\n'))
        if (linha.startsWith("VmHWM:"))
            return linha.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The generated files write decimals the Brazilian way, whatever the machine's settings.
const QLocale Brasil = importacao::localeNumeros(QLocale(QLocale::Portuguese, QLocale::Brazil));

// ---- children: one measurement each, in a process of its own ---------------------------

QJsonObject filhoPipeline(const QString &local, PadraoLayout padrao, const QString &arquivo)
{
    // Runs in the child started by executaFilho, so the load's peak memory is its own. An
    // ErroImportacao becomes ok false with its message; any other exception reaches main, which
    // exits with status 1. The batch id is returned so the parent can delete it.
    bench::SessaoBench sessao(local);
    importacao::CabecalhoLote lote =
        importacao::criaLote(sessao.db(), 1, bench::fornecedorDemo(padrao), padrao);
    importacao::GravacaoCabecalhoDireta gravacao(sessao.db());
    importacao::ImportacaoArquivo importacao(sessao.db(), gravacao, nullptr, Brasil);
    importacao.inconsistencias().abre();
    QElapsedTimer relogio;
    relogio.start();
    QString mensagem;
    try {
        importacao.importaArquivo(lote, arquivo, padrao);
    } catch (const importacao::ErroImportacao &e) {
        mensagem = e.message();
    }
    const double segundos = relogio.nsecsElapsed() / 1e9;
    return {{QStringLiteral("segundos"), segundos},
            {QStringLiteral("ok"), mensagem.isEmpty()},
            {QStringLiteral("mensagem"), mensagem},
            {QStringLiteral("lote"), lote.idImportacaoProduto},
            {QStringLiteral("pico_kb"), picoMemoriaKb()}};
}

// ---- parent ----------------------------------------------------------------------------

QJsonObject executaFilho(const QStringList &argumentos)
{
    QProcess filho;
    // The child's stderr goes straight to this process's stderr. Only stdout is read, and it must
    // hold one JSON object.
    filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    filho.start(QCoreApplication::applicationFilePath(), argumentos);
    filho.waitForFinished(-1);
    const QByteArray saida = filho.readAllStandardOutput();
    const QJsonDocument doc = QJsonDocument::fromJson(saida.trimmed());
    // A non-zero exit or unparsable output throws with whatever was printed. A load error the
    // child reported throws with its message.
    if (filho.exitCode() != 0 || !doc.isObject())
        throw db::Error(QStringLiteral("Medição falhou: ") + QString::fromUtf8(saida.trimmed()));
    if (!doc.object().value(QStringLiteral("ok")).toBool())
        throw db::Error(doc.object().value(QStringLiteral("mensagem")).toString());
    return doc.object();
}

using bench::ferramenta;

qint64 criaLote(const QString &local, PadraoLayout padrao)
{
    // Creates the batch through the tool, as a user would, and reads its id from the JSON answer.
    // A missing id yields 0.
    const bench::ProcessoMedido r =
        ferramenta(local,
                   {QStringLiteral("lote"), QStringLiteral("criar"), QStringLiteral("--empresa"),
                    QStringLiteral("1"), QStringLiteral("--fornecedor"),
                    QString::number(bench::fornecedorDemo(padrao)), QStringLiteral("--layout"),
                    importacao::codigoLayoutCabecalho(padrao)});
    return QJsonDocument::fromJson(r.saidaPadrao).object().value(QStringLiteral("id")).toInteger();
}

void apagaLote(const QString &local, qint64 lote)
{
    bench::SessaoBench sessao(local);
    bench::apagaLote(sessao.db(), lote);
}

// Every time field starts at infinity, so the first run's value wins in menor.
constexpr double Infinito = std::numeric_limits<double>::infinity();

// Best of the runs of one file on one road.
struct Figuras
{
    qint64 tamanho = 0;
    double comando = Infinito; // vorna-importa arquivo adicionar, start to exit
    double massa = Infinito; // the same items through the bulk loader
    double interno = Infinito; // ImportacaoArquivo in process
    qint64 picoKb = 0; // the command's peak memory, worst of the runs
    double commit = Infinito; // vorna-importa lote importar
    double massaCommit = Infinito; // the reception rows through the bulk loader
    double desfaz = Infinito; // vorna-importa lote desfazer
};

double menor(double atual, double medido)
{
    return std::min(atual, medido);
}

Figuras mede(const QString &local, PadraoLayout padrao, int linhas, const QString &pasta)
{
    // Fresh boxes for every file, and keys of the copies far above the sequences'.
    static qint64 proximaCaixa = 6000000000LL;
    static qint64 deslocamento = 1000000000000LL;
    const auto massa = [&](bool recepcao, qint64 lote) {
        // Each copy moves 10,000,000 further: the first shift is 1,000,010,000,000, so a stored
        // key 42 is copied as 1,000,010,000,042.
        deslocamento += 10000000;
        return bench::cargaEmMassa(local, recepcao, lote, deslocamento);
    };
    Figuras f;
    const QString codigo = importacao::codigoLayoutCabecalho(padrao);
    const QString arquivo =
        QDir(pasta).filePath(QStringLiteral("%1_%2.txt").arg(codigo).arg(linhas));
    f.tamanho = bench::geraArquivo(padrao, QStringLiteral(VORNA_AMOSTRAS_DIR), arquivo, linhas,
                                   proximaCaixa);
    // A 10,000-line file uses boxes 6,000,000,000 to 6,000,009,999, and the next file starts at
    // 6,000,010,000.
    proximaCaixa += linhas;

    // The three ways of writing the file take turns, so that a busy moment of the machine
    // does not fall on one of them only.
    qint64 mantido = 0;
    for (int vez = 0; vez < Repeticoes; ++vez) {
        const qint64 lote = criaLote(local, padrao);
        const bench::ProcessoMedido carga =
            ferramenta(local,
                       {QStringLiteral("arquivo"), QStringLiteral("adicionar"),
                        QString::number(lote), arquivo});
        f.comando = menor(f.comando, carga.segundos);
        f.picoKb = std::max(f.picoKb, carga.picoKb);
        // Only the first run's batch is kept, for the bulk copies and the commit phase. Later
        // runs' batches are deleted right after they are timed.
        if (vez == 0)
            mantido = lote;
        else
            apagaLote(local, lote);
        // Every run copies the kept batch's items, whose rows are the ones the tool stored.
        f.massa = menor(f.massa, massa(false, mantido));
        // The in-process load runs in a child of this program, and the batch that child created is
        // deleted afterwards.
        const QJsonObject interno = executaFilho(
            {QStringLiteral("--filho"), QStringLiteral("pipeline"), QStringLiteral("--db"), local,
             QStringLiteral("--leiaute"), codigo, QStringLiteral("--arquivo"), arquivo});
        f.interno = menor(f.interno, interno.value(QStringLiteral("segundos")).toDouble());
        apagaLote(local, interno.value(QStringLiteral("lote")).toInteger());
    }
    QFile::remove(arquivo);

    const QString id = QString::number(mantido);
    // Each round imports the kept batch, copies the reception rows while they exist, and then
    // undoes the import.
    for (int vez = 0; vez < Repeticoes; ++vez) {
        f.commit = menor(f.commit,
                         ferramenta(local,
                                    {QStringLiteral("lote"), QStringLiteral("importar"), id,
                                     QStringLiteral("--documento"), QStringLiteral("1"),
                                     QStringLiteral("--serie"), QStringLiteral("1")})
                             .segundos);
        f.massaCommit = menor(f.massaCommit, massa(true, mantido));
        f.desfaz = menor(
            f.desfaz,
            ferramenta(local, {QStringLiteral("lote"), QStringLiteral("desfazer"), id}).segundos);
    }
    apagaLote(local, mantido);
    return f;
}

QString mb(qint64 bytes)
{
    // Bytes to MiB with one decimal: 1,572,864 bytes gives 1.5.
    return QString::number(bytes / (1024.0 * 1024.0), 'f', 1);
}

QString numero(double valor, int casas)
{
    return QString::number(valor, 'f', casas);
}

using Chave = std::pair<PadraoLayout, int>;

// Measures every layout and size on one database road and prints a row for each file as soon as it
// is measured. Returns the figures keyed by layout and size for comparaDistancia. A layout listed
// twice is measured twice, and its later figures replace the earlier ones.
std::map<Chave, Figuras> medeCaminho(const QString &titulo, const QString &local,
                                     const QList<int> &tamanhos,
                                     const QList<PadraoLayout> &leiautes, const QString &pasta)
{
    bench::escreve(QStringLiteral("\n%1\n").arg(titulo));
    bench::escreve(
        QStringLiteral("leiaute  linhas arq MB | comando s linhas/s massa s razão | interno s "
                       "razão | pico MB máx MB | commit s  massa s razão | desfaz s /commit\n"));
    std::map<Chave, Figuras> todas;
    for (PadraoLayout padrao : leiautes) {
        for (int linhas : tamanhos) {
            const Figuras f = mede(local, padrao, linhas, pasta);
            todas[{padrao, linhas}] = f;
            // Within twice the file plus 50 MiB.
            const qint64 maximo = 2 * f.tamanho + 50 * 1024 * 1024;
            // A negative width left-aligns the layout code, while the other columns are
            // right-aligned. picoKb is multiplied by 1024 so mb receives bytes.
            bench::escreve(
                QStringLiteral("%1 %2 %3 | %4 %5 %6 %7 | %8 %9 | %10 %11 | %12 %13 %14 | "
                               "%15 %16\n")
                    .arg(importacao::codigoLayoutCabecalho(padrao), -7)
                    .arg(linhas, 7)
                    .arg(mb(f.tamanho), 6)
                    .arg(numero(f.comando, 3), 9)
                    .arg(numero(linhas / f.comando, 0), 8)
                    .arg(numero(f.massa, 3), 7)
                    .arg(numero(f.comando / f.massa, 2), 5)
                    .arg(numero(f.interno, 3), 9)
                    .arg(numero(f.interno / f.massa, 2), 5)
                    .arg(mb(f.picoKb * 1024), 7)
                    .arg(mb(maximo), 6)
                    .arg(numero(f.commit, 3), 8)
                    .arg(numero(f.massaCommit, 3), 8)
                    .arg(numero(f.commit / f.massaCommit, 2), 5)
                    .arg(numero(f.desfaz, 3), 8)
                    .arg(numero(f.desfaz / f.commit, 2), 7));
        }
    }
    return todas;
}

void comparaDistancia(const std::map<Chave, Figuras> &perto, const std::map<Chave, Figuras> &longe,
                      int atrasoMs)
{
    bench::escreve(
        QStringLiteral("\nPostgreSQL a %1 ms / loopback (comando inteiro)\n").arg(atrasoMs));
    bench::escreve(
        QStringLiteral("leiaute  linhas | carga s  perto razão | commit s  perto razão\n"));
    // Both maps come from the same sizes and layouts, so at() finds every key of the distant road
    // among the near figures.
    for (const auto &[chave, f] : longe) {
        const Figuras &p = perto.at(chave);
        bench::escreve(QStringLiteral("%1 %2 | %3 %4 %5 | %6 %7 %8\n")
                           .arg(importacao::codigoLayoutCabecalho(chave.first), -7)
                           .arg(chave.second, 7)
                           .arg(numero(f.comando, 3), 7)
                           .arg(numero(p.comando, 3), 6)
                           .arg(numero(f.comando / p.comando, 2), 5)
                           .arg(numero(f.commit, 3), 8)
                           .arg(numero(p.commit, 3), 6)
                           .arg(numero(f.commit / p.commit, 2), 5));
    }
}

// A database of its own on the PostgreSQL server, dropped again at the end.
class BasePostgres
{
public:
    // The name carries the process id, so runs on one server at the same time use separate
    // databases. The URL's own database serves only as the place to issue CREATE and DROP.
    explicit BasePostgres(const QString &url)
    {
        mServidor = erp::ErpLocation::parse(url);
        mLocal = mServidor;
        mLocal.database = QStringLiteral("vorna_bench_%1").arg(QCoreApplication::applicationPid());
        executa(QStringLiteral("CREATE DATABASE ") + mLocal.database);
        erp::createDemoDatabase(mLocal);
    }
    ~BasePostgres()
    {
        try {
            executa(QStringLiteral("DROP DATABASE IF EXISTS ") + mLocal.database);
        } catch (...) {
            // A database left behind is no reason to lose the figures.
        }
    }
    QString local() const { return mLocal.toString(); }
    const erp::ErpLocation &servidor() const { return mServidor; }
    // The same database through a proxy listening on loopback.
    QString localVia(quint16 porta) const
    {
        erp::ErpLocation via = mLocal;
        // Only the host and port change; the database name stays the bench's own.
        via.host = QStringLiteral("127.0.0.1");
        via.port = porta;
        return via.toString();
    }

private:
    void executa(const QString &sql)
    {
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("admin"));
            db.setHostName(mServidor.host);
            db.setPort(mServidor.port);
            db.setUserName(mServidor.user);
            db.setDatabaseName(mServidor.database);
            if (!db.open())
                throw db::Error(db.lastError().text());
            QSqlQuery q(db);
            if (!q.exec(sql))
                throw db::Error(q.lastError().text());
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("admin"));
    }

    erp::ErpLocation mServidor;
    erp::ErpLocation mLocal;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Compara o comando vorna-importa inteiro (carga, importação e desfazimento do lote) com "
        "a carga em massa do próprio banco (.import do sqlite3, \\copy do psql)."));
    parser.addHelpOption();
    // Constructed before process(), so the parser knows the size and layout options.
    bench::OpcoesArquivos arquivos(parser);
    const QCommandLineOption optPg(QStringLiteral("pg"),
                                   QStringLiteral("Servidor PostgreSQL (padrão: VORNA_TEST_PG)."),
                                   QStringLiteral("URL"));
    const QCommandLineOption optSemPg(QStringLiteral("sem-pg"), QStringLiteral("Só SQLite."));
    const QCommandLineOption optAtraso(
        QStringLiteral("atraso"),
        QStringLiteral("Ida e volta, em ms, do PostgreSQL distante (0: não mede)."),
        QStringLiteral("MS"), QStringLiteral("10"));
    // Internal: one measurement in a child process, or a file to profile the tool with
    // (--filho gera --leiaute L --linhas N --arquivo F).
    const QCommandLineOption optFilho(QStringLiteral("filho"), QString(), QStringLiteral("MODO"));
    const QCommandLineOption optDb(QStringLiteral("db"), QString(), QStringLiteral("LOCAL"));
    const QCommandLineOption optLeiaute(QStringLiteral("leiaute"), QString(), QStringLiteral("L"));
    const QCommandLineOption optArquivo(QStringLiteral("arquivo"), QString(), QStringLiteral("F"));
    // The child and profiling options are copied, marked hidden and registered one by one.
    for (QCommandLineOption o : {optFilho, optDb, optLeiaute, optArquivo}) {
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
    parser.addOptions({optPg, optSemPg, optAtraso});
    parser.process(app);

    try {
        if (parser.isSet(optFilho)) {
            // Any --filho mode other than gera runs one in-process load and prints its JSON on one
            // line for executaFilho.
            const QString modo = parser.value(optFilho);
            const PadraoLayout padrao = importacao::padraoDoCodigo(parser.value(optLeiaute));
            if (modo == QLatin1String("gera")) {
                // Writes a file a profiler can be pointed at, with boxes starting where the first
                // measured file's start.
                bench::geraArquivo(padrao, QStringLiteral(VORNA_AMOSTRAS_DIR),
                                   parser.value(optArquivo),
                                   parser.value(arquivos.opcaoLinhas()).toInt(), 6000000000LL);
                return 0;
            }
            const QJsonObject r =
                filhoPipeline(parser.value(optDb), padrao, parser.value(optArquivo));
            bench::escreve(QString::fromUtf8(QJsonDocument(r).toJson(QJsonDocument::Compact))
                           + "\n");
            return 0;
        }

        // Bad sizes, layouts or delay end with status 2 before anything is created.
        if (!arquivos.le(parser))
            return 2;
        bool atrasoOk = false;
        const int atraso = parser.value(optAtraso).toInt(&atrasoOk);
        if (!atrasoOk || atraso < 0) {
            std::fprintf(stderr, "--atraso: número inválido\n");
            return 2;
        }
        const QList<int> &tamanhos = arquivos.tamanhos();
        const QList<PadraoLayout> &leiautes = arquivos.leiautes();

        QTemporaryDir pasta;
        // The SQLite demo lives in the temporary folder and goes with it. Every road also writes
        // its generated files there.
        const QString sqlite = QStringLiteral("sqlite:") + pasta.filePath(QStringLiteral("demo"));
        erp::createDemoDatabase(erp::ErpLocation::parse(sqlite));
        medeCaminho(QStringLiteral("SQLite (%1)").arg(sqlite), sqlite, tamanhos, leiautes,
                    pasta.path());

        const QString pg = parser.isSet(optPg) ? parser.value(optPg)
                                               : qEnvironmentVariable("VORNA_TEST_PG");
        // PostgreSQL is measured only when --pg or VORNA_TEST_PG gives a URL and --sem-pg is
        // absent.
        if (!parser.isSet(optSemPg) && !pg.isEmpty()) {
            BasePostgres base(pg);
            const auto perto = medeCaminho(QStringLiteral("PostgreSQL (%1)").arg(base.local()),
                                           base.local(), tamanhos, leiautes, pasta.path());
            if (atraso > 0) {
                // The proxy forwards to the same server as the loopback road, so the two roads
                // differ only by the delay. It is destroyed before the database is dropped.
                const bench::ProxyAtraso proxy(base.servidor().host, quint16(base.servidor().port),
                                               std::chrono::milliseconds(atraso));
                const auto longe = medeCaminho(
                    QStringLiteral("PostgreSQL a %1 ms de ida e volta (proxy)").arg(atraso),
                    base.localVia(proxy.porta()), tamanhos, leiautes, pasta.path());
                comparaDistancia(perto, longe, atraso);
            }
        } else {
            bench::escreve(
                QStringLiteral("\nPostgreSQL: não medido (use --pg URL ou VORNA_TEST_PG).\n"));
        }
        bench::escreve(
            QStringLiteral(
                "\nMelhor de %1 execuções alternadas. comando = vorna-importa do início ao fim; "
                "massa = as mesmas linhas pelo carregador em massa do banco, um processo "
                "(SQLite: .import do sqlite3 com chaves estrangeiras, numa transação; PostgreSQL: "
                "\\copy do psql numa transação); razão = tempo / massa; interno = a carga dentro "
                "do processo; pico = memória máxima do comando; máx = 2 × arquivo + 50 MiB; "
                "commit = lote importar; desfaz = lote desfazer.\n")
                .arg(Repeticoes));
    } catch (const std::exception &e) {
        // Any failure, from the database or from a child, ends the run with its message and status
        // 1. BasePostgres still drops its database during the unwinding.
        std::fprintf(stderr, "%s\n", db::userMessage(e).toUtf8().constData());
        return 1;
    }
    return 0;
}
