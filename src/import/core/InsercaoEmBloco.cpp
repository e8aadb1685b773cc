/*
 * Writes rows and item-to-reception links in bulk, choosing a path for each connection. The paths
 * are COPY, one statement prepared on SQLite's handle, or statements of many rows with named
 * parameters. Rows and links are queued by insere and vincula and written when a batch fills.
 * descarrega must be called to write what is still queued. Parameter names are built once in
 * static tables and shared by every instance.
 */
#include "InsercaoEmBloco.h"

#include "Database.h"
#include "NativeHandles.h"
#include "TextStatement.h"

#include <algorithm>
#include <vector>

namespace vorna::importacao {

namespace {

// Names of bound values, made once: a file binds millions of them.
const QString &nomeCacheado(std::vector<std::vector<QString>> &cache, const char *prefixo,
                            qsizetype linha, qsizetype coluna)
{
    // The cache grows to reach the requested row: on an empty cache, row 3 makes it 4 rows long.
    if (qsizetype(cache.size()) <= linha)
        cache.resize(size_t(linha + 1));
    std::vector<QString> &nomes = cache[size_t(linha)];
    if (qsizetype(nomes.size()) <= coluna)
        nomes.resize(size_t(coluna + 1));
    QString &nome = nomes[size_t(coluna)];
    // An empty slot is one not yet built. Prefix "L", row 2, column 5 yields "L2_5".
    if (nome.isEmpty())
        nome = QString::fromLatin1(prefixo) + QString::number(linha) + QLatin1Char('_')
            + QString::number(coluna);
    return nome;
}

const QString &parametro(qsizetype linha, qsizetype coluna)
{
    // One cache per prefix, shared by every table and instance, since the names depend only on the
    // row and column.
    static std::vector<std::vector<QString>> cache;
    return nomeCacheado(cache, "L", linha, coluna);
}

const QString &chaveItem(qsizetype i)
{
    static std::vector<std::vector<QString>> cache;
    return nomeCacheado(cache, "I", i, 0);
}

const QString &consistenciaItem(qsizetype i)
{
    static std::vector<std::vector<QString>> cache;
    return nomeCacheado(cache, "C", i, 0);
}

qsizetype linhasPorComando(const db::Database &db)
{
    // Kept at 1 or more, so a dialect reporting 0 still writes one row per statement.
    return std::max(db.dialect().rowsPerStatement(), 1);
}

// What one COPY carries at most: large enough that the round trips vanish, small enough
// that a file of any size is never held twice over.
constexpr qsizetype BytesPorCopia = 4 * 1024 * 1024;

// The pairs of a link on their way to the one UPDATE that applies them.
constexpr const char *TabelaVinculos = "VORNA_VINCULOS_ITENS";

} // namespace

InsercaoEmBloco::InsercaoEmBloco(db::Database &db, QString tabela, Via via)
    : mDb(db),
      mTabela(std::move(tabela)),
      mLinhasPorComando(linhasPorComando(db)),
      mCopia(via != Via::Comandos && db::CopyIn::available(db)),
      mModoCopia(via == Via::Fluxo ? db::CopyIn::Mode::Streamed : db::CopyIn::Mode::Batched),
      mSqlite(via != Via::Comandos && db::sqliteHandle(db) != nullptr)
{
}

void InsercaoEmBloco::insere(const ColunasItem &linha)
{
    const auto &colunas = linha.colunas();
    // Compares column names in order with the current set. The first row differs unless it has no
    // columns at all.
    bool mesmas = colunas.size() == mColunas.size();
    for (qsizetype c = 0; mesmas && c < colunas.size(); ++c)
        mesmas = colunas.at(c).first == mColunas.at(c);
    if (!mesmas) {
        // Writes the queue of the old column set first, so rows reach the table in arrival order.
        descarrega();
        mColunas.clear();
        for (const auto &coluna : colunas)
            mColunas.append(coluna.first);
        if (mCopia)
            mFluxo.emplace(mDb, mTabela, mColunas, mModoCopia);
        else if (mSqlite)
            mPreparado = &preparado();
    }
    QVariantList valores;
    valores.reserve(colunas.size());
    for (const auto &coluna : colunas)
        valores.append(coluna.second);
    if (mFluxo) {
        mFluxo->add(valores);
        // Only batched mode flushes at 4 MiB; streamed mode keeps one COPY open until descarrega.
        if (mModoCopia == db::CopyIn::Mode::Batched && mFluxo->pendingBytes() >= BytesPorCopia)
            mFluxo->flush();
        return;
    }
    if (mPreparado) {
        mPreparado->run(valores);
        return;
    }
    // Without COPY or SQLite, rows wait until a statement is full: with 100 rows per statement,
    // the 100th row triggers the write.
    mPendentes.push_back(std::move(valores));
    if (qsizetype(mPendentes.size()) >= mLinhasPorComando)
        descarrega();
}

void InsercaoEmBloco::descarrega()
{
    // On the COPY path nothing is ever queued, so the function returns after the flush.
    if (mFluxo)
        mFluxo->flush();
    if (mPendentes.empty())
        return;
    // The statement is built for exactly the pending count: a final 37 rows uses a second
    // statement, cached under (columns, 37).
    db::Query &q = comando(qsizetype(mPendentes.size()));
    for (size_t linha = 0; linha < mPendentes.size(); ++linha) {
        const QVariantList &valores = mPendentes[linha];
        for (qsizetype c = 0; c < valores.size(); ++c)
            q.bind(parametro(qsizetype(linha), c), valores.at(c));
    }
    // The queue is emptied before exec, so a throwing exec leaves it empty.
    mPendentes.clear();
    q.exec();
}

QString InsercaoEmBloco::listaColunas() const
{
    QStringList colunas;
    for (const QLatin1String &coluna : std::as_const(mColunas))
        colunas.append(coluna);
    return colunas.join(QStringLiteral(", "));
}

db::SqliteStatement &InsercaoEmBloco::preparado()
{
    const QString lista = listaColunas();
    // One prepared statement per distinct column list, reused whenever that list returns.
    auto &p = mPreparados[lista];
    if (!p) {
        QStringList marcas;
        for (qsizetype c = 0; c < mColunas.size(); ++c)
            marcas.append(QStringLiteral("?"));
        p = std::make_unique<db::SqliteStatement>(
            mDb,
            QStringLiteral("INSERT INTO ") + mTabela + QStringLiteral(" (") + lista
                + QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", "))
                + QLatin1Char(')'));
    }
    return *p;
}

