/*
 * Writes rows of one table in bulk through whichever path the constructor chose: a COPY stream,
 * one prepared statement on SQLite's handle, or multi-row INSERTs built and cached per column list
 * and row count. insere() compares each row's column names with the current ones and, on a change,
 * writes out everything queued before switching paths, so rows keep their arrival order.
 * VinculosItens puts item and reception-row pairs through such a writer into a temporary table,
 * then links the items with one UPDATE and empties the table.
 */
#include "import/InsercaoEmBloco.h"

#include "db/Database.h"
#include "db/NativeHandles.h"
#include "db/TextStatement.h"

#include <algorithm>
#include <vector>

namespace vorna::importacao {

namespace {

// Names of bound values, made once: a file binds millions of them.
const QString &parametro(qsizetype linha, qsizetype coluna)
{
    // Grows on demand and is never trimmed, so names made for a large batch stay for later ones;
    // for example, row 2 and column 3 give "L2_3".
    static std::vector<std::vector<QString>> cache;
    if (qsizetype(cache.size()) <= linha)
        cache.resize(size_t(linha + 1));
    std::vector<QString> &nomes = cache[size_t(linha)];
    if (qsizetype(nomes.size()) <= coluna)
        nomes.resize(size_t(coluna + 1));
    QString &nome = nomes[size_t(coluna)];
    if (nome.isEmpty())
        nome = QStringLiteral("L") + QString::number(linha) + QLatin1Char('_')
            + QString::number(coluna);
    return nome;
}

qsizetype linhasPorComando(const db::Database &db)
{
    // The floor of 1 makes a dialect that reports 0 still send each row as its own statement,
    // instead of queueing without end.
    return std::max(db.dialect().rowsPerStatement(), 1);
}

// What one COPY carries at most: large enough that the round trips vanish, small enough
// that a file of any size is never held twice over.
constexpr qsizetype BytesPorCopia = 4 * 1024 * 1024;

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
    // Only the column names, in order, are compared; the same columns in another order count as
    // new columns and start a new path.
    if (!colunasProntas(linha))
        preparaColunas(linha);
    escreve(linha);
}

bool InsercaoEmBloco::colunasProntas(const ColunasItem &linha) const
{
    const auto &colunas = linha.colunas();
    if (colunas.size() != mColunas.size())
        return false;
    for (qsizetype c = 0; c < colunas.size(); ++c) {
        if (colunas.at(c).first != mColunas.at(c))
            return false;
    }
    return true;
}

void InsercaoEmBloco::preparaColunas(const ColunasItem &linha)
{
    // Queued rows of the previous columns are written before the column list changes, because
    // listaColunas() and the caches read mColunas.
    descarrega();
    mColunas.clear();
    for (const auto &coluna : linha.colunas())
        mColunas.append(coluna.first);
    // COPY takes precedence when both COPY and the SQLite handle are available.
    if (mCopia)
        mFluxo.emplace(mDb, mTabela, mColunas, mModoCopia);
    else if (mSqlite)
        mPreparado = &preparado();
}

void InsercaoEmBloco::escreve(const ColunasItem &linha)
{
    const auto &colunas = linha.colunas();
    if (mPreparado) {
        // Straight from the row: no list of values per row.
        for (qsizetype c = 0; c < colunas.size(); ++c)
            mPreparado->bind(int(c + 1), colunas.at(c).second);
        mPreparado->run();
        return;
    }
    QVariantList valores;
    valores.reserve(colunas.size());
    for (const auto &coluna : colunas)
        valores.append(coluna.second);
    if (mFluxo) {
        mFluxo->add(valores);
        // Only batched mode sends at the 4 MiB mark; a streamed COPY keeps sending into one open
        // COPY until descarrega().
        if (mModoCopia == db::CopyIn::Mode::Batched && mFluxo->pendingBytes() >= BytesPorCopia)
            mFluxo->flush();
        return;
    }
    mPendentes.push_back(std::move(valores));
    // With 100 rows per statement, 250 rows go out as two statements of 100 from here and a final
    // one of 50 from descarrega().
    if (qsizetype(mPendentes.size()) >= mLinhasPorComando)
        descarrega();
}

void InsercaoEmBloco::descarrega()
{
    if (mFluxo)
        mFluxo->flush();
    if (mPendentes.empty())
        return;
    db::Query &q = comando(qsizetype(mPendentes.size()));
    for (size_t linha = 0; linha < mPendentes.size(); ++linha) {
        const QVariantList &valores = mPendentes[linha];
        for (qsizetype c = 0; c < valores.size(); ++c)
            q.bind(parametro(qsizetype(linha), c), valores.at(c));
    }
    // The queue is emptied before exec(), so rows whose statement throws are not left queued for
    // the next flush.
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
    // Cached by column list; the marks are positional, so rows must bind their values in the same
    // column order.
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
    // Keyed by column list and row count, because a final partial batch needs a statement with
    // fewer tuples; the names come from parametro(), as descarrega() binds them.
    auto &q = mComandos[{lista, linhas}];
    if (q)
        return *q;
    q = std::make_unique<db::Query>(mDb);
    QStringList tuplas;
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

// The pairs writer uses the default path, so on a COPY server they go through COPY.
VinculosItens::VinculosItens(db::Database &db) : mDb(db), mPares(db, QString::fromLatin1(Tabela))
{
    // Keyed by item: the INSERT ... SELECT reads the pairs in item order.
    const QString criacao =
        db.dialect().temporaryTable(QString::fromLatin1(Tabela),
                                    QStringLiteral("ID_IMPORTACAO_PRODUTO_ITEM bigint PRIMARY KEY, "
                                                   "ID_CONSISTENCIA_ITEM_RECEPCAO bigint"));
    // Not a prepared statement: PostgreSQL prepares no DDL.
    if (!criacao.isEmpty())
        db::execWithText(db, criacao, {});
}

void VinculosItens::vincula(qint64 idItem, qint64 idConsistencia)
{
    ColunasItem par;
    par.define("ID_IMPORTACAO_PRODUTO_ITEM", idItem);
    par.define("ID_CONSISTENCIA_ITEM_RECEPCAO", idConsistencia);
    mPares.insere(par);
}

void VinculosItens::descarrega()
{
    mPares.descarrega();
}

// Pairs still queued in mPares are not in the table yet, so descarrega() has to run before this.
void VinculosItens::aplica(bool comDocumento, const QVariant &documento, const QVariant &serie)
{
    const QString tabela = QString::fromLatin1(Tabela);
    db::Query atualiza(mDb);
    // Engines that accept UPDATE ... FROM join the table directly; the others use a correlated
    // subquery, and the IN filter limits the update to items that have a pair.
    if (mDb.dialect().updateJoinsWithFrom()) {
        atualiza.add(QStringLiteral("UPDATE VORNA_VEN.IMPORTACAO_PRODUTO_ITEM AS I"))
            .add(QStringLiteral(
                "   SET ID_CONSISTENCIA_ITEM_RECEPCAO = V.ID_CONSISTENCIA_ITEM_RECEPCAO"));
    } else {
        atualiza.add(QStringLiteral("UPDATE VORNA_VEN.IMPORTACAO_PRODUTO_ITEM I"))
            .add(QStringLiteral("   SET ID_CONSISTENCIA_ITEM_RECEPCAO ="))
            .add(QStringLiteral("       (SELECT V.ID_CONSISTENCIA_ITEM_RECEPCAO FROM ") + tabela
                 + QStringLiteral(" V"))
            .add(QStringLiteral(
                "         WHERE V.ID_IMPORTACAO_PRODUTO_ITEM = I.ID_IMPORTACAO_PRODUTO_ITEM)"));
    }
    if (comDocumento)
        atualiza.add(QStringLiteral("     , NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO"))
            .add(QStringLiteral("     , SERIE = :SERIE"))
            .bind(QStringLiteral("NUMERO_DOCUMENTO"), documento)
            .bind(QStringLiteral("SERIE"), serie);
    if (mDb.dialect().updateJoinsWithFrom())
        atualiza.add(QStringLiteral("  FROM ") + tabela + QStringLiteral(" AS V"))
            .add(QStringLiteral(
                " WHERE I.ID_IMPORTACAO_PRODUTO_ITEM = V.ID_IMPORTACAO_PRODUTO_ITEM"));
    else
        atualiza.add(QStringLiteral(" WHERE I.ID_IMPORTACAO_PRODUTO_ITEM IN"))
            .add(QStringLiteral("       (SELECT ID_IMPORTACAO_PRODUTO_ITEM FROM ") + tabela
                 + QLatin1Char(')'));
    atualiza.exec();
    db::Query esvazia(mDb);
    // Emptying the table lets another set of pairs start from nothing, since the primary key on
    // the item would refuse the same item twice.
    esvazia.add(QStringLiteral("DELETE FROM ") + tabela);
    esvazia.exec();
}

} // namespace vorna::importacao
