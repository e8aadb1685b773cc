// The registration JSON built from a data set row through the field maps.

#include "integration/json/MontaJSON.h"

#include <QDate>
#include <QDateTime>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <limits>

using namespace vorna::integration::json;
using enum TJSONTipoCampo;

namespace {

// One row of an in-memory SQLite table, as a query hands it over.
class LinhaSqlite : public ::testing::Test
{
protected:
    // Each test gets its own connection named "json" to a fresh in-memory SQLite database, so no
    // table from another test is visible. A failed open stops the test before any query runs.
    void SetUp() override
    {
        banco = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("json"));
        banco.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(banco.open()) << banco.lastError().text().toStdString();
    }
    void TearDown() override
    {
        banco.close();
        // The member handle is cleared before removeDatabase, because Qt refuses to drop a
        // connection that a QSqlDatabase object still refers to and warns instead.
        banco = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("json"));
    }

    // Runs the CREATE and the INSERT, then returns the first row of SELECT * FROM T. Failures use
    // EXPECT, not ASSERT, so the test goes on and compares whatever record comes back. Call it
    // once per test: a second CREATE TABLE T on the same connection would fail.
    QSqlRecord linha(const QString &criacao, const QString &insercao)
    {
        QSqlQuery query(banco);
        EXPECT_TRUE(query.exec(criacao)) << query.lastError().text().toStdString();
        EXPECT_TRUE(query.exec(insercao)) << query.lastError().text().toStdString();
        EXPECT_TRUE(query.exec(QStringLiteral("SELECT * FROM T")));
        EXPECT_TRUE(query.next());
        return query.record();
    }

    QSqlDatabase banco;
};

TEST_F(LinhaSqlite, TituloPeloMapaDosCampos)
{
    // The expected object has no key for COMPLEMENTO_CEDENTE (NULL) or for OUTRA. NUMERIC 1234.5
    // becomes the text "1234,50", INTEGER 5 becomes the text "5", and hibrido 1 becomes true,
    // under the keys of ListaCamposTitulo.
    const QSqlRecord registro =
        linha(QStringLiteral("CREATE TABLE T (NOME_CLIENTE TEXT, CNPJ_CLIENTE TEXT, VALOR NUMERIC, "
                             "DATA_VENCIMENTO TEXT, NUMERO_TITULO TEXT, COMPLEMENTO_CEDENTE TEXT, "
                             "DIAS_PROTESTO INTEGER, hibrido INTEGER, OUTRA TEXT)"),
              QStringLiteral("INSERT INTO T VALUES ('Açougue São João', '12345678000195', 1234.5, "
                             "'15/12/2026', 'T-77', NULL, 5, 1, 'fora do mapa')"));
    const QJsonObject json = montaJSON(ListaCamposTitulo(), registro);
    const QJsonObject esperado{
        {QStringLiteral("SacadoNome"), QStringLiteral("Açougue São João")},
        {QStringLiteral("SacadoCPFCNPJ"), QStringLiteral("12345678000195")},
        {QStringLiteral("TituloValor"), QStringLiteral("1234,50")},
        {QStringLiteral("TituloDataVencimento"), QStringLiteral("15/12/2026")},
        {QStringLiteral("TituloNumeroDocumento"), QStringLiteral("T-77")},
        {QStringLiteral("TituloPrazoProtesto"), QStringLiteral("5")},
        {QStringLiteral("hibrido"), true},
    };
    // On failure the produced object is printed as indented JSON, so the unexpected or missing key
    // shows directly.
    EXPECT_EQ(json, esperado) << QJsonDocument(json).toJson().toStdString();
}

TEST_F(LinhaSqlite, CadaTipoComoAApiEspera)
{
    // One entry per column, each with its own type and API key, so each TJSONTipoCampo goes once
    // through montaJSON from a real SQLite value.
    ListaDeDadosParaJSON lista;
    // Column name, type and API key of each entry. tpMoney appears twice so that a negative amount
    // is covered too.
    const struct
    {
        const char *coluna;
        TJSONTipoCampo tipo;
        const char *api;
    } campos[] = {
        {"TEXTO", tpString, "Texto"},      {"NUMERO", tpNumeric, "Numero"},
        {"INTEIRO", tpInteger, "Inteiro"}, {"LOGICO", tpBoolean, "Logico"},
        {"DATA", tpDate, "Data"},          {"DATA_HORA", tpDateTime, "DataHora"},
        {"DINHEIRO", tpMoney, "Dinheiro"}, {"NEGATIVO", tpMoney, "Negativo"},
    };
    for (const auto &campo : campos) {
        lista.adiciona(QLatin1String(campo.coluna),
                       std::make_unique<TDeDadosParaJSON>(QLatin1String(campo.coluna), campo.tipo,
                                                          QLatin1String(campo.api)));
    }
    const QSqlRecord registro = linha(
        QStringLiteral("CREATE TABLE T (TEXTO TEXT, NUMERO REAL, INTEIRO INTEGER, LOGICO TEXT, "
                       "DATA TEXT, DATA_HORA TEXT, DINHEIRO REAL, NEGATIVO REAL)"),
        QStringLiteral("INSERT INTO T VALUES ('42', 2.75, 3, 'N', '2026-02-28', "
                       "'2026-12-15T08:30:05', 0.125, -7.1)"));
    const QJsonObject json = montaJSON(lista, registro);
    // Money rounds to two decimals with a comma: 0.125 gives "0,13" and -7.1 gives "-7,10". Text
    // '42' stays text, 'N' is false, ISO '2026-02-28' becomes "28/02/2026" and the ISO date-time
    // becomes "15/12/2026 08:30:05".
    const QJsonObject esperado{
        {QStringLiteral("Texto"), QStringLiteral("42")},
        {QStringLiteral("Numero"), 2.75},
        {QStringLiteral("Inteiro"), 3},
        {QStringLiteral("Logico"), false},
        {QStringLiteral("Data"), QStringLiteral("28/02/2026")},
        {QStringLiteral("DataHora"), QStringLiteral("15/12/2026 08:30:05")},
        {QStringLiteral("Dinheiro"), QStringLiteral("0,13")},
        {QStringLiteral("Negativo"), QStringLiteral("-7,10")},
    };
    EXPECT_EQ(json, esperado) << QJsonDocument(json).toJson().toStdString();
    // Checks that Inteiro arrives as a JSON number and not as the text "3".
    EXPECT_TRUE(json.value(QStringLiteral("Inteiro")).isDouble());
}

