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
#include "import/GravacaoCabecalho.h"
#include "import/ImportacaoArquivo.h"
#include "import/LotesImportacao.h"
#include "import/TextoLeiaute.h"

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

constexpr int Empresa = 1;

void escreve(const QString &texto)
{
    const QByteArray b = texto.toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), stdout);
    std::fflush(stdout);
}

// The item grid's statement and declared types, as the detail screen opens them.
void preparaItens(db::DataSet &itens, qint64 lote)
{
    itens.setSql({QStringLiteral("SELECT IPI.ID_IMPORTACAO_PRODUTO_ITEM, "
                                 "IPI.ID_IMPORTACAO_PRODUTO_ARQUIVO,"),
                  QStringLiteral("       IPI.ID_CONSISTENCIA_ITEM_RECEPCAO, IPI.NUMERO_CAIXA,"),
                  QStringLiteral("       IPI.CODIGO_PRODUTO_ARQUIVO, IPI.SEQUENCIAL_PRODUTO,"),
                  QStringLiteral("       IPI.SEQUENCIA_PESAGEM, IPI.DATA_PRODUCAO, "
                                 "IPI.DATA_VALIDADE,"),
                  QStringLiteral("       IPI.QUANTIDADE, IPI.PESO_BRUTO, IPI.PESO_LIQUIDO,"),
                  QStringLiteral("       IPI.TARA_INTERNA, IPI.TARA_EXTERNA, IPI.TARA_TOTAL,"),
                  QStringLiteral("       IPI.NUMERO_DOCUMENTO, IPI.SERIE, IPA.NOME_ARQUIVO,"),
                  QStringLiteral("       PRO.CODIGO_PRODUTO, PRO.DESCRICAO DESCRICAO_PRODUTO"),
                  QStringLiteral("  FROM VORNA_VEN.IMPORTACAO_PRODUTO_ITEM IPI"),
                  QStringLiteral(" INNER JOIN VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO IPA"),
                  QStringLiteral("    ON IPI.ID_IMPORTACAO_PRODUTO_ARQUIVO = "
                                 "IPA.ID_IMPORTACAO_PRODUTO_ARQUIVO"),
                  QStringLiteral("  LEFT JOIN VORNA_VEN.PRODUTO PRO"),
                  QStringLiteral("    ON IPI.SEQUENCIAL_PRODUTO = PRO.SEQUENCIAL_PRODUTO"),
                  QStringLiteral(" WHERE IPA.ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO"),
                  QStringLiteral(" ORDER BY IPI.ID_IMPORTACAO_PRODUTO_ITEM")});
    QList<db::FieldDef> tipos{{QStringLiteral("DATA_PRODUCAO"), QMetaType::QDate},
                              {QStringLiteral("DATA_VALIDADE"), QMetaType::QDate}};
    for (const char *campo :
         {"QUANTIDADE", "PESO_BRUTO", "PESO_LIQUIDO", "TARA_INTERNA", "TARA_EXTERNA", "TARA_TOTAL"})
        tipos.append({QString::fromLatin1(campo), QMetaType::Double});
    itens.setFieldDefs(tipos);
    itens.setParam(QStringLiteral("ID_IMPORTACAO_PRODUTO"), double(lote));
}

// The engine alone: the grid's statement stepped through its rows, no value read.
double soMotor(db::Database &db, const db::DataSet &itens, qint64 lote)
{
    QElapsedTimer relogio;
    relogio.start();
    db::SqliteStatement passo(db, itens.sql().join(QLatin1Char('\n')));
    passo.bind(1, double(lote));
    while (passo.step()) {}
    return relogio.nsecsElapsed() / 1e9;
}

qint64 carrega(db::Database &db, PadraoLayout padrao, const QString &arquivo)
{
    importacao::CabecalhoLote lote =
        importacao::criaLote(db, Empresa, bench::fornecedorDemo(padrao), padrao);
    importacao::GravacaoCabecalhoDireta gravacao(db);
    importacao::ImportacaoArquivo importacao(db, gravacao);
    importacao.inconsistencias().abre();
    importacao.importaArquivo(lote, arquivo, padrao);
    return lote.idImportacaoProduto;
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
    const int vezes = parser.value(opcaoVezes).toInt();
    if (!arquivos.le(parser) || vezes <= 0)
        return 2;

    try {
        QTemporaryDir pasta;
        const QString local = QStringLiteral("sqlite:") + pasta.filePath(QStringLiteral("demo"));
        erp::createDemoDatabase(erp::ErpLocation::parse(local));
        bench::SessaoBench sessao(local);
        escreve(QStringLiteral("\nLeitura da grade de itens (%1)\n").arg(local));
        escreve(QStringLiteral("leiaute  linhas | melhor s  linhas/s | pior s | motor s\n"));
        qint64 proximaCaixa = 8000000000LL;
        for (PadraoLayout padrao : arquivos.leiautes()) {
            for (int linhas : arquivos.tamanhos()) {
                const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("itens.txt"));
                bench::geraArquivo(padrao, QStringLiteral(VORNA_AMOSTRAS_DIR), arquivo, linhas,
                                   proximaCaixa);
                proximaCaixa += linhas;
                const qint64 lote = carrega(sessao.db(), padrao, arquivo);
                QFile::remove(arquivo);
                db::DataSet itens(sessao.db());
                preparaItens(itens, lote);
                double melhor = std::numeric_limits<double>::infinity();
                double pior = 0;
                double motor = std::numeric_limits<double>::infinity();
                for (int vez = 0; vez < vezes; ++vez) {
                    motor = std::min(motor, soMotor(sessao.db(), itens, lote));
                    // As after a load: no rows of an earlier read to let go first.
                    itens.close();
                    QElapsedTimer relogio;
                    relogio.start();
                    itens.open();
                    const double segundos = relogio.nsecsElapsed() / 1e9;
                    if (itens.recordCount() != linhas)
                        throw db::Error(QStringLiteral("A grade leu %1 itens de %2.")
                                            .arg(itens.recordCount())
                                            .arg(linhas));
                    melhor = std::min(melhor, segundos);
                    pior = std::max(pior, segundos);
                }
                itens.close();
                bench::apagaLote(sessao.db(), lote);
                escreve(QStringLiteral("%1 %2 | %3 %4 | %5 | %6\n")
                            .arg(importacao::codigoLayoutCabecalho(padrao), -7)
                            .arg(linhas, 7)
                            .arg(QString::number(melhor, 'f', 3), 8)
                            .arg(QString::number(linhas / melhor, 'f', 0), 9)
                            .arg(QString::number(pior, 'f', 3), 6)
                            .arg(QString::number(motor, 'f', 3), 7));
            }
        }
        escreve(QStringLiteral("\nMelhor e pior de %1 leituras do mesmo lote; motor = o melhor das "
                               "mesmas vezes em que só o SQLite percorre as linhas do comando, "
                               "sem ler valores.\n")
                    .arg(vezes));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", db::userMessage(e).toUtf8().constData());
        return 1;
    }
    return 0;
}
