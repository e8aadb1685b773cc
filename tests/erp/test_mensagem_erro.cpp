/*
 * Checks that raw database error texts are cut down to the part a user should read, first through
 * erp::mensagemErro in C++ and then through the database routine vorna.pkg_erro.mensagem_erro on
 * each backend. Both suites read the same kMessages table, so a case added there is held against
 * the C++ function and against every engine's routine alike. A last check feeds the routine an
 * error that the engine itself raised for a failed insert, with its own wording.
 */
#include "SqlHelpers.h"
#include "erp/SqliteRoutines.h"

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

// One raw error text and the text expected from it. The name becomes the gtest case name, so it
// must be letters, digits and underscores only.
struct MessageCase
{
    const char *name;
    const char *raw;
    const char *readable;
};

// The cases show the rules: a leading "ERROR:"/"ERRO:" label and the "DETAIL:"/"DETALHE:" labels
// are dropped, and their lines are joined with \n. CONTEXT lines, a parenthesised code and driver
// text after it go. For ORA- messages only the first one is kept, without its prefix. CRLF becomes
// \n and trailing blanks go. When nothing readable is left, the trimmed raw text is returned, as
// in "(08006)".
const MessageCase kMessages[] = {
    {"PostgresWithDetail",
     "ERROR:  duplicate key value violates unique constraint \"pk_x\"\n"
     "DETAIL:  Key (id)=(1) already exists.\n(23505)",
     "duplicate key value violates unique constraint \"pk_x\"\nKey (id)=(1) already exists."},
    {"PostgresRaiseWithDriverText",
     "ERROR:  Lote cancelado\nCONTEXT:  PL/pgSQL function f() line 3 at RAISE\n"
     "(P0001) QPSQL: Unable to create query",
     "Lote cancelado"},
    {"PostgresPortugueseLocale",
     "ERRO:  valor nulo na coluna \"status\"\nDETALHE:  Registro que falhou contém (1).",
     "valor nulo na coluna \"status\"\nRegistro que falhou contém (1)."},
    {"OracleWithStack",
     "ORA-20001: Empresa bloqueada para lançamentos\n"
     "ORA-06512: em \"VORNA.PKG_VORNA\", line 120\nORA-06512: at line 1",
     "Empresa bloqueada para lançamentos"},
    {"OracleInsidePostgres", "ERROR:  ORA-00001: restrição exclusiva violada",
     "restrição exclusiva violada"},
    {"SqliteWithDriverText",
     "UNIQUE constraint failed: IMPORTACAO_PRODUTO.ID_IMPORTACAO_PRODUTO Unable to fetch row",
     "UNIQUE constraint failed: IMPORTACAO_PRODUTO.ID_IMPORTACAO_PRODUTO"},
    {"WindowsLineEnds", "ORA-20100: Linha 1\r\nLinha 2\r\n", "Linha 1\nLinha 2"},
    {"PlainMessageUnchanged", "ATENÇÃO! Deverá ser parametrizado o Tipo de Movimentação",
     "ATENÇÃO! Deverá ser parametrizado o Tipo de Movimentação"},
    {"NothingReadableKeepsTheRaw", "  (08006)  ", "(08006)"},
};

class MensagemErroText : public ::testing::TestWithParam<MessageCase>
{};

TEST_P(MensagemErroText, GivesTheReadablePart)
{
    // The literals are UTF-8, so fromUtf8 is needed for the accented letters to compare equal.
    EXPECT_EQ(erp::mensagemErro(QString::fromUtf8(GetParam().raw)),
              QString::fromUtf8(GetParam().readable));
}

// Names each instance after its case, so a failure reads as
// Cases/MensagemErroText.GivesTheReadablePart/OracleWithStack.
INSTANTIATE_TEST_SUITE_P(Cases, MensagemErroText, ::testing::ValuesIn(kMessages),
                         [](const auto &info) { return std::string(info.param.name); });

// The database routine behind the error dialog gives the same text on every engine.
class MensagemErroRoutine : public ErpTest
{};

// This suite's parameter is the backend, so the cases are walked in a loop, and c.name marks the
// case that failed.
TEST_P(MensagemErroRoutine, GivesTheSameTextAsEveryEngine)
{
    for (const MessageCase &c : kMessages) {
        EXPECT_EQ(call(QStringLiteral("vorna.pkg_erro.mensagem_erro"), {QStringLiteral(":m")},
                       {{QStringLiteral("m"), QString::fromUtf8(c.raw)}})
                      .toString(),
                  QString::fromUtf8(c.readable))
            << c.name;
    }
    // A NULL argument must give SQL NULL back, not an empty string.
    EXPECT_TRUE(
        call(QStringLiteral("vorna.pkg_erro.mensagem_erro"), {QStringLiteral("NULL")}).isNull());
}

TEST_P(MensagemErroRoutine, TranslatesTheEnginesOwnErrors)
{
    // A real failure of this engine, as the module's Query reports it.
    QSqlQuery q(db());
    // ASSERT stops the test if the insert succeeds, since there would then be no error text to
    // translate.
    ASSERT_FALSE(q.exec(QStringLiteral("INSERT INTO VORNA_VEN.IMPORTACAO_PRODUTO "
                                       "(ID_IMPORTACAO_PRODUTO, STATUS) VALUES (1, 'P')")));
    // databaseText holds only the engine's message, without the Qt driver's own text.
    const QString raw = q.lastError().databaseText();
    const QString readable = call(QStringLiteral("vorna.pkg_erro.mensagem_erro"),
                                  {QStringLiteral(":m")}, {{QStringLiteral("m"), raw}})
                                 .toString();
    EXPECT_FALSE(readable.isEmpty());
    // Each engine words its failure differently, so only the label, the code and the table name
    // are checked, not the whole text.
    EXPECT_FALSE(readable.startsWith(QStringLiteral("ERROR"))) << readable.toStdString();
    EXPECT_FALSE(readable.contains(QStringLiteral("(23505)"))) << readable.toStdString();
    EXPECT_TRUE(readable.contains(QStringLiteral("importacao_produto"), Qt::CaseInsensitive))
        << readable.toStdString();
}

// Runs the suite once for each backend that backends() lists.
INSTANTIATE_TEST_SUITE_P(Backends, MensagemErroRoutine, ::testing::ValuesIn(backends()),
                         backendParamName);

} // namespace
} // namespace vorna::test
