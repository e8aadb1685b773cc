// The file loading pipeline end to end on the demo ERP database, on every backend.

#include "ApoioLeiaute.h"
#include "Desfecho.h"

#include "TestErp.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "import/ConsultasBanco.h"
#include "import/GravacaoCabecalho.h"
#include "import/ImportacaoArquivo.h"
#include "import/ObservadorImportacao.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vorna::importacao;
using namespace vorna::importacao::teste;
using vorna::test::Backend;

namespace {

// Runs ImportacaoArquivo end to end against the demo ERP database, once per backend, for the ERP
// fixed layout, CSV, 218 and 251. Helpers build lines with LinhaFixa and write them into a
// temporary folder with CRLF endings. The fixture gives the importer a header writer that counts
// its calls and an observer that records status texts, and it reads the tables back through a
// Database adopting the test ERP's own driver. Each test loads through carrega or valida, then
// checks the Carga result, stored file and item rows, batch status, inconsistency entries,
// observer texts and captured log warnings.
const QString CnpjBomCorte = QStringLiteral("11222333000181");
const QString ArquivoDaCaixaImportada = QStringLiteral("BOMCORTE_NF000000123.txt");
// Message expected whenever a load stops on inconsistencies; a carriage return alone separates its
// two sentences, so comparisons must keep the \r.
const QString Inconsistente = QStringLiteral(
    "Existem inconsistências no arquivo. Por favor verifique.\rProcessamento Cancelado !");

// ERP line of supplier 101 (demo): product 100100100001 -> 5001.
LinhaFixa linhaERP(const QString &caixa, int tamanho = 376)
{
    // The line is built at the full 447 width and cut afterwards, so every field up to position
    // 447 can be set here. Positions are 1-based, as the entries "182 a 206" for the 25-character
    // box field show.
    LinhaFixa l(447);
    l.em(1, "001")
        .em(4, "001")
        .em(7, "000012345")
        .em(19, "000007")
        .em(37, "100100100001")
        .em(53, "01022024")
        .em(61, "01032024")
        .em(69, "15012024")
        .em(85, "021358")
        .em(91, "000100")
        .em(97, "001000")
        .em(147, "LG")
        .em(150, "022458")
        .em(175, "002000")
        .em(182, caixa)
        .em(329, "1234")
        .em(333, "00000000000000000000")
        .em(353, "000000000000000000000000")
        .em(377, "1")
        .em(378, "0001")
        .em(382, "10012024")
        .em(390, "000000002")
        .em(399, "M")
        .em(400, "000000003")
        .em(409, "DIA0000000000001")
        .em(425, "000000099")
        .em(434, CnpjBomCorte);
    // The default width 376 drops the slaughter fields from 377 on (band, date, species, sex, age,
    // DIA, slaughter record, supplier CNPJ), which the importer then stores as null. Passing 447
    // keeps them. The 20 zeros at 333 mean no pallet.
    return l.tamanho(tamanho);
}

// 218 line of supplier 102: product 21801 -> 5001.
LinhaFixa linha218(const QString &caixa)
{
    // A 218 line: box at 5, product at 48, and two weights at 158 and 168 whose difference the
    // importer stores as the outer tare (22000 - 21358 = 642 thousandths = 0.642).
    LinhaFixa l(218);
    l.em(5, caixa)
        .em(48, "21801")
        .em(158, "21358")
        .em(168, "22000")
        .em(173, "01022024")
        .em(181, "01032024");
    return l;
}

// 251 line of supplier 102: product SUL000000001 -> 5002.
LinhaFixa linha251(const QString &caixa25)
{
    // A 251 line, 251 characters wide. The box field at 179 is 25 characters wide and the importer
    // strips its leading zeros; position 204 onwards is filler.
    LinhaFixa l(251);
    l.em(1, "001")
        .em(4, "001")
        .em(7, "000123")
        .em(34, "SUL000000001")
        .em(50, "01022024")
        .em(58, "01032024")
        .em(82, "010000")
        .em(88, "000100")
        .em(94, "000200")
        .em(138, "012")
        .em(179, caixa25)
        .em(204, QString(48, QLatin1Char('X')));
    return l;
}

// Observer that records what the importer reports. Tests compare the status texts in order, read
// the maximum given to inicioProgresso (the line count) and use aoMudarStatus to change the
// database at a chosen moment of a load.
class Observador : public ObservadorImportacao
{
public:
    QStringList textos;
    int maximo = -1;
    int passos = 0;
    // Called after each status text is stored. A test can use it to act between passes, for
    // example when "Importando Arquivo..." announces the storing pass.
    std::function<void(const QString &)> aoMudarStatus;

    void status(const QString &texto) override
    {
        textos.append(texto);
        if (aoMudarStatus)
            aoMudarStatus(texto);
    }
    void inicioProgresso(int m) override { maximo = m; }
    void progresso(int) override { ++passos; }
};

// Header writer that delegates to GravacaoCabecalhoDireta and also counts calls and records
// whether the shared Database was inside a transaction at the latest write. A count of 0 shows a
// load left the batch status alone; emTransacao false shows the status was written after a
// rollback.
class GravacaoContada : public GravacaoCabecalho
{
public:
    explicit GravacaoContada(vorna::db::Database &db) : mDireta(db), mDb(db) {}
    void grava(CabecalhoLote &cabecalho) override
    {
        ++vezes;
        // Sampled before delegating, so it reflects the importer's state, not a transaction the
        // direct writer might open itself.
        emTransacao = mDb.inTransaction();
        mDireta.grava(cabecalho);
    }
    bool gravaStatus(CabecalhoLote &cabecalho, const QString &statusEsperado) override
    {
        ++vezes;
        emTransacao = mDb.inTransaction();
        return mDireta.gravaStatus(cabecalho, statusEsperado);
    }
    int vezes = 0;
    bool emTransacao = false;

private:
    GravacaoCabecalhoDireta mDireta;
    vorna::db::Database &mDb;
};

class ImportacaoArquivoBanco : public ::testing::TestWithParam<Backend>
{
protected:
    // VORNA_REQUIRE_BACKEND comes first so an unavailable backend is skipped before any database
    // is built. banco adopts the driver of the test ERP connection, so the importer, the helper
    // queries and the DDL sent through host all work on one connection and one transaction state.
    void SetUp() override
    {
        VORNA_REQUIRE_BACKEND(GetParam());
        erp = std::make_unique<vorna::test::TestErp>(GetParam());
        banco = std::make_unique<vorna::db::Database>();
        banco->adopt(erp->db().driver());
        gravacao = std::make_unique<GravacaoContada>(*banco);
        // The observer is passed by address and lives in the fixture, so it outlives the importer.
        importacao = std::make_unique<ImportacaoArquivo>(*banco, *gravacao, &observador, brasil());
        // Asserted last so a failed temporary folder stops the test before any file is written.
        ASSERT_TRUE(pasta.isValid());
    }

    // Objects are released in the reverse order of construction. Each goes before the objects
    // handed to it: the importer before its header writer and database, and the database before
    // the ERP whose driver it adopted.
    void TearDown() override
    {
        importacao.reset();
        gravacao.reset();
        banco.reset();
        erp.reset();
    }

    bool postgres() const { return GetParam() == Backend::PostgreSQL; }

    // Inserts a batch header row and returns the matching CabecalhoLote with status P by default.
    // The function-local static counter lives for the whole process, so ids start at 701 and never
    // repeat across tests or backends in one run. The LAYOUT column is written as the literal
    // '206', matching c.layout.
    CabecalhoLote criaLote(int empresa, int fornecedor, const QString &status = "P")
    {
        static int proximo = 700;
        CabecalhoLote c;
        c.idImportacaoProduto = ++proximo;
        c.codigoEmpresa = empresa;
        c.codigoFornecedor = fornecedor;
        c.status = status;
        c.layout = QStringLiteral("206");
        exec(QStringLiteral("INSERT INTO VORNA_VEN.IMPORTACAO_PRODUTO (ID_IMPORTACAO_PRODUTO, "
                            "CODIGO_EMPRESA, CODIGO_FORNECEDOR, STATUS, LAYOUT) VALUES "
                            "(:ID, :EMPRESA, :FORNECEDOR, :STATUS, '206')"),
             {{"ID", c.idImportacaoProduto},
              {"EMPRESA", empresa},
              {"FORNECEDOR", fornecedor},
              {"STATUS", status}});
        return c;
    }

    // Writes raw bytes so a test can put exact byte values in a file. Open failure is only an
    // EXPECT, so the path is returned even when nothing was written.
    QString arquivo(const QString &nome, const QByteArray &bytes)
    {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return caminho;
    }
    // Joins the lines with CRLF and ends the last one with CRLF too, so {"a","b"} becomes
    // "a\r\nb\r\n". Encoded as Latin-1, so each character is exactly one byte.
    QString arquivo(const QString &nome, const QStringList &linhas)
    {
        return arquivo(nome,
                       (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }

    // Runs on banco, so inside a callback during a load it joins the importer's transaction and is
    // undone by that transaction's rollback, as ProdutoSumidoAntesDaGravacaoRecusaOArquivo checks.
    // Each map key becomes a named bind parameter.
    void exec(const QString &sql, const QVariantMap &valores = {})
    {
        vorna::db::Query q(*banco);
        q.add(sql);
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            q.bind(it.key(), it.value());
        q.exec();
    }

    // DDL straight on the host connection.
    void host(const QString &sql)
    {
        // Uses a plain QSqlQuery on the host connection instead of vorna::db::Query, and fails the
        // test with the driver's error text if the statement is refused.
        QSqlQuery q(erp->db());
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }

    // A trigger of the table refuses the rows for which `quando` (a condition on NEW) holds,
    // with `mensagem`.
    void tabelaRecusa(const QString &tabela, const QString &quando, const QString &mensagem)
    {
        // PostgreSQL needs a trigger function plus a trigger with a WHEN clause. The other branch
        // uses a single SQLite-style trigger with RAISE(ABORT). Both splice the condition and
        // message into the SQL as text, and both use fixed object names, so a test can call this
        // once.
        if (postgres()) {
            host(QStringLiteral("CREATE FUNCTION vorna_ven.tf_teste_recusa() RETURNS trigger "
                                "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION '%1'; END $$")
                     .arg(mensagem));
            host(QStringLiteral("CREATE TRIGGER tr_teste_recusa BEFORE INSERT ON vorna_ven.%1 "
                                "FOR EACH ROW WHEN (%2) EXECUTE FUNCTION "
                                "vorna_ven.tf_teste_recusa()")
                     .arg(tabela, quando));
        } else {
            host(QStringLiteral("CREATE TRIGGER VORNA_VEN.TR_TESTE_RECUSA BEFORE INSERT ON %1 "
                                "WHEN %2 BEGIN SELECT RAISE(ABORT, '%3'); END")
                     .arg(tabela, quando, mensagem));
        }
    }

    // Returns the first column of the first row, or an invalid QVariant when there is no row. The
    // query is closed before returning, so no cursor stays open on the shared connection.
    QVariant valor(const QString &sql, const QVariantMap &valores = {})
    {
        vorna::db::Query q(*banco);
        q.add(sql);
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            q.bind(it.key(), it.value());
        const QVariant v = q.first() ? q.value(0) : QVariant();
        q.close();
        return v;
    }

    // Counts the batch's items through their file rows, so items left without a file row in this
    // batch are not counted.
    int itensDoLote(const CabecalhoLote &c)
    {
        return valor(QStringLiteral(
                         "SELECT COUNT(*) FROM VORNA_VEN.IMPORTACAO_PRODUTO_ITEM I "
                         "JOIN VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO A ON "
                         "A.ID_IMPORTACAO_PRODUTO_ARQUIVO = I.ID_IMPORTACAO_PRODUTO_ARQUIVO "
                         "WHERE A.ID_IMPORTACAO_PRODUTO = :ID"),
                     {{"ID", c.idImportacaoProduto}})
            .toInt();
    }
    // A failed or cancelled load must leave this at 0; only a stored file adds a row.
    int arquivosDoLote(const CabecalhoLote &c)
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO "
                                    "WHERE ID_IMPORTACAO_PRODUTO = :ID"),
                     {{"ID", c.idImportacaoProduto}})
            .toInt();
    }
    // Reads the status from the table, not from the CabecalhoLote in memory, so tests can tell
    // what was actually persisted.
    QString statusGravado(const CabecalhoLote &c)
    {
        return valor(QStringLiteral("SELECT STATUS FROM VORNA_VEN.IMPORTACAO_PRODUTO "
                                    "WHERE ID_IMPORTACAO_PRODUTO = :ID"),
                     {{"ID", c.idImportacaoProduto}})
            .toString();
    }

