// Commit of a batch into the reception tables, on the demo ERP database.

#include "ApoioCommit.h"
#include "Desfecho.h"
#include "TestErp.h"
#include "import/ImportacaoLote.h"
#include "import/Leiaute218.h"
#include "import/ObservadorImportacao.h"
#include "session/U_VORNA.h"

using namespace vorna;
using namespace vorna::importacao;
using namespace vorna::importacao::teste;

namespace {

// These texts are compared exactly by the tests below, including the accents and the embedded
// \r\n.
const QString MsgDocumento =
    QStringLiteral("ATENÇÃO! O campo \"Documento\" é Obrigatório. \r\nPor favor verifique!");
const QString MsgSerie =
    QStringLiteral("ATENÇÃO! O campo \"Série\" é Obrigatório. \r\nPor favor verifique!");
const QString MsgSituacao =
    QStringLiteral("ATENÇÃO! Para Gerar Consistencia Item Recepção a importação de produtos\r\n"
                   "deverá estar com a situação Pendente ou Divergente. Por favor verifique.");
const QString MsgTipoMovimentacao = QStringLiteral(
    "ATENÇÃO! Deverá ser parametrizado o Tipo de Movimentação para Recepção de Importação de "
    "Produtos\r\nParâmetros Produção, aba Estoque, sub aba Recepção. Por favor verifique.");

// Fixture built on BancoDemo's helpers (insereLote, insereArquivo, insereItem, vinculos and
// others). The parameter is the backend, as the comparison with test::Backend further down shows.
class ImportaProdutos : public BancoDemo
{
protected:
    // Batch 100 of company 2: two files, three boxes whose keys are not in file order.
    CabecalhoLote loteTresItens(const QString &status = StatusPendente,
                                const QString &layout = QStringLiteral("CSV"))
    {
        // Item 1001 sits in the second file and 1002 is inserted first. A commit that followed
        // file or insert order would break the increasing-key check in the first test. The series
        // " 2 " carries spaces that the commit must tolerate, since that test expects series 2.
        CabecalhoLote c = insereLote(100, 2, status, layout);
        insereArquivo(100, 100);
        insereArquivo(101, 100);
        insereItem(1002, 100);
        insereItem(1000, 100);
        insereItem(1001, 101);
        c.numeroDocumento = QStringLiteral("123");
        c.serie = QStringLiteral(" 2 ");
        return c;
    }
};

// Records every progress start and step, so the test can check the announced maximum and the exact
// sequence of values.
class Progresso : public ObservadorImportacao
{
public:
    void inicioProgresso(int maximo) override { inicios.append(maximo); }
    void progresso(int valor) override { valores.append(valor); }
    QList<int> inicios;
    QList<int> valores;
};

TEST_P(ImportaProdutos, PrimeiraImportacaoCriaRomaneioEUmaLinhaPorItemEmOrdem)
{
    // Starts from "D" to show that a divergent batch is accepted for commit as well as a pending
    // one.
    CabecalhoLote c = loteTresItens(StatusDivergente);
    const qint64 romaneiosAntes = romaneios();
    GravacaoEspia gravacao(db());
    Progresso progresso;

    const Desfecho r =
        desfecho([&] { ImportacaoLote(db(), gravacao, &progresso).importaProdutos(c); });

    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(romaneiosAntes + 1, romaneios());
    ASSERT_FALSE(c.sequencialRomaneio.isNull());
    EXPECT_EQ(c.status, StatusImportado);
    EXPECT_EQ(c.usuarioProcessamento.toString(), session::UsuarioBanco(db()));
    EXPECT_TRUE(c.dataImportacao.toDateTime().isValid());

    const QVariantMap cab = cabecalhoGravado(100);
    EXPECT_EQ(cab.value("STATUS").toString(), StatusImportado);
    EXPECT_EQ(cab.value("SEQUENCIAL_ROMANEIO").toLongLong(), c.sequencialRomaneio.toLongLong());
    EXPECT_EQ(cab.value("USUARIO_PROCESSAMENTO").toString(), session::UsuarioBanco(db()));
    EXPECT_TRUE(db::toDateTime(cab.value("DATA_IMPORTACAO")).isValid());

    const QVariantMap rom =
        linha(QStringLiteral("SELECT * FROM VORNA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R"),
              {{QStringLiteral("R"), c.sequencialRomaneio}});
    ASSERT_FALSE(rom.isEmpty());
    const QDate hoje = session::DataServidor(db()).date();
    EXPECT_EQ(rom.value("CODIGO_EMPRESA").toInt(), 2);
    EXPECT_EQ(db::toDate(rom.value("DATA")), hoje);
    EXPECT_EQ(db::toDate(rom.value("DATA_SAIDA")), hoje);
    EXPECT_EQ(rom.value("FRETE").toString(), QStringLiteral("D"));
    // Fixed values the romaneio row must carry. Each one is read as a double, so numeric columns
    // compare alike on every backend.
    const std::pair<const char *, int> constantes[] = {{"KM_FINAL", 0},
                                                       {"KM_INICIAL", 0},
                                                       {"VALE", 0},
                                                       {"EXPEDIDO", 1},
                                                       {"SOBRA", 0},
                                                       {"EM_EXPEDICAO", 0},
                                                       {"IMPRESSO_FATURAMENTO", 0},
                                                       {"IMPRESSO_ESTOQUE", 0},
                                                       {"NAO_POSSUI_BO", 0},
                                                       {"NAO_POSSUI_CHEQUE", 0},
                                                       {"LIBERADO", 1},
                                                       {"VALOR_FRETE", 0},
                                                       {"PAGAR_DESCARGA", 0},
                                                       {"PAGAR_ENTREGA", 0},
                                                       {"DESPESA_ADICIONAL_FRETE", 0},
                                                       {"EXPEDICAO_PALM", 0}};
    // Checks the column exists first. A missing column would otherwise give an invalid value that
    // reads as 0 and passes the zero checks.
    for (const auto &[coluna, esperado] : constantes) {
        ASSERT_TRUE(rom.contains(QLatin1String(coluna))) << coluna;
        EXPECT_EQ(rom.value(QLatin1String(coluna)).toDouble(), esperado) << coluna;
    }

    const QList<Vinculo> itens = vinculos(100);
    ASSERT_EQ(itens.size(), 3);
    EXPECT_EQ(consistenciasDoRomaneio(c.sequencialRomaneio), 3);
    // Starting at 0 and requiring each key to be greater than the last proves the rows were
    // created in the order vinculos returns, which is item key order.
    qint64 anterior = 0;
    for (const Vinculo &v : itens) {
        ASSERT_FALSE(v.consistencia.isNull()) << v.item;
        // Rows are drawn in item key order, whatever file the item came from.
        EXPECT_GT(v.consistencia.toLongLong(), anterior) << v.item;
        anterior = v.consistencia.toLongLong();
        EXPECT_EQ(v.documento, 123);
        EXPECT_EQ(v.serie, 2);
    }

    // Every column of one row.
    const QVariantMap row = consistencia(itens[1].consistencia);
    EXPECT_EQ(row.value("CODIGO_EMPRESA_ORIGEM").toInt(), 2);
    EXPECT_EQ(row.value("CODIGO_EMPRESA_DESTINO").toInt(), 2);
    EXPECT_EQ(row.value("SEQUENCIAL_ROMANEIO").toLongLong(), c.sequencialRomaneio.toLongLong());
    EXPECT_EQ(row.value("NUMERO_CAIXA").toString(), QStringLiteral("CX1001"));
    EXPECT_EQ(db::toDate(row.value("DATA_PRODUCAO")), QDate(2024, 3, 1));
    EXPECT_EQ(db::toDate(row.value("DATA_IMPRESSA")), QDate(2024, 3, 1));
    EXPECT_EQ(row.value("SEQUENCIAL_PRODUTO").toInt(), 5002);
    EXPECT_DOUBLE_EQ(row.value("PESO").toDouble(), 24.125);
    EXPECT_EQ(row.value("TIPO_MOVIMENTO").toInt(), 41);
    EXPECT_EQ(row.value("ESPECIE_MOVIMENTO").toString(), QStringLiteral("REC"));
    for (const char *zero : {"ESTORNO", "SEGUNDA_VIA", "REPROCESSAMENTO", "REIMPRESSAO"}) {
        ASSERT_TRUE(row.contains(QLatin1String(zero))) << zero;
        EXPECT_EQ(row.value(QLatin1String(zero)).toDouble(), 0) << zero;
    }
    EXPECT_DOUBLE_EQ(row.value("QUANTIDADE").toDouble(), 3);
    EXPECT_DOUBLE_EQ(row.value("TARA_TOTAL").toDouble(), 1.75);
    EXPECT_DOUBLE_EQ(row.value("TARA_EMBALAGEM").toDouble(), 0.25);
    EXPECT_DOUBLE_EQ(row.value("TARA_CAIXA").toDouble(), 1.5);
    EXPECT_EQ(db::toDate(row.value("DATA_VALIDADE")), QDate(2024, 6, 1));
    EXPECT_EQ(row.value("NUMERO_DOCUMENTO").toDouble(), 123);
    EXPECT_EQ(row.value("NUMERO_NOTA_SAIDA").toDouble(), 123);
    EXPECT_EQ(row.value("SERIE").toDouble(), 2);
    EXPECT_EQ(row.value("BANDA").toString(), QStringLiteral("2"));
    EXPECT_EQ(row.value("SEQUENCIA_ABATE").toDouble(), 17);
    EXPECT_EQ(db::toDate(row.value("DATA_ABATE")), QDate(2024, 2, 27));
    EXPECT_EQ(row.value("ID_ESPECIE").toDouble(), 1);
    EXPECT_EQ(row.value("SEXO").toString(), QStringLiteral("F"));
    EXPECT_EQ(row.value("ID_IDADE").toDouble(), 2);
    EXPECT_EQ(row.value("DIA").toString(), QStringLiteral("DIA77"));
    EXPECT_EQ(row.value("ID_REGISTRO_ABATE").toDouble(), 880);
    EXPECT_EQ(row.value("CNPJ_FORNECEDOR").toString(), QStringLiteral("11222333000181"));
    EXPECT_EQ(row.value("SIGLA_MERCADO").toString(), QStringLiteral("ME"));
    EXPECT_EQ(row.value("CODIGO_SIF").toString(), QStringLiteral("4321"));

    // The header went in with the reception rows, not after them.
    EXPECT_EQ(gravacao.status, QStringList{StatusImportado});
    EXPECT_EQ(gravacao.emTransacao, QList<bool>{true});
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(progresso.inicios, QList<int>{3});
    EXPECT_EQ(progresso.valores, (QList<int>{1, 2, 3}));
}

// The layout is 251. Items with ID_PALLET 7 and 12 get the pallet columns. A value of 0 or null
// counts as no pallet, and those rows keep the table defaults.
TEST_P(ImportaProdutos, ColunasDePalletSoParaCaixasNoPallet)
{
    // Batch of company 2 (parameter 0) while the session's company is 1 (parameter 1).
    CabecalhoLote c = insereLote(100, 2, StatusPendente, QStringLiteral("251"));
    insereArquivo(100, 100);
    struct Caso
    {
        qint64 item;
        QVariant idPallet;
        bool pallet;
    };
    const Caso casos[] = {
        {1000, 7, true},
        {1001, 0, false},
        {1002, QVariant(), false},
        {1003, 12, true},
    };
    for (const Caso &caso : casos)
        insereItem(caso.item, 100, {{QStringLiteral("ID_PALLET"), caso.idPallet}});
    c.numeroDocumento = QStringLiteral("1");
    c.serie = QStringLiteral("1");
    // The session's company is 1, whose pallet parameter is 1, and that is the value
    // DESMONTAR_AUTOMATICO_PALLET takes even though the batch belongs to company 2.
    ASSERT_EQ(session::EmpresaAtual(db()), 1);

    GravacaoEspia gravacao(db());
    const Desfecho r = desfecho([&] { ImportacaoLote(db(), gravacao).importaProdutos(c); });
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();

    const QList<Vinculo> itens = vinculos(100);
    ASSERT_EQ(itens.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const Caso &caso = casos[i];
        ASSERT_EQ(itens[i].item, caso.item);
        const QVariantMap row = consistencia(itens[i].consistencia);
        ASSERT_FALSE(row.isEmpty()) << caso.item;
        if (caso.pallet) {
            EXPECT_EQ(row.value("ID_PALLET").toDouble(), caso.idPallet.toDouble()) << caso.item;
            EXPECT_EQ(row.value("SEQUENCIAL_PRODUTO_PALLET").toInt(), 5002) << caso.item;
            EXPECT_EQ(row.value("DESTINO_PALLET").toString(), QStringLiteral("PRD")) << caso.item;
            EXPECT_EQ(row.value("DESMONTAR_AUTOMATICO_PALLET").toDouble(), 1) << caso.item;
            EXPECT_EQ(row.value("TIPO_PALLET").toString(), QStringLiteral("N")) << caso.item;
            EXPECT_DOUBLE_EQ(row.value("TARA_PALLET").toDouble(), 20.5) << caso.item;
            EXPECT_DOUBLE_EQ(row.value("TARA_RACK_PALLET").toDouble(), 3.25) << caso.item;
            EXPECT_DOUBLE_EQ(row.value("TARA_STRECH_PALLET").toDouble(), 0.375) << caso.item;
            EXPECT_DOUBLE_EQ(row.value("TARA_CANTONEIRA_PALLET").toDouble(), 0.625) << caso.item;
        } else {
            // The table's defaults, although the item carries pallet tares.
            EXPECT_EQ(row.value("ID_PALLET").toDouble(), 0) << caso.item;
            EXPECT_EQ(row.value("SEQUENCIAL_PRODUTO_PALLET").toDouble(), 0) << caso.item;
            EXPECT_EQ(row.value("DESTINO_PALLET").toString(), QStringLiteral("SEM")) << caso.item;
            EXPECT_EQ(row.value("DESMONTAR_AUTOMATICO_PALLET").toDouble(), 0) << caso.item;
            EXPECT_EQ(row.value("TIPO_PALLET").toString(), QStringLiteral("N")) << caso.item;
            for (const char *tara : {"TARA_PALLET", "TARA_RACK_PALLET", "TARA_STRECH_PALLET",
                                     "TARA_CANTONEIRA_PALLET"})
                EXPECT_EQ(row.value(QLatin1String(tara)).toDouble(), 0) << caso.item << tara;
        }
    }
}

TEST_P(ImportaProdutos, DesmontarPalletVemDaEmpresaDaSessao)
{
    // The parameter per company: company 1 gives 1, company 2 gives 0, and company 77, which has
    // no parameter row, also gives 0.
    const std::pair<int, double> casos[] = {{1, 1}, {2, 0}, {77, 0}};
    for (const auto &[empresa, esperado] : casos)
        EXPECT_EQ(parametroDesmontarPallet(db(), empresa), esperado) << empresa;

    // Session company 2 now: its parameter (0) reaches the pallet box of a company-1 batch.
    exec(db().dialect().procedureCall(QStringLiteral("VORNA.PKG_VORNA.SET_EMPRESA"),
                                      {QStringLiteral(":EMPRESA")}),
         {{QStringLiteral("EMPRESA"), 2}});
    // After the switch, a company-1 batch with a pallet box gets DESMONTAR 0 from session company
    // 2, while DESTINO_PALLET stays "PRD".
    ASSERT_EQ(session::EmpresaAtual(db()), 2);
    CabecalhoLote c = insereLote(100, 1, StatusPendente, QStringLiteral("206"));
    insereArquivo(100, 100);
    insereItem(1000, 100, {{QStringLiteral("ID_PALLET"), 5}});
    GravacaoEspia gravacao(db());
    ASSERT_TRUE(desfecho([&] { ImportacaoLote(db(), gravacao).importaProdutos(c); }).ok);
    const QVariantMap row = consistencia(vinculos(100).value(0).consistencia);
    EXPECT_EQ(row.value("DESTINO_PALLET").toString(), QStringLiteral("PRD"));
    EXPECT_EQ(row.value("DESMONTAR_AUTOMATICO_PALLET").toDouble(), 0);
}

TEST_P(ImportaProdutos, DataAbateDaEtiquetaOuDoAbate)
{
    CabecalhoLote c = insereLote(100, 1, StatusPendente, QStringLiteral("206"));
    insereArquivo(100, 100);
    struct Caso
    {
        qint64 item;
        QVariant etiqueta;
        QDate esperado;
    };
    // A real date on the label wins. A null label, or the day-zero date, falls back to the
    // slaughter date 2024-02-27.
    const Caso casos[] = {
        {1000, QVariant(), QDate(2024, 2, 27)},
        {1001, QDate(2024, 2, 20), QDate(2024, 2, 20)},
        {1002, QDate(1899, 12, 30), QDate(2024, 2, 27)}, // day zero
    };
    for (const Caso &caso : casos)
        insereItem(caso.item, 100, {{QStringLiteral("DATA_ABATE_ETIQUETA"), caso.etiqueta}});
    GravacaoEspia gravacao(db());
    ASSERT_TRUE(desfecho([&] { ImportacaoLote(db(), gravacao).importaProdutos(c); }).ok);
    const QList<Vinculo> itens = vinculos(100);
    ASSERT_EQ(itens.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(db::toDate(consistencia(itens[i].consistencia).value("DATA_ABATE")),
                  casos[i].esperado)
            << casos[i].item;
}

TEST_P(ImportaProdutos, DocumentoESerieSeguemOLeiaute)
{
    // The file says 555/3 on every item; the clerk typed 123/2 (or nothing, or junk, for the
    // ERP layout, which never asks).
    struct Caso
    {
        QString layout;
        QString documento;
        QString serie;
        double docRecepcao;
        double serieRecepcao;
        double docItem;
        double serieItem;
    };
    // Layout 206 uses the file's 555/3 everywhere, whatever was typed. CSV and 218 use the typed
    // 123/2 for both the reception rows and the items. Layout 251 puts the file's 555/3 on the
    // reception rows and the typed 123/2 on the items.
    const Caso casos[] = {
        {QStringLiteral("206"), QString(), QString(), 555, 3, 555, 3},
        {QStringLiteral("206"), QStringLiteral("abc"), QStringLiteral(" "), 555, 3, 555, 3},
        {QStringLiteral("CSV"), QStringLiteral("123"), QStringLiteral("2"), 123, 2, 123, 2},
        {QStringLiteral("218"), QStringLiteral("123"), QStringLiteral("2"), 123, 2, 123, 2},
        {QStringLiteral("251"), QStringLiteral("123"), QStringLiteral("2"), 555, 3, 123, 2},
    };
    // Each case uses its own batch id, starting at 100, and item keys lote*10 and lote*10+1, so no
    // case reads rows left by an earlier one.
    qint64 lote = 100;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.layout.toStdString() + " [" + caso.documento.toStdString() + "]");
        CabecalhoLote c = insereLote(lote, 1, StatusPendente, caso.layout);
        insereArquivo(lote, lote);
        insereItem(lote * 10, lote);
        insereItem(lote * 10 + 1, lote);
        c.numeroDocumento = caso.documento;
        c.serie = caso.serie;
        GravacaoEspia gravacao(db());
        const Desfecho r = desfecho([&] { ImportacaoLote(db(), gravacao).importaProdutos(c); });
        ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
        const QList<Vinculo> itens = vinculos(lote);
        ASSERT_EQ(itens.size(), 2);
        for (const Vinculo &v : itens) {
            const QVariantMap row = consistencia(v.consistencia);
            EXPECT_EQ(row.value("NUMERO_DOCUMENTO").toDouble(), caso.docRecepcao);
            EXPECT_EQ(row.value("NUMERO_NOTA_SAIDA").toDouble(), caso.docRecepcao);
            EXPECT_EQ(row.value("SERIE").toDouble(), caso.serieRecepcao);
            EXPECT_EQ(v.documento, caso.docItem);
            EXPECT_EQ(v.serie, caso.serieItem);
        }
        ++lote;
    }
}

