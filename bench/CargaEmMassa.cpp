/*
 * Builds the bulk-loader baseline for one measured batch. escreveCsv reads the batch's item rows,
 * or the reception rows that hang off those items, over a bench session, and writes them to a CSV
 * file in a temporary folder with each primary key shifted. That session is closed before the
 * loader runs. importaSqlite or copiaPostgres then feeds the file to the sqlite3 shell or to psql
 * as a separate timed process. A second session deletes every row whose key reached the shift, and
 * the loader's wall time is the result.
 */
#include "CargaEmMassa.h"

#include "ProcessoMedido.h"
#include "SessaoBench.h"
#include "db/Error.h"
#include "db/NativeHandles.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace vorna::bench {

namespace {

// Selects the items of every file of batch :LOTE. For reception rows, escreveCsv nests this filter
// one level deeper, through the items' keys.
const char *const FiltroItens = "ID_IMPORTACAO_PRODUTO_ARQUIVO IN (SELECT "
                                "ID_IMPORTACAO_PRODUTO_ARQUIVO FROM "
                                "VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO WHERE "
                                "ID_IMPORTACAO_PRODUTO = :LOTE)";

// NULL becomes an empty field and dates are written as yyyy-MM-dd. A field holding a comma, quote,
// CR or LF is quoted with its inner quotes doubled, so a"b is written as "a""b".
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

// Target table and its primary-key column, both upper case, so the key matches the upper-cased
// column names read back.
struct Tabela
{
    QString nome;
    QString chave;
};

Tabela tabela(bool recepcao)
{
    return recepcao ? Tabela{QStringLiteral("VORNA_VEN.CONSISTENCIA_ITEM_RECEPCAO"),
                             QStringLiteral("ID_CONSISTENCIA_ITEM_RECEPCAO")}
                    : Tabela{QStringLiteral("VORNA_VEN.IMPORTACAO_PRODUTO_ITEM"),
                             QStringLiteral("ID_IMPORTACAO_PRODUTO_ITEM")};
}

// Writes the rows as CSV (NULL as an empty field) and returns their columns.
QStringList escreveCsv(db::Database &db, const Tabela &t, bool recepcao, qint64 lote,
                       qint64 deslocamento, const QString &csv)
{
    QString filtro = QString::fromLatin1(FiltroItens);
    // Reception rows are reached through the batch's items, so the item filter becomes the inner
    // WHERE.
    if (recepcao)
        filtro = QStringLiteral("ID_CONSISTENCIA_ITEM_RECEPCAO IN (SELECT "
                                "ID_CONSISTENCIA_ITEM_RECEPCAO FROM "
                                "VORNA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE ")
            + filtro + QLatin1Char(')');
    QSqlQuery q(db.connection());
    // Without statistics after a load of a million rows PostgreSQL may loop over one table
    // per row of the other: the export took longer than the rest of the run.
    if (db::postgresHandle(db)
        && !q.exec(QStringLiteral("ANALYZE VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO, "
                                  "VORNA_VEN.IMPORTACAO_PRODUTO_ITEM, ")
                   + t.nome))
        throw db::Error(q.lastError().text());
    // A forward-only query does not keep the rows already read, which matters for a million rows.
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT * FROM ") + t.nome + QStringLiteral(" WHERE ") + filtro
              + QStringLiteral(" ORDER BY ") + t.chave);
    q.bindValue(QStringLiteral(":LOTE"), lote);
    if (!q.exec())
        throw db::Error(q.lastError().text());
    // SELECT * yields the table's own column order. psql receives that same order as its column
    // list, and sqlite3 takes the fields in the table's order.
    const QSqlRecord registro = q.record();
    QStringList colunas;
    // Stays -1 when the key column is absent, and then no field is shifted.
    int posicaoChave = -1;
    for (int c = 0; c < registro.count(); ++c) {
        colunas.append(registro.fieldName(c).toUpper());
        if (colunas.last() == t.chave)
            posicaoChave = c;
    }
    QFile f(csv);
    if (!f.open(QIODevice::WriteOnly))
        throw db::Error(QStringLiteral("Não grava %1").arg(csv));
    while (q.next()) {
        QByteArray linha;
        for (int c = 0; c < registro.count(); ++c) {
            if (c > 0)
                linha.append(',');
            // Only the key is shifted: key 42 with deslocamento 1000010000000 is written as
            // 1000010000042.
            linha.append(c == posicaoChave
                             ? QByteArray::number(q.value(c).toLongLong() + deslocamento)
                             : campoCsv(q.value(c)));
        }
        linha.append('\n');
        f.write(linha);
    }
    return colunas;
}