    // Item rows of a file in id order, as column -> value maps.
    QList<QVariantMap> itens(qint64 idArquivo)
    {
        // Upper-cases the field names so tests use one spelling of the column names on every
        // backend. Rows come back in item-id order, which for a stored file is the order of its
        // lines.
        vorna::db::Query q(*banco);
        q.add(QStringLiteral("SELECT * FROM VORNA_VEN.IMPORTACAO_PRODUTO_ITEM "
                             "WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = :ID "
                             "ORDER BY ID_IMPORTACAO_PRODUTO_ITEM"));
        q.bind(QStringLiteral("ID"), idArquivo);
        QList<QVariantMap> linhas;
        q.open();
        while (q.next()) {
            QVariantMap m;
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i)
                m.insert(r.fieldName(i).toUpper(), q.value(i));
            linhas.append(m);
        }
        q.close();
        return linhas;
    }

    std::vector<Entrada> entradas()
    {
        std::vector<Entrada> lista;
        // Copies only line, position, content and error into Entrada so whole lists can be
        // compared with EXPECT_EQ. The file name and file id are checked separately where a test
        // needs them.
        for (const Inconsistencia &i : importacao->inconsistencias().entradas())
            lista.push_back({i.LINHA, i.POSICAO, i.CONTEUDO, i.ERRO});
        return lista;
    }

    QTemporaryDir pasta;
    Observador observador;
    std::unique_ptr<vorna::test::TestErp> erp;
    std::unique_ptr<vorna::db::Database> banco;
    std::unique_ptr<GravacaoContada> gravacao;
    std::unique_ptr<ImportacaoArquivo> importacao;
};

double numero(const QVariant &v)
{
    return v.toDouble();
}

TEST_P(ImportacaoArquivoBanco, ERPValidoGravaArquivoEItensEmOrdem)
{
    // Three lines: 376 characters without slaughter data, 447 with it, and 447 with a pallet. The
    // pallet line sets id 77 at 333, a pallet tare of 150 at 353 and a stretch tare of 200 at 365,
    // leaving 359 to 364 at zero.
    CabecalhoLote lote = criaLote(1, 101);
    LinhaFixa comPallet = linhaERP("9100000003", 447);
    comPallet.em(333, "00000000000000000077").em(353, "000150").em(365, "000200");
    // Windows-1252 text in a position the reader ignores.
    QByteArray bytes =
        (QString(linhaERP("9100000001")) + "\r\n" + QString(linhaERP("9100000002", 447)) + "\r\n"
         + QString(comPallet) + "\r\n")
            .toLatin1();
    // Byte 300 lies in the first line, which is 376 characters long. The value 0xC7 is outside
    // ASCII, so the stored text shows how the file was decoded.
    bytes[300] = char(0xC7);
    const QString caminho = arquivo(QStringLiteral("ERP.txt"), bytes);

    // The header writer must not be called on success here: the batch keeps status P and the count
    // stays 0.
    const Carga r = carrega(*importacao, lote, caminho, PadraoLayout::QuelmoraERP);

    ASSERT_EQ(r.situacao, Situacao::Gravado) << r.mensagem.toStdString();
    EXPECT_EQ(r.itens, 3);
    ASSERT_TRUE(r.idArquivo.has_value());
    EXPECT_EQ(*r.idArquivo, 3); // demo sequence stood at 2
    EXPECT_TRUE(importacao->inconsistencias().isEmpty());
    EXPECT_EQ(gravacao->vezes, 0);
    EXPECT_EQ(statusGravado(lote), QStringLiteral("P"));
    // One status text per step in order: structure check, content check, storing, done. maximo
    // equal to 3 is the line count handed to inicioProgresso.
    EXPECT_EQ(observador.textos,
              (QStringList{"Verificando integridade da estrutura do arquivo...",
                           "Verificando integridade do conteúdo do arquivo...",
                           "Importando Arquivo...", "Importação do Arquivo Concluída!"}));
    EXPECT_EQ(observador.maximo, 3);

    vorna::db::Query q(*banco);
    q.add(QStringLiteral("SELECT NOME_ARQUIVO, ARQUIVO, LAYOUT, ID_IMPORTACAO_PRODUTO "
                         "FROM VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO "
                         "WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = :ID"));
    q.bind(QStringLiteral("ID"), *r.idArquivo);
    ASSERT_TRUE(q.first());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("ERP.txt"));
    const QString texto = q.value(1).toString();
    // The stored ARQUIVO holds the whole file, line ends included: 376 + 447 + 447 characters plus
    // three CRLF pairs (6).
    EXPECT_EQ(texto.size(), 376 + 447 + 447 + 6);
    EXPECT_TRUE(texto.endsWith(QStringLiteral("\r\n")));
    // Byte 0xC7 read back as U+00C7, so the file content was decoded as Latin-1 or Windows-1252
    // before it was stored.
    EXPECT_EQ(texto.at(300), QChar(0x00C7));
    // The ERP layout leaves LAYOUT null on the file row, unlike CSV and 218, which store their
    // names.
    EXPECT_TRUE(q.value(2).isNull());
    EXPECT_EQ(q.value(3).toLongLong(), lote.idImportacaoProduto);
    q.close();

    const QList<QVariantMap> linhas = itens(*r.idArquivo);
    ASSERT_EQ(linhas.size(), 3);
    // Item ids are consecutive and follow line order; the starting value comes from the demo
    // data's sequence.
    EXPECT_EQ(linhas[0]["ID_IMPORTACAO_PRODUTO_ITEM"].toLongLong(), 6);
    EXPECT_EQ(linhas[1]["ID_IMPORTACAO_PRODUTO_ITEM"].toLongLong(), 7);
    EXPECT_EQ(linhas[2]["ID_IMPORTACAO_PRODUTO_ITEM"].toLongLong(), 8);
    EXPECT_EQ(linhas[0]["NUMERO_CAIXA"].toString(), QStringLiteral("9100000001"));
    EXPECT_EQ(linhas[2]["NUMERO_CAIXA"].toString(), QStringLiteral("9100000003"));
    EXPECT_EQ(linhas[0]["SEQUENCIAL_PRODUTO"].toLongLong(), 5001);
    EXPECT_EQ(linhas[0]["CODIGO_PRODUTO_ARQUIVO"].toString(), QStringLiteral("100100100001"));
    EXPECT_EQ(vorna::db::toDate(linhas[0]["DATA_PRODUCAO"]), QDate(2024, 2, 1));
    EXPECT_EQ(vorna::db::toDate(linhas[0]["DATA_ABATE_ETIQUETA"]), QDate(2024, 1, 15));
    // Weights are in thousandths: 021358 at 85 gives 21.358. The total tare adds 000100 at 91 and
    // 001000 at 97: 0.100 + 1.000 = 1.1.
    EXPECT_NEAR(numero(linhas[0]["PESO_LIQUIDO"]), 21.358, 1e-9);
    EXPECT_NEAR(numero(linhas[0]["TARA_TOTAL"]), 1.1, 1e-9);
    EXPECT_EQ(linhas[0]["NUMERO_DOCUMENTO"].toLongLong(), 12345);
    // 376 characters: no slaughter data; all-zero pallet: no pallet columns.
    EXPECT_TRUE(linhas[0]["BANDA"].isNull());
    EXPECT_TRUE(linhas[0]["CNPJ_FORNECEDOR"].isNull());
    EXPECT_TRUE(linhas[0]["ID_PALLET"].isNull());
    // 447 characters: the nine slaughter columns.
    EXPECT_EQ(linhas[1]["BANDA"].toInt(), 1);
    EXPECT_EQ(linhas[1]["SEQUENCIA_ABATE"].toInt(), 1);
    EXPECT_EQ(vorna::db::toDate(linhas[1]["DATA_ABATE"]), QDate(2024, 1, 10));
    EXPECT_EQ(linhas[1]["ID_ESPECIE"].toInt(), 2);
    EXPECT_EQ(linhas[1]["SEXO"].toString(), QStringLiteral("M"));
    EXPECT_EQ(linhas[1]["ID_IDADE"].toInt(), 3);
    EXPECT_EQ(linhas[1]["DIA"].toString(), QStringLiteral("DIA0000000000001"));
    EXPECT_EQ(linhas[1]["ID_REGISTRO_ABATE"].toInt(), 99);
    EXPECT_EQ(linhas[1]["CNPJ_FORNECEDOR"].toString(), CnpjBomCorte);
    // Pallet and its filled tares, unscaled.
    EXPECT_EQ(linhas[2]["ID_PALLET"].toLongLong(), 77);
    // Pallet tares are stored as written, not divided by 1000. The rack tare at 359 to 364 is
    // still all zeros and comes back null.
    EXPECT_NEAR(numero(linhas[2]["TARA_PALLET"]), 150.0, 1e-9);
    EXPECT_TRUE(linhas[2]["TARA_RACK"].isNull());
    EXPECT_NEAR(numero(linhas[2]["TARA_STRECH"]), 200.0, 1e-9);
}

