// Throughput of loading supplier files: validate + store through ImportacaoArquivo, next to
// a baseline that inserts the same item rows with one prepared statement in one
// transaction on the same database. Every measurement runs in a child process of its own,
// so that its peak memory (VmHWM) is its own. Prints figures; asserts nothing.
#include "GeradorArquivos.h"

#include "Database.h"
#include "ErpDatabase.h"
#include "ErroImportacao.h"
#include "Error.h"
#include "GravacaoCabecalho.h"
#include "ImportacaoArquivo.h"
#include "ImportacaoLote.h"
#include "LotesImportacao.h"
#include "TextoLeiaute.h"
#include "U_VORNA.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace vorna;
using importacao::PadraoLayout;

namespace {

const PadraoLayout Leiautes[] = {PadraoLayout::QuelmoraERP, PadraoLayout::CSV, PadraoLayout::TXT218,
                                 PadraoLayout::TXT251};

// Supplier codes of the demo data that the samples use.
int fornecedor(PadraoLayout padrao)
{
    return padrao == PadraoLayout::QuelmoraERP || padrao == PadraoLayout::CSV ? 101 : 102;
}

void escreve(const QString &texto)
{
    const QByteArray b = texto.toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), stdout);
    std::fflush(stdout);
}

// Peak resident memory of this process in KiB.
qint64 picoMemoriaKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &linha : status.readAll().split('\n'))
        if (linha.startsWith("VmHWM:"))
            return linha.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The tool's way in: the ERP database as "host", adopted by "Data_Base".
class Sessao
{
public:
    explicit Sessao(const QString &local)
    {
        QSqlDatabase host =
            erp::openErpDatabase(erp::ErpLocation::parse(local), QStringLiteral("host"));
        mDb.adopt(host.driver());
    }
    ~Sessao()
    {
        mDb.release();
        QSqlDatabase::database(QStringLiteral("host"), false).close();
        QSqlDatabase::removeDatabase(QStringLiteral("host"));
    }
    db::Database &db() { return mDb; }

private:
    db::Database mDb;
};

// The generated files write decimals the Brazilian way, whatever the machine's settings.
const QLocale Brasil = importacao::localeNumeros(QLocale(QLocale::Portuguese, QLocale::Brazil));

// ---- children --------------------------------------------------------------------------

QJsonObject filhoPipeline(const QString &local, PadraoLayout padrao, const QString &arquivo)
{
    Sessao sessao(local);
    importacao::CabecalhoLote lote =
        importacao::criaLote(sessao.db(), 1, fornecedor(padrao), padrao);
    lote.numeroDocumento = QStringLiteral("1");
    lote.serie = QStringLiteral("1");
    importacao::GravacaoCabecalhoDireta gravacao(sessao.db());
    importacao::ImportacaoArquivo importacao(sessao.db(), gravacao, nullptr, Brasil);
    importacao.inconsistencias().abre();
    QElapsedTimer relogio;
    relogio.start();
    importacao::ResultadoImportacao r;
    QString mensagem;
    try {
        r = importacao.importaArquivo(lote, arquivo, padrao);
    } catch (const importacao::ErroImportacao &e) {
        mensagem = e.message();
    }
    const double segundos = relogio.nsecsElapsed() / 1e9;
    return {{QStringLiteral("segundos"), segundos},
            {QStringLiteral("ok"), mensagem.isEmpty()},
            {QStringLiteral("mensagem"), mensagem},
            {QStringLiteral("itens"), r.itens},
            {QStringLiteral("lote"), lote.idImportacaoProduto},
            {QStringLiteral("pico_kb"), picoMemoriaKb()}};
}

// Keys far above anything the item sequence hands out in a benchmark database.
constexpr qint64 BaseChavesBaseline = 1000000000000LL;

