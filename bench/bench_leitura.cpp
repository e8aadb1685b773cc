// How long the detail screen's item grid takes to read a loaded file back: one file per layout
// loaded in process into the SQLite demo database, then the grid's data set opened again and
// again over its items. Best of the runs; prints figures, asserts nothing. A program of its
// own, without windows, so that a profiler sees the read alone.
#include "GeradorArquivos.h"
#include "LotesBench.h"
#include "OpcoesArquivos.h"
#include "SessaoBench.h"
#include "db/DataSet.h"
#include "db/Error.h"
#include "db/SqliteStatement.h"
#include "erp/ErpDatabase.h"
#include "import/TextoLeiaute.h"
#include "telas/ItensImportados.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <limits>

using namespace vorna;
using importacao::PadraoLayout;

namespace {

// The engine alone: the grid's statement stepped through its rows, no value read.
double soMotor(db::Database &db, const db::DataSet &itens, qint64 lote)
{
    // The clock starts before the statement is built, so preparing the grid's SQL is counted along
    // with stepping through its rows.
    QElapsedTimer relogio;
    relogio.start();
    // The data set's SQL is held as a list of lines and joined with newlines. Only parameter 1 is
    // bound: the batch id, passed as a double like the grid's own parameter.
    db::SqliteStatement passo(db, itens.sql().join(QLatin1Char('\n')));
    passo.bind(1, double(lote));
    // The loop steps until `step()` returns false and reads no column, so the time covers only
    // SQLite walking the rows.
    while (passo.step()) {}
    return relogio.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char *argv[])
{
    // The generated files write decimals the Brazilian way.
    qputenv("LC_ALL", "C.UTF-8");
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Mede a leitura da grade de itens da tela de detalhe depois da carga de "
                       "um arquivo, no banco SQLite de demonstração."));
    parser.addHelpOption();
    bench::OpcoesArquivos arquivos(parser);
    const QCommandLineOption opcaoVezes(QStringLiteral("vezes"),
                                        QStringLiteral("Leituras por arquivo (padrão: 5)."),
                                        QStringLiteral("N"), QStringLiteral("5"));
    parser.addOption(opcaoVezes);
    parser.process(app);
    // `toInt()` gives 0 for text that is not a number. A bad `--vezes` therefore falls into the
    // `<= 0` check and exits with 2, the same as bad file options.
    const int vezes = parser.value(opcaoVezes).toInt();
    if (!arquivos.le(parser) || vezes <= 0)
        return 2;

    try {
        // The temporary folder holds both the demo database and the generated files. It is removed
        // when the try block is left, including when an error is thrown.
        QTemporaryDir pasta;
        const QString local = QStringLiteral("sqlite:") + pasta.filePath(QStringLiteral("demo"));
        erp::createDemoDatabase(erp::ErpLocation::parse(local));
        bench::SessaoBench sessao(local);
        bench::escreve(QStringLiteral("\nLeitura da grade de itens (%1)\n").arg(local));
        bench::escreve(QStringLiteral("leiaute  linhas | melhor s  linhas/s | pior s | motor s\n"));
        // This value is passed to `geraArquivo` and then raised by each file's line count. Each
        // file therefore starts where the previous one's count ended: after a 1000-line file, the
        // next starts at 8000001000.
        qint64 proximaCaixa = 8000000000LL;
        for (PadraoLayout padrao : arquivos.leiautes()) {
            for (int linhas : arquivos.tamanhos()) {
                const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("itens.txt"));
                bench::geraArquivo(padrao, QStringLiteral(VORNA_AMOSTRAS_DIR), arquivo, linhas,
                                   proximaCaixa);
                proximaCaixa += linhas;
                importacao::CabecalhoLote cabecalho = bench::criaLoteDemo(sessao.db(), padrao);
                bench::carregaNoProcesso(sessao.db(), cabecalho, padrao, arquivo);
                const qint64 lote = cabecalho.idImportacaoProduto;
                // Once loaded, the file is no longer needed: the reads below use only the database
                // rows. The same path is reused for the next file.
                QFile::remove(arquivo);
                db::DataSet itens(sessao.db());
                importacao::ui::defineItensImportados(itens);
                itens.setParam(QStringLiteral("ID_IMPORTACAO_PRODUTO"), double(lote));
                // `melhor` and `motor` start at infinity, so the first run always sets them, and
                // `pior` starts at 0 for the same reason.
                double melhor = std::numeric_limits<double>::infinity();
                double pior = 0;
                double motor = std::numeric_limits<double>::infinity();
                for (int vez = 0; vez < vezes; ++vez) {
                    // The engine-only timing runs in the same pass as each grid read, so both see
                    // the same database state.
                    motor = std::min(motor, soMotor(sessao.db(), itens, lote));
                    // As after a load: no rows of an earlier read to let go first.
                    itens.close();
                    QElapsedTimer relogio;
                    relogio.start();
                    itens.open();
                    const double segundos = relogio.nsecsElapsed() / 1e9;
                    // A read that returns a different number of rows than the file had lines
                    // throws. The whole benchmark then stops with exit code 1 rather than printing
                    // a misleading figure.
                    if (itens.recordCount() != linhas)
                        throw db::Error(QStringLiteral("A grade leu %1 itens de %2.")
                                            .arg(itens.recordCount())
                                            .arg(linhas));
                    melhor = std::min(melhor, segundos);
                    pior = std::max(pior, segundos);
                }
                itens.close();
                // Deleting the batch after its runs keeps earlier files' rows from adding to the
                // tables read for later files.
                bench::apagaLote(sessao.db(), lote);
                // A negative width in `arg()` left-aligns the layout code, and positive widths
                // right-align. The rows-per-second column is `linhas / melhor`: for example, 10000
                // rows at a best of 0.250 s prints 40000.
                bench::escreve(QStringLiteral("%1 %2 | %3 %4 | %5 | %6\n")
                                   .arg(importacao::codigoLayoutCabecalho(padrao), -7)
                                   .arg(linhas, 7)
                                   .arg(QString::number(melhor, 'f', 3), 8)
                                   .arg(QString::number(linhas / melhor, 'f', 0), 9)
                                   .arg(QString::number(pior, 'f', 3), 6)
                                   .arg(QString::number(motor, 'f', 3), 7));
            }
        }
        bench::escreve(
            QStringLiteral("\nMelhor e pior de %1 leituras do mesmo lote; motor = o melhor das "
                           "mesmas vezes em que só o SQLite percorre as linhas do comando, "
                           "sem ler valores.\n")
                .arg(vezes));
    } catch (const std::exception &e) {
        // Any failure, from database creation through the row check, ends up here and is printed
        // through `userMessage`. The exit code 1 keeps it distinct from option errors, which
        // return 2.
        std::fprintf(stderr, "%s\n", db::userMessage(e).toUtf8().constData());
        return 1;
    }
    return 0;
}