TEST_P(ImportaProdutos, DocumentoOuSerieAusentesRecusadosAntesDeTudo)
{
    struct Caso
    {
        QString layout;
        QString documento;
        QString serie;
        QString mensagem;
    };
    // Blank or whitespace-only text counts as missing. The document is checked before the series,
    // so the 218 case with both missing reports the document.
    const Caso casos[] = {
        {QStringLiteral("CSV"), QString(), QStringLiteral("2"), MsgDocumento},
        {QStringLiteral("218"), QStringLiteral("   "), QString(), MsgDocumento},
        {QStringLiteral("251"), QStringLiteral("123"), QString(), MsgSerie},
        {QStringLiteral("CSV"), QStringLiteral("123"), QStringLiteral("  "), MsgSerie},
    };
    CabecalhoLote original = loteTresItens(StatusPendente);
    const qint64 romaneiosAntes = romaneios();
    const qint64 consistenciasAntes = consistencias();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.layout.toStdString());
        CabecalhoLote c = original;
        c.layout = caso.layout;
        c.numeroDocumento = caso.documento;
        c.serie = caso.serie;
        GravacaoEspia gravacao(db());
        const Desfecho r = desfecho([&] { ImportacaoLote(db(), gravacao).importaProdutos(c); });
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, caso.mensagem);
        // Refused before anything is written: no header save happened, the status stays "P" in
        // memory and in the table, and, checked after the loop, no romaneio or reception row was
        // added.
        EXPECT_TRUE(gravacao.status.isEmpty());
        EXPECT_EQ(c.status, StatusPendente);
        EXPECT_EQ(cabecalhoGravado(100).value("STATUS").toString(), StatusPendente);
    }
    EXPECT_EQ(romaneios(), romaneiosAntes);
    EXPECT_EQ(consistencias(), consistenciasAntes);
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(ImportaProdutos, DocumentoDigitadoNaoNumericoDesfazEMarcaDivergente)
{
    const std::pair<QString, QString> casos[] = {
        {QStringLiteral("12A"), QStringLiteral("2")},
        {QStringLiteral("123"), QStringLiteral("X")},
    };
    for (const auto &[documento, serie] : casos) {
        SCOPED_TRACE(documento.toStdString() + "/" + serie.toStdString());
        // Drops header 100 so that loteTresItens can insert it again for the next case.
        exec(QStringLiteral(
            "DELETE FROM VORNA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = 100"));
        CabecalhoLote c = loteTresItens(StatusPendente, QStringLiteral("218"));
        c.numeroDocumento = documento;
        c.serie = serie;
        const qint64 romaneiosAntes = romaneios();
        const qint64 consistenciasAntes = consistencias();
        GravacaoEspia gravacao(db());
        const Desfecho r = desfecho([&] { ImportacaoLote(db(), gravacao).importaProdutos(c); });
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.mensagem.isEmpty());
        // Unlike a missing field, a typed value that is not a number is found inside the commit.
        // Everything is rolled back, the batch is marked "D" with no romaneio, and the items keep
        // the file's document 555.
        EXPECT_EQ(c.status, StatusDivergente);
        EXPECT_TRUE(c.sequencialRomaneio.isNull());
        EXPECT_EQ(cabecalhoGravado(100).value("STATUS").toString(), StatusDivergente);
        EXPECT_TRUE(cabecalhoGravado(100).value("SEQUENCIAL_ROMANEIO").isNull());
        EXPECT_EQ(romaneios(), romaneiosAntes);
        EXPECT_EQ(consistencias(), consistenciasAntes);
        for (const Vinculo &v : vinculos(100)) {
            EXPECT_TRUE(v.consistencia.isNull());
            EXPECT_EQ(v.documento, 555);
        }
        EXPECT_FALSE(db().inTransaction());
    }
}

