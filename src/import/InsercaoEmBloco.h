#pragma once

#include "db/CopyIn.h"
#include "db/Query.h"
#include "db/SqliteStatement.h"
#include "import/LeitorLeiaute.h"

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
    // insere() in two steps. preparaColunas() makes ready the path for rows of these columns
    // (writing the queue of other columns first); it touches the connection.
    bool colunasProntas(const ColunasItem &linha) const;
    void preparaColunas(const ColunasItem &linha);
    // A row of the columns made ready. On SQLite only the prepared statement is used, so
    // another thread may write while the connection's owner leaves it alone.
    void escreve(const ColunasItem &linha);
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

// The keys of one commit's reception rows beside their items, in a temporary table of the
// transaction: the reception rows are written from it by one INSERT ... SELECT and the items
// are linked to them by one UPDATE, however many there are.
class VinculosItens
{
public:
    // The table the pairs go to, with the columns ID_IMPORTACAO_PRODUTO_ITEM and
    // ID_CONSISTENCIA_ITEM_RECEPCAO.
    static constexpr const char *Tabela = "VORNA_VINCULOS_ITENS";

    explicit VinculosItens(db::Database &db);

    void vincula(qint64 idItem, qint64 idConsistencia);
    // The pairs reach the table.
    void descarrega();
    // Links the items to their rows and, with `comDocumento`, gives them the document and
    // series; then empties the table.
    void aplica(bool comDocumento, const QVariant &documento, const QVariant &serie);

private:
    db::Database &mDb;
    InsercaoEmBloco mPares;
};

} // namespace vorna::importacao
