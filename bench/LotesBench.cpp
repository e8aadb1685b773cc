/*
 * Helpers shared by the benchmarks: the demo supplier for a layout, a new demo batch, an
 * in-process load timed on its own, unbuffered output, runs of vorna-importa with the common
 * options, and removal of a measured batch through its header.
 */
#include "LotesBench.h"

#include "db/Database.h"
#include "db/Error.h"
#include "import/GravacaoCabecalho.h"
#include "import/ImportacaoArquivo.h"
#include "import/LotesImportacao.h"

#include <QElapsedTimer>

#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>

namespace vorna::bench {

int fornecedorDemo(importacao::PadraoLayout padrao)
{
    using importacao::PadraoLayout;
    // 101 for QuelmoraERP and CSV, 102 for TXT218 and TXT251.
    return padrao == PadraoLayout::QuelmoraERP || padrao == PadraoLayout::CSV ? 101 : 102;
}

importacao::CabecalhoLote criaLoteDemo(db::Database &db, importacao::PadraoLayout padrao)
{
    return importacao::criaLote(db, EmpresaDemo, fornecedorDemo(padrao), padrao);
}

double carregaNoProcesso(db::Database &db, importacao::CabecalhoLote &lote,
                         importacao::PadraoLayout padrao, const QString &arquivo)
{
    importacao::GravacaoCabecalhoDireta gravacao(db);
    importacao::ImportacaoArquivo importacao(db, gravacao);
    importacao.inconsistencias().abre();
    // The timer starts after the writer and the inconsistency log are set up, so only
    // importaArquivo is counted.
    QElapsedTimer relogio;
    relogio.start();
    importacao.importaArquivo(lote, arquivo, padrao);
    return relogio.nsecsElapsed() / 1e9;
}

void escreve(const QString &texto)
{
    const QByteArray b = texto.toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), stdout);
    std::fflush(stdout);
}

ProcessoMedido ferramenta(const QString &local, QStringList argumentos)
{
    // The arguments are taken by value so that these options can be appended to the caller's list.
    argumentos << QStringLiteral("--db") << local << QStringLiteral("--locale")
               << QStringLiteral("pt_BR") << QStringLiteral("--json");
    ProcessoMedido r = executaMedido(QStringLiteral(VORNA_IMPORTA), argumentos);
    // Any non-zero or abnormal exit throws, quoting the full argument list and both of the tool's
    // outputs.
    if (!r.ok())
        throw db::Error(QStringLiteral("vorna-importa %1: %2")
                            .arg(argumentos.join(QLatin1Char(' ')),
                                 QString::fromUtf8(r.saidaPadrao + r.erros)));
    return r;
}

void apagaLote(db::Database &db, qint64 lote)
{
    QSqlQuery q(db.connection());
    // One DELETE on the batch header. An id with no matching row deletes nothing and does not
    // throw.
    q.prepare(QStringLiteral("DELETE FROM VORNA_VEN.IMPORTACAO_PRODUTO "
                             "WHERE ID_IMPORTACAO_PRODUTO = :LOTE"));
    q.bindValue(QStringLiteral(":LOTE"), lote);
    if (!q.exec())
        throw db::Error(q.lastError().text());
}

} // namespace vorna::bench
