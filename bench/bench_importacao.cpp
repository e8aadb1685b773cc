// Throughput of loading supplier files (validate + store through ImportacaoArquivo) and of
// committing their batch, next to the database's own bulk path writing the same rows into
// the same table: PostgreSQL's COPY, the sqlite3 shell's .import. Every measurement runs in a child
// process of its own, so that its peak memory (VmHWM) is its own. Prints figures; asserts nothing.
#include "GeradorArquivos.h"

#include "db/CopyIn.h"
#include "db/Database.h"
#include "db/Error.h"
#include "erp/ErpDatabase.h"
#include "import/ErroImportacao.h"
#include "import/GravacaoCabecalho.h"
#include "import/ImportacaoArquivo.h"
#include "import/ImportacaoLote.h"
#include "import/LotesImportacao.h"
#include "import/TextoLeiaute.h"
#include "session/U_VORNA.h"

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
#include <QSqlRecord>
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

// The rows a measured run stored, read back so that a baseline can write the same rows
// again with the database's own bulk path.
struct LinhasGravadas
{
    QString tabela;
    QList<QLatin1String> colunas;
    QList<QByteArray> nomes;
    std::vector<QVariantList> linhas;
};

// Keys far above anything the sequences hand out in a benchmark database.
constexpr qint64 DeslocamentoChaves = 1000000000000LL;

const char *const FiltroItens = "ID_IMPORTACAO_PRODUTO_ARQUIVO IN (SELECT "
                                "ID_IMPORTACAO_PRODUTO_ARQUIVO FROM "
                                "VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO WHERE "
                                "ID_IMPORTACAO_PRODUTO = :LOTE)";

// The batch's items, or the reception rows of its items; every key moved by `deslocamento`.
LinhasGravadas leLinhas(db::Database &db, bool recepcao, qint64 lote, qint64 deslocamento)
{
    LinhasGravadas r;
    r.tabela = recepcao ? QStringLiteral("VORNA_VEN.CONSISTENCIA_ITEM_RECEPCAO")
                        : QStringLiteral("VORNA_VEN.IMPORTACAO_PRODUTO_ITEM");
    const QString chave = recepcao ? QStringLiteral("ID_CONSISTENCIA_ITEM_RECEPCAO")
                                   : QStringLiteral("ID_IMPORTACAO_PRODUTO_ITEM");
    QString filtro = QString::fromLatin1(FiltroItens);
    if (recepcao)
        filtro = QStringLiteral("ID_CONSISTENCIA_ITEM_RECEPCAO IN (SELECT "
                                "ID_CONSISTENCIA_ITEM_RECEPCAO FROM "
                                "VORNA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE ")
            + filtro + QLatin1Char(')');
    QSqlQuery q(db.connection());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT * FROM ") + r.tabela + QStringLiteral(" WHERE ") + filtro
              + QStringLiteral(" ORDER BY ") + chave);
    q.bindValue(QStringLiteral(":LOTE"), lote);
    if (!q.exec())
        throw db::Error(q.lastError().text());
    const QSqlRecord registro = q.record();
    int posicaoChave = -1;
    for (int c = 0; c < registro.count(); ++c) {
        r.nomes.append(registro.fieldName(c).toUpper().toLatin1());
        if (registro.fieldName(c).compare(chave, Qt::CaseInsensitive) == 0)
            posicaoChave = c;
    }
    for (const QByteArray &nome : std::as_const(r.nomes))
        r.colunas.append(QLatin1String(nome));
    while (q.next()) {
        QVariantList valores;
        for (int c = 0; c < registro.count(); ++c)
            valores.append(c == posicaoChave ? QVariant(q.value(c).toLongLong() + deslocamento)
                                             : q.value(c));
        r.linhas.push_back(std::move(valores));
    }
    return r;
}

// PostgreSQL's COPY of the rows, in one transaction; the rows are encoded before the clock
// starts.
double copiaPostgres(db::Database &db, const LinhasGravadas &linhas)
{
    db::CopyIn copia(db, linhas.tabela, linhas.colunas);
    for (const QVariantList &valores : linhas.linhas)
        copia.add(valores);
    QElapsedTimer relogio;
    relogio.start();
    db.startTransaction();
    copia.flush();
    db.commit();
    return relogio.nsecsElapsed() / 1e9;
}

QByteArray campoCsv(const QVariant &valor)
{
    if (valor.isNull())
        return QByteArray();
    QByteArray texto = valor.metaType().id() == QMetaType::QDate
        ? valor.toDate().toString(Qt::ISODate).toLatin1()
        : valor.toString().toUtf8();
    if (texto.contains(',') || texto.contains('"') || texto.contains('\n') || texto.contains('\r'))
        texto = '"' + texto.replace("\"", "\"\"") + '"';
    return texto;
}