TEST_P(ImportacaoArquivoBanco, CSVGravaDecimaisESemDocumento)
{
    // CSV fields are split on ';' and use a decimal comma. By position: box, product code,
    // production date, validity date, net weight, inner tare, outer tare, gross weight, piece
    // count, SIF code.
    CabecalhoLote lote = criaLote(1, 101);
    const QString caminho =
        arquivo(QStringLiteral("lote.csv"),
                QStringList{"9200000001;7001;01022024;01032024;21,358;0,100;1,000;0;2;SIF1",
                            "9200000002;7002;02022024;02032024;10;0;0;10;1;"});
    const Carga r = carrega(*importacao, lote, caminho, PadraoLayout::CSV);
    ASSERT_EQ(r.situacao, Situacao::Gravado) << r.mensagem.toStdString();
    // For CSV the file row does record its layout, while the ERP file leaves it null.
    EXPECT_EQ(valor(QStringLiteral("SELECT LAYOUT FROM VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO "
                                   "WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = :ID"),
                    {{"ID", *r.idArquivo}})
                  .toString(),
              QStringLiteral("CSV"));
    const QList<QVariantMap> linhas = itens(*r.idArquivo);
    ASSERT_EQ(linhas.size(), 2);
    // Product codes 7001 and 7002 of supplier 101 map to 5004 and 5005 in the demo data.
    EXPECT_EQ(linhas[0]["SEQUENCIAL_PRODUTO"].toLongLong(), 5004);
    EXPECT_EQ(linhas[1]["SEQUENCIAL_PRODUTO"].toLongLong(), 5005);
    EXPECT_NEAR(numero(linhas[0]["PESO_LIQUIDO"]), 21.358, 1e-9);
    // A gross weight written as "0" is stored as zero, not null, unlike the zero tares of the ERP
    // layout.
    EXPECT_NEAR(numero(linhas[0]["PESO_BRUTO"]), 0.0, 1e-9);
    EXPECT_FALSE(linhas[0]["PESO_BRUTO"].isNull());
    EXPECT_NEAR(numero(linhas[0]["TARA_TOTAL"]), 1.1, 1e-9);
    EXPECT_EQ(linhas[0]["CODIGO_SIF"].toString(), QStringLiteral("SIF1"));
    // The CSV layout carries no series, document or weighing sequence, and none comes from the
    // header here, so all three stay null.
    for (const auto &linha : linhas) {
        EXPECT_TRUE(linha["SERIE"].isNull());
        EXPECT_TRUE(linha["NUMERO_DOCUMENTO"].isNull());
        EXPECT_TRUE(linha["SEQUENCIA_PESAGEM"].isNull());
    }
}

TEST_P(ImportacaoArquivoBanco, Layout218TomaDocumentoESerieDoCabecalho)
{
    CabecalhoLote lote = criaLote(1, 102);
    // Document and series are set on the header in memory only; the 218 layout takes them from
    // there, not from the file.
    lote.numeroDocumento = QStringLiteral("4567");
    lote.serie = QStringLiteral("2");
    const QString caminho = arquivo(
        QStringLiteral("218.txt"),
        QStringList{linha218("9300000001"), linha218("9300000002"), linha218("9300000003")});
    const Carga r = carrega(*importacao, lote, caminho, PadraoLayout::TXT218);
    ASSERT_EQ(r.situacao, Situacao::Gravado) << r.mensagem.toStdString();
    const QList<QVariantMap> linhas = itens(*r.idArquivo);
    ASSERT_EQ(linhas.size(), 3);
    // The weighing sequence follows the line number: the third line gets 3.
    EXPECT_EQ(linhas[2]["SEQUENCIA_PESAGEM"].toInt(), 3);
    EXPECT_EQ(linhas[0]["NUMERO_DOCUMENTO"].toInt(), 4567);
    EXPECT_EQ(linhas[0]["SERIE"].toInt(), 2);
    // Outer tare is the difference of the two weights of linha218: 22000 - 21358 = 642
    // thousandths, stored as 0.642.
    EXPECT_NEAR(numero(linhas[0]["TARA_EXTERNA"]), 0.642, 1e-9);
    EXPECT_NEAR(numero(linhas[0]["QUANTIDADE"]), 1.0, 1e-9);
    EXPECT_EQ(valor(QStringLiteral("SELECT LAYOUT FROM VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO "
                                   "WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = :ID"),
                    {{"ID", *r.idArquivo}})
                  .toString(),
              QStringLiteral("218"));

    // Left empty on the header, document and series stay empty on the items.
    CabecalhoLote semDocumento = criaLote(1, 102);
    // A second batch created without document or series, loaded with a single line, shows nothing
    // is invented when the header is empty.
    const QString outro = arquivo(QStringLiteral("218b.txt"), QStringList{linha218("9300000009")});
    const Carga r2 = carrega(*importacao, semDocumento, outro, PadraoLayout::TXT218);
    ASSERT_EQ(r2.situacao, Situacao::Gravado) << r2.mensagem.toStdString();
    const QList<QVariantMap> vazios = itens(*r2.idArquivo);
    ASSERT_EQ(vazios.size(), 1);
    EXPECT_TRUE(vazios[0]["NUMERO_DOCUMENTO"].isNull());
    EXPECT_TRUE(vazios[0]["SERIE"].isNull());
}

TEST_P(ImportacaoArquivoBanco, Layout251GravaCaixaSemZeros)
{
    // Company 2 is used here; the test expects product SUL000000001 of supplier 102 to resolve to
    // 5002 there.
    CabecalhoLote lote = criaLote(2, 102);
    const QString caminho =
        arquivo(QStringLiteral("251.txt"), QStringList{linha251("0000000000000000000001234")});
    const Carga r = carrega(*importacao, lote, caminho, PadraoLayout::TXT251);
    // On failure the inconsistency entries are printed as well, since a Situacao value alone would
    // not say which rule refused the line.
    ASSERT_EQ(r.situacao, Situacao::Gravado)
        << r.mensagem.toStdString() << " " << ::testing::PrintToString(entradas());
    const QList<QVariantMap> linhas = itens(*r.idArquivo);
    ASSERT_EQ(linhas.size(), 1);
    // The 25-character box "0000000000000000000001234" is stored without its leading zeros.
    EXPECT_EQ(linhas[0]["NUMERO_CAIXA"].toString(), QStringLiteral("1234"));
    EXPECT_EQ(linhas[0]["SEQUENCIAL_PRODUTO"].toLongLong(), 5002);
    // The quantity "012" at 138 is read in thousandths, giving 0.012; the document 000123 at 7
    // gives 123.
    EXPECT_NEAR(numero(linhas[0]["QUANTIDADE"]), 0.012, 1e-9);
    EXPECT_TRUE(linhas[0]["PESO_BRUTO"].isNull());
    EXPECT_EQ(linhas[0]["NUMERO_DOCUMENTO"].toInt(), 123);
}

TEST_P(ImportacaoArquivoBanco, InconsistenciasListamTudoENaoGravamNada)
{
    CabecalhoLote lote = criaLote(1, 101);
    LinhaFixa semProduto = linhaERP("9100000002");
    // Twelve characters so the whole product field 37 to 48 is overwritten; the entry later shows
    // the code trimmed to NAOEXISTE.
    semProduto.em(37, "NAOEXISTE   ");
    // Line 2 is too short and all zeros: the content checks still run on it.
    const QString caminho = arquivo(
        QStringLiteral("ruim.txt"),
        QStringList{linhaERP("9000000001"), QString(160, '0'), semProduto, linhaERP("9000000002")});
    // abre is called before the load, as in the other tests that check the entry list.
    importacao->inconsistencias().abre();
    const Carga r = carrega(*importacao, lote, caminho, PadraoLayout::QuelmoraERP);

    EXPECT_EQ(r.situacao, Situacao::Inconsistente);
    EXPECT_EQ(r.mensagem, Inconsistente);
    // No file row is left, but the batch status becomes D and is written once, with no transaction
    // open, after the load's work has been rolled back.
    EXPECT_EQ(arquivosDoLote(lote), 0);
    EXPECT_EQ(statusGravado(lote), QStringLiteral("D"));
    EXPECT_EQ(lote.status, QStringLiteral("D"));
    EXPECT_EQ(gravacao->vezes, 1);
    EXPECT_FALSE(gravacao->emTransacao); // saved after the rollback
    // The status line is cleared once the load is cancelled.
    EXPECT_EQ(observador.textos.last(), QString());
    // Structure entries first, then content line by line. The box of a cancelled batch
    // (9000000002) does not count as imported.
    const std::vector<Entrada> esperado{
        {2, "1 a 206", "", "Não possui a quantidade mínima de caracteres necessários."},
        {1, "182 a 206", "9000000001",
         "A Caixa número (9000000001) já foi importada no arquivo (" + ArquivoDaCaixaImportada
             + ")"},
        {2, "182 a 206", "", "Número da Caixa não informado"},
        {2, "53 a 60", "00000000", "Data Produção não informado"},
        {2, "37 a 48", "000000000000", "Código do Produto não informado"},
        {2, "85 a 90", "000000", "Peso Líquido não informado"},
        {2, "175 a 180", "", "Quantidade não informada ou deve ser maior do que ZERO"},
        {2, "61 a 68", "00000000", "Data Validade não informada"},
        {2, "7 a 15", "000000000", "Número Documento não informado"},
        {3, "37 a 48", "NAOEXISTE",
         "Produto (NAOEXISTE) não configurado para o fornecedor (Cadastro de Materiais -> Aba "
         "Compra -> Grupo Fornecedores)!  Linha (3)"}};
    EXPECT_EQ(entradas(), esperado);
    // Entries carry the file name but file id 0, because no file row was stored for them.
    for (const Inconsistencia &i : importacao->inconsistencias().entradas()) {
        EXPECT_EQ(i.ARQUIVO, QStringLiteral("ruim.txt"));
        EXPECT_EQ(i.ID_IMPORTACAO_PRODUTO_ARQUIVO, 0);
    }
}