ProcessoMedido importaSqlite(const QString &pastaSqlite, const Tabela &t, const QString &csv)
{
    // -bail stops at the first failing command. The arguments run in order, so foreign keys are on
    // and VORNA_VEN is attached before the import. The table name loses its schema prefix, which
    // --schema supplies.
    return executaMedido(QStringLiteral("sqlite3"),
                         {QStringLiteral("-bail"),
                          QDir(pastaSqlite).filePath(QStringLiteral("main.db")),
                          QStringLiteral("PRAGMA foreign_keys=ON"),
                          QStringLiteral("ATTACH '%1' AS VORNA_VEN")
                              .arg(QDir(pastaSqlite).filePath(QStringLiteral("VORNA_VEN.db"))),
                          QStringLiteral(".import --csv --schema VORNA_VEN '%1' %2")
                              .arg(csv, t.nome.section(QLatin1Char('.'), 1))});
}

ProcessoMedido copiaPostgres(const QString &local, const Tabela &t, const QStringList &colunas,
                             const QString &csv)
{
    // -X skips the user's startup file, and ON_ERROR_STOP makes a failed \copy end psql with a
    // non-zero status. The -c commands share one session, so BEGIN and COMMIT wrap the copy in one
    // transaction. In CSV format an unquoted empty field reads as NULL, which matches campoCsv.
    return executaMedido(QStringLiteral("psql"),
                         {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                          QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"), local,
                          QStringLiteral("-c"), QStringLiteral("BEGIN"), QStringLiteral("-c"),
                          QStringLiteral("\\copy %1 (%2) FROM '%3' WITH (FORMAT csv)")
                              .arg(t.nome, colunas.join(QLatin1Char(',')), csv),
                          QStringLiteral("-c"), QStringLiteral("COMMIT")});
}

} // namespace

double cargaEmMassa(const QString &local, bool recepcao, qint64 lote, qint64 deslocamento)
{
    const erp::ErpLocation onde = erp::ErpLocation::parse(local);
    const Tabela t = tabela(recepcao);
    QTemporaryDir pasta;
    const QString csv = pasta.filePath(QStringLiteral("linhas.csv"));
    QStringList colunas;
    {
        SessaoBench sessao(local);
        colunas = escreveCsv(sessao.db(), t, recepcao, lote, deslocamento, csv);
    }
    const ProcessoMedido carga = onde.kind == erp::ErpLocation::Kind::PostgreSQL
        ? copiaPostgres(local, t, colunas, csv)
        : importaSqlite(onde.sqliteDir, t, csv);
    // Any output on stderr counts as a failure, even when the loader exits with status 0.
    if (!carga.ok() || !carga.erros.isEmpty())
        throw db::Error(QStringLiteral("Carga em massa falhou: ") + QString::fromUtf8(carga.erros));
    // The copies go again, so that the batch measured next holds only its own rows.
    SessaoBench sessao(local);
    QSqlQuery apaga(sessao.db().connection());
    // Every key at or above the shift belongs to a copy, so this deletes the copies and nothing
    // the measured run stored.
    apaga.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 >= :DE").arg(t.nome, t.chave));
    apaga.bindValue(QStringLiteral(":DE"), deslocamento);
    if (!apaga.exec())
        throw db::Error(apaga.lastError().text());
    return carga.segundos;
}

} // namespace vorna::bench