TEST_F(LinhaSqlite, EntradaSemNomesUsaAChave)
{
    const QSqlRecord registro =
        linha(QStringLiteral("CREATE TABLE T (ContaAgencia TEXT, ContaNumero TEXT)"),
              QStringLiteral("INSERT INTO T VALUES ('0123', '45678')"));
    // The expected keys are the table's column names themselves.
    const QJsonObject esperado{{QStringLiteral("ContaAgencia"), QStringLiteral("0123")},
                               {QStringLiteral("ContaNumero"), QStringLiteral("45678")}};
    EXPECT_EQ(montaJSON(ListaConta(), registro), esperado);
}

TEST(ValorJSON, ValoresDoBancoPorTipo)
{
    // valorJSON is called directly on QVariants, with no database. This covers database types a
    // SQLite row would not hand over, such as QDate, QDateTime and a typed null.
    struct Caso
    {
        TJSONTipoCampo tipo;
        QVariant valor;
        QJsonValue esperado;
    };
    // A QDate under tpString is still written as dd/MM/yyyy, while a double under tpString keeps
    // its dot ("12.5"). tpDate drops the time of a QDateTime. 1000000.005 rounds up to
    // "1000000,01". Money also accepts dot text ("19.9" gives "19,90"), booleans accept "S", and a
    // null double QVariant gives JSON null.
    const Caso casos[] = {
        {tpString, QDate(2026, 3, 9), QStringLiteral("09/03/2026")},
        {tpString, 12.5, QStringLiteral("12.5")},
        {tpDate, QDate(2026, 3, 9), QStringLiteral("09/03/2026")},
        {tpDate, QDateTime(QDate(2026, 3, 9), QTime(23, 59)), QStringLiteral("09/03/2026")},
        {tpDateTime, QDateTime(QDate(2026, 3, 9), QTime(7, 5, 1)),
         QStringLiteral("09/03/2026 07:05:01")},
        {tpMoney, 1000000.005, QStringLiteral("1000000,01")},
        {tpMoney, QStringLiteral("19.9"), QStringLiteral("19,90")},
        {tpMoney, 0, QStringLiteral("0,00")},
        {tpBoolean, true, true},
        {tpBoolean, QStringLiteral("S"), true},
        {tpBoolean, 0, false},
        {tpInteger, QStringLiteral("12"), 12},
        {tpNumeric, QVariant(QMetaType::fromType<double>()), QJsonValue::Null},
    };
    for (const Caso &caso : casos) {
        // The streamed value names the failing case, since the table has no descriptions.
        EXPECT_EQ(valorJSON(caso.tipo, caso.valor), caso.esperado)
            << caso.valor.toString().toStdString();
    }
}

TEST(ValorJSON, RecusaValorQueNaoCabeNoTipo)
{
    struct Caso
    {
        TJSONTipoCampo tipo;
        QVariant valor;
        const char *mensagem;
    };
    // Comma text "12,50" is refused for money even though money is written with a comma. 2.5 is
    // not an integer, and 31/02/2026 is not a real date. The NaN case has no message, so only the
    // throw is checked for it.
    const Caso casos[] = {
        {tpMoney, QStringLiteral("12,50"), "Valor inválido para um campo monetário: 12,50"},
        {tpMoney, std::numeric_limits<double>::quiet_NaN(), nullptr},
        {tpInteger, 2.5, "Valor inválido para um campo inteiro: 2.5"},
        {tpNumeric, QStringLiteral("abc"), "Valor inválido para um campo numérico: abc"},
        {tpBoolean, QStringLiteral("talvez"), "Valor inválido para um campo lógico: talvez"},
        {tpDate, QStringLiteral("31/02/2026"), "Valor inválido para um campo data: 31/02/2026"},
    };
    for (const Caso &caso : casos) {
        try {
            valorJSON(caso.tipo, caso.valor);
            // Reached only when valorJSON returns normally. An exception of another type escapes
            // the loop and fails the test.
            ADD_FAILURE() << "aceitou " << caso.valor.toString().toStdString();
        } catch (const ErroJSON &erro) {
            // A null message means any ErroJSON is accepted.
            if (caso.mensagem) {
                EXPECT_STREQ(erro.what(), caso.mensagem);
            }
        }
    }
}

} // namespace