TEST_P(ImportacaoArquivoBanco, ArquivoVazioFalhaEMarcaDivergente)
{
    CabecalhoLote lote = criaLote(1, 101);
    // An empty file is an error, not an inconsistency: no entries are recorded, the batch still
    // turns D, and no transaction is left open.
    const Carga r = carrega(*importacao, lote, arquivo(QStringLiteral("vazio.txt"), QByteArray()),
                            PadraoLayout::QuelmoraERP);
    EXPECT_EQ(r.situacao, Situacao::Erro);
    EXPECT_EQ(r.mensagem, QStringLiteral("ERRO! O arquivo está vazio. Por favor verifique."));
    EXPECT_EQ(statusGravado(lote), QStringLiteral("D"));
    EXPECT_TRUE(importacao->inconsistencias().isEmpty());
    EXPECT_FALSE(banco->inTransaction());
}

// One empty line is not an empty file: the structure check records it, and the weight rule
// of the content pass then stops on the blank weight.
TEST_P(ImportacaoArquivoBanco, UmaLinhaVaziaFalhaNaEstrutura)
{
    CabecalhoLote lote = criaLote(1, 102);
    const Carga r = carrega(*importacao, lote,
                            arquivo(QStringLiteral("branco.txt"), QByteArray("\r\n")),
                            PadraoLayout::TXT218);
    EXPECT_EQ(r.situacao, Situacao::Erro);
    EXPECT_EQ(r.mensagem,
              QStringLiteral("Valor \"\" não é um número inteiro válido "
                             "(linha 1, posição 158 a 162)."));
    // One line is counted even though it is blank, and the structure entry is the first in the
    // list.
    EXPECT_EQ(observador.maximo, 1);
    const std::vector<Entrada> obtido = entradas();
    ASSERT_FALSE(obtido.empty());
    EXPECT_EQ(
        obtido.front(),
        (Entrada{1, "1 a 218", "", "Não possui a quantidade mínima de caracteres necessários."}));
    EXPECT_EQ(statusGravado(lote), QStringLiteral("D"));
}

TEST_P(ImportacaoArquivoBanco, BancoRecusandoODecimoItemNaoDeixaNada)
{
    // Refuses box 9400000010, the tenth of twelve lines, so nine items can be written before the
    // failure. PostgreSQL gets a CHECK constraint; the other branch a SQLite-style trigger.
    if (postgres())
        host(QStringLiteral("ALTER TABLE vorna_ven.importacao_produto_item ADD CONSTRAINT "
                            "ck_teste_caixa CHECK (numero_caixa <> '9400000010')"));
    else
        host(QStringLiteral("CREATE TRIGGER VORNA_VEN.TR_TESTE_CAIXA BEFORE INSERT ON "
                            "IMPORTACAO_PRODUTO_ITEM WHEN NEW.NUMERO_CAIXA = '9400000010' "
                            "BEGIN SELECT RAISE(ABORT, 'caixa recusada'); END"));
    CabecalhoLote lote = criaLote(1, 101);
    QStringList linhas;
    for (int i = 1; i <= 12; ++i)
        linhas.append(linhaERP(QStringLiteral("94000000%1").arg(i, 2, 10, QLatin1Char('0'))));
    const Carga r = carrega(*importacao, lote, arquivo(QStringLiteral("doze.txt"), linhas),
                            PadraoLayout::QuelmoraERP);

    // The table's message is wrapped between "Falha ao gravar os itens do arquivo.\rErro: " and
    // the cancellation sentence. Neither the file row nor the first nine items survive, and the
    // batch turns D.
    EXPECT_EQ(r.situacao, Situacao::Erro);
    EXPECT_TRUE(
        r.mensagem.startsWith(QStringLiteral("Falha ao gravar os itens do arquivo.\rErro: ")))
        << r.mensagem.toStdString();
    EXPECT_TRUE(r.mensagem.endsWith(QStringLiteral("\rProcessamento Cancelado !")));
    EXPECT_EQ(arquivosDoLote(lote), 0);
    EXPECT_EQ(itensDoLote(lote), 0);
    EXPECT_EQ(statusGravado(lote), QStringLiteral("D"));
    EXPECT_EQ(observador.textos.last(), QString());
}

// The warnings of one logging category while it lives.
class AvisosCapturados
{
public:
    // Installs a process-wide Qt message handler and keeps the category and warnings in static
    // members, because the handler is a plain function with no object. Only one instance may be
    // alive at a time; the destructor puts back the handler that was there before.
    explicit AvisosCapturados(const char *categoria)
    {
        sCategoria = categoria;
        sAvisos.clear();
        mAnterior = qInstallMessageHandler(&AvisosCapturados::recebe);
    }
    ~AvisosCapturados() { qInstallMessageHandler(mAnterior); }
    const QStringList &avisos() const { return sAvisos; }

private:
    // Keeps only warnings whose category equals the one captured. Every other message is dropped
    // and not passed on to the previous handler while this object lives.
    static void recebe(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
    {
        if (tipo == QtWarningMsg && contexto.category
            && QByteArray(contexto.category) == sCategoria)
            sAvisos.append(texto);
    }

    static inline QByteArray sCategoria;
    static inline QStringList sAvisos;
    QtMessageHandler mAnterior = nullptr;
};

// Writing during the checks gives up on the refused item and says why in the log; the
// storing pass then fails the load as it always did.
TEST_P(ImportacaoArquivoBanco, GravacaoDuranteAVerificacaoAbandonadaDeixaAviso)
{
    // The trigger refuses the third of five boxes. Exactly one warning in the gravacao category
    // must name the refusal, and no item may remain.
    tabelaRecusa(QStringLiteral("IMPORTACAO_PRODUTO_ITEM"),
                 QStringLiteral("NEW.NUMERO_CAIXA = '9400000003'"),
                 QStringLiteral("caixa recusada"));
    CabecalhoLote lote = criaLote(1, 101);
    QStringList linhas;
    for (int i = 1; i <= 5; ++i)
        linhas.append(linhaERP(QStringLiteral("94000000%1").arg(i, 2, 10, QLatin1Char('0'))));
    const AvisosCapturados avisos("vorna.importacao.gravacao");
    const Carga r = carrega(*importacao, lote, arquivo(QStringLiteral("cinco.txt"), linhas),
                            PadraoLayout::QuelmoraERP);

    EXPECT_EQ(r.situacao, Situacao::Erro);
    ASSERT_EQ(avisos.avisos().size(), 1) << avisos.avisos().join(u'|').toStdString();
    EXPECT_TRUE(avisos.avisos().front().contains(QStringLiteral("caixa recusada")))
        << avisos.avisos().front().toStdString();
    EXPECT_EQ(itensDoLote(lote), 0);
}

TEST_P(ImportacaoArquivoBanco, SequenciaDesconhecidaParaComAMensagemDela)
{
    // PostgreSQL drops the real item sequence; the other branch removes its row from
    // VORNA_SEQUENCE, the table that holds sequences there.
    if (postgres())
        host(QStringLiteral("DROP SEQUENCE vorna_ven.sq_importacao_produto_item CASCADE"));
    else
        exec(QStringLiteral("DELETE FROM main.VORNA_SEQUENCE "
                            "WHERE NOME = 'VORNA_VEN.SQ_IMPORTACAO_PRODUTO_ITEM'"));
    CabecalhoLote lote = criaLote(1, 101);
    const Carga r = carrega(*importacao, lote,
                            arquivo(QStringLiteral("seq.txt"), QStringList{linhaERP("9500000001")}),
                            PadraoLayout::QuelmoraERP);
    EXPECT_EQ(r.situacao, Situacao::Erro);
    // The load stops with the sequence message itself, leaving no file row and the batch at D.
    EXPECT_EQ(r.mensagem,
              QStringLiteral("Sequence VORNA_VEN.SQ_IMPORTACAO_PRODUTO_ITEM não existe!"));
    EXPECT_EQ(arquivosDoLote(lote), 0);
    EXPECT_EQ(statusGravado(lote), QStringLiteral("D"));
    // The status line stays on the pass in which the failure happened.
    EXPECT_EQ(observador.textos.last(), QStringLiteral("Importando Arquivo..."));
}

TEST_P(ImportacaoArquivoBanco, ErroDeConversaoParaDepoisDeEntradasAnteriores)
{
    CabecalhoLote lote = criaLote(1, 101);
    LinhaFixa taraEmBranco = linhaERP("9600000002");
    taraEmBranco.em(91, "      ");
    const Carga r =
        carrega(*importacao, lote,
                arquivo(QStringLiteral("conv.txt"),
                        QStringList{linhaERP("          "), taraEmBranco, linhaERP("          ")}),
                PadraoLayout::QuelmoraERP);
    EXPECT_EQ(r.situacao, Situacao::Erro);
    EXPECT_EQ(r.mensagem,
              QStringLiteral("Valor \"\" não é um número válido (linha 2, posição 91 a 96)."));
    // Line 1's entry stays; line 3 was never checked.
    EXPECT_EQ(entradas(),
              (std::vector<Entrada>{{1, "182 a 206", "", "Número da Caixa não informado"}}));
    EXPECT_EQ(statusGravado(lote), QStringLiteral("D"));
    EXPECT_EQ(observador.textos.last(),
              QStringLiteral("Verificando integridade do conteúdo do arquivo..."));
}

TEST_P(ImportacaoArquivoBanco, ErroDeConversaoNaGravacaoDesfazOArquivo)
{
    CabecalhoLote lote = criaLote(1, 101);
    // A blank at 19 passes every content rule but fails conversion while items are stored, so the
    // file row already written must be rolled back.
    LinhaFixa pesagemEmBranco = linhaERP("9600000012");
    pesagemEmBranco.em(19, "      ");
    const Carga r = carrega(
        *importacao, lote,
        arquivo(QStringLiteral("conv2.txt"), QStringList{linhaERP("9600000011"), pesagemEmBranco}),
        PadraoLayout::QuelmoraERP);
    EXPECT_EQ(r.situacao, Situacao::Erro);
    EXPECT_EQ(r.mensagem,
              QStringLiteral("Valor \"\" não é um número válido (linha 2, posição 19 a 24)."));
    EXPECT_EQ(arquivosDoLote(lote), 0);
    EXPECT_EQ(itensDoLote(lote), 0);
    EXPECT_EQ(statusGravado(lote), QStringLiteral("D"));
}

// The storing pass asks for the product again; a registration removed in between refuses the
// whole file instead of storing the line under another line's product.
TEST_P(ImportacaoArquivoBanco, ProdutoSumidoAntesDaGravacaoRecusaOArquivo)
{
    CabecalhoLote lote = criaLote(1, 101);
    LinhaFixa outroProduto = linhaERP("9700000002");
    outroProduto.em(37, "100100100002");
    observador.aoMudarStatus = [this](const QString &texto) {
        if (texto == QStringLiteral("Importando Arquivo..."))
            exec(QStringLiteral("DELETE FROM VORNA_MAT.MATERIAL_FORNECEDOR WHERE "
                                "CODIGO_FORNECEDOR = 101 AND CODIGO_MATERIAL_FORNECEDOR = "
                                "'100100100002'"));
    };
    const Carga r =
        carrega(*importacao, lote,
                arquivo(QStringLiteral("sumiu.txt"),
                        QStringList{linhaERP("9700000001"), outroProduto, linhaERP("9700000003")}),
                PadraoLayout::QuelmoraERP);
    EXPECT_EQ(r.situacao, Situacao::Inconsistente);
    EXPECT_EQ(r.mensagem, Inconsistente);
    EXPECT_EQ(entradas(),
              (std::vector<Entrada>{{2, "37 a 48", "100100100002",
                                     "Produto (100100100002) não configurado para o fornecedor "
                                     "(Cadastro de Materiais -> Aba Compra -> Grupo "
                                     "Fornecedores)!  Linha (2)"}}));
    EXPECT_EQ(arquivosDoLote(lote), 0);
    EXPECT_EQ(itensDoLote(lote), 0);
    EXPECT_EQ(statusGravado(lote), QStringLiteral("D"));
    // The deletion was part of the rolled-back transaction.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM VORNA_MAT.MATERIAL_FORNECEDOR WHERE "
                                   "CODIGO_MATERIAL_FORNECEDOR = '100100100002'"))
                  .toInt(),
              1);
}