// The sqlite3 shell's .import of the rows as CSV (written before the clock starts), with
// the foreign keys checked as the module's connection checks them; .import runs in one
// transaction.
double importaSqlite(const QString &pastaSqlite, const LinhasGravadas &linhas,
                     const QString &pastaTemporaria)
{
    const QString csv = QDir(pastaTemporaria).filePath(QStringLiteral("linhas.csv"));
    {
        QFile f(csv);
        if (!f.open(QIODevice::WriteOnly))
            throw db::Error(QStringLiteral("Não grava %1").arg(csv));
        for (const QVariantList &valores : linhas.linhas) {
            QByteArray linha;
            for (qsizetype c = 0; c < valores.size(); ++c) {
                if (c > 0)
                    linha.append(',');
                linha.append(campoCsv(valores.at(c)));
            }
            linha.append('\n');
            f.write(linha);
        }
    }
    const QString tabela = linhas.tabela.section(QLatin1Char('.'), 1);
    const QString roteiro =
        QStringLiteral("PRAGMA foreign_keys=ON;\nATTACH '%1' AS VORNA_VEN;\n"
                       ".import --csv --schema VORNA_VEN '%2' %3\n")
            .arg(QDir(pastaSqlite).filePath(QStringLiteral("VORNA_VEN.db")), csv, tabela);
    QProcess shell;
    QElapsedTimer relogio;
    relogio.start();
    shell.start(QStringLiteral("sqlite3"),
                {QStringLiteral("-bail"), QDir(pastaSqlite).filePath(QStringLiteral("main.db"))});
    shell.write(roteiro.toUtf8());
    shell.closeWriteChannel();
    shell.waitForFinished(-1);
    const double segundos = relogio.nsecsElapsed() / 1e9;
    QFile::remove(csv);
    const QByteArray erros = shell.readAllStandardError();
    if (shell.exitStatus() != QProcess::NormalExit || shell.exitCode() != 0 || !erros.isEmpty())
        throw db::Error(QStringLiteral("sqlite3 .import falhou: ") + QString::fromUtf8(erros));
    return segundos;
}

QJsonObject filhoBaseline(const QString &local, bool recepcao, qint64 lote, qint64 deslocamento)
{
    const erp::ErpLocation onde = erp::ErpLocation::parse(local);
    double segundos = 0;
    qsizetype quantas = 0;
    {
        Sessao sessao(local);
        const LinhasGravadas linhas = leLinhas(sessao.db(), recepcao, lote, deslocamento);
        quantas = qsizetype(linhas.linhas.size());
        if (onde.kind == erp::ErpLocation::Kind::PostgreSQL) {
            segundos = copiaPostgres(sessao.db(), linhas);
        } else {
            // The shell writes through a connection of its own.
            QTemporaryDir pasta;
            segundos = importaSqlite(onde.sqliteDir, linhas, pasta.path());
        }
    }
    // The copies go again, so that the batch measured next holds only its own rows.
    {
        Sessao sessao(local);
        QSqlQuery apaga(sessao.db().connection());
        apaga.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 >= :DE")
                          .arg(recepcao ? QStringLiteral("VORNA_VEN.CONSISTENCIA_ITEM_RECEPCAO")
                                        : QStringLiteral("VORNA_VEN.IMPORTACAO_PRODUTO_ITEM"),
                               recepcao ? QStringLiteral("ID_CONSISTENCIA_ITEM_RECEPCAO")
                                        : QStringLiteral("ID_IMPORTACAO_PRODUTO_ITEM")));
        apaga.bindValue(QStringLiteral(":DE"), deslocamento);
        if (!apaga.exec())
            throw db::Error(apaga.lastError().text());
    }
    return {{QStringLiteral("segundos"), segundos},
            {QStringLiteral("ok"), true},
            {QStringLiteral("itens"), qint64(quantas)}};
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

QString numero(double valor, int casas)
{
    return QString::number(valor, 'f', casas);
}

