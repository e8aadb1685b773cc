#pragma once

#include "import/EscritorParalelo.h"
#include "import/ImportacaoProduto.h"
#include "import/InsercaoEmBloco.h"
#include "import/SequenciaBanco.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace vorna::db {
class Database;
}

namespace vorna::importacao {

class ColunasItem;

// Where early writing says why it gave up.
Q_DECLARE_LOGGING_CATEGORY(registroGravacaoAntecipada)

// In a transaction of the load's own, the items are written while the content pass checks
// them, from the values the checks read: each line is read once. On SQLite through one
// prepared statement; on PostgreSQL through one COPY that streams while the checks go on, so
// that the server stores rows while the next ones are checked (it ends before any look-up,
// see pausa()). Everything goes under a savepoint; any failure takes it back, says so in the
// log and leaves the writing to the storing pass, which then fails the way it always did. An
// inconsistency stops the writing and takes back what was written. On SQLite the rows are
// written by a thread of their own while the checks go on; the connection is the writer's
// until pausa() or conclui().
class GravacaoAntecipada
{
public:
    explicit GravacaoAntecipada(db::Database &db);

    static bool possivel(db::Database &db, bool transacaoPropria);

    // Opens the savepoint and writes the file row; `linhas` item keys are drawn at once.
    void inicia(const CabecalhoLote &cabecalho, const QString &nome, const QByteArray &texto,
                PadraoLayout padrao, qsizetype linhas);
    // The line just checked; `item` null when its values could not all be read. The item's
    // values are taken.
    void grava(ColunasItem *item, const QVariant &produto, int indiceCodigo);
    // An inconsistency: the file is refused, nothing more is written.
    void para();
    // Before a statement of a look-up: the rows so far reach the table and the connection is
    // free; the next rows open a new COPY.
    void pausa();
    // Whether every line is written; then the savepoint is released.
    bool conclui(qsizetype linhas);

    qint64 idArquivo() const { return mIdArquivo; }
    // The product written with the lines of a code.
    const QVariant &produto(int indiceCodigo) const { return mProdutos[size_t(indiceCodigo)]; }

private:
    enum class Estado { Gravando, Parada, Abandonada };

    void defineChaves(ColunasItem &item, qint64 idItem, const QVariant &produto);
    template <class Passo>
    void tenta(const char *etapa, Passo &&passo);
    void abandona();
    // Every row handed to the writer is written; a failure of it abandons the writing.
    void esperaEscritor();
    // Ends the writing: a COPY still open is cancelled and the savepoint taken back.
    void desfaz();

    db::Database &mDb;
    std::optional<InsercaoEmBloco> mInsercao;
    // Goes before mInsercao, whose statement it runs.
    std::optional<EscritorParalelo> mEscritor;
    std::optional<SequenciaBanco> mSequencia;
    std::vector<QVariant> mProdutos;
    qint64 mIdArquivo = 0;
    qsizetype mGravadas = 0;
    Estado mEstado = Estado::Gravando;
    // Set by the writer's thread when the file row it stores fails.
    bool mFalhaNoRegistro = false;
    bool mAberta = false;
};

} // namespace vorna::importacao