// The failure comes from company 3's setup. The header is saved once, with "D", outside any
// transaction, and no reception row or romaneio is written.
TEST_P(ImportaProdutos, EmpresaSemTipoDeMovimentacaoTerminaDivergenteSemRecepcao)
{
    // Company 3 has a parameter row but no movement type for the reception.
    CabecalhoLote c = insereLote(100, 3, StatusPendente, QStringLiteral("206"));
    insereArquivo(100, 100);
    insereItem(1000, 100);
    const qint64 romaneiosAntes = romaneios();
    const qint64 consistenciasAntes = consistencias();
    GravacaoEspia gravacao(db());

    const Desfecho r = desfecho([&] { ImportacaoLote(db(), gravacao).importaProdutos(c); });

    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, MsgTipoMovimentacao);
    EXPECT_EQ(c.status, StatusDivergente);
    EXPECT_EQ(cabecalhoGravado(100).value("STATUS").toString(), StatusDivergente);
    EXPECT_EQ(gravacao.status, QStringList{StatusDivergente});
    EXPECT_EQ(gravacao.emTransacao, QList<bool>{false});
    EXPECT_EQ(romaneios(), romaneiosAntes);
    EXPECT_EQ(consistencias(), consistenciasAntes);
    EXPECT_TRUE(vinculos(100).value(0).consistencia.isNull());
}

