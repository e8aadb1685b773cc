#pragma once

#include "CopyIn.h"
#include "LeitorLeiaute.h"
#include "Query.h"
#include "SqliteStatement.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vorna::db {
class Database;
}

namespace vorna::importacao {

// Rows of one table written in bulk: through COPY where the server takes it, through one
// statement prepared on SQLite's own handle, otherwise as many per statement as the engine's
// dialect says. Consecutive rows with the same columns go
// together; a row with other columns writes the queue first, so rows reach the table in the
// order they came. Failures throw db::Error, at the row that fills the queue or at descarrega().
class InsercaoEmBloco
{
public:
    enum class Via {
        MaisRapida, // the engine's own path: COPY, SQLite's handle
        Fluxo, // the same, with one COPY open until descarrega(): no other statement
               // may run on the connection meanwhile
        Comandos, // INSERT statements on every engine
    };

    InsercaoEmBloco(db::Database &db, QString tabela, Via via = Via::MaisRapida);

    // Queues one row: its columns in statement order with their values.
    void insere(const ColunasItem &linha);
    // Writes what is queued.
    void descarrega();

private:
    QString listaColunas() const;
    db::Query &comando(qsizetype linhas);
    db::SqliteStatement &preparado();

    db::Database &mDb;
    const QString mTabela;
    const qsizetype mLinhasPorComando;
    const bool mCopia;
    const db::CopyIn::Mode mModoCopia;
    const bool mSqlite;
    QList<QLatin1String> mColunas;
    std::map<QString, std::unique_ptr<db::SqliteStatement>> mPreparados;
    db::SqliteStatement *mPreparado = nullptr;
    std::vector<QVariantList> mPendentes;
    std::optional<db::CopyIn> mFluxo;
    std::map<std::pair<QString, qsizetype>, std::unique_ptr<db::Query>> mComandos;
};

// Links items to their reception rows (and, for a typed document, sets the items' document
// and series): on a server that takes COPY, the pairs go to a temporary table and one UPDATE
// joins it; on SQLite one statement prepared on its handle runs per item; elsewhere as many
// items per statement as the engine's dialect says.
class VinculosItens
{
public:
    // Without `comDocumento` the items keep their document and series.
    VinculosItens(db::Database &db, bool comDocumento, QVariant documento, QVariant serie);

    void vincula(const QVariant &idItem, qint64 idConsistencia);
    void descarrega();

private:
    db::Query &comando(qsizetype itens);
    void descarregaCopia();

    db::Database &mDb;
    const qsizetype mItensPorComando;
    std::optional<db::CopyIn> mFluxo;
    bool mTabelaCriada = false;
    std::unique_ptr<db::SqliteStatement> mPreparado;
    const bool mComDocumento;
    const QVariant mDocumento;
    const QVariant mSerie;
    std::vector<std::pair<QVariant, qint64>> mPendentes;
    std::map<qsizetype, std::unique_ptr<db::Query>> mComandos;
};

} // namespace vorna::importacao