QJsonObject filhoBaseline(const QString &local, PadraoLayout padrao, const QString &arquivo,
                          qint64 primeiraChave)
{
    Sessao sessao(local);
    db::Database &db = sessao.db();
    const importacao::CabecalhoLote lote = importacao::criaLote(db, 1, fornecedor(padrao), padrao);

    QElapsedTimer relogio;
    relogio.start();
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("Não abre %1").arg(arquivo));
    const QByteArray texto = f.readAll();
    const QString conteudo = QString::fromLatin1(texto);
    QStringList linhas = conteudo.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);

    db.startTransaction();
    const qint64 idArquivo =
        session::ProximoSequencial(db, QStringLiteral("VORNA_VEN.SQ_IMPORTACAO_PRODUTO_ARQUIVO"));
    QSqlQuery arq(db.connection());
    arq.prepare(
        QStringLiteral("INSERT INTO VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO "
                       "(ID_IMPORTACAO_PRODUTO_ARQUIVO, ID_IMPORTACAO_PRODUTO, NOME_ARQUIVO, "
                       "ARQUIVO, LAYOUT) VALUES (:A, :L, :N, :T, :Y)"));
    arq.bindValue(QStringLiteral(":A"), idArquivo);
    arq.bindValue(QStringLiteral(":L"), lote.idImportacaoProduto);
    arq.bindValue(QStringLiteral(":N"), QFileInfo(arquivo).fileName());
    arq.bindValue(QStringLiteral(":T"), conteudo);
    arq.bindValue(QStringLiteral(":Y"), importacao::codigoLayoutArquivo(padrao));
    if (!arq.exec())
        throw db::Error(arq.lastError().text());

    QSqlQuery ins(db.connection());
    if (!ins.prepare(QStringLiteral(
            "INSERT INTO VORNA_VEN.IMPORTACAO_PRODUTO_ITEM (ID_IMPORTACAO_PRODUTO_ITEM, "
            "ID_IMPORTACAO_PRODUTO_ARQUIVO, CODIGO_PRODUTO_ARQUIVO, NUMERO_CAIXA, DATA_PRODUCAO, "
            "DATA_VALIDADE, QUANTIDADE, PESO_BRUTO, PESO_LIQUIDO, TARA_INTERNA, TARA_EXTERNA, "
            "TARA_TOTAL, CODIGO_SIF) VALUES (:I, :A, :C, :X, :P, :V, :Q, :B, :W, :TI, :TE, :TT, "
            ":S)")))
        throw db::Error(ins.lastError().text());
    const QDate producao(2024, 3, 1);
    const QDate validade(2024, 6, 1);
    qint64 chave = primeiraChave;
    for (const QString &linha : linhas) {
        // Only the two fields that differ between lines are cut out; the rest is constant.
        const QString caixa = padrao == PadraoLayout::CSV ? linha.section(QLatin1Char(';'), 0, 0)
            : padrao == PadraoLayout::TXT218              ? linha.mid(4, 10)
            : padrao == PadraoLayout::TXT251              ? linha.mid(178, 25)
                                                          : linha.mid(181, 25).trimmed();
        const QString produto = padrao == PadraoLayout::CSV ? linha.section(QLatin1Char(';'), 1, 1)
            : padrao == PadraoLayout::TXT218                ? linha.mid(47, 5)
            : padrao == PadraoLayout::TXT251                ? linha.mid(33, 12).trimmed()
                                                            : linha.mid(36, 12).trimmed();
        ins.bindValue(QStringLiteral(":I"), chave++);
        ins.bindValue(QStringLiteral(":A"), idArquivo);
        ins.bindValue(QStringLiteral(":C"), produto);
        ins.bindValue(QStringLiteral(":X"), caixa);
        ins.bindValue(QStringLiteral(":P"), producao);
        ins.bindValue(QStringLiteral(":V"), validade);
        ins.bindValue(QStringLiteral(":Q"), 2.0);
        ins.bindValue(QStringLiteral(":B"), 22.0);
        ins.bindValue(QStringLiteral(":W"), 21.358);
        ins.bindValue(QStringLiteral(":TI"), 0.1);
        ins.bindValue(QStringLiteral(":TE"), 0.542);
        ins.bindValue(QStringLiteral(":TT"), 0.642);
        ins.bindValue(QStringLiteral(":S"), QStringLiteral("1234"));
        if (!ins.exec())
            throw db::Error(ins.lastError().text());
    }
    db.commit();
    const double segundos = relogio.nsecsElapsed() / 1e9;
    return {{QStringLiteral("segundos"), segundos},
            {QStringLiteral("ok"), true},
            {QStringLiteral("itens"), int(linhas.size())},
            {QStringLiteral("pico_kb"), picoMemoriaKb()}};
}