TEST_P(ImportaProdutos, LoteGrandeLigaCadaItemASuaLinhaDeRecepcao)
{
    // More items than one statement carries, every seventh box on a pallet (its own columns).
    CabecalhoLote c = insereLote(100, 2, StatusPendente, QStringLiteral("CSV"));
    insereArquivo(100, 100);
    // Pallets go to items with i % 7 == 3 and get id i + 1. For example, i = 3 gets pallet 4 with
    // "PRD", and i = 4 gets 0 with "SEM".
    for (int i = 0; i < 450; ++i)
        insereItem(5000 + i, 100,
                   {{QStringLiteral("ID_PALLET"), i % 7 == 3 ? QVariant(i + 1) : QVariant()}});
    c.numeroDocumento = QStringLiteral("77");
    c.serie = QStringLiteral("4");
    GravacaoEspia gravacao(db());
    const Desfecho r = desfecho([&] { ImportacaoLote(db(), gravacao).importaProdutos(c); });
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();

    const QList<Vinculo> itens = vinculos(100);
    ASSERT_EQ(itens.size(), 450);
    for (int i = 0; i < 450; ++i) {
        SCOPED_TRACE(i);
        const Vinculo &v = itens.at(i);
        EXPECT_EQ(v.documento, 77);
        EXPECT_EQ(v.serie, 4);
        if (i > 0) {
            // The reception keys must be consecutive in item order, so every item is linked to its
            // own row even across several statements.
            EXPECT_EQ(v.consistencia.toLongLong(), itens.at(i - 1).consistencia.toLongLong() + 1);
        }
        const QVariantMap linha = consistencia(v.consistencia);
        EXPECT_EQ(linha.value("NUMERO_CAIXA").toString(), QStringLiteral("CX%1").arg(5000 + i));
        // Off a pallet the table's defaults: no pallet, destination "SEM".
        EXPECT_EQ(linha.value("ID_PALLET").toInt(), i % 7 == 3 ? i + 1 : 0);
        EXPECT_EQ(linha.value("DESTINO_PALLET").toString(),
                  i % 7 == 3 ? QStringLiteral("PRD") : QStringLiteral("SEM"));
        EXPECT_EQ(linha.value("NUMERO_DOCUMENTO").toDouble(), 77);
    }
}

