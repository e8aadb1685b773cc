// The message a database failure becomes: SQLite giving up on another connection's lock reads
// as busy; every other failure keeps the database's own text.
#include "db/Error.h"
#include "db/Query.h"

#include <QSqlError>

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace {

// One failure as the parts of a QSqlError: case name, driver text, database text, native code, and
// whether it must read as busy.
struct Falha
{
    const char *nome;
    const char *textoDriver;
    const char *textoBanco;
    const char *codigo;
    bool ocupado;
};

// Busy needs the phrase "database is locked" with code 5 or 773, or with no code, as after a
// failed COMMIT. The same phrase under another failure's code, 23505, keeps its own text, and so
// does code 6 with its own phrase.
const Falha kFalhas[] = {
    {"OcupadoNaInstrucao", "Unable to fetch row", "database is locked", "5", true},
    // SQLITE_BUSY_TIMEOUT, with extended result codes.
    {"OcupadoComCodigoEstendido", "Unable to fetch row", "database is locked", "773", true},
    // The driver drops the code when COMMIT fails.
    {"OcupadoNoCommit", "Unable to commit transaction", "database is locked", "", true},
    // SQLITE_LOCKED: a conflict inside one connection, not another operation.
    {"TabelaTravadaNaMesmaConexao", "Unable to fetch row", "database table is locked", "6", false},
    {"OutraFalhaDoSqlite", "Unable to fetch row",
     "UNIQUE constraint failed: IMPORTACAO_PRODUTO.ID_IMPORTACAO_PRODUTO", "19", false},
    {"MesmaFraseComCodigoDeOutraFalha", "", "database is locked", "23505", false},
    {"PostgreSQL", "QPSQL: Unable to create query",
     "ERROR:  could not obtain lock on row in relation \"importacao_produto\"", "55P03", false},
    {"SoOTextoDoDriver", "Driver not loaded", "", "", false},
};

// Found by gtest to print a parameter, so failures name only the case.
void PrintTo(const Falha &falha, std::ostream *os)
{
    *os << falha.nome;
}

class MensagemBanco : public ::testing::TestWithParam<Falha>
{};

TEST_P(MensagemBanco, DizOcupadoSoQuandoOutraOperacaoPrendeOBanco)
{
    const Falha &falha = GetParam();
    const QSqlError erro(QString::fromUtf8(falha.textoDriver), QString::fromUtf8(falha.textoBanco),
                         QSqlError::StatementError, QString::fromUtf8(falha.codigo));
    // The expected own text is the database text, or the driver text when the database gave none.
    const QString proprio =
        QString::fromUtf8(*falha.textoBanco ? falha.textoBanco : falha.textoDriver);
    EXPECT_EQ(vorna::db::databaseMessage(erro),
              falha.ocupado ? vorna::db::databaseBusyMessage(proprio) : proprio);
}

// Each instance is named after nome, so those names must be unique and usable as gtest names.
INSTANTIATE_TEST_SUITE_P(Falhas, MensagemBanco, ::testing::ValuesIn(kFalhas),
                         [](const auto &info) { return std::string(info.param.nome); });

TEST(MensagemBancoOcupado, DizQueEstaOcupadoEmPortuguesETrazOTextoDoBanco)
{
    // A fixed Portuguese sentence, followed by the database's text in parentheses.
    EXPECT_EQ(vorna::db::databaseBusyMessage(QStringLiteral("database is locked")),
              QStringLiteral("O banco de dados está ocupado por outra operação; tente novamente. "
                             "(database is locked)"));
}

} // namespace

TEST(UserMessage, TheTextAUserReadsForAnyException)
{
    // Error and DatabaseError give their own message, std::bad_alloc a fixed Portuguese text, and
    // another std::exception its what(), whose accented text comes through intact.
    EXPECT_EQ(vorna::db::userMessage(vorna::db::Error(QStringLiteral("Sequência ausente"))),
              QStringLiteral("Sequência ausente"));
    EXPECT_EQ(vorna::db::userMessage(vorna::db::DatabaseError(QStringLiteral("Tabela bloqueada"),
                                                              QStringLiteral("5"))),
              QStringLiteral("Tabela bloqueada"));
    EXPECT_EQ(vorna::db::userMessage(std::bad_alloc()),
              QStringLiteral("Memória insuficiente para concluir a operação."));
    EXPECT_EQ(vorna::db::userMessage(std::runtime_error("falha ção")), QStringLiteral("falha ção"));
}