TEST_P(ImportacaoArquivoBanco, LoteDivergenteContinuaDivergenteAposSucesso)
{
    // The batch is created with status D in the table and in memory. A successful load must not
    // write the header, so it stays D.
    CabecalhoLote lote = criaLote(1, 102, QStringLiteral("D"));
    lote.status = QStringLiteral("D");
    const Carga r = carrega(*importacao, lote,
                            arquivo(QStringLiteral("ok.txt"), QStringList{linha218("9800000001")}),
                            PadraoLayout::TXT218);
    EXPECT_EQ(r.situacao, Situacao::Gravado) << r.mensagem.toStdString();
    EXPECT_EQ(statusGravado(lote), QStringLiteral("D"));
    EXPECT_EQ(gravacao->vezes, 0);
}

TEST_P(ImportacaoArquivoBanco, PreCondicoesLancamSemTocarNoLote)
{
    CabecalhoLote lote = criaLote(1, 101);
    const QString caminho = arquivo(QStringLiteral("p.txt"), QStringList{linhaERP("9900000001")});
    // Calls importaArquivo directly instead of carrega and returns the vorna::db::Error message,
    // or "sem erro" when nothing is thrown.
    const auto mensagem = [&](CabecalhoLote c, const QString &arq) {
        try {
            importacao->importaArquivo(c, arq, PadraoLayout::QuelmoraERP);
        } catch (const vorna::db::Error &e) {
            return e.message();
        }
        return QStringLiteral("sem erro");
    };
    // Company 0 counts as missing, like a null company.
    CabecalhoLote semEmpresa = lote;
    semEmpresa.codigoEmpresa = 0;
    EXPECT_EQ(mensagem(semEmpresa, caminho),
              QStringLiteral("ATENÇÃO! É necessário informar a empresa. Por favor verifique."));
    // With both company and supplier null, the company message comes first.
    semEmpresa.codigoEmpresa = QVariant();
    semEmpresa.codigoFornecedor = QVariant();
    EXPECT_EQ(mensagem(semEmpresa, caminho),
              QStringLiteral("ATENÇÃO! É necessário informar a empresa. Por favor verifique."));
    CabecalhoLote semFornecedor = lote;
    semFornecedor.codigoFornecedor = QVariant();
    EXPECT_EQ(mensagem(semFornecedor, caminho),
              QStringLiteral("ATENÇÃO! É necessário informar o fornecedor. Por favor verifique."));
    // A missing path and a path naming a folder give the same message.
    EXPECT_EQ(mensagem(lote, pasta.filePath(QStringLiteral("nao_ha.txt"))),
              QStringLiteral("ATENÇÃO! Aquivo informado não existe. Por favor verifique."));
    EXPECT_EQ(mensagem(lote, pasta.path()),
              QStringLiteral("ATENÇÃO! Aquivo informado não existe. Por favor verifique."));
    // None of these cases touches the batch, writes the header or reports a status.
    EXPECT_EQ(statusGravado(lote), QStringLiteral("P"));
    EXPECT_EQ(gravacao->vezes, 0);
    EXPECT_TRUE(observador.textos.isEmpty());
}

TEST_P(ImportacaoArquivoBanco, ValidacaoNaoGravaNemMudaOLote)
{
    CabecalhoLote lote = criaLote(1, 101);
    const QString bom = arquivo(QStringLiteral("v.txt"),
                                QStringList{linhaERP("9900000011"), linhaERP("9900000012", 447)});
    // Validation counts the lines but stores no file, so no file id is returned.
    const Carga r = valida(*importacao, lote, bom, PadraoLayout::QuelmoraERP);
    EXPECT_EQ(r.situacao, Situacao::Valido) << r.mensagem.toStdString();
    EXPECT_EQ(r.itens, 2);
    EXPECT_FALSE(r.idArquivo.has_value());
    EXPECT_EQ(arquivosDoLote(lote), 0);

    // Box 9000000001 is already imported in the demo data, so this file yields exactly one entry.
    const QString ruim = arquivo(QStringLiteral("v2.txt"), QStringList{linhaERP("9000000001")});
    const Carga r2 = valida(*importacao, lote, ruim, PadraoLayout::QuelmoraERP);
    EXPECT_EQ(r2.situacao, Situacao::Inconsistente);
    EXPECT_EQ(importacao->inconsistencias().count(), 1);
    EXPECT_EQ(statusGravado(lote), QStringLiteral("P"));
    EXPECT_EQ(gravacao->vezes, 0);
    EXPECT_FALSE(banco->inTransaction());
    // The sequences were not advanced.
    const Carga r3 = carrega(*importacao, lote, bom, PadraoLayout::QuelmoraERP);
    ASSERT_EQ(r3.situacao, Situacao::Gravado);
    EXPECT_EQ(*r3.idArquivo, 3);
}

TEST_P(ImportacaoArquivoBanco, ConsultasCompartilhadas)
{
    // Company 1 and supplier 101. A box counts as imported per company: 9000000001 for company 1
    // only, 9000000005 for company 2 only.
    ConsultasBanco empresa1(*banco, 1, 101);
    EXPECT_EQ(empresa1.caixaImportada(QStringLiteral("9000000001")), ArquivoDaCaixaImportada);
    for (const char *caixa : {"9000000002", "9000000003", "9000000004", "9000000005", "9000000006"})
        EXPECT_FALSE(empresa1.caixaImportada(QString::fromLatin1(caixa)).has_value()) << caixa;
    ConsultasBanco empresa2(*banco, 2, 101);
    EXPECT_FALSE(empresa2.caixaImportada(QStringLiteral("9000000001")).has_value());
    EXPECT_EQ(empresa2.caixaImportada(QStringLiteral("9000000005")), ArquivoDaCaixaImportada);

    EXPECT_EQ(empresa1.produto(QStringLiteral("100100100003"))->toLongLong(), 5003);
    // Product codes are looked up per supplier; 21801 belongs to supplier 102.
    EXPECT_FALSE(empresa1.produto(QStringLiteral("21801")).has_value()); // supplier 102's code
    // The integration checks take a supplier CNPJ, and species and age take an id as well; other
    // CNPJs and ids answer false.
    EXPECT_TRUE(empresa1.fornecedorIntegracao(CnpjBomCorte));
    EXPECT_FALSE(empresa1.fornecedorIntegracao(QStringLiteral("07452569000137")));
    EXPECT_TRUE(empresa1.especieIntegracao(CnpjBomCorte, 2));
    EXPECT_FALSE(empresa1.especieIntegracao(CnpjBomCorte, 3));
    EXPECT_TRUE(empresa1.idadeIntegracao(CnpjBomCorte, 3));
    EXPECT_FALSE(empresa1.idadeIntegracao(QStringLiteral("45327109000176"), 2));
}

TEST_P(ImportacaoArquivoBanco, ArquivoGrandeGravaCadaLinhaNaSuaOrdem)
{
    // More lines than one statement carries, the column set changing on every seventh line
    // (a box on a pallet has columns the others leave out).
    CabecalhoLote lote = criaLote(1, 101);
    QStringList linhas;
    // 450 lines, boxes "98" plus the index padded to eight digits. When i % 7 == 3 the pallet
    // field gets i + 1 padded to 20 digits (i = 3 gives pallet 4), so the set of filled columns
    // changes along the file.
    for (int i = 0; i < 450; ++i) {
        LinhaFixa l = linhaERP(QStringLiteral("98%1").arg(i, 8, 10, QLatin1Char('0')));
        if (i % 7 == 3)
            l.em(333, QStringLiteral("%1").arg(i + 1, 20, 10, QLatin1Char('0')));
        linhas.append(l);
    }
    const Carga r = carrega(*importacao, lote, arquivo(QStringLiteral("grande.txt"), linhas),
                            PadraoLayout::QuelmoraERP);
    ASSERT_EQ(r.situacao, Situacao::Gravado) << r.mensagem.toStdString();
    EXPECT_EQ(r.itens, 450);

    const QList<QVariantMap> gravados = itens(*r.idArquivo);
    ASSERT_EQ(gravados.size(), 450);
    for (int i = 0; i < 450; ++i) {
        SCOPED_TRACE(i);
        const QVariantMap &item = gravados.at(i);
        EXPECT_EQ(item.value("NUMERO_CAIXA").toString(),
                  QStringLiteral("98%1").arg(i, 8, 10, QLatin1Char('0')));
        // Only those lines have a pallet id; all others must keep it null.
        EXPECT_EQ(item.value("ID_PALLET").isNull(), i % 7 != 3);
        if (i > 0) {
            // Every item id is one above the previous one, so writing in several statements kept
            // line order and left no gaps.
            EXPECT_EQ(item.value("ID_IMPORTACAO_PRODUTO_ITEM").toLongLong(),
                      gravados.at(i - 1).value("ID_IMPORTACAO_PRODUTO_ITEM").toLongLong() + 1);
        }
    }
}