TEST_P(ImportaProdutos, NaTransacaoDoChamadorAFalhaDeixaOFimAoChamador)
{
    CabecalhoLote c = insereLote(100, 3, StatusPendente, QStringLiteral("206"));
    insereArquivo(100, 100);
    insereItem(1000, 100);
    GravacaoEspia gravacao(db());

    // The caller's transaction is open, so the commit may neither end it nor save the "D" mark.
    // The status only changes if the caller chooses, and here the caller rolls back, which leaves
    // "P".
    db().startTransaction();
    const Desfecho r = desfecho([&] { ImportacaoLote(db(), gravacao).importaProdutos(c); });
    // Neither a nested transaction refused nor the caller's one ended or marked.
    EXPECT_EQ(r.mensagem, MsgTipoMovimentacao);
    EXPECT_TRUE(db().inTransaction());
    EXPECT_TRUE(gravacao.status.isEmpty());
    db().rollback();
    EXPECT_EQ(cabecalhoGravado(100).value("STATUS").toString(), StatusPendente);
}

TEST_P(ImportaProdutos, SerieDigitadaLidaIgualPeloLeitor218EPelaImportacao)
{
    const QLocale brasil = localeNumeros(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QLocale eua = localeNumeros(QLocale(QLocale::English, QLocale::UnitedStates));
    // Box, product, net and gross weights, production and expiry dates of a 218 line.
    QString linha(218, QLatin1Char(' '));
    const auto em = [&linha](int inicio, const char *texto) {
        linha.replace(inicio - 1, int(qstrlen(texto)), QLatin1String(texto));
    };
    em(5, "9000000001");
    em(48, "00001");
    em(158, "24125");
    em(168, "25875");
    em(173, "01032024");
    em(181, "01062024");

    struct Caso
    {
        const char *serie;
        const QLocale *numeros;
        double valor; // 0: refused by both
    };
    // "1,5" is read as 1.5 with Brazilian numbers, and "1.5" as 1.5 with US numbers. "1.000" gives
    // 1 with US numbers but is refused with Brazilian ones, and "1,5" is refused with US ones. The
    // reader and the import must agree on every case.
    const Caso casos[] = {
        {"1,5", &brasil, 1.5}, {"1.5", &eua, 1.5}, {"1.000", &brasil, 0},
        {"1.000", &eua, 1},    {"1,5", &eua, 0},
    };
    qint64 lote = 100;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.serie) + " " + caso.numeros->name().toStdString());
        CabecalhoLote c = insereLote(lote, 1, StatusPendente, QStringLiteral("218"));
        insereArquivo(lote, lote);
        insereItem(lote * 10, lote);
        c.numeroDocumento = QStringLiteral("1");
        c.serie = QString::fromLatin1(caso.serie);

        ColunasItem item;
        // Stays empty when colunasItem throws db::Error, which is how a series the reader refuses
        // shows up.
        std::optional<double> lidoNoArquivo;
        try {
            Leiaute218(*caso.numeros).colunasItem(linha, 1, c, item);
            lidoNoArquivo = item.valor("SERIE").toDouble();
        } catch (const db::Error &) {
        }
        GravacaoEspia gravacao(db());
        const Desfecho r = desfecho(
            [&] { ImportacaoLote(db(), gravacao, nullptr, *caso.numeros).importaProdutos(c); });

        // A zero in valor stands for refusal by both. The import's message must then name the
        // "Série" field.
        if (caso.valor == 0) {
            EXPECT_FALSE(lidoNoArquivo.has_value());
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.mensagem.contains(QStringLiteral("Série"))) << r.mensagem.toStdString();
        } else {
            ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
            EXPECT_EQ(lidoNoArquivo, caso.valor);
            EXPECT_EQ(vinculos(lote).value(0).serie, caso.valor);
        }
        ++lote;
    }
}