db::Query &InsercaoEmBloco::comando(qsizetype linhas)
{
    const QString lista = listaColunas();
    // Keyed by column list and row count, since both shape the SQL text.
    auto &q = mComandos[{lista, linhas}];
    if (q)
        return *q;
    q = std::make_unique<db::Query>(mDb);
    QStringList tuplas;
    // For 2 rows of 2 columns, this gives "(:L0_0, :L0_1),\n(:L1_0, :L1_1)".
    for (qsizetype l = 0; l < linhas; ++l) {
        QStringList parametros;
        for (qsizetype c = 0; c < mColunas.size(); ++c)
            parametros.append(QLatin1Char(':') + parametro(l, c));
        tuplas.append(QLatin1Char('(') + parametros.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }
    q->add(QStringLiteral("INSERT INTO ") + mTabela);
    q->add(QLatin1Char('(') + lista + QLatin1Char(')'));
    q->add(QStringLiteral("VALUES"));
    q->add(tuplas.join(QStringLiteral(",\n")));
    return *q;
}

VinculosItens::VinculosItens(db::Database &db, bool comDocumento, QVariant documento,
                             QVariant serie)
    : mDb(db),
      mItensPorComando(linhasPorComando(db)),
      mComDocumento(comDocumento),
      mDocumento(std::move(documento)),
      mSerie(std::move(serie))
{
    // COPY comes first, then SQLite. With neither, both members stay empty and vincula queues
    // pairs for comando.
    if (db::CopyIn::available(db)) {
        mFluxo.emplace(db, QString::fromLatin1(TabelaVinculos),
                       QList<QLatin1String>{QLatin1String("ID_IMPORTACAO_PRODUTO_ITEM"),
                                            QLatin1String("ID_CONSISTENCIA_ITEM_RECEPCAO")});
    } else if (db::sqliteHandle(db)) {
        QString sql = QStringLiteral("UPDATE VORNA_VEN.IMPORTACAO_PRODUTO_ITEM"
                                     "   SET ID_CONSISTENCIA_ITEM_RECEPCAO = ?");
        if (mComDocumento)
            sql += QStringLiteral(", NUMERO_DOCUMENTO = ?, SERIE = ?");
        sql += QStringLiteral(" WHERE ID_IMPORTACAO_PRODUTO_ITEM = ?");
        mPreparado = std::make_unique<db::SqliteStatement>(db, sql);
    }
}

void VinculosItens::vincula(const QVariant &idItem, qint64 idConsistencia)
{
    if (mFluxo) {
        // The table is created at the first link, so descarregaCopia does nothing when no item was
        // linked.
        if (!mTabelaCriada) {
            // Dropped with the transaction, whatever its end. Not a prepared statement: the
            // server prepares no DDL.
            db::execWithText(mDb,
                             QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS ")
                                 + QLatin1String(TabelaVinculos)
                                 + QStringLiteral(" (ID_IMPORTACAO_PRODUTO_ITEM bigint, "
                                                  "ID_CONSISTENCIA_ITEM_RECEPCAO bigint) "
                                                  "ON COMMIT DROP"),
                             {});
            mTabelaCriada = true;
        }
        mFluxo->add({idItem, idConsistencia});
        if (mFluxo->pendingBytes() >= BytesPorCopia)
            mFluxo->flush();
        return;
    }
    if (mPreparado) {
        mPreparado->run(mComDocumento ? QVariantList{idConsistencia, mDocumento, mSerie, idItem}
                                      : QVariantList{idConsistencia, idItem});
        return;
    }
    // Pairs wait until mItensPorComando are queued, then go out as one UPDATE.
    mPendentes.emplace_back(idItem, idConsistencia);
    if (qsizetype(mPendentes.size()) >= mItensPorComando)
        descarrega();
}

void VinculosItens::descarrega()
{
    if (mFluxo) {
        descarregaCopia();
        return;
    }
    if (mPendentes.empty())
        return;
    db::Query &q = comando(qsizetype(mPendentes.size()));
    for (size_t i = 0; i < mPendentes.size(); ++i) {
        q.bind(chaveItem(qsizetype(i)), mPendentes[i].first);
        q.bind(consistenciaItem(qsizetype(i)), mPendentes[i].second);
    }
    if (mComDocumento)
        q.bind(QStringLiteral("NUMERO_DOCUMENTO"), mDocumento)
            .bind(QStringLiteral("SERIE"), mSerie);
    mPendentes.clear();
    q.exec();
}

void VinculosItens::descarregaCopia()
{
    // Nothing was linked, so there is no table to join.
    if (!mTabelaCriada)
        return;
    mFluxo->flush();
    db::Query atualiza(mDb);
    atualiza.add(QStringLiteral("UPDATE VORNA_VEN.IMPORTACAO_PRODUTO_ITEM I"))
        .add(QStringLiteral(
            "   SET ID_CONSISTENCIA_ITEM_RECEPCAO = V.ID_CONSISTENCIA_ITEM_RECEPCAO"));
    if (mComDocumento)
        atualiza.add(QStringLiteral("     , NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO"))
            .add(QStringLiteral("     , SERIE = :SERIE"))
            .bind(QStringLiteral("NUMERO_DOCUMENTO"), mDocumento)
            .bind(QStringLiteral("SERIE"), mSerie);
    // A single UPDATE ... FROM joins every staged pair to its item.
    atualiza.add(QStringLiteral("  FROM ") + QLatin1String(TabelaVinculos) + QStringLiteral(" V"))
        .add(QStringLiteral(" WHERE I.ID_IMPORTACAO_PRODUTO_ITEM = V.ID_IMPORTACAO_PRODUTO_ITEM"));
    atualiza.exec();
    db::Query esvazia(mDb);
    // The table lives until the transaction ends, so it is emptied to keep a later descarrega from
    // applying the same pairs again.
    esvazia.add(QStringLiteral("DELETE FROM ") + QLatin1String(TabelaVinculos));
    esvazia.exec();
}

db::Query &VinculosItens::comando(qsizetype itens)
{
    // One statement per item count, reused for every batch of that size.
    auto &q = mComandos[itens];
    if (q)
        return *q;
    q = std::make_unique<db::Query>(mDb);
    q->add(QStringLiteral("UPDATE VORNA_VEN.IMPORTACAO_PRODUTO_ITEM"));
    // The cast gives the values of the list a type on every engine: PostgreSQL reads bound
    // values in a CASE as text.
    q->add(QStringLiteral(
        "   SET ID_CONSISTENCIA_ITEM_RECEPCAO = CAST(CASE ID_IMPORTACAO_PRODUTO_ITEM"));
    QStringList chaves;
    for (qsizetype i = 0; i < itens; ++i) {
        // Each WHEN maps an item key to its consistency id. Two items give "WHEN :I0_0 THEN :C0_0"
        // and "WHEN :I1_0 THEN :C1_0".
        q->add(QStringLiteral("       WHEN :") + chaveItem(i) + QStringLiteral(" THEN :")
               + consistenciaItem(i));
        chaves.append(QLatin1Char(':') + chaveItem(i));
    }
    q->add(QStringLiteral("       END AS NUMERIC)"));
    if (mComDocumento)
        q->add(QStringLiteral("     , NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO"))
            .add(QStringLiteral("     , SERIE = :SERIE"));
    // The IN list limits the update to queued items; without it, the CASE would give every other
    // item a null link.
    q->add(QStringLiteral(" WHERE ID_IMPORTACAO_PRODUTO_ITEM IN (")
           + chaves.join(QStringLiteral(", ")) + QLatin1Char(')'));
    return *q;
}

} // namespace vorna::importacao