TEST_P(ImportacaoArquivoBanco, TextoGrandeGuardadoComCompressaoRapidaSoNaTransacao)
{
    // Skipped unless the server lists lz4 among the values allowed for default_toast_compression.
    if (!postgres())
        GTEST_SKIP() << "A compressão escolhida é a do PostgreSQL.";
    if (valor(QStringLiteral("SELECT COUNT(*) FROM pg_settings WHERE name = "
                             "'default_toast_compression' AND 'lz4' = ANY(enumvals)"))
            .toInt()
        == 0)
        GTEST_SKIP() << "Este servidor não tem lz4.";
    // The session's setting before the load, compared again at the end.
    const QString antes =
        valor(QStringLiteral("SELECT current_setting('default_toast_compression')")).toString();
    CabecalhoLote lote = criaLote(1, 101);
    QStringList linhas;
    for (int i = 0; i < 4000; ++i)
        linhas.append(linhaERP(QStringLiteral("97%1").arg(i, 8, 10, QLatin1Char('0'))));
    const QString caminho = arquivo(QStringLiteral("texto_grande.txt"), linhas);
    const Carga r = carrega(*importacao, lote, caminho, PadraoLayout::QuelmoraERP);
    ASSERT_EQ(r.situacao, Situacao::Gravado) << r.mensagem.toStdString();

    const QVariantMap id{{"ID", *r.idArquivo}};
    // pg_column_compression reports the method used for the stored value; the test expects lz4.
    EXPECT_EQ(valor(QStringLiteral("SELECT pg_column_compression(ARQUIVO) FROM "
                                   "VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO "
                                   "WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = :ID"),
                    id)
                  .toString(),
              QStringLiteral("lz4"));
    // The stored text must be byte for byte the file: lines joined with CRLF plus a final CRLF.
    EXPECT_EQ(valor(QStringLiteral("SELECT ARQUIVO FROM VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO "
                                   "WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = :ID"),
                    id)
                  .toString(),
              linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    EXPECT_EQ(valor(QStringLiteral("SELECT NOME_ARQUIVO FROM VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO "
                                   "WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = :ID"),
                    id)
                  .toString(),
              QStringLiteral("texto_grande.txt"));
    EXPECT_EQ(valor(QStringLiteral("SELECT ID_IMPORTACAO_PRODUTO FROM "
                                   "VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO "
                                   "WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = :ID"),
                    id)
                  .toLongLong(),
              lote.idImportacaoProduto);
    EXPECT_TRUE(valor(QStringLiteral("SELECT LAYOUT FROM VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO "
                                     "WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = :ID"),
                      id)
                    .isNull());
    // All 4000 items are stored under the batch.
    EXPECT_EQ(itensDoLote(lote), 4000);
    // The host's session keeps its own choice.
    EXPECT_EQ(
        valor(QStringLiteral("SELECT current_setting('default_toast_compression')")).toString(),
        antes);
}

TEST_P(ImportacaoArquivoBanco, CaixasAntecipadasRespondemComoUmaAUma)
{
    CabecalhoLote lote = criaLote(1, 101);
    // Stores box 9860000001 in this batch first, so the batch lookups have a known hit.
    ASSERT_EQ(carrega(*importacao, lote,
                      arquivo(QStringLiteral("lote1.txt"), QStringList{linhaERP("9860000001")}),
                      PadraoLayout::QuelmoraERP)
                  .situacao,
              Situacao::Gravado);

    // Known boxes among more than one statement's worth of unknown ones, a repeated box and
    // texts that must stay values, in SQL and in the list's own notation.
    QStringList caixas;
    // 5200 unknown boxes plus 7 more give 5207. With 5000 per statement that is two statements for
    // each kind of lookup: 5000 and then 207.
    for (int i = 0; i < 5200; ++i)
        caixas.append(QStringLiteral("77%1").arg(i, 8, 10, QLatin1Char('0')));
    // Known boxes, a repeated one, and texts with quotes, brackets, a backslash and accents, which
    // must come back as ordinary unknown or known values.
    caixas += {QStringLiteral("9000000001"),   QStringLiteral("9000000005"),
               QStringLiteral("9860000001"),   QStringLiteral("9860000001"),
               QStringLiteral("x' OR '1'='1"), QStringLiteral("a\"],[\"b\\"),
               QStringLiteral("caixa ção")};
    // Both companies, because imported boxes differ per company.
    for (int empresa : {1, 2}) {
        SCOPED_TRACE(empresa);
        ConsultasBanco umaAUma(*banco, empresa, 101, lote.idImportacaoProduto);
        ConsultasBanco antecipadas(*banco, empresa, 101, lote.idImportacaoProduto);
        antecipadas.defineCaixasPorConsulta(5000);
        antecipadas.antecipaCaixas(caixas);
        // antecipaCaixas runs both lookups (already imported, already in this batch) in advance;
        // each ran twice.
        EXPECT_EQ(antecipadas.execucoesCaixa(), 2);
        EXPECT_EQ(antecipadas.execucoesCaixaLote(), 2);
        for (const QString &caixa : caixas) {
            // Each answer must equal the one from a ConsultasBanco that asks box by box.
            ASSERT_EQ(antecipadas.caixaImportada(caixa), umaAUma.caixaImportada(caixa))
                << caixa.toStdString();
            ASSERT_EQ(antecipadas.caixaNoLote(caixa), umaAUma.caixaNoLote(caixa))
                << caixa.toStdString();
        }
        // Every answer came from the statements in advance.
        EXPECT_EQ(antecipadas.execucoesCaixa(), 2);
        EXPECT_EQ(antecipadas.execucoesCaixaLote(), 2);
    }
    // By default one statement, one round trip to the server, holds them all.
    ConsultasBanco empresa1(*banco, 1, 101, lote.idImportacaoProduto);
    empresa1.antecipaCaixas(caixas);
    EXPECT_EQ(empresa1.execucoesCaixa(), 1);
    EXPECT_EQ(empresa1.caixaImportada(QStringLiteral("9000000001")), ArquivoDaCaixaImportada);
    EXPECT_EQ(empresa1.caixaNoLote(QStringLiteral("9860000001")), QStringLiteral("lote1.txt"));
}

TEST_P(ImportacaoArquivoBanco, ProdutoConsultadoUmaVezPorPassagemECaixaPorLinha)
{
    // Three rounds of the same two product codes and one box lookup.
    ConsultasBanco consultas(*banco, 1, 101);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(consultas.produto(QStringLiteral("100100100001"))->toLongLong(), 5001);
        EXPECT_FALSE(consultas.produto(QStringLiteral("NADA")).has_value());
        consultas.caixaImportada(QStringLiteral("9000000001"));
    }
    // Product lookups are cached, misses included: one per distinct code, 2 in all. Box lookups
    // are not cached, 3 in all. novaPassagem clears the product cache, so the next lookup runs a
    // third statement.
    EXPECT_EQ(consultas.execucoesProduto(), 2);
    EXPECT_EQ(consultas.execucoesCaixa(), 3);
    consultas.novaPassagem();
    consultas.produto(QStringLiteral("100100100001"));
    EXPECT_EQ(consultas.execucoesProduto(), 3);
}

TEST_P(ImportacaoArquivoBanco, GravacaoDiretaDoCabecalho)
{
    // Header values changed only in memory: status D, layout 251, supplier 102.
    CabecalhoLote lote = criaLote(1, 101);
    lote.status = QStringLiteral("D");
    lote.layout = QStringLiteral("251");
    lote.codigoFornecedor = 102;
    GravacaoCabecalhoDireta direta(*banco);
    // Outside a transaction the direct writer stores at once and leaves none open.
    direta.grava(lote);
    EXPECT_FALSE(banco->inTransaction());
    EXPECT_EQ(statusGravado(lote), QStringLiteral("D"));
    EXPECT_EQ(valor(QStringLiteral("SELECT CODIGO_FORNECEDOR FROM VORNA_VEN.IMPORTACAO_PRODUTO "
                                   "WHERE ID_IMPORTACAO_PRODUTO = :ID"),
                    {{"ID", lote.idImportacaoProduto}})
                  .toInt(),
              102);
    // Inside an open transaction it joins it and goes with its rollback.
    banco->startTransaction();
    lote.status = QStringLiteral("C");
    direta.grava(lote);
    EXPECT_TRUE(banco->inTransaction());
    banco->rollback();
    EXPECT_EQ(statusGravado(lote), QStringLiteral("D"));
}