TEST_P(ImportaProdutos, SoPendentesOuDivergentesSaoImportadosERecusasNaoTocamNoLote)
{
    // "I" and "C" batches are refused with the situation message. Both the in-memory status and
    // the table stay as they were, and no header save happens.
    for (const QString &status : {StatusImportado, StatusCancelado}) {
        SCOPED_TRACE(status.toStdString());
        exec(QStringLiteral(
            "DELETE FROM VORNA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = 100"));
        CabecalhoLote c = loteTresItens(status);
        GravacaoEspia gravacao(db());
        const Desfecho r = desfecho([&] { ImportacaoLote(db(), gravacao).importaProdutos(c); });
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, MsgSituacao);
        EXPECT_EQ(c.status, status);
        EXPECT_EQ(cabecalhoGravado(100).value("STATUS").toString(), status);
        EXPECT_TRUE(gravacao.status.isEmpty());
    }
    // A stale "P" on the screen while the database already says "I".
    exec(QStringLiteral(
        "DELETE FROM VORNA_VEN.IMPORTACAO_PRODUTO WHERE ID_IMPORTACAO_PRODUTO = 100"));
    CabecalhoLote c = loteTresItens(StatusPendente);
    GravacaoEspia gravacao(db());
    ASSERT_TRUE(desfecho([&] { ImportacaoLote(db(), gravacao).importaProdutos(c); }).ok);
    const qint64 linhas = consistencias();
    // The screen's copy still says "P", but the table says "I". The second commit must refuse
    // based on the database and add no reception rows.
    CabecalhoLote velho = c;
    velho.status = StatusPendente;
    const Desfecho r = desfecho([&] { ImportacaoLote(db(), gravacao).importaProdutos(velho); });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, MsgSituacao);
    EXPECT_EQ(consistencias(), linhas);
    EXPECT_EQ(cabecalhoGravado(100).value("STATUS").toString(), StatusImportado);
}