QJsonObject filhoCommit(const QString &local, qint64 idLote)
{
    Sessao sessao(local);
    importacao::CabecalhoLote lote = importacao::carregaCabecalho(sessao.db(), idLote);
    lote.numeroDocumento = QStringLiteral("1");
    lote.serie = QStringLiteral("1");
    importacao::GravacaoCabecalhoDireta gravacao(sessao.db());
    importacao::ImportacaoLote importacao(sessao.db(), gravacao, nullptr, Brasil);
    QElapsedTimer relogio;
    relogio.start();
    QString mensagem;
    try {
        importacao.importaProdutos(lote);
    } catch (const importacao::ErroImportacao &e) {
        mensagem = e.message();
    }
    return {{QStringLiteral("segundos"), relogio.nsecsElapsed() / 1e9},
            {QStringLiteral("ok"), mensagem.isEmpty()},
            {QStringLiteral("mensagem"), mensagem},
            {QStringLiteral("pico_kb"), picoMemoriaKb()}};
}

// ---- parent ----------------------------------------------------------------------------

QJsonObject executaFilho(const QStringList &argumentos)
{
    QProcess filho;
    filho.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    filho.start(QCoreApplication::applicationFilePath(), argumentos);
    filho.waitForFinished(-1);
    const QByteArray saida = filho.readAllStandardOutput();
    const QJsonDocument doc = QJsonDocument::fromJson(saida.trimmed());
    if (filho.exitCode() != 0 || !doc.isObject())
        return {{QStringLiteral("ok"), false},
                {QStringLiteral("mensagem"), QString::fromUtf8(saida.trimmed())}};
    return doc.object();
}