// Values the item columns cannot hold are refused alike on every database, before anything
// is stored: one case per layout and kind of value.
TEST_P(ImportacaoArquivoBanco, ValoresQueAsColunasNaoGuardamSaoRecusados)
{
    // One case per layout and kind of value: name for the trace, layout, supplier, the single line
    // and the one entry expected.
    struct Caso
    {
        const char *nome;
        PadraoLayout padrao;
        int fornecedor;
        QString linha;
        Entrada esperada;
    };
    const QString csv =
        QStringLiteral("9820000001;7001;01022024;01032024;21,358;0,100;1,000;0;2;SIF1");
    // Replaces fields by their 1-based number in the good CSV line; field 1 is the box.
    const auto csvCom = [&](std::initializer_list<std::pair<int, QString>> valores) {
        QStringList campos = csv.split(QLatin1Char(';'));
        for (const auto &[campo, valor] : valores)
            campos[campo - 1] = valor;
        return campos.join(QLatin1Char(';'));
    };
    // A string holding one NUL character, used inside fields and outside them.
    const QString nul(QChar(0));
    const QString maximoPeso = QStringLiteral(" (máximo 999999999,999)");
    const QString maximoInteiro = QStringLiteral(" (máximo 999999999999999999)");
    // Limits shown in the messages: weights up to 999999999,999 and integers up to
    // 999999999999999999.
    const QList<Caso> casos = {
        {"erp_quantidade_negativa",
         PadraoLayout::QuelmoraERP,
         101,
         linhaERP("9810000001").em(175, "-00001"),
         {1, "175 a 180", "-00001", "Quantidade negativa"}},
        {"erp_peso_com_expoente",
         PadraoLayout::QuelmoraERP,
         101,
         linhaERP("9810000002").em(150, "1e32  "),
         {1, "150 a 155", "1e32", "Valor acima do permitido para Peso Bruto" + maximoPeso}},
        {"erp_pallet_de_20_digitos",
         PadraoLayout::QuelmoraERP,
         101,
         linhaERP("9810000003").em(333, "12345678901234567890"),
         {1, "333 a 352", "12345678901234567890",
          "Valor acima do permitido para ID do Pallet" + maximoInteiro}},
        {"erp_pallet_no_limite",
         PadraoLayout::QuelmoraERP,
         101,
         linhaERP("9810000007").em(333, "1000000000000000000 "),
         {1, "333 a 352", "1000000000000000000",
          "Valor acima do permitido para ID do Pallet" + maximoInteiro}},
        {"erp_registro_abate_com_expoente",
         PadraoLayout::QuelmoraERP,
         101,
         linhaERP("9810000004", 447).em(425, "1e20     "),
         {1, "425 a 433", "1e20",
          "Valor acima do permitido para ID Registro Abate" + maximoInteiro}},
        {"erp_sigla_com_controle",
         PadraoLayout::QuelmoraERP,
         101,
         linhaERP("9810000005").em(147, "L\x01G"),
         {1, "147 a 149", "L\\x01G", "Sigla do Mercado com caractere de controle (\\x01)"}},
        {"erp_nul_fora_dos_campos",
         PadraoLayout::QuelmoraERP,
         101,
         linhaERP("9810000006").em(300, nul),
         {1, "300 a 300", "\\x00", "Caractere de controle (\\x00) não permitido"}},
        {"csv_liquido_negativo",
         PadraoLayout::CSV,
         101,
         csvCom({{5, "-21,358"}}),
         {1, "Peso Líquido", "-21,358", "Peso Líquido negativo"}},
        {"csv_pecas_com_expoente",
         PadraoLayout::CSV,
         101,
         csvCom({{9, "1e20"}}),
         {1, "Quantidade Peças", "1e20", "Valor acima do permitido para Quantidade" + maximoPeso}},
        {"csv_caixa_de_200_digitos",
         PadraoLayout::CSV,
         101,
         csvCom({{1, QString(200, QLatin1Char('9'))}}),
         {1, "Número Caixa", QString(200, QLatin1Char('9')),
          "Número da Caixa com mais de 50 caracteres"}},
        {"csv_sif_com_nul",
         PadraoLayout::CSV,
         101,
         csvCom({{10, "SI" + nul + "F1"}}),
         {1, "Código SIF", "SI\\x00F1", "Código SIF com caractere de controle (\\x00)"}},
        {"csv_soma_das_taras",
         PadraoLayout::CSV,
         101,
         csvCom({{6, "600000000"}, {7, "600000000"}}),
         {1, "Tara Interna e Tara Externa", "600000000e600000000",
          "Valor acima do permitido para Tara Total" + maximoPeso}},
        {"218_liquido_negativo",
         PadraoLayout::TXT218,
         102,
         linha218("9830000001").em(158, "-1000"),
         {1, "158 a 162", "-1000", "Peso Líquido negativo"}},
        {"218_caixa_com_controle",
         PadraoLayout::TXT218,
         102,
         linha218("983\x01"
                  "000002"),
         {1, "5 a 14", "983\\x01000002", "Número da Caixa com caractere de controle (\\x01)"}},
        {"251_quantidade_negativa",
         PadraoLayout::TXT251,
         102,
         linha251("0000000000000000009840001").em(138, "-01"),
         {1, "138 a 140", "-01", "Quantidade negativa"}},
        {"251_liquido_com_expoente",
         PadraoLayout::TXT251,
         102,
         linha251("0000000000000000009840002").em(82, "1e15  "),
         {1, "82 a 87", "1e15", "Valor acima do permitido para Peso Líquido" + maximoPeso}},
        {"251_liquido_no_limite",
         PadraoLayout::TXT251,
         102,
         // Thousandths: exactly one thousandth above the largest weight.
         linha251("0000000000000000009840003").em(82, "1e12  "),
         {1, "82 a 87", "1e12", "Valor acima do permitido para Peso Líquido" + maximoPeso}},
    };
    // Each case gets its own batch and a freshly opened inconsistency list, so earlier cases
    // cannot leak entries.
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        CabecalhoLote lote = criaLote(1, caso.fornecedor);
        importacao->inconsistencias().abre();
        const Carga r = carrega(
            *importacao, lote,
            arquivo(QString::fromLatin1(caso.nome) + ".txt", QStringList{caso.linha}), caso.padrao);
        EXPECT_EQ(r.situacao, Situacao::Inconsistente) << r.mensagem.toStdString();
        Entrada esperada = caso.esperada;
        // Entries keep only the first LarguraConteudo characters of the content, so the expected
        // content is cut the same way.
        esperada.conteudo = esperada.conteudo.left(Inconsistencia::LarguraConteudo);
        EXPECT_EQ(entradas(), std::vector<Entrada>{esperada});
        EXPECT_EQ(arquivosDoLote(lote), 0);
        EXPECT_EQ(itensDoLote(lote), 0);
    }
}

TEST_P(ImportacaoArquivoBanco, CaixaRepetidaNoArquivoOuEmOutroArquivoDoLote)
{
    CabecalhoLote lote = criaLote(1, 101);
    Carga r = carrega(*importacao, lote,
                      arquivo(QStringLiteral("repetida.txt"),
                              QStringList{linhaERP("9850000001"), linhaERP("9850000002"),
                                          linhaERP(" 9850000001")}),
                      PadraoLayout::QuelmoraERP);
    EXPECT_EQ(r.situacao, Situacao::Inconsistente) << r.mensagem.toStdString();
    // The entry names the file and the first line holding the box.
    EXPECT_EQ(entradas(),
              (std::vector<Entrada>{{3, "182 a 206", "9850000001",
                                     "A Caixa número (9850000001) está repetida no "
                                     "arquivo (repetida.txt), linha 1"}}));
    EXPECT_EQ(arquivosDoLote(lote), 0);

    importacao->inconsistencias().abre();
    r = carrega(*importacao, lote,
                arquivo(QStringLiteral("primeiro.txt"),
                        QStringList{linhaERP("9850000001"), linhaERP("9850000002")}),
                PadraoLayout::QuelmoraERP);
    ASSERT_EQ(r.situacao, Situacao::Gravado) << r.mensagem.toStdString();
    // primeiro.txt is stored in this batch, so a second file of the same batch repeating
    // 9850000002 is refused with the first file's name, and the batch keeps one file with two
    // items.
    r = carrega(*importacao, lote,
                arquivo(QStringLiteral("segundo.txt"),
                        QStringList{linhaERP("9850000003"), linhaERP("9850000002")}),
                PadraoLayout::QuelmoraERP);
    EXPECT_EQ(r.situacao, Situacao::Inconsistente) << r.mensagem.toStdString();
    EXPECT_EQ(entradas(),
              (std::vector<Entrada>{{2, "182 a 206", "9850000002",
                                     "A Caixa número (9850000002) já está no arquivo "
                                     "(primeiro.txt) deste lote"}}));
    EXPECT_EQ(arquivosDoLote(lote), 1);
    EXPECT_EQ(itensDoLote(lote), 2);

    // Another batch may hold the box until one of them is imported.
    CabecalhoLote outro = criaLote(1, 101);
    importacao->inconsistencias().abre();
    // A separate batch still accepts 9850000002, because primeiro.txt has not been imported.
    r = carrega(*importacao, outro,
                arquivo(QStringLiteral("outro.txt"), QStringList{linhaERP("9850000002")}),
                PadraoLayout::QuelmoraERP);
    EXPECT_EQ(r.situacao, Situacao::Gravado) << r.mensagem.toStdString();
}

TEST_P(ImportacaoArquivoBanco, CaixaNoLoteSoPerguntaQuandoOLoteTemArquivos)
{
    CabecalhoLote lote = criaLote(1, 101);
    // A batch without files answers every box with no value, and the lookup counter stays at zero.
    ConsultasBanco vazio(*banco, 1, 101, lote.idImportacaoProduto);
    EXPECT_FALSE(vazio.caixaNoLote(QStringLiteral("9860000001")).has_value());
    EXPECT_FALSE(vazio.caixaNoLote(QStringLiteral("9860000002")).has_value());
    EXPECT_EQ(vazio.execucoesCaixaLote(), 0);

    ASSERT_EQ(carrega(*importacao, lote,
                      arquivo(QStringLiteral("lote1.txt"), QStringList{linhaERP("9860000001")}),
                      PadraoLayout::QuelmoraERP)
                  .situacao,
              Situacao::Gravado);
    ConsultasBanco comArquivo(*banco, 1, 101, lote.idImportacaoProduto);
    // Once the batch has a file, each lookup runs a statement: three lookups, three executions.
    EXPECT_EQ(comArquivo.caixaNoLote(QStringLiteral("9860000001")), QStringLiteral("lote1.txt"));
    EXPECT_FALSE(comArquivo.caixaNoLote(QStringLiteral("9860000002")).has_value());
    // Bound as a value, never spliced into the statement.
    EXPECT_FALSE(comArquivo.caixaNoLote(QStringLiteral("x' OR '1'='1")).has_value());
    EXPECT_EQ(comArquivo.execucoesCaixaLote(), 3);
    // Without a batch nothing is in it.
    ConsultasBanco semLote(*banco, 1, 101);
    EXPECT_FALSE(semLote.caixaNoLote(QStringLiteral("9860000001")).has_value());
}