TEST_P(ImportaProdutos, LoteSemItensERecusado)
{
    CabecalhoLote c = insereLote(100, 1, StatusPendente, QStringLiteral("CSV"));
    insereArquivo(100, 100);
    GravacaoEspia gravacao(db());
    ImportacaoLote importacao(db(), gravacao);
    // A batch with a file but no items is refused with its own message and nothing is saved.
    const Desfecho r = desfecho([&] { importacao.importaProdutos(c); });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("Não Existem itens a serem importados!"));
    EXPECT_EQ(c.status, StatusPendente);
    EXPECT_TRUE(gravacao.status.isEmpty());
}

// A failure after the reception rows are written (here: the header save) takes everything
// back; the batch reads "D" and a new commit creates each box once.
TEST_P(ImportaProdutos, FalhaAposARecepcaoNaoDeixaNadaEPermiteNovaTentativa)
{
    CabecalhoLote c = loteTresItens(StatusPendente);
    const qint64 romaneiosAntes = romaneios();
    const qint64 consistenciasAntes = consistencias();
    GravacaoEspia gravacao(db());
    qint64 linhasVistas = -1;
    // Throws only on the "I" save, after recording how many reception rows existed at that moment.
    // The later "D" save goes through.
    gravacao.antes = [&](const CabecalhoLote &cab) {
        if (cab.status == StatusImportado) {
            linhasVistas = consistencias() - consistenciasAntes;
            throw db::Error(QStringLiteral("disco cheio"));
        }
    };

    const Desfecho r = desfecho([&] { ImportacaoLote(db(), gravacao).importaProdutos(c); });

    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, QStringLiteral("disco cheio"));
    EXPECT_EQ(linhasVistas, 3); // the rows were there when the save failed
    // The "I" save inside the transaction failed. After the rollback, "D" was saved outside it,
    // and the memory copy lost its romaneio and import date.
    EXPECT_EQ(gravacao.status, (QStringList{StatusImportado, StatusDivergente}));
    EXPECT_EQ(gravacao.emTransacao, (QList<bool>{true, false}));
    EXPECT_EQ(romaneios(), romaneiosAntes);
    EXPECT_EQ(consistencias(), consistenciasAntes);
    for (const Vinculo &v : vinculos(100)) {
        EXPECT_TRUE(v.consistencia.isNull());
        EXPECT_EQ(v.documento, 555);
    }
    EXPECT_EQ(c.status, StatusDivergente);
    EXPECT_TRUE(c.sequencialRomaneio.isNull());
    EXPECT_TRUE(c.dataImportacao.isNull());
    const QVariantMap cab = cabecalhoGravado(100);
    EXPECT_EQ(cab.value("STATUS").toString(), StatusDivergente);
    EXPECT_TRUE(cab.value("SEQUENCIAL_ROMANEIO").isNull());
    EXPECT_TRUE(cab.value("DATA_IMPORTACAO").isNull());

    gravacao.antes = nullptr;
    const Desfecho again = desfecho([&] { ImportacaoLote(db(), gravacao).importaProdutos(c); });
    ASSERT_TRUE(again.ok) << again.mensagem.toStdString();
    EXPECT_EQ(romaneios(), romaneiosAntes + 1);
    EXPECT_EQ(consistencias(), consistenciasAntes + 3);
    // The retry created each of the three boxes exactly once on the new romaneio, with no
    // duplicates left by the failed attempt.
    EXPECT_EQ(conta(QStringLiteral(
                        "SELECT COUNT(DISTINCT NUMERO_CAIXA) FROM"
                        " VORNA_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE SEQUENCIAL_ROMANEIO = :R"),
                    {{QStringLiteral("R"), c.sequencialRomaneio}}),
              3);
}