// A database of its own on the PostgreSQL server, dropped again at the end.
class BasePostgres
{
public:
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

QString mb(qint64 bytes)
{
    return QString::number(bytes / (1024.0 * 1024.0), 'f', 1);
}

void mede(const QString &motor, const QString &local, const QList<int> &tamanhos,
          const QList<PadraoLayout> &leiautes, bool comCommit, const QString &pasta)
{
    escreve(QStringLiteral("\n%1 (%2)\n").arg(motor, local));
    escreve(QStringLiteral("%1 %2 %3 | %4 %5 | %6 %7 | %8 | %9 %10 %11 | %12\n")
                .arg(QStringLiteral("leiaute"), -8)
                .arg(QStringLiteral("linhas"), 7)
                .arg(QStringLiteral("arq MB"), 7)
                .arg(QStringLiteral("pipe s"), 8)
                .arg(QStringLiteral("linhas/s"), 9)
                .arg(QStringLiteral("base s"), 7)
                .arg(QStringLiteral("linhas/s"), 9)
                .arg(QStringLiteral("razão"), 6)
                .arg(QStringLiteral("pico pipe MB"), 12)
                .arg(QStringLiteral("pico base MB"), 12)
                .arg(QStringLiteral("pico/arq"), 8)
                .arg(QStringLiteral("commit linhas/s")));
    static qint64 proximaCaixa = 6000000000LL;
    static qint64 proximaChave = BaseChavesBaseline;
    for (PadraoLayout padrao : leiautes) {
        for (int linhas : tamanhos) {
            const QString arquivo =
                QDir(pasta).filePath(QStringLiteral("%1_%2.txt")
                                         .arg(importacao::codigoLayoutCabecalho(padrao))
                                         .arg(linhas));
            const qint64 tamanho = bench::geraArquivo(padrao, QStringLiteral(VORNA_AMOSTRAS_DIR),
                                                      arquivo, linhas, proximaCaixa);
            proximaCaixa += linhas;
            const QString codigo = importacao::codigoLayoutCabecalho(padrao);
            const QJsonObject pipe = executaFilho(
                {QStringLiteral("--filho"), QStringLiteral("pipeline"), QStringLiteral("--db"),
                 local, QStringLiteral("--leiaute"), codigo, QStringLiteral("--arquivo"), arquivo});
            // The baseline's file has boxes of its own, so that no check could ever see them twice.
            const QString arquivoBase = arquivo + QStringLiteral(".base");
            bench::geraArquivo(padrao, QStringLiteral(VORNA_AMOSTRAS_DIR), arquivoBase, linhas,
                               proximaCaixa);
            proximaCaixa += linhas;
            const QJsonObject base = executaFilho(
                {QStringLiteral("--filho"), QStringLiteral("baseline"), QStringLiteral("--db"),
                 local, QStringLiteral("--leiaute"), codigo, QStringLiteral("--arquivo"),
                 arquivoBase, QStringLiteral("--chave"), QString::number(proximaChave)});
            proximaChave += linhas;
            QString commit = QStringLiteral("-");
            if (comCommit && pipe.value(QStringLiteral("ok")).toBool()) {
                const QJsonObject c =
                    executaFilho({QStringLiteral("--filho"), QStringLiteral("commit"),
                                  QStringLiteral("--db"), local, QStringLiteral("--lote"),
                                  QString::number(pipe.value(QStringLiteral("lote")).toInteger())});
                commit = c.value(QStringLiteral("ok")).toBool()
                    ? QString::number(linhas / c.value(QStringLiteral("segundos")).toDouble(), 'f',
                                      0)
                    : QStringLiteral("falhou: ") + c.value(QStringLiteral("mensagem")).toString();
            }
            if (!pipe.value(QStringLiteral("ok")).toBool()
                || !base.value(QStringLiteral("ok")).toBool()) {
                escreve(QStringLiteral("%1 %2 falhou: %3 %4\n")
                            .arg(codigo, -8)
                            .arg(linhas, 7)
                            .arg(pipe.value(QStringLiteral("mensagem")).toString(),
                                 base.value(QStringLiteral("mensagem")).toString()));
                continue;
            }
            const double sp = pipe.value(QStringLiteral("segundos")).toDouble();
            const double sb = base.value(QStringLiteral("segundos")).toDouble();
            const qint64 picoPipe = pipe.value(QStringLiteral("pico_kb")).toInteger() * 1024;
            escreve(
                QStringLiteral("%1 %2 %3 | %4 %5 | %6 %7 | %8 | %9 %10 %11 | %12\n")
                    .arg(codigo, -8)
                    .arg(linhas, 7)
                    .arg(mb(tamanho), 7)
                    .arg(QString::number(sp, 'f', 3), 8)
                    .arg(QString::number(linhas / sp, 'f', 0), 9)
                    .arg(QString::number(sb, 'f', 3), 7)
                    .arg(QString::number(linhas / sb, 'f', 0), 9)
                    .arg(QString::number(sp / sb, 'f', 1), 6)
                    .arg(mb(picoPipe), 12)
                    .arg(mb(base.value(QStringLiteral("pico_kb")).toInteger() * 1024), 12)
                    .arg(QString::number(double(picoPipe) / std::max<qint64>(tamanho, 1), 'f', 1),
                         8)
                    .arg(commit));
            QFile::remove(arquivo);
            QFile::remove(arquivoBase);
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Mede validação+gravação de arquivos (ImportacaoArquivo) contra uma inserção direta."));
    parser.addHelpOption();
    const QCommandLineOption optLinhas(QStringLiteral("linhas"),
                                       QStringLiteral("Tamanhos, separados por vírgula."),
                                       QStringLiteral("N,N"), QStringLiteral("1000,10000,100000"));
    const QCommandLineOption optLeiautes(QStringLiteral("leiautes"),
                                         QStringLiteral("206,CSV,218,251 (padrão: todos)."),
                                         QStringLiteral("L,L"));
    const QCommandLineOption optPg(QStringLiteral("pg"),
                                   QStringLiteral("Servidor PostgreSQL (padrão: VORNA_TEST_PG)."),
                                   QStringLiteral("URL"));
    const QCommandLineOption optSemPg(QStringLiteral("sem-pg"), QStringLiteral("Só SQLite."));
    const QCommandLineOption optSemCommit(QStringLiteral("sem-commit"),
                                          QStringLiteral("Não mede a importação do lote."));
    // Internal: one measurement in a child process.
    const QCommandLineOption optFilho(QStringLiteral("filho"), QString(), QStringLiteral("MODO"));
    const QCommandLineOption optDb(QStringLiteral("db"), QString(), QStringLiteral("LOCAL"));
    const QCommandLineOption optLeiaute(QStringLiteral("leiaute"), QString(), QStringLiteral("L"));
    const QCommandLineOption optArquivo(QStringLiteral("arquivo"), QString(), QStringLiteral("F"));
    const QCommandLineOption optChave(QStringLiteral("chave"), QString(), QStringLiteral("N"));
    const QCommandLineOption optLote(QStringLiteral("lote"), QString(), QStringLiteral("N"));
    for (QCommandLineOption o : {optFilho, optDb, optLeiaute, optArquivo, optChave, optLote}) {
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
    parser.addOptions({optLinhas, optLeiautes, optPg, optSemPg, optSemCommit});
    parser.process(app);

    try {
        if (parser.isSet(optFilho)) {
            const QString modo = parser.value(optFilho);
            const PadraoLayout padrao = importacao::padraoDoCodigo(parser.value(optLeiaute));
            QJsonObject r;
            if (modo == QLatin1String("pipeline"))
                r = filhoPipeline(parser.value(optDb), padrao, parser.value(optArquivo));
            else if (modo == QLatin1String("baseline"))
                r = filhoBaseline(parser.value(optDb), padrao, parser.value(optArquivo),
                                  parser.value(optChave).toLongLong());
            else
                r = filhoCommit(parser.value(optDb), parser.value(optLote).toLongLong());
            escreve(QString::fromUtf8(QJsonDocument(r).toJson(QJsonDocument::Compact)) + "\n");
            return 0;
        }

        QList<int> tamanhos;
        for (const QString &t :
             parser.value(optLinhas).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int n = t.toInt(&ok);
            if (!ok || n <= 0) {
                std::fprintf(stderr, "--linhas: número inválido\n");
                return 2;
            }
            tamanhos.append(n);
        }
        QList<PadraoLayout> leiautes;
        if (parser.isSet(optLeiautes)) {
            for (const QString &c : parser.value(optLeiautes).split(QLatin1Char(','))) {
                static const QStringList validos = {QStringLiteral("206"), QStringLiteral("CSV"),
                                                    QStringLiteral("218"), QStringLiteral("251")};
                if (!validos.contains(c.toUpper())) {
                    std::fprintf(stderr, "--leiautes: use 206, CSV, 218, 251\n");
                    return 2;
                }
                leiautes.append(importacao::padraoDoCodigo(c.toUpper()));
            }
        } else {
            leiautes = {std::begin(Leiautes), std::end(Leiautes)};
        }

        QTemporaryDir pasta;
        const QString sqlite = QStringLiteral("sqlite:") + pasta.filePath(QStringLiteral("demo"));
        erp::createDemoDatabase(erp::ErpLocation::parse(sqlite));
        mede(QStringLiteral("SQLite"), sqlite, tamanhos, leiautes, !parser.isSet(optSemCommit),
             pasta.path());

        const QString pg = parser.isSet(optPg) ? parser.value(optPg)
                                               : qEnvironmentVariable("VORNA_TEST_PG");
        if (!parser.isSet(optSemPg) && !pg.isEmpty()) {
            BasePostgres base(pg);
            mede(QStringLiteral("PostgreSQL"), base.local(), tamanhos, leiautes,
                 !parser.isSet(optSemCommit), pasta.path());
        } else {
            escreve(QStringLiteral("\nPostgreSQL: não medido (use --pg URL ou VORNA_TEST_PG).\n"));
        }
        escreve(
            QStringLiteral("\nrazão = tempo do pipeline / tempo da inserção direta; pico = VmHWM "
                           "do processo filho de cada medição; pico/arq = pico do pipeline / "
                           "tamanho do arquivo.\n"));
    } catch (const db::Error &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