// A load in a transaction of its own writes the items while it checks them (SQLite); inside
// the caller's transaction the storing pass writes them. Both store the same rows.
TEST_P(ImportacaoArquivoBanco, GravacaoDuranteAVerificacaoGravaOQueAPassagemDeGravacaoGrava)
{
    // Cases cover each layout: a pallet line, a 447 line, an accented market code, decimal commas,
    // a non-ASCII SIF code and header document and series for 218 and 251.
    LinhaFixa comPallet = linhaERP("9870000003");
    comPallet.em(333, "00000000000000000077").em(353, "000150").em(365, "000200");
    LinhaFixa acentuada = linhaERP("9870000004");
    acentuada.em(147, QStringLiteral("LÇ"));
    const struct
    {
        PadraoLayout padrao;
        int fornecedor;
        QStringList linhas;
    } casos[] = {
        {PadraoLayout::QuelmoraERP,
         101,
         {linhaERP("9870000001"), linhaERP("9870000002", 447), comPallet, acentuada}},
        {PadraoLayout::CSV,
         101,
         {"9871000001;7001;01022024;01032024;21,358;0,100;1,000;0;2;SÍF",
          "9871000002;7002;02022024;02032024;10;0;0;10;1;"}},
        {PadraoLayout::TXT218, 102, {linha218("9872000001"), linha218("9872000002")}},
        {PadraoLayout::TXT251,
         102,
         {linha251("0000000000000000009873001"), linha251("0000000000000000009873002")}},
    };
    // Keys removed before comparing, since each load gets new item and file ids.
    const QStringList chaves{"ID_IMPORTACAO_PRODUTO_ITEM", "ID_IMPORTACAO_PRODUTO_ARQUIVO"};
    for (const auto &caso : casos) {
        SCOPED_TRACE(int(caso.padrao));
        const QString caminho =
            arquivo(QStringLiteral("mesmo%1.txt").arg(int(caso.padrao)), caso.linhas);
        // Indexed by the bool: [0] is a load with its own transaction, [1] a load inside the
        // caller's.
        QList<QVariantMap> gravados[2];
        for (const bool transacaoDoChamador : {false, true}) {
            CabecalhoLote lote = criaLote(1, caso.fornecedor);
            lote.numeroDocumento = QStringLiteral("4567");
            lote.serie = QStringLiteral("2");
            // The test opens and commits the transaction around the load, so the importer runs
            // inside one it did not start.
            if (transacaoDoChamador)
                banco->startTransaction();
            const Carga r = carrega(*importacao, lote, caminho, caso.padrao);
            if (transacaoDoChamador)
                banco->commit();
            ASSERT_EQ(r.situacao, Situacao::Gravado)
                << r.mensagem.toStdString() << " " << ::testing::PrintToString(entradas());
            QList<QVariantMap> linhas = itens(*r.idArquivo);
            for (QVariantMap &linha : linhas) {
                for (const QString &chave : chaves)
                    linha.remove(chave);
            }
            gravados[transacaoDoChamador] = linhas;
        }
        ASSERT_EQ(gravados[0].size(), caso.linhas.size());
        // Apart from the keys, the rows of both ways of storing must be equal.
        EXPECT_EQ(gravados[0], gravados[1]);
    }
}

// The storing pass asks for the products again: a code registered under another product
// since the checks stores its lines under the new one.
TEST_P(ImportacaoArquivoBanco, ProdutoTrocadoAntesDaGravacaoGravaONovo)
{
    CabecalhoLote lote = criaLote(1, 101);
    LinhaFixa outroProduto = linhaERP("9880000002");
    outroProduto.em(37, "100100100002");
    observador.aoMudarStatus = [this](const QString &texto) {
        if (texto == QStringLiteral("Importando Arquivo..."))
            exec(QStringLiteral("UPDATE VORNA_MAT.MATERIAL_FORNECEDOR SET CODIGO_MATERIAL = 1001 "
                                "WHERE CODIGO_FORNECEDOR = 101 AND CODIGO_MATERIAL_FORNECEDOR = "
                                "'100100100002'"));
    };
    const Carga r =
        carrega(*importacao, lote,
                arquivo(QStringLiteral("trocou.txt"),
                        QStringList{linhaERP("9880000001"), outroProduto, linhaERP("9880000003")}),
                PadraoLayout::QuelmoraERP);
    ASSERT_EQ(r.situacao, Situacao::Gravado) << r.mensagem.toStdString();
    const QList<QVariantMap> linhas = itens(*r.idArquivo);
    ASSERT_EQ(linhas.size(), 3);
    for (const QVariantMap &linha : linhas)
        EXPECT_EQ(linha["SEQUENCIAL_PRODUTO"].toLongLong(), 5001);
    // The file's own code is kept as written even though the product changed.
    EXPECT_EQ(linhas[1]["CODIGO_PRODUTO_ARQUIVO"].toString(), QStringLiteral("100100100002"));
}

// A product first seen deep in a large file is looked up while the items before it are
// being written: on PostgreSQL in the middle of a COPY, which must end before the look-up.
TEST_P(ImportacaoArquivoBanco, ProdutoNovoNoMeioDeArquivoGrandeGravaTodasAsLinhas)
{
    CabecalhoLote lote = criaLote(1, 101);
    QStringList linhas;
    for (int i = 0; i < 4000; ++i) {
        LinhaFixa l = linhaERP(QStringLiteral("96%1").arg(i, 8, 10, QLatin1Char('0')));
        if (i >= 3000)
            l.em(37, "100100100002");
        linhas.append(l);
    }
    const AvisosCapturados avisos("vorna.importacao.gravacao");
    const Carga r = carrega(*importacao, lote, arquivo(QStringLiteral("dois.txt"), linhas),
                            PadraoLayout::QuelmoraERP);
    ASSERT_EQ(r.situacao, Situacao::Gravado) << r.mensagem.toStdString();
    // Written while checked, not left to the storing pass.
    EXPECT_TRUE(avisos.avisos().isEmpty()) << avisos.avisos().join(u'|').toStdString();
    const QList<QVariantMap> gravados = itens(*r.idArquivo);
    ASSERT_EQ(gravados.size(), 4000);
    const QVariant primeiro = gravados.front().value("SEQUENCIAL_PRODUTO");
    const QVariant segundo = gravados.back().value("SEQUENCIAL_PRODUTO");
    ASSERT_FALSE(primeiro.isNull());
    ASSERT_FALSE(segundo.isNull());
    // The two products get different sequences, and each line keeps its own product and its box in
    // order.
    EXPECT_NE(primeiro.toLongLong(), segundo.toLongLong());
    for (int i = 0; i < 4000; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(gravados.at(i).value("SEQUENCIAL_PRODUTO").toLongLong(),
                  (i < 3000 ? primeiro : segundo).toLongLong());
        EXPECT_EQ(gravados.at(i).value("NUMERO_CAIXA").toString(),
                  QStringLiteral("96%1").arg(i, 8, 10, QLatin1Char('0')));
    }
}

// Thousands of lines are written while the later ones are still checked: a row the table
// refuses in the middle, or an inconsistency at the end, must leave nothing of the file.
TEST_P(ImportacaoArquivoBanco, ArquivoGrandeRecusadoNoMeioDaGravacaoNaoDeixaNada)
{
    tabelaRecusa(QStringLiteral("IMPORTACAO_PRODUTO_ITEM"),
                 QStringLiteral("NEW.NUMERO_CAIXA = '9700002500'"),
                 QStringLiteral("caixa recusada"));
    // Builds quantidade lines with boxes "97" plus the padded index; when repeteNoFim is set it
    // appends box 9700000007 again.
    const auto linhas = [](int quantidade, bool repeteNoFim) {
        QStringList l;
        for (int i = 0; i < quantidade; ++i)
            l.append(linhaERP(QStringLiteral("97%1").arg(i, 8, 10, QLatin1Char('0'))));
        if (repeteNoFim)
            l.append(linhaERP("9700000007"));
        return l;
    };
    CabecalhoLote lote = criaLote(1, 101);
    {
        SCOPED_TRACE("linha recusada pela tabela");
        const AvisosCapturados avisos("vorna.importacao.gravacao");
        const Carga r = carrega(*importacao, lote,
                                arquivo(QStringLiteral("recusada.txt"), linhas(4000, false)),
                                PadraoLayout::QuelmoraERP);
        EXPECT_EQ(r.situacao, Situacao::Erro);
        EXPECT_TRUE(r.mensagem.contains(QStringLiteral("caixa recusada")))
            << r.mensagem.toStdString();
        // The refused row gives one warning and an Erro whose message carries the table's text;
        // the file and all its items are gone.
        ASSERT_EQ(avisos.avisos().size(), 1) << avisos.avisos().join(u'|').toStdString();
        EXPECT_TRUE(avisos.avisos().front().contains(QStringLiteral("caixa recusada")));
        EXPECT_EQ(arquivosDoLote(lote), 0);
        EXPECT_EQ(itensDoLote(lote), 0);
    }
    {
        SCOPED_TRACE("inconsistência na última linha");
        importacao->inconsistencias().abre();
        const AvisosCapturados avisos("vorna.importacao.gravacao");
        const Carga r = carrega(*importacao, lote,
                                arquivo(QStringLiteral("repetida.txt"), linhas(2400, true)),
                                PadraoLayout::QuelmoraERP);
        EXPECT_EQ(r.situacao, Situacao::Inconsistente) << r.mensagem.toStdString();
        EXPECT_EQ(entradas(),
                  (std::vector<Entrada>{{2401, "182 a 206", "9700000007",
                                         "A Caixa número (9700000007) está repetida no "
                                         "arquivo (repetida.txt), linha 8"}}));
        EXPECT_TRUE(avisos.avisos().isEmpty()) << avisos.avisos().join(u'|').toStdString();
        EXPECT_EQ(arquivosDoLote(lote), 0);
        EXPECT_EQ(itensDoLote(lote), 0);
    }
}

// The file row may be stored while the lines are read: its refusal still refuses the load
// with the message of the file row and says where the early writing stopped.
TEST_P(ImportacaoArquivoBanco, RegistroDoArquivoRecusadoPelaTabelaNaoDeixaNada)
{
    // The condition 1 = 1 refuses every insert into the file table.
    tabelaRecusa(QStringLiteral("IMPORTACAO_PRODUTO_ARQUIVO"), QStringLiteral("1 = 1"),
                 QStringLiteral("arquivo recusado"));
    QStringList linhas;
    for (int i = 0; i < 1000; ++i)
        linhas.append(linhaERP(QStringLiteral("98%1").arg(i, 8, 10, QLatin1Char('0'))));
    CabecalhoLote lote = criaLote(1, 101);
    const AvisosCapturados avisos("vorna.importacao.gravacao");
    const Carga r = carrega(*importacao, lote, arquivo(QStringLiteral("mil.txt"), linhas),
                            PadraoLayout::QuelmoraERP);
    EXPECT_EQ(r.situacao, Situacao::Erro);
    // The load fails with the file row's message and its error, not an item message. The one
    // warning says the early writing stopped at the file row.
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Falha ao gravar o arquivo.\rErro: ")))
        << r.mensagem.toStdString();
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("arquivo recusado")))
        << r.mensagem.toStdString();
    ASSERT_EQ(avisos.avisos().size(), 1) << avisos.avisos().join(u'|').toStdString();
    EXPECT_TRUE(avisos.avisos().front().contains(QStringLiteral("o registro do arquivo")))
        << avisos.avisos().front().toStdString();
    EXPECT_EQ(arquivosDoLote(lote), 0);
    EXPECT_EQ(itensDoLote(lote), 0);
}

// One instance of every test per backend listed by backends(), each named by backendParamName.
INSTANTIATE_TEST_SUITE_P(Bancos, ImportacaoArquivoBanco,
                         ::testing::ValuesIn(vorna::test::backends()),
                         vorna::test::backendParamName);

} // namespace