// Filled by guardaAviso while it is installed as Qt's message handler. It is cleared before use
// because it is a global shared by every run of this test.
QStringList avisos;
void guardaAviso(QtMsgType, const QMessageLogContext &, const QString &texto)
{
    avisos.append(texto);
}

// A database error on the third box: the first two rows and the romaneio go back too.
TEST_P(ImportaProdutos, ErroDoBancoNoMeioDoLoteDesfazTudo)
{
    CabecalhoLote c = loteTresItens(StatusPendente);
    // A trigger that aborts the insert of box CX1002. Under item key order, 1000, 1001, 1002, that
    // box is the third. SQLite uses RAISE(ABORT), and the other backend uses a PL/pgSQL function.
    if (GetParam() == test::Backend::SQLite) {
        host(QStringLiteral("CREATE TRIGGER VORNA_VEN.TG_RECUSA_CAIXA BEFORE INSERT ON"
                            " CONSISTENCIA_ITEM_RECEPCAO WHEN NEW.NUMERO_CAIXA = 'CX1002'"
                            " BEGIN SELECT RAISE(ABORT, 'caixa recusada'); END"));
    } else {
        host(QStringLiteral("CREATE FUNCTION vorna_ven.recusa_caixa() RETURNS trigger"
                            " LANGUAGE plpgsql AS $$ BEGIN IF NEW.numero_caixa = 'CX1002' THEN"
                            " RAISE EXCEPTION 'caixa recusada'; END IF; RETURN NEW; END; $$"));
        host(QStringLiteral("CREATE TRIGGER tg_recusa_caixa BEFORE INSERT ON"
                            " vorna_ven.consistencia_item_recepcao FOR EACH ROW EXECUTE FUNCTION"
                            " vorna_ven.recusa_caixa()"));
    }
    const qint64 romaneiosAntes = romaneios();
    const qint64 consistenciasAntes = consistencias();
    GravacaoEspia gravacao(db());

    avisos.clear();
    // Captures Qt's log output during the import only, then restores the previous handler, so the
    // check below sees just the messages from this commit.
    const QtMessageHandler anterior = qInstallMessageHandler(guardaAviso);
    const Desfecho r = desfecho([&] { ImportacaoLote(db(), gravacao).importaProdutos(c); });
    qInstallMessageHandler(anterior);

    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("caixa recusada"))) << r.mensagem.toStdString();
    EXPECT_EQ(gravacao.status, QStringList{StatusDivergente});
    EXPECT_EQ(cabecalhoGravado(100).value("STATUS").toString(), StatusDivergente);
    EXPECT_EQ(romaneios(), romaneiosAntes);
    EXPECT_EQ(consistencias(), consistenciasAntes);
    for (const Vinculo &v : vinculos(100))
        EXPECT_TRUE(v.consistencia.isNull());
    // Statements are released only after the rollback.
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'|').toStdString();
}

TEST_P(ImportaProdutos, FalhaAoMarcarDivergenteEInformadaComACausa)
{
    CabecalhoLote c = insereLote(100, 3, StatusPendente, QStringLiteral("206"));
    insereArquivo(100, 100);
    insereItem(1000, 100);
    GravacaoEspia gravacao(db());
    // Every save throws, including the "D" save after the company-3 failure. The reported message
    // joins the original cause and the save error with \r\n.
    gravacao.antes = [](const CabecalhoLote &) { throw db::Error(QStringLiteral("sem conexão")); };
    const Desfecho r = desfecho([&] { ImportacaoLote(db(), gravacao).importaProdutos(c); });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, MsgTipoMovimentacao + QStringLiteral("\r\nsem conexão"));
    EXPECT_FALSE(db().inTransaction());
}

// Instantiates the fixture once per backend through the project's macro, which supplies
// GetParam().
VORNA_BACKENDS_COMMIT(ImportaProdutos);

} // namespace
