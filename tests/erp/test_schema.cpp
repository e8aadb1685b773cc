/*
 * Checks, on each backend, the demo database layout the module relies on: the tables and columns
 * in kTables, sequences that continue after the demo's values, cascading deletes and foreign keys
 * on import batches, and the pallet column defaults. Two tests run on SQLite only, because there
 * the test owns the folder. They create the demo in a temporary folder and check three rules:
 * opening never creates a database, a second creation is refused, and a failed creation removes
 * the files it made.
 */
#include "SqlHelpers.h"
#include "db/Error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vorna::test {
namespace {

// Columns are pasted into a SELECT as written, so the text must be a valid, comma-separated column
// list.
struct TableColumns
{
    const char *table;
    const char *columns;
};

// Every column the module reads or writes, per table.
const TableColumns kTables[] = {
    {"VORNA.VORNA_SESSION", "name, c_value, n_value"},
    {"VORNA_FIS.EMPRESA", "CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO"},
    {"VORNA_FIS.INCONSISTENCIA_CONTABILIZACAO",
     "CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO"},
    {"VORNA_MAT.FORNECEDOR", "CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC"},
    {"VORNA_MAT.MATERIAL", "CODIGO_MATERIAL"},
    {"VORNA_MAT.MATERIAL_FORNECEDOR",
     "CODIGO_MATERIAL, CODIGO_FORNECEDOR, CODIGO_MATERIAL_FORNECEDOR"},
    {"VORNA_MAT.ALMOXARIFADO", "CODIGO_ALMOXARIFADO, CODIGO_EMPRESA"},
    {"VORNA_MAT.TIPO_MOVIMENTACAO", "CODIGO_TIPO_MOVIMENTACAO, ESPECIE_RELACIONADA"},
    {"VORNA_VEN.PRODUTO", "SEQUENCIAL_PRODUTO, CODIGO_MATERIAL"},
    {"VORNA_VEN.fornecedor_integracao", "id_fornecedor_integracao, cnpj"},
    {"VORNA_PEC.especie_gado_integra", "id_fornecedor_integracao, id_especie_gado_origem"},
    {"VORNA_PEC.idade_integra", "id_fornecedor_integracao, id_idade_origem"},
    {"VORNA_PCP.LOTE_ENTRADA", "NUMERO_CAIXA, EXPEDIDO, CANCELADO, CODIGO_ALMOXARIFADO"},
    {"VORNA_PCP.PARAMETROS",
     "CODIGO_EMPRESA, RECEPCAO_IMPORTACAO_PRODUTO, desmontar_pallet_ler_etq_exp"},
    {"VORNA_VEN.RECEPCAO_PRODUTO", "ID_RECEPCAO_PRODUTO, DATA_RECEPCAO, NUMERO_ROMANEIO"},
    {"VORNA_VEN.IMPORTACAO_PRODUTO",
     "ID_IMPORTACAO_PRODUTO, DATA_CRIACAO, USUARIO_CRIACAO, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
     "STATUS, LAYOUT, DATA_IMPORTACAO, USUARIO_PROCESSAMENTO, SEQUENCIAL_ROMANEIO, ORIGEM"},
    {"VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO",
     "ID_IMPORTACAO_PRODUTO_ARQUIVO, ID_IMPORTACAO_PRODUTO, NOME_ARQUIVO, ARQUIVO, LAYOUT"},
    {"VORNA_VEN.IMPORTACAO_PRODUTO_ITEM",
     "ID_IMPORTACAO_PRODUTO_ITEM, ID_IMPORTACAO_PRODUTO_ARQUIVO, CODIGO_PRODUTO_ARQUIVO, "
     "SEQUENCIAL_PRODUTO, SEQUENCIA_PESAGEM, NUMERO_CAIXA, DATA_PRODUCAO, DATA_VALIDADE, "
     "QUANTIDADE, PESO_BRUTO, PESO_LIQUIDO, TARA_INTERNA, TARA_EXTERNA, TARA_TOTAL, "
     "NUMERO_DOCUMENTO, SERIE, CODIGO_SIF, SIGLA_MERCADO, DATA_ABATE_ETIQUETA, BANDA, "
     "SEQUENCIA_ABATE, DATA_ABATE, ID_ESPECIE, SEXO, ID_IDADE, DIA, ID_REGISTRO_ABATE, "
     "CNPJ_FORNECEDOR, ID_PALLET, TARA_PALLET, TARA_RACK, TARA_STRECH, TARA_CANTONEIRA, "
     "ID_CONSISTENCIA_ITEM_RECEPCAO"},
    {"VORNA_VEN.ROMANEIO",
     "SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, FRETE, KM_FINAL, KM_INICIAL, VALE, "
     "EXPEDIDO, SOBRA, EM_EXPEDICAO, IMPRESSO_FATURAMENTO, IMPRESSO_ESTOQUE, NAO_POSSUI_BO, "
     "NAO_POSSUI_CHEQUE, LIBERADO, VALOR_FRETE, PAGAR_DESCARGA, PAGAR_ENTREGA, "
     "DESPESA_ADICIONAL_FRETE, EXPEDICAO_PALM"},
    {"VORNA_VEN.CONSISTENCIA_ITEM_RECEPCAO",
     "ID_CONSISTENCIA_ITEM_RECEPCAO, CODIGO_EMPRESA_ORIGEM, CODIGO_EMPRESA_DESTINO, "
     "SEQUENCIAL_ROMANEIO, NUMERO_CAIXA, DATA_PRODUCAO, DATA_IMPRESSA, SEQUENCIAL_PRODUTO, PESO, "
     "TIPO_MOVIMENTO, ESPECIE_MOVIMENTO, ESTORNO, SEGUNDA_VIA, REPROCESSAMENTO, REIMPRESSAO, "
     "QUANTIDADE, TARA_TOTAL, TARA_EMBALAGEM, TARA_CAIXA, DATA_VALIDADE, NUMERO_DOCUMENTO, "
     "NUMERO_NOTA_SAIDA, SERIE, banda, sequencia_abate, data_abate, id_especie, sexo, id_idade, "
     "dia, id_registro_abate, cnpj_fornecedor, SIGLA_MERCADO, id_pallet, "
     "sequencial_produto_pallet, destino_pallet, desmontar_automatico_pallet, tipo_pallet, "
     "tara_pallet, tara_rack_pallet, tara_strech_pallet, tara_cantoneira_pallet, codigo_sif"},
};

class ErpSchema : public ErpTest
{};

TEST_P(ErpSchema, EveryTableHasTheColumnsTheModuleUses)
{
    for (const TableColumns &t : kTables) {
        // WHERE 1 = 0 returns no rows, but the statement still fails if the table or any listed
        // column is missing, which makes run throw.
        EXPECT_NO_THROW(run(db(),
                            QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0")
                                .arg(QString::fromUtf8(t.columns), QString::fromUtf8(t.table))))
            << t.table;
    }
    // DUAL must hold exactly one row, or "select ... from dual" in the routine tests would return
    // no rows or repeated ones.
    EXPECT_EQ(one(db(), QStringLiteral("SELECT count(*) FROM dual")).toInt(), 1);
}

TEST_P(ErpSchema, SequencesGiveIncreasingValues)
{
    // demoLast is the value the demo data last took from each sequence. Each select uses up one
    // value, so SQ_ROMANEIO gives 2 and then 3.
    const struct
    {
        const char *name;
        qlonglong demoLast;
    } sequences[] = {
        {"VORNA_VEN.SQ_IMPORTACAO_PRODUTO", 5},
        {"VORNA_VEN.SQ_IMPORTACAO_PRODUTO_ARQUIVO", 2},
        {"VORNA_VEN.SQ_IMPORTACAO_PRODUTO_ITEM", 5},
        {"VORNA_VEN.SQ_ROMANEIO", 1},
        {"VORNA_VEN.SQ_CONSISTENCIA_ITEM_RECEPCAO", 4},
    };
    for (const auto &s : sequences) {
        const QString sql = dialect().nextValueSelect(QString::fromLatin1(s.name));
        EXPECT_EQ(one(db(), sql).toLongLong(), s.demoLast + 1) << s.name;
        EXPECT_EQ(one(db(), sql).toLongLong(), s.demoLast + 2) << s.name;
    }
    // An unknown sequence gives no value: an error on PostgreSQL, no row on SQLite.
    QVariant unknown;
    // unknown stays invalid when one throws, and the test also holds one to returning an invalid
    // QVariant when no row comes back.
    try {
        unknown = one(db(), dialect().nextValueSelect(QStringLiteral("VORNA_VEN.SQ_NAO_EXISTE")));
    } catch (const std::exception &) {
    }
    EXPECT_FALSE(unknown.isValid());
}

TEST_P(ErpSchema, DeletingABatchHeaderRemovesItsFilesAndItems)
{
    // Counts the rows of a table that match a WHERE text, both pasted into the SQL as written.
    auto count = [this](const char *table, const char *where) {
        return one(db(),
                   QStringLiteral("SELECT count(*) FROM %1 WHERE %2")
                       .arg(QString::fromLatin1(table), QString::fromLatin1(where)))
            .toInt();
    };
    // In the demo, batch 1 has one file, and that file has four items. ASSERT stops the test if
    // the data differs, since the counts after the delete would mean nothing.
    ASSERT_EQ(count("VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO", "ID_IMPORTACAO_PRODUTO = 1"), 1);
    ASSERT_EQ(count("VORNA_VEN.IMPORTACAO_PRODUTO_ITEM", "ID_IMPORTACAO_PRODUTO_ARQUIVO = 1"), 4);

    // Only the header row is deleted; the file and its items must go through the cascade.
    run(db(),
        QStringLiteral("DELETE FROM VORNA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = 1"));

    EXPECT_EQ(count("VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO", "ID_IMPORTACAO_PRODUTO = 1"), 0);
    EXPECT_EQ(count("VORNA_VEN.IMPORTACAO_PRODUTO_ITEM", "ID_IMPORTACAO_PRODUTO_ARQUIVO = 1"), 0);
    // The other batch's file and item stay.
    EXPECT_EQ(count("VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO", "1 = 1"), 1);
    EXPECT_EQ(count("VORNA_VEN.IMPORTACAO_PRODUTO_ITEM", "1 = 1"), 1);
}

TEST_P(ErpSchema, AFileCannotBelongToAMissingBatch)
{
    // Batch 999 does not exist, so the foreign key must refuse the row. On SQLite this depends on
    // foreign_keys being on, which the creation test checks.
    EXPECT_ANY_THROW(run(db(),
                         QStringLiteral("INSERT INTO VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO "
                                        "(ID_IMPORTACAO_PRODUTO_ARQUIVO, ID_IMPORTACAO_PRODUTO, "
                                        "NOME_ARQUIVO) VALUES (99, 999, 'x.txt')")));
}

TEST_P(ErpSchema, ABoxOffPalletGetsThePalletDefaults)
{
    // The pallet columns are left out, so their values come from the column defaults.
    run(db(),
        QStringLiteral(
            "INSERT INTO VORNA_VEN.CONSISTENCIA_ITEM_RECEPCAO "
            "(ID_CONSISTENCIA_ITEM_RECEPCAO, CODIGO_EMPRESA_ORIGEM, CODIGO_EMPRESA_DESTINO, "
            "SEQUENCIAL_ROMANEIO, NUMERO_CAIXA, PESO, banda, data_abate) "
            "VALUES (50, 1, 1, 1, '9999', :peso, :banda, :abate)"),
        {{QStringLiteral("peso"), 21.358},
         {QStringLiteral("banda"), QStringLiteral("1")},
         {QStringLiteral("abate"), QDate(2024, 2, 29)}});
    const auto r =
        rows(db(),
             QStringLiteral("SELECT id_pallet, sequencial_produto_pallet, destino_pallet, "
                            "desmontar_automatico_pallet, "
                            "tipo_pallet, tara_pallet, tara_rack_pallet, tara_strech_pallet, "
                            "tara_cantoneira_pallet, "
                            "ESTORNO, PESO, data_abate FROM VORNA_VEN.CONSISTENCIA_ITEM_RECEPCAO "
                            "WHERE ID_CONSISTENCIA_ITEM_RECEPCAO = 50"));
    ASSERT_EQ(r.size(), 1u);
    const QVariantList &v = r.front();
    // The expected defaults are 0 for the ids and the flag, 'SEM' for the destination, 'N' for the
    // type and 0 for every tare.
    EXPECT_EQ(v[0].toInt(), 0);
    EXPECT_EQ(v[1].toInt(), 0);
    EXPECT_EQ(v[2].toString(), QStringLiteral("SEM"));
    EXPECT_EQ(v[3].toInt(), 0);
    EXPECT_EQ(v[4].toString(), QStringLiteral("N"));
    for (int i = 5; i <= 9; ++i)
        EXPECT_EQ(v[i].toDouble(), 0.0) << i;
    // The weight keeps its three decimals, and the 29 February date survives the round trip.
    EXPECT_DOUBLE_EQ(v[10].toDouble(), 21.358);
    EXPECT_EQ(v[11].toDate(), QDate(2024, 2, 29));
}

INSTANTIATE_TEST_SUITE_P(Backends, ErpSchema, ::testing::ValuesIn(backends()), backendParamName);

// Creating and opening, on SQLite where the test owns the folder.
TEST(ErpDatabaseSqlite, CreatesOnceAndOpensOnlyWhatExists)
{
    ensureApplication();
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // The folder a/b does not exist yet, so creation must make the nested folders itself.
    const erp::ErpLocation location =
        erp::ErpLocation::parse(QStringLiteral("sqlite:") + tmp.filePath(QStringLiteral("a/b")));

    // Opening a missing database throws, leaves no connection registered under its name and
    // creates no main.db file.
    EXPECT_FALSE(erp::databaseExists(location));
    EXPECT_THROW(erp::openErpDatabase(location, QStringLiteral("t_missing")), db::Error);
    EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("t_missing")));
    EXPECT_FALSE(QFile::exists(tmp.filePath(QStringLiteral("a/b/main.db"))))
        << "opening must not create an empty database";

    erp::createDemoDatabase(location);
    EXPECT_TRUE(erp::databaseExists(location));
    // Creation makes main.db plus one file for each schema.
    for (const char *file : {"main.db", "VORNA.db", "VORNA_VEN.db", "VORNA_MAT.db", "VORNA_FIS.db",
                             "VORNA_PCP.db", "VORNA_PEC.db"})
        EXPECT_TRUE(QFile::exists(tmp.filePath(QStringLiteral("a/b/") + QString::fromLatin1(file))))
            << file;
    // A second creation at the same place is refused rather than overwriting the data.
    EXPECT_THROW(erp::createDemoDatabase(location), db::Error);

    {
        QSqlDatabase db = erp::openErpDatabase(location, QStringLiteral("t_open"));
        // Foreign keys are switched on for each connection that is opened, and the five demo
        // batches are present.
        EXPECT_EQ(one(db, QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
        EXPECT_EQ(
            one(db, QStringLiteral("SELECT count(*) FROM VORNA_VEN.IMPORTACAO_PRODUTO")).toInt(),
            5);
        // The connection is closed and goes out of scope before removeDatabase, since Qt warns
        // when a connection is still in use at removal.
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("t_open"));
}

TEST(ErpDatabaseSqlite, AFailedCreationLeavesNoFiles)
{
    ensureApplication();
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString dir = tmp.filePath(QStringLiteral("erp"));
    // The folder must exist before the bad file can be written into it.
    QDir().mkpath(dir);
    // A schema file that is not a database makes the creation fail half-way.
    QFile bad(QDir(dir).filePath(QStringLiteral("VORNA_PEC.db")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray(4096, 'x'));
    bad.close();

    EXPECT_THROW(erp::createDemoDatabase(erp::ErpLocation::parse(QStringLiteral("sqlite:") + dir)),
                 db::Error);
    // The file that was there before creation is left alone, and every file the creation made is
    // gone.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{QStringLiteral("VORNA_PEC.db")});
}

} // namespace
} // namespace vorna::test
