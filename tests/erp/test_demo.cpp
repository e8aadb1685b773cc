// What the demo data set promises to the screens, the readers and the sample files.
#include "SqlHelpers.h"
#include "db/Query.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QtEndian>

namespace vorna::test {
namespace {

const QStringList kBoxLookup = {
    QStringLiteral("SELECT IPA.NOME_ARQUIVO"),
    QStringLiteral("FROM VORNA_VEN.IMPORTACAO_PRODUTO_ITEM IPI"),
    QStringLiteral(",VORNA_PCP.LOTE_ENTRADA L"),
    QStringLiteral(",VORNA_MAT.ALMOXARIFADO A"),
    QStringLiteral(",VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO IPA"),
    QStringLiteral(",VORNA_VEN.IMPORTACAO_PRODUTO IP"),
    QStringLiteral("WHERE IPI.ID_IMPORTACAO_PRODUTO_ARQUIVO = IPA.ID_IMPORTACAO_PRODUTO_ARQUIVO"),
    QStringLiteral("AND IP.ID_IMPORTACAO_PRODUTO = IPA.ID_IMPORTACAO_PRODUTO"),
    QStringLiteral("AND L.NUMERO_CAIXA = IPI.NUMERO_CAIXA"),
    QStringLiteral("AND ((L.EXPEDIDO = 0) and (L.CANCELADO = 0))"),
    QStringLiteral("AND A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO"),
    QStringLiteral("AND IP.STATUS <> 'C'"),
    QStringLiteral("AND IPI.NUMERO_CAIXA = :NUMERO_CAIXA"),
    QStringLiteral("AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
};

const QStringList kProductLookup = {
    QStringLiteral("SELECT /*PRG# 0000*/ PR.SEQUENCIAL_PRODUTO"),
    QStringLiteral("FROM VORNA_VEN.PRODUTO PR"),
    QStringLiteral(",VORNA_MAT.MATERIAL M"),
    QStringLiteral(",VORNA_MAT.MATERIAL_FORNECEDOR MF"),
    QStringLiteral("WHERE PR.CODIGO_MATERIAL = M.CODIGO_MATERIAL"),
    QStringLiteral("AND M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL"),
    QStringLiteral("AND MF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"),
    QStringLiteral("AND MF.CODIGO_MATERIAL_FORNECEDOR = :CODIGO_MATERIAL_FORNECEDOR"),
};

const QStringList kSupplierLookup = {
    QStringLiteral(" select f.codigo_fornecedor"),
    QStringLiteral(",f.razao_social"),
    QStringLiteral("from vorna_ven.fornecedor_integracao fi"),
    QStringLiteral(",vorna_mat.fornecedor f"),
    QStringLiteral("where fi.cnpj = f.cgc"),
    QStringLiteral("and f.cgc = :cnpj"),
};

QStringList integrationLookup(const char *table, const char *column)
{
    return {QStringLiteral("select f.codigo_fornecedor"),
            QStringLiteral(",f.razao_social"),
            QStringLiteral("from vorna_pec.%1 ei").arg(QString::fromLatin1(table)),
            QStringLiteral(",vorna_ven.fornecedor_integracao fi"),
            QStringLiteral(",vorna_mat.fornecedor f"),
            QStringLiteral("where ei.id_fornecedor_integracao = fi.id_fornecedor_integracao"),
            QStringLiteral("and fi.cnpj = f.cgc"),
            QStringLiteral("and f.cgc = :cnpj"),
            QStringLiteral("and ei.%1 = :%1").arg(QString::fromLatin1(column))};
}

class DemoData : public ErpTest
{
protected:
    QString boxImportedIn(const QString &box, int company) const
    {
        return one(db(), kBoxLookup.join(QLatin1Char('\n')),
                   {{QStringLiteral("NUMERO_CAIXA"), box},
                    {QStringLiteral("CODIGO_EMPRESA"), company}})
            .toString();
    }
    QVariant product(int supplier, const QString &code) const
    {
        return one(db(), kProductLookup.join(QLatin1Char('\n')),
                   {{QStringLiteral("CODIGO_FORNECEDOR"), double(supplier)},
                    {QStringLiteral("CODIGO_MATERIAL_FORNECEDOR"), code}});
    }
    bool supplierIntegrated(const QString &cnpj) const
    {
        return one(db(), kSupplierLookup.join(QLatin1Char('\n')), {{QStringLiteral("cnpj"), cnpj}})
            .isValid();
    }
    bool integrated(const char *table, const char *column, const QString &cnpj, double id) const
    {
        return one(db(), integrationLookup(table, column).join(QLatin1Char('\n')),
                   {{QStringLiteral("cnpj"), cnpj}, {QString::fromLatin1(column), id}})
            .isValid();
    }
};

TEST_P(DemoData, OnlyAnUnshippedLotOfAnOpenBatchCountsAsImported)
{
    const struct
    {
        const char *box;
        int company;
        const char *file;
    } cases[] = {
        {"9000000001", 1, "BOMCORTE_NF000000123.txt"},
        {"9000000001", 2, ""}, // the lot lies in a warehouse of company 1
        {"9000000002", 1, ""}, // its batch was cancelled
        {"9000000003", 1, ""}, // shipped
        {"9000000004", 1, ""}, // cancelled lot
        {"9000000005", 1, ""}, // warehouse of company 2 ...
        {"9000000005", 2, "BOMCORTE_NF000000123.txt"}, // ... so it counts there
        {"9000000006", 1, ""}, // never imported
        {"900000000", 1, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(boxImportedIn(QString::fromLatin1(c.box), c.company), QString::fromLatin1(c.file))
            << c.box << " company " << c.company;
}

TEST_P(DemoData, SupplierCodesMapToProductsPerSupplier)
{
    const struct
    {
        int supplier;
        const char *code;
        int product; // 0: not configured
    } cases[] = {
        {101, "100100100001", 5001},
        {101, "100100100002", 5002},
        {101, "100100100003", 5003},
        {101, "7001", 5004},
        {101, "7002", 5005},
        {102, "21801", 5001},
        {102, "21802", 5003},
        {102, "21803", 5004},
        {102, "SUL000000001", 5002},
        {102, "SUL000000002", 5004},
        {102, "SUL000000003", 5005},
        {102, "100100100001", 0},
        {101, "21801", 0},
        {101, "SUL000000001", 0},
        {103, "7001", 0},
        {101, "100100100001 ", 0},
        {101, "", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(product(c.supplier, QString::fromLatin1(c.code)).toInt(), c.product)
            << c.supplier << " " << c.code;
}

TEST_P(DemoData, SupplierIntegrationCoversTheSlaughterData)
{
    EXPECT_TRUE(supplierIntegrated(QStringLiteral("11222333000181")));
    EXPECT_TRUE(supplierIntegrated(QStringLiteral("45327109000176")));
    EXPECT_FALSE(supplierIntegrated(QStringLiteral("07452569000137"))) << "supplier 103";
    EXPECT_FALSE(supplierIntegrated(QStringLiteral("00000000000000")));

    const QString bomCorte = QStringLiteral("11222333000181");
    EXPECT_TRUE(integrated("especie_gado_integra", "id_especie_gado_origem", bomCorte, 1));
    EXPECT_TRUE(integrated("especie_gado_integra", "id_especie_gado_origem", bomCorte, 2));
    EXPECT_FALSE(integrated("especie_gado_integra", "id_especie_gado_origem", bomCorte, 3));
    EXPECT_FALSE(integrated("especie_gado_integra", "id_especie_gado_origem",
                            QStringLiteral("07452569000137"), 1));
    for (double age : {1, 2, 3})
        EXPECT_TRUE(integrated("idade_integra", "id_idade_origem", bomCorte, age)) << age;
    EXPECT_FALSE(integrated("idade_integra", "id_idade_origem", bomCorte, 4));
}

TEST_P(DemoData, CompaniesHaveTheirReceptionMovementExceptCompanyThree)
{
    const QString sql = QStringLiteral(
        "SELECT TM.CODIGO_TIPO_MOVIMENTACAO, TM.ESPECIE_RELACIONADA FROM VORNA_PCP.PARAMETROS P "
        "JOIN VORNA_MAT.TIPO_MOVIMENTACAO TM ON P.RECEPCAO_IMPORTACAO_PRODUTO = "
        "TM.CODIGO_TIPO_MOVIMENTACAO "
        "WHERE P.CODIGO_EMPRESA = :empresa");
    for (int company : {1, 2}) {
        const auto r = rows(db(), sql, {{QStringLiteral("empresa"), company}});
        ASSERT_EQ(r.size(), 1u) << company;
        EXPECT_EQ(r.front()[0].toInt(), 41);
        EXPECT_EQ(r.front()[1].toString(), QStringLiteral("REC"));
    }
    EXPECT_TRUE(rows(db(), sql, {{QStringLiteral("empresa"), 3}}).empty());
    EXPECT_EQ(
        one(db(),
            QStringLiteral("select p.desmontar_pallet_ler_etq_exp from vorna_pcp.parametros p "
                           "where p.codigo_empresa = :codigo_empresa"),
            {{QStringLiteral("codigo_empresa"), 1.0}})
            .toInt(),
        1);
}

TEST_P(DemoData, ImportedBatchWasReceivedAndHoldsItsFile)
{
    const auto batch =
        rows(db(),
             QStringLiteral("SELECT STATUS, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_FORNECEDOR "
                            "FROM VORNA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = 1"));
    ASSERT_EQ(batch.size(), 1u);
    EXPECT_EQ(batch.front()[0].toString(), QStringLiteral("I"));
    EXPECT_EQ(batch.front()[1].toInt(), 1);
    const auto reception = rows(
        db(),
        QStringLiteral("SELECT ID_RECEPCAO_PRODUTO, DATA_RECEPCAO FROM VORNA_VEN.RECEPCAO_PRODUTO "
                       "WHERE NUMERO_ROMANEIO = :NUMERO_ROMANEIO"),
        {{QStringLiteral("NUMERO_ROMANEIO"), 1.0}});
    ASSERT_EQ(reception.size(), 1u);
    EXPECT_EQ(db::toDate(reception.front()[1]), QDate(2024, 3, 5));
    // Every item of the batch is linked to a reception row of its romaneio.
    EXPECT_EQ(
        one(db(),
            QStringLiteral("SELECT count(*) FROM VORNA_VEN.IMPORTACAO_PRODUTO_ITEM I "
                           "JOIN VORNA_VEN.CONSISTENCIA_ITEM_RECEPCAO C "
                           "ON C.ID_CONSISTENCIA_ITEM_RECEPCAO = I.ID_CONSISTENCIA_ITEM_RECEPCAO "
                           "AND C.NUMERO_CAIXA = I.NUMERO_CAIXA AND C.SEQUENCIAL_ROMANEIO = 1 "
                           "WHERE I.ID_IMPORTACAO_PRODUTO_ARQUIVO = 1"))
            .toInt(),
        4);
    // The stored file is the text of four 376-character lines, each ended by CR LF.
    const QString file =
        one(db(),
            QStringLiteral("SELECT ARQUIVO FROM VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO "
                           "WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = 1"))
            .toString();
    const QStringList lines = file.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines.last().isEmpty());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lines[i].size(), 376) << i;
    EXPECT_EQ(lines[0].mid(181, 10), QStringLiteral("9000000001"));
}

TEST_P(DemoData, ListShowsVisibleBatchesOfEveryOrigin)
{
    // Batches the list screen may show to the demo user: not company 9, not origin "R".
    const QString sql =
        QStringLiteral("SELECT IP.ID_IMPORTACAO_PRODUTO FROM VORNA_VEN.IMPORTACAO_PRODUTO IP "
                       "WHERE %1 = 1 AND COALESCE(IP.ORIGEM, 'P') <> 'R' ORDER BY 1")
            .arg(dialect().functionCall(QStringLiteral("VORNA.PERMISSAO_EMPRESA"),
                                        {QStringLiteral("IP.CODIGO_EMPRESA")}));
    const auto r = rows(db(), sql);
    QList<int> ids;
    for (const auto &row : r)
        ids.append(row.front().toInt());
    EXPECT_EQ(ids, (QList<int>{1, 2, 3}));
}

TEST_P(DemoData, CompanyNamesAndLogo)
{
    EXPECT_EQ(
        one(db(),
            QStringLiteral(
                "select RAZAO_SOCIAL NOME from VORNA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"),
            {{QStringLiteral("empresa"), 2.0}})
            .toString(),
        QStringLiteral("FRIGORIFICO VORNA FILIAL SUL LTDA"));
    const QVariant logo =
        one(db(),
            QStringLiteral("SELECT LOGOTIPO FROM VORNA_FIS.EMPRESA WHERE CODIGO_EMPRESA = %1")
                .arg(dialect().functionCall(QStringLiteral("VORNA.PKG_VORNA.GET_EMPRESA"))));
    // A PNG of 16 x 16 pixels: the signature, then the IHDR chunk's width and height.
    const QByteArray png = logo.toByteArray();
    ASSERT_GE(png.size(), 24);
    EXPECT_TRUE(png.startsWith(QByteArray::fromHex("89504e470d0a1a0a")));
    EXPECT_EQ(png.mid(12, 4), QByteArray("IHDR"));
    EXPECT_EQ(qFromBigEndian<quint32>(png.constData() + 16), 16u);
    EXPECT_EQ(qFromBigEndian<quint32>(png.constData() + 20), 16u);
    EXPECT_TRUE(
        one(db(), QStringLiteral("SELECT LOGOTIPO FROM VORNA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 2"))
            .isNull());
}

TEST_P(DemoData, SessionHandOverRowsCanBeReadAndConsumed)
{
    run(db(),
        QStringLiteral(
            "INSERT INTO VORNA.VORNA_SESSION (name, c_value, n_value) VALUES "
            "('*BDE*LANGUAGE', '3', 2), ('*BDE*DEFAULT COMPANY', '2', 1), ('OUTRO', 'x', 3)"));
    const auto r =
        rows(db(),
             QStringLiteral(
                 "select * from vorna.vorna_session where name like '*BDE*%' order by n_value"));
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0][0].toString(), QStringLiteral("*BDE*DEFAULT COMPANY"));
    run(db(), QStringLiteral("delete from vorna.vorna_session where name like '*BDE*%'"));
    EXPECT_EQ(one(db(), QStringLiteral("select count(*) from vorna.vorna_session")).toInt(), 1);
}

// The sample files of every layout use codes the demo knows: every line of a valid file
// names a product of its supplier and a box that is not imported yet.
struct SampleLayout
{
    const char *file;
    int supplier;
    int codeStart;
    int codeWidth;
    int boxStart;
    int boxWidth; // 0: CSV, fields 2 and 1
};

class DemoSamples : public DemoData
{};

TEST_P(DemoSamples, ValidSampleFilesUseKnownProductsAndNewBoxes)
{
    const SampleLayout layouts[] = {
        {"erp_376_valido.txt", 101, 37, 12, 182, 25},
        {"erp_376_pallet_valido.txt", 101, 37, 12, 182, 25},
        {"erp_447_valido.txt", 101, 37, 12, 182, 25},
        {"csv_valido.txt", 101, 0, 0, 0, 0},
        {"txt218_valido.txt", 102, 48, 5, 5, 10},
        {"txt251_valido.txt", 102, 34, 12, 179, 25},
    };
    for (const SampleLayout &layout : layouts) {
        QFile file(
            QDir(QStringLiteral(VORNA_SAMPLES_DIR)).filePath(QString::fromLatin1(layout.file)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << layout.file;
        const QByteArray bytes = file.readAll();
        ASSERT_TRUE(bytes.endsWith("\r\n")) << layout.file;
        QStringDecoder cp1252("windows-1252");
        const QStringList lines =
            QString(cp1252(bytes)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty()) << layout.file;
        for (const QString &line : lines) {
            QString code, box;
            if (layout.codeWidth == 0) {
                const QStringList fields = line.split(QLatin1Char(';'));
                ASSERT_EQ(fields.size(), 10) << layout.file;
                box = fields[0].trimmed();
                code = fields[1].trimmed();
            } else {
                code = line.mid(layout.codeStart - 1, layout.codeWidth).trimmed();
                box = line.mid(layout.boxStart - 1, layout.boxWidth).trimmed();
                while (box.size() > 1 && box.startsWith(QLatin1Char('0')))
                    box.remove(0, 1);
            }
            EXPECT_NE(product(layout.supplier, code).toInt(), 0)
                << layout.file << " " << code.toStdString();
            EXPECT_EQ(boxImportedIn(box, 1), QString()) << layout.file << " " << box.toStdString();
            if (line.size() == 447) {
                const QString cnpj = line.mid(433, 14);
                EXPECT_TRUE(supplierIntegrated(cnpj));
                EXPECT_TRUE(integrated("especie_gado_integra", "id_especie_gado_origem", cnpj,
                                       line.mid(389, 9).toDouble()));
                EXPECT_TRUE(integrated("idade_integra", "id_idade_origem", cnpj,
                                       line.mid(399, 9).toDouble()));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, DemoData, ::testing::ValuesIn(backends()), backendParamName);
INSTANTIATE_TEST_SUITE_P(Backends, DemoSamples, ::testing::ValuesIn(backends()), backendParamName);

} // namespace
} // namespace vorna::test