void mede(const QString &motor, const QString &local, const QList<int> &tamanhos,
          const QList<PadraoLayout> &leiautes, bool comCommit, const QString &pasta)
{
    escreve(QStringLiteral("\n%1 (%2)\n").arg(motor, local));
    escreve(QStringLiteral("%1 %2 %3 | %4 %5 %6 %7 %8 %9 | %10 %11 %12 %13 %14\n")
                .arg(QStringLiteral("leiaute"), -7)
                .arg(QStringLiteral("linhas"), 7)
                .arg(QStringLiteral("arq MB"), 6)
                .arg(QStringLiteral("carga s"), 8)
                .arg(QStringLiteral("linhas/s"), 8)
                .arg(QStringLiteral("base s"), 7)
                .arg(QStringLiteral("razão"), 5)
                .arg(QStringLiteral("pico MB"), 7)
                .arg(QStringLiteral("pico/arq"), 8)
                .arg(QStringLiteral("commit s"), 8)
                .arg(QStringLiteral("itens/s"), 8)
                .arg(QStringLiteral("base s"), 7)
                .arg(QStringLiteral("razão"), 5)
                .arg(QStringLiteral("pico MB"), 7));
    static qint64 proximaCaixa = 6000000000LL;
    static qint64 deslocamento = DeslocamentoChaves;
    const auto baseline = [&](const char *modo, qint64 lote) {
        const QJsonObject r = executaFilho({QStringLiteral("--filho"), QString::fromLatin1(modo),
                                            QStringLiteral("--db"), local, QStringLiteral("--lote"),
                                            QString::number(lote), QStringLiteral("--chave"),
                                            QString::number(deslocamento)});
        deslocamento += 10000000;
        return r;
    };
    for (PadraoLayout padrao : leiautes) {
        for (int linhas : tamanhos) {
            const QString codigo = importacao::codigoLayoutCabecalho(padrao);
            const QString arquivo =
                QDir(pasta).filePath(QStringLiteral("%1_%2.txt").arg(codigo).arg(linhas));
            const qint64 tamanho = bench::geraArquivo(padrao, QStringLiteral(VORNA_AMOSTRAS_DIR),
                                                      arquivo, linhas, proximaCaixa);
            proximaCaixa += linhas;
            const QJsonObject carga = executaFilho(
                {QStringLiteral("--filho"), QStringLiteral("pipeline"), QStringLiteral("--db"),
                 local, QStringLiteral("--leiaute"), codigo, QStringLiteral("--arquivo"), arquivo});
            QFile::remove(arquivo);
            if (!carga.value(QStringLiteral("ok")).toBool()) {
                escreve(QStringLiteral("%1 %2 falhou: %3\n")
                            .arg(codigo, -7)
                            .arg(linhas, 7)
                            .arg(carga.value(QStringLiteral("mensagem")).toString()));
                continue;
            }
            const qint64 lote = carga.value(QStringLiteral("lote")).toInteger();
            const QJsonObject baseCarga = baseline("base-itens", lote);
            const double sc = carga.value(QStringLiteral("segundos")).toDouble();
            const double sbc = baseCarga.value(QStringLiteral("segundos")).toDouble();
            const qint64 pico = carga.value(QStringLiteral("pico_kb")).toInteger() * 1024;
            QString linha = QStringLiteral("%1 %2 %3 | %4 %5 %6 %7 %8 %9 | ")
                                .arg(codigo, -7)
                                .arg(linhas, 7)
                                .arg(mb(tamanho), 6)
                                .arg(numero(sc, 3), 8)
                                .arg(numero(linhas / sc, 0), 8)
                                .arg(baseCarga.value(QStringLiteral("ok")).toBool()
                                         ? numero(sbc, 3)
                                         : QStringLiteral("falhou"),
                                     7)
                                .arg(numero(sc / sbc, 1), 5)
                                .arg(mb(pico), 7)
                                .arg(numero(double(pico) / std::max<qint64>(tamanho, 1), 1), 8);
            if (comCommit) {
                const QJsonObject commit = executaFilho(
                    {QStringLiteral("--filho"), QStringLiteral("commit"), QStringLiteral("--db"),
                     local, QStringLiteral("--lote"), QString::number(lote)});
                if (commit.value(QStringLiteral("ok")).toBool()) {
                    const QJsonObject baseCommit = baseline("base-recepcao", lote);
                    const double sm = commit.value(QStringLiteral("segundos")).toDouble();
                    const double sbm = baseCommit.value(QStringLiteral("segundos")).toDouble();
                    linha +=
                        QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(numero(sm, 3), 8)
                            .arg(numero(linhas / sm, 0), 8)
                            .arg(baseCommit.value(QStringLiteral("ok")).toBool()
                                     ? numero(sbm, 3)
                                     : QStringLiteral("falhou"),
                                 7)
                            .arg(numero(sm / sbm, 1), 5)
                            .arg(mb(commit.value(QStringLiteral("pico_kb")).toInteger() * 1024), 7);
                } else {
                    linha += QStringLiteral("falhou: ")
                        + commit.value(QStringLiteral("mensagem")).toString();
                }
            }
            escreve(linha + QLatin1Char('\n'));
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Mede a carga e a importação de arquivos contra o caminho em massa do banco "
                       "(COPY, .import do sqlite3)."));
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
            // A file to profile the tool with: --filho gera --leiaute L --linhas N --arquivo F
            if (modo == QLatin1String("gera")) {
                bench::geraArquivo(padrao, QStringLiteral(VORNA_AMOSTRAS_DIR),
                                   parser.value(optArquivo), parser.value(optLinhas).toInt(),
                                   6000000000LL);
                return 0;
            }
            if (modo == QLatin1String("pipeline"))
                r = filhoPipeline(parser.value(optDb), padrao, parser.value(optArquivo));
            else if (modo.startsWith(QLatin1String("base-")))
                r = filhoBaseline(parser.value(optDb), modo == QLatin1String("base-recepcao"),
                                  parser.value(optLote).toLongLong(),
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
            QStringLiteral("\ncarga = validação e gravação do arquivo; base = as mesmas linhas "
                           "gravadas de novo pelo caminho em massa do banco (PostgreSQL: COPY; "
                           "SQLite: .import do shell sqlite3, numa transação); razão = tempo da "
                           "ferramenta / tempo da base; pico = VmHWM do processo da ferramenta; "
                           "pico/arq = pico / tamanho do arquivo.\n"));
    } catch (const db::Error &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
