/*
 * Runs the vorna-importa command-line program as a separate process and checks its exit code,
 * stdout, stderr and JSON document. CliTeste is parameterized by Backend: SetUp builds a fresh
 * TestErp for the backend and keeps its location string, and the helpers json, criaLote, mostra
 * and adiciona pass that location to every command they run. The parameterized tests create
 * batches, add, validate and remove files, and import, reverse, cancel or delete batches,
 * following the status letter the program reports after each step. The CliSemBanco tests run
 * without a prepared test database and cover init-demo, usage errors that exit with 2, help text
 * and the version line. The free helpers chaves, esperadas, controles and secaoDeOpcoes turn JSON
 * keys, expected-error TSV files, control characters and help sections into values the assertions
 * can compare.
 */
#include "ExecucaoCli.h"
#include "TestErp.h"
#include "import/Inconsistencias.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QMap>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vorna::test;

namespace {

// Exact message of a refused file in the JSON document; it carries a bare CR between its two
// sentences, which the readable-output test expects as a plain newline on stderr.
const QString MsgInconsistencias = QStringLiteral(
    "Existem inconsistências no arquivo. Por favor verifique.\rProcessamento Cancelado !");
// Compared word for word with the refusal of a removal from an imported batch, so any change to
// the program's text must be made here too.
const QString MsgRemocaoRecusada = QStringLiteral(
    "ATENÇÃO! A remoção de arquivos poderá ser feita somente para registros \"Pendentes\" e "
    "\"Divergentes\". Por favor verifique.");

// Every column of VORNA_VEN.IMPORTACAO_PRODUTO_ITEM, in lower case.
const QStringList ColunasItem = {"id_importacao_produto_item",
                                 "id_importacao_produto_arquivo",
                                 "codigo_produto_arquivo",
                                 "sequencial_produto",
                                 "sequencia_pesagem",
                                 "numero_caixa",
                                 "data_producao",
                                 "data_validade",
                                 "quantidade",
                                 "peso_bruto",
                                 "peso_liquido",
                                 "tara_interna",
                                 "tara_externa",
                                 "tara_total",
                                 "numero_documento",
                                 "serie",
                                 "codigo_sif",
                                 "sigla_mercado",
                                 "data_abate_etiqueta",
                                 "banda",
                                 "sequencia_abate",
                                 "data_abate",
                                 "id_especie",
                                 "sexo",
                                 "id_idade",
                                 "dia",
                                 "id_registro_abate",
                                 "cnpj_fornecedor",
                                 "id_pallet",
                                 "tara_pallet",
                                 "tara_rack",
                                 "tara_strech",
                                 "tara_cantoneira",
                                 "id_consistencia_item_recepcao"};

// Builds a set from the keys so tests can compare a document's exact key set in any order; one
// extra or absent key fails the comparison.
QSet<QString> chaves(const QJsonObject &objeto)
{
    const QStringList lista = objeto.keys();
    return QSet<QString>(lista.begin(), lista.end());
}

// One expected entry of an .esperado.tsv file: the line number, then the position, content and
// error texts as the program lists them.
struct Esperada
{
    int linha;
    QString posicao, conteudo, erro;
};

// The entries a reader must list for a bad sample, from its .esperado.tsv, as the list
// holds them.
QList<Esperada> esperadas(const QString &amostraTsv)
{
    // If the sample cannot be opened the failure is recorded, QFile reports atEnd on a closed
    // file, the loop never runs and an empty list comes back.
    QFile f(amostra(amostraTsv));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << amostraTsv.toStdString();
    QList<Esperada> lista;
    bool cabecalho = true;
    while (!f.atEnd()) {
        QString linha = QString::fromUtf8(f.readLine());
        // Drops any run of trailing LF and CR, so a TSV saved with CR LF line ends parses the same
        // as one with LF.
        while (linha.endsWith(QLatin1Char('\n')) || linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        // The first line is dropped as the header; every empty line is dropped too.
        if (cabecalho || linha.isEmpty()) {
            cabecalho = false;
            continue;
        }
        // The list cuts its texts to its field widths.
        using vorna::importacao::Inconsistencia;
        const QStringList c = linha.split(QLatin1Char('\t'));
        // Each text is cut with left() to the same width the program's list uses; an error text
        // longer than LarguraErro is compared by its first LarguraErro characters only.
        lista.append({c.value(0).toInt(), c.value(1).left(Inconsistencia::LarguraPosicao),
                      c.value(2).left(Inconsistencia::LarguraConteudo),
                      c.value(3).left(Inconsistencia::LarguraErro)});
    }
    return lista;
}

// Fixture for every test that needs a database, run once per backend returned by backends().
class CliTeste : public ::testing::TestWithParam<Backend>
{
protected:
    void SetUp() override
    {
        VORNA_REQUIRE_BACKEND(GetParam());
        ensureApplication();
        // Each test gets a new TestErp, so ids and stored rows start from the same state in every
        // test; the TestErp must live until the test ends, since mDb only names its location.
        mErp = std::make_unique<TestErp>(GetParam());
        mDb = mErp->location().toString();
    }

    // Runs the program through executaJson against this test's database; callers read the result
    // with json(), which is empty when stdout is not one JSON object.
    ExecucaoCli json(const QStringList &argumentos) { return executaJson(mDb, argumentos); }

    // Creates a batch for company 1 and returns its id; the exit code, the exact key set and
    // resultado "ok" are checked here, so callers need not repeat them. An absent id key reads as
    // 0, which the callers' later steps then fail on.
    qint64 criaLote(const QString &layout, int fornecedor)
    {
        const ExecucaoCli r = json({"lote", "criar", "--empresa", "1", "--fornecedor",
                                    QString::number(fornecedor), "--layout", layout});
        EXPECT_EQ(r.codigo, 0) << r.descreve();
        EXPECT_EQ(chaves(r.json()), (QSet<QString>{"resultado", "mensagem", "id"})) << r.descreve();
        EXPECT_EQ(r.json().value("resultado").toString(), "ok") << r.descreve();
        return r.json().value("id").toInteger();
    }

    // Shows a batch, with extra options such as --conteudo; only exit code 0 is checked, and the
    // parsed document is returned for the caller's own assertions.
    QJsonObject mostra(qint64 id, const QStringList &extra = {})
    {
        // The id argument comes before the extra options, in the order the command line expects
        // them.
        const ExecucaoCli r = json(QStringList{"lote", "mostrar", QString::number(id)} + extra);
        EXPECT_EQ(r.codigo, 0) << r.descreve();
        return r.json();
    }

    // Adds a sample file to a batch without checking the outcome, because several tests expect a
    // refusal with exit code 1; extra carries options such as --documento and --serie.
    ExecucaoCli adiciona(qint64 id, const QString &nomeAmostra, const QStringList &extra = {})
    {
        return json(QStringList{"arquivo", "adicionar", QString::number(id), amostra(nomeAmostra)}
                    + extra);
    }

    // Owns the test database for the test's lifetime; mDb is its location as the --db value.
    std::unique_ptr<TestErp> mErp;
    QString mDb;
};

TEST_P(CliTeste, CriaLoteEMostraCabecalhoNovo)
{
    // A CSV batch for supplier 101, the pair the CSV samples are tested with throughout.
    const qint64 id = criaLote("CSV", 101);
    ASSERT_GT(id, 0);

    const QJsonObject m = mostra(id);
    // The document of a fresh batch has exactly these three keys, with empty lists for files and
    // items.
    EXPECT_EQ(chaves(m), (QSet<QString>{"lote", "arquivos", "itens"}));
    const QJsonObject lote = m.value("lote").toObject();
    EXPECT_EQ(lote.value("id_importacao_produto").toInteger(), id);
    EXPECT_EQ(lote.value("status").toString(), "P");
    EXPECT_EQ(lote.value("layout").toString(), "CSV");
    // The company code must be a JSON number, not a string holding digits.
    EXPECT_TRUE(lote.value("codigo_empresa").isDouble());
    EXPECT_EQ(lote.value("codigo_empresa").toInteger(), 1);
    EXPECT_EQ(lote.value("codigo_fornecedor").toInteger(), 101);
    // These fields must be present with a null value, not left out of the object.
    for (const char *nulo : {"sequencial_romaneio", "data_importacao", "usuario_processamento"}) {
        ASSERT_TRUE(lote.contains(nulo)) << nulo;
        EXPECT_TRUE(lote.value(nulo).isNull()) << nulo;
    }
    // The creation time has second precision and no fraction or time zone suffix.
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$")
                    .match(lote.value("data_criacao").toString())
                    .hasMatch())
        << lote.value("data_criacao").toString().toStdString();
    EXPECT_FALSE(lote.value("usuario_criacao").toString().isEmpty());
    EXPECT_TRUE(m.value("arquivos").toArray().isEmpty());
    EXPECT_TRUE(m.value("itens").toArray().isEmpty());

    // Without --json only the id, for scripts.
    const ExecucaoCli texto = executaCli(
        {"--db", mDb, "lote", "criar", "--empresa", "1", "--fornecedor", "102", "--layout", "251"});
    ASSERT_EQ(texto.codigo, 0) << texto.descreve();
    // Ids are given in sequence in the fresh database, so the second batch gets the first id plus
    // one.
    EXPECT_EQ(texto.saida.trimmed().toLongLong(), id + 1) << texto.descreve();
}

TEST_P(CliTeste, LoteCriarRecusaEmpresaOuFornecedorDesconhecido)
{
    // No --layout is given; the unknown company 999 is what the refusal names.
    ExecucaoCli r = json({"lote", "criar", "--empresa", "999", "--fornecedor", "101"});
    EXPECT_EQ(r.codigo, 1) << r.descreve();
    EXPECT_EQ(r.json().value("mensagem").toString(),
              QStringLiteral("ATENÇÃO! Empresa não localizada. Por favor verifique."));
    // The refusal has the keys of the success, the id null.
    EXPECT_EQ(chaves(r.json()), (QSet<QString>{"resultado", "mensagem", "id"})) << r.descreve();
    EXPECT_EQ(r.json().value("resultado").toString(), "erro");
    EXPECT_TRUE(r.json().value("id").isNull());
    // With a known company the unknown supplier is reported instead, with its own message.
    r = json({"lote", "criar", "--empresa", "1", "--fornecedor", "999"});
    EXPECT_EQ(r.codigo, 1) << r.descreve();
    EXPECT_EQ(r.json().value("mensagem").toString(),
              QStringLiteral("ATENÇÃO! Fornecedor não localizado. Por favor verifique."));
}

TEST_P(CliTeste, AdicionaArquivoValidoGravaArquivoEItens)
{
    const qint64 id = criaLote("CSV", 101);
    const ExecucaoCli r = adiciona(id, "csv_valido.txt");
    ASSERT_EQ(r.codigo, 0) << r.descreve();
    const QJsonObject j = r.json();
    EXPECT_EQ(chaves(j),
              (QSet<QString>{"resultado", "mensagem", "id_arquivo", "itens", "status_lote",
                             "inconsistencias"}));
    EXPECT_EQ(j.value("resultado").toString(), "gravado");
    // csv_valido.txt holds three item lines, each stored as one item.
    EXPECT_EQ(j.value("itens").toInt(), 3);
    EXPECT_EQ(j.value("status_lote").toString(), "P");
    EXPECT_TRUE(j.value("inconsistencias").toArray().isEmpty());
    // The new file's id comes back as a JSON number and is used below to tie the items to their
    // file.
    ASSERT_TRUE(j.value("id_arquivo").isDouble());
    const qint64 idArquivo = j.value("id_arquivo").toInteger();

    const QJsonObject m = mostra(id);
    const QJsonArray arquivos = m.value("arquivos").toArray();
    ASSERT_EQ(arquivos.size(), 1);
    const QJsonObject arquivo = arquivos.at(0).toObject();
    EXPECT_EQ(arquivo.value("id_importacao_produto_arquivo").toInteger(), idArquivo);
    EXPECT_EQ(arquivo.value("nome_arquivo").toString(), "csv_valido.txt");
    EXPECT_EQ(arquivo.value("layout").toString(), "CSV");
    // The stored file text is left out of the document unless --conteudo is given.
    EXPECT_FALSE(arquivo.contains("arquivo"));

    const QJsonArray itens = m.value("itens").toArray();
    ASSERT_EQ(itens.size(), 3);
    const QJsonObject item = itens.at(0).toObject();
    // Both lists are sorted before comparing, so every item column must appear and no other key
    // may.
    QStringList chaves = item.keys();
    QStringList colunas = ColunasItem;
    chaves.sort();
    colunas.sort();
    EXPECT_EQ(chaves, colunas);
    // Values read from the first sample line "9400000001;7001;01032024;...": the box and product
    // stay as text, and 01032024 in day-month-year order becomes 2024-03-01.
    EXPECT_EQ(item.value("numero_caixa").toString(), "9400000001");
    EXPECT_EQ(item.value("codigo_produto_arquivo").toString(), "7001");
    EXPECT_EQ(item.value("data_producao").toString(), "2024-03-01");
    EXPECT_EQ(item.value("data_validade").toString(), "2024-06-01");
    EXPECT_DOUBLE_EQ(item.value("peso_liquido").toDouble(), 21.358);
    EXPECT_DOUBLE_EQ(item.value("peso_bruto").toDouble(), 22.0);
    EXPECT_EQ(item.value("id_importacao_produto_arquivo").toInteger(), idArquivo);
    EXPECT_TRUE(item.value("sequencial_produto").isDouble());
    // No consistency id is set before import, and no document number when adicionar got no
    // --documento.
    EXPECT_TRUE(item.value("id_consistencia_item_recepcao").isNull());
    EXPECT_TRUE(item.value("numero_documento").isNull());

    // The stored text only on request, lines ending in CR LF.
    const QJsonObject comTexto = mostra(id, {"--conteudo"});
    const QString texto =
        comTexto.value("arquivos").toArray().at(0).toObject().value("arquivo").toString();
    EXPECT_TRUE(texto.startsWith("9400000001;7001;01032024;")) << texto.toStdString();
    EXPECT_TRUE(texto.endsWith("\r\n"));
}

TEST_P(CliTeste, ArquivosInconsistentesListamCadaEntradaNaOrdemENadaGravam)
{
    struct Caso
    {
        QString layout;
        int fornecedor;
        QString nome;
    };
    // One inconsistent sample per layout, each with the supplier its layout is tested with.
    const QList<Caso> casos = {{"CSV", 101, "csv_inconsistente"},
                               {"206", 101, "erp_inconsistente"},
                               {"218", 102, "txt218_inconsistente"},
                               {"251", 102, "txt251_inconsistente"}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome.toStdString());
        const qint64 id = criaLote(caso.layout, caso.fornecedor);
        // --documento and --serie are passed to every case, whatever the layout.
        const ExecucaoCli r =
            adiciona(id, caso.nome + ".txt", {"--documento", "1", "--serie", "1"});
        EXPECT_EQ(r.codigo, 1) << r.descreve();
        const QJsonObject j = r.json();
        EXPECT_EQ(j.value("resultado").toString(), "inconsistente");
        EXPECT_EQ(j.value("mensagem").toString(), MsgInconsistencias);
        EXPECT_TRUE(j.value("id_arquivo").isNull());
        // A refused file stores nothing, so no file id and zero items, while the batch status
        // turns to "D".
        EXPECT_EQ(j.value("itens").toInt(), 0);
        EXPECT_EQ(j.value("status_lote").toString(), "D");

        const QList<Esperada> lista = esperadas(caso.nome + ".esperado.tsv");
        const QJsonArray obtidas = j.value("inconsistencias").toArray();
        // The count is asserted first so the loop below never indexes past the end of the obtained
        // list.
        ASSERT_EQ(obtidas.size(), lista.size()) << r.descreve();
        for (int i = 0; i < lista.size(); ++i) {
            const QJsonObject o = obtidas.at(i).toObject();
            EXPECT_EQ(chaves(o),
                      (QSet<QString>{"arquivo", "linha", "posicao", "conteudo", "erro"}));
            // Each entry names the file it comes from, without its directory.
            EXPECT_EQ(o.value("arquivo").toString(), caso.nome + ".txt");
            // Entries are compared by index, so the program must list them in the order of the
            // expected file.
            EXPECT_EQ(o.value("linha").toInt(), lista[i].linha) << i;
            EXPECT_EQ(o.value("posicao").toString(), lista[i].posicao) << i;
            EXPECT_EQ(o.value("conteudo").toString(), lista[i].conteudo) << i;
            EXPECT_EQ(o.value("erro").toString(), lista[i].erro) << i;
        }
        // The batch still holds no files or items, yet keeps the "D" status set by the refusal.
        const QJsonObject m = mostra(id);
        EXPECT_TRUE(m.value("arquivos").toArray().isEmpty());
        EXPECT_TRUE(m.value("itens").toArray().isEmpty());
        EXPECT_EQ(m.value("lote").toObject().value("status").toString(), "D");
    }
}

TEST_P(CliTeste, SaidaLegivelMostraQuebraDeLinhaETabela)
{
    const qint64 id = criaLote("CSV", 101);
    // No --json and the pt_BR locale, so the output is the readable text form.
    const ExecucaoCli r = executaCli({"--db", mDb, "--locale", "pt_BR", "arquivo", "adicionar",
                                      QString::number(id), amostra("csv_inconsistente.txt")});
    EXPECT_EQ(r.codigo, 1) << r.descreve();
    // A refused file is reported on stderr.
    EXPECT_TRUE(r.saida.isEmpty()) << r.descreve();
    EXPECT_TRUE(r.erro.contains("Por favor verifique.\nProcessamento Cancelado !")) << r.descreve();
    // The bare CR of the message must not reach stderr.
    EXPECT_FALSE(r.erro.contains(QLatin1Char('\r')));
    // The readable refusal includes a table with a "Número Caixa" column and the text of each
    // error.
    EXPECT_TRUE(r.erro.contains(QStringLiteral("Número Caixa"))) << r.descreve();
    EXPECT_TRUE(r.erro.contains(QStringLiteral("Código do Produto não informado"))) << r.descreve();
    // Not a terminal: no progress drawing.
    EXPECT_FALSE(r.erro.contains("\x1b[")) << r.descreve();
}

TEST_P(CliTeste, ValidarNaoGravaNadaNemMudaOLote)
{
    const qint64 id = criaLote("CSV", 101);
    // Snapshot of the whole document, compared after each dry run.
    const QJsonObject antes = mostra(id);

    ExecucaoCli r = json({"arquivo", "validar", QString::number(id), amostra("csv_valido.txt")});
    EXPECT_EQ(r.codigo, 0) << r.descreve();
    // A dry run of a valid file reports "valido" with the item count but no file id.
    EXPECT_EQ(r.json().value("resultado").toString(), "valido");
    EXPECT_EQ(r.json().value("itens").toInt(), 3);
    EXPECT_TRUE(r.json().value("id_arquivo").isNull());
    // The whole document is unchanged, so validation touches no field of the batch, including its
    // status.
    EXPECT_EQ(mostra(id), antes);

    r = json({"arquivo", "validar", QString::number(id), amostra("csv_inconsistente.txt")});
    EXPECT_EQ(r.codigo, 1) << r.descreve();
    EXPECT_EQ(r.json().value("resultado").toString(), "inconsistente");
    EXPECT_EQ(r.json().value("inconsistencias").toArray().size(),
              esperadas("csv_inconsistente.esperado.tsv").size());
    // Unlike adicionar, an inconsistent dry run leaves the batch in "P".
    EXPECT_EQ(r.json().value("status_lote").toString(), "P");
    EXPECT_EQ(mostra(id), antes);

    // The dry run stores nothing, so the real run afterwards finds the same boxes fresh.
    r = adiciona(id, "csv_valido.txt");
    EXPECT_EQ(r.codigo, 0) << r.descreve();
}

TEST_P(CliTeste, LocaleDecideComoOsNumerosSaoLidos)
{
    const qint64 id = criaLote("CSV", 101);
    // Only the locale differs between the two runs; under en_US the valid sample is refused with
    // "erro", not "inconsistente".
    ExecucaoCli r = executaCli({"--db", mDb, "--json", "--locale", "en_US", "arquivo", "validar",
                                QString::number(id), amostra("csv_valido.txt")});
    EXPECT_EQ(r.codigo, 1) << r.descreve();
    EXPECT_EQ(r.json().value("resultado").toString(), "erro") << r.descreve();
    r = executaCli({"--db", mDb, "--json", "--locale", "pt_BR", "arquivo", "validar",
                    QString::number(id), amostra("csv_valido.txt")});
    // The same file passes under pt_BR, so the locale decides how its numbers are read.
    EXPECT_EQ(r.codigo, 0) << r.descreve();
}

TEST_P(CliTeste, RemoverApagaArquivoEItensSoDoLote)
{
    const qint64 id = criaLote("CSV", 101);
    // A second batch with another layout and supplier, used to check that removal only reaches
    // files of the named batch.
    const qint64 outro = criaLote("218", 102);
    ExecucaoCli r = adiciona(id, "csv_valido.txt");
    ASSERT_EQ(r.codigo, 0) << r.descreve();
    const qint64 idArquivo = r.json().value("id_arquivo").toInteger();
    r = adiciona(outro, "txt218_valido.txt", {"--documento", "10", "--serie", "1"});
    ASSERT_EQ(r.codigo, 0) << r.descreve();
    const qint64 arquivoOutro = r.json().value("id_arquivo").toInteger();

    // A file of another batch is refused and stays.
    r = json({"arquivo", "remover", QString::number(id), QString::number(arquivoOutro)});
    EXPECT_EQ(r.codigo, 1) << r.descreve();
    EXPECT_TRUE(r.json().value("mensagem").toString().contains(QStringLiteral("não pertence")))
        << r.descreve();
    // The other batch keeps its three items after the refused removal.
    EXPECT_EQ(mostra(outro).value("itens").toArray().size(), 3);

    r = json({"arquivo", "remover", QString::number(id), QString::number(idArquivo)});
    EXPECT_EQ(r.codigo, 0) << r.descreve();
    EXPECT_EQ(r.json().value("resultado").toString(), "ok");
    const QJsonObject m = mostra(id);
    EXPECT_TRUE(m.value("arquivos").toArray().isEmpty());
    EXPECT_TRUE(m.value("itens").toArray().isEmpty());
    // Removing this batch's file leaves the other batch's three items in place.
    EXPECT_EQ(mostra(outro).value("itens").toArray().size(), 3);

    // Gone now.
    r = json({"arquivo", "remover", QString::number(id), QString::number(idArquivo)});
    // The file id no longer exists, so the same removal now exits 1.
    EXPECT_EQ(r.codigo, 1) << r.descreve();

    // Also allowed in "D".
    r = adiciona(id, "csv_valido.txt");
    ASSERT_EQ(r.codigo, 0) << r.descreve();
    const qint64 idNovo = r.json().value("id_arquivo").toInteger();
    // The inconsistent file turns the batch to "D" while the valid file stays stored.
    ASSERT_EQ(adiciona(id, "csv_inconsistente.txt").codigo, 1);
    r = json({"arquivo", "remover", QString::number(id), QString::number(idNovo)});
    EXPECT_EQ(r.codigo, 0) << r.descreve();
    // Removal in "D" succeeds and the batch stays "D".
    EXPECT_EQ(r.json().value("status_lote").toString(), "D");
    EXPECT_TRUE(mostra(id).value("itens").toArray().isEmpty());
}

TEST_P(CliTeste, RemocaoQueFalhaNoMeioNaoApagaNada)
{
    const qint64 id = criaLote("CSV", 101);
    ExecucaoCli r = adiciona(id, "csv_valido.txt");
    ASSERT_EQ(r.codigo, 0) << r.descreve();
    const qint64 idArquivo = r.json().value("id_arquivo").toInteger();

    // The file row refuses to go: the items deleted just before must come back.
    QSqlQuery q(mErp->db());
    // SQLite takes the trigger body inline; the other backend's trigger calls a plpgsql function,
    // which is created first.
    if (GetParam() == Backend::SQLite) {
        ASSERT_TRUE(
            q.exec("CREATE TRIGGER VORNA_VEN.TRG_TESTE_BLOQUEIA BEFORE DELETE ON "
                   "IMPORTACAO_PRODUTO_ARQUIVO BEGIN SELECT RAISE(ABORT, 'bloqueado'); END"))
            << q.lastError().text().toStdString();
    } else {
        ASSERT_TRUE(q.exec("CREATE FUNCTION vorna_ven.teste_bloqueia() RETURNS trigger "
                           "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'bloqueado'; END $$"))
            << q.lastError().text().toStdString();
        ASSERT_TRUE(q.exec("CREATE TRIGGER trg_teste_bloqueia BEFORE DELETE ON "
                           "vorna_ven.importacao_produto_arquivo FOR EACH ROW EXECUTE FUNCTION "
                           "vorna_ven.teste_bloqueia()"))
            << q.lastError().text().toStdString();
    }

    r = json({"arquivo", "remover", QString::number(id), QString::number(idArquivo)});
    EXPECT_EQ(r.codigo, 1) << r.descreve();
    const QString mensagem = r.json().value("mensagem").toString();
    // The message starts with the program's own text and then carries the database error, here the
    // trigger's text.
    EXPECT_TRUE(mensagem.startsWith("Falha ao remover o arquivo selecionado. ")) << r.descreve();
    EXPECT_TRUE(mensagem.contains("bloqueado")) << r.descreve();
    const QJsonObject m = mostra(id);
    // The file and all three items are still there after the failed removal.
    EXPECT_EQ(m.value("arquivos").toArray().size(), 1);
    EXPECT_EQ(m.value("itens").toArray().size(), 3);
}

TEST_P(CliTeste, RemoverRecusadoEmLoteImportado)
{
    const qint64 id = criaLote("206", 101);
    ExecucaoCli r = adiciona(id, "erp_376_valido.txt");
    ASSERT_EQ(r.codigo, 0) << r.descreve();
    const qint64 idArquivo = r.json().value("id_arquivo").toInteger();
    // Importing moves the batch to "I", where removal and adding are refused.
    r = json({"lote", "importar", QString::number(id)});
    ASSERT_EQ(r.codigo, 0) << r.descreve();

    r = json({"arquivo", "remover", QString::number(id), QString::number(idArquivo)});
    EXPECT_EQ(r.codigo, 1) << r.descreve();
    EXPECT_EQ(r.json().value("mensagem").toString(), MsgRemocaoRecusada);
    EXPECT_EQ(r.json().value("status_lote").toString(), "I");
    const QJsonObject m = mostra(id);
    EXPECT_EQ(m.value("arquivos").toArray().size(), 1);
    // The imported items stay untouched by the refused removal.
    EXPECT_EQ(m.value("itens").toArray().size(), 4); // lines of erp_376_valido.txt

    // Nor can files be added to it.
    r = adiciona(id, "erp_447_valido.txt");
    EXPECT_EQ(r.codigo, 1) << r.descreve();
    EXPECT_EQ(mostra(id).value("arquivos").toArray().size(), 1);
}

TEST_P(CliTeste, ImportarDesfazerImportarReusaORomaneio)
{
    const qint64 id = criaLote("206", 101);
    ASSERT_EQ(adiciona(id, "erp_376_valido.txt").codigo, 0);

    ExecucaoCli r = json({"lote", "importar", QString::number(id)});
    ASSERT_EQ(r.codigo, 0) << r.descreve();
    QJsonObject j = r.json();
    EXPECT_EQ(chaves(j),
              (QSet<QString>{"resultado", "mensagem", "status_lote", "sequencial_romaneio"}));
    EXPECT_EQ(j.value("resultado").toString(), "ok");
    EXPECT_EQ(j.value("status_lote").toString(), "I");
    ASSERT_TRUE(j.value("sequencial_romaneio").isDouble());
    // The romaneio number given by the first import, checked again after reversal and re-import.
    const qint64 romaneio = j.value("sequencial_romaneio").toInteger();

    QJsonObject m = mostra(id);
    EXPECT_EQ(m.value("lote").toObject().value("sequencial_romaneio").toInteger(), romaneio);
    // Import stamps the date and the user that processed the batch.
    EXPECT_FALSE(m.value("lote").toObject().value("data_importacao").isNull());
    EXPECT_FALSE(m.value("lote").toObject().value("usuario_processamento").isNull());
    for (const QJsonValue &item : m.value("itens").toArray())
        EXPECT_TRUE(item.toObject().value("id_consistencia_item_recepcao").isDouble());

    r = json({"lote", "desfazer", QString::number(id)});
    ASSERT_EQ(r.codigo, 0) << r.descreve();
    EXPECT_EQ(r.json().value("status_lote").toString(), "P");
    // Reversing returns the batch to "P" but the answer still carries the romaneio number.
    EXPECT_EQ(r.json().value("sequencial_romaneio").toInteger(), romaneio);
    m = mostra(id);
    // Reversal clears the import date and unlinks every item.
    EXPECT_TRUE(m.value("lote").toObject().value("data_importacao").isNull());
    for (const QJsonValue &item : m.value("itens").toArray())
        EXPECT_TRUE(item.toObject().value("id_consistencia_item_recepcao").isNull());

    // Reversing twice is refused by the status.
    r = json({"lote", "desfazer", QString::number(id)});
    EXPECT_EQ(r.codigo, 1) << r.descreve();

    r = json({"lote", "importar", QString::number(id)});
    // The second import gives back the same romaneio number instead of a new one.
    ASSERT_EQ(r.codigo, 0) << r.descreve();
    EXPECT_EQ(r.json().value("sequencial_romaneio").toInteger(), romaneio);

    // Committing an imported batch again is refused and changes nothing.
    r = json({"lote", "importar", QString::number(id)});
    EXPECT_EQ(r.codigo, 1) << r.descreve();
    EXPECT_EQ(r.json().value("resultado").toString(), "erro");
    EXPECT_EQ(r.json().value("status_lote").toString(), "I");
}

TEST_P(CliTeste, ImportarLeiauteDigitadoExigeDocumentoESerie)
{
    const qint64 id = criaLote("218", 102);
    // Document 55 and series 2 are given when the file is added, but import is then refused
    // without its own --documento.
    ASSERT_EQ(adiciona(id, "txt218_valido.txt", {"--documento", "55", "--serie", "2"}).codigo, 0);

    ExecucaoCli r = json({"lote", "importar", QString::number(id)});
    EXPECT_EQ(r.codigo, 1) << r.descreve();
    // The message holds a CR LF in the middle, compared exactly.
    EXPECT_EQ(
        r.json().value("mensagem").toString(),
        QStringLiteral("ATENÇÃO! O campo \"Documento\" é Obrigatório. \r\nPor favor verifique!"));
    EXPECT_EQ(r.json().value("status_lote").toString(), "P");
    // A refused import has a null romaneio and the batch stays in "P".
    EXPECT_TRUE(r.json().value("sequencial_romaneio").isNull());

    // The second import passes document 4567 and series 3.
    r = json({"lote", "importar", QString::number(id), "--documento", "4567", "--serie", "3"});
    ASSERT_EQ(r.codigo, 0) << r.descreve();
    for (const QJsonValue &item : mostra(id).value("itens").toArray()) {
        // Every item ends with the values passed to the import, not 55 and 2 from adicionar.
        EXPECT_EQ(item.toObject().value("numero_documento").toInteger(), 4567);
        EXPECT_EQ(item.toObject().value("serie").toInteger(), 3);
    }
}

TEST_P(CliTeste, CancelarEExcluir)
{
    const qint64 id = criaLote("CSV", 101);
    ASSERT_EQ(adiciona(id, "csv_valido.txt").codigo, 0);
    ExecucaoCli r = json({"lote", "cancelar", QString::number(id)});
    ASSERT_EQ(r.codigo, 0) << r.descreve();
    // Cancelling moves the batch to "C".
    EXPECT_EQ(r.json().value("status_lote").toString(), "C");
    // "C" is final.
    r = json({"lote", "excluir", QString::number(id)});
    EXPECT_EQ(r.codigo, 1) << r.descreve();
    // The refusal says why and what the batch still is.
    EXPECT_EQ(r.json().value("mensagem").toString(),
              QStringLiteral("ATENÇÃO! A Exclusão poderá ser feita somente para registros "
                             "\"Pendentes\" e \"Divergentes\". Por favor verifique."));
    EXPECT_EQ(r.json().value("status_lote").toString(), "C") << r.descreve();
    // A cancelled batch also refuses new files, and its status stays "C".
    r = adiciona(id, "csv_valido.txt");
    EXPECT_EQ(r.codigo, 1) << r.descreve();
    EXPECT_EQ(mostra(id).value("lote").toObject().value("status").toString(), "C");

    // A second batch in "P" with a file, which excluir may delete.
    const qint64 outro = criaLote("CSV", 101);
    ASSERT_EQ(adiciona(outro, "csv_valido.txt").codigo, 0);
    r = json({"lote", "excluir", QString::number(outro)});
    ASSERT_EQ(r.codigo, 0) << r.descreve();
    // After deletion there is no batch, so the status comes back null.
    EXPECT_TRUE(r.json().value("status_lote").isNull());
    // The deleted batch can no longer be shown; the refusal says it was not found.
    r = json({"lote", "mostrar", QString::number(outro)});
    EXPECT_EQ(r.codigo, 1) << r.descreve();
    EXPECT_EQ(r.json().value("resultado").toString(), "erro");
    EXPECT_TRUE(r.json().value("mensagem").toString().contains(QStringLiteral("não localizada")))
        << r.descreve();
}

TEST_P(CliTeste, LoteInexistenteERecusadoComAMesmaForma)
{
    // Id 987654 is taken as absent from the fresh test database.
    ExecucaoCli r = adiciona(987654, "csv_valido.txt");
    EXPECT_EQ(r.codigo, 1) << r.descreve();
    QJsonObject j = r.json();
    // The refusal has the same keys as a successful adicionar, with a null status since there is
    // no batch.
    EXPECT_EQ(chaves(j),
              (QSet<QString>{"resultado", "mensagem", "id_arquivo", "itens", "status_lote",
                             "inconsistencias"}));
    EXPECT_EQ(j.value("resultado").toString(), "erro");
    EXPECT_TRUE(j.value("mensagem").toString().contains("987654")) << r.descreve();
    EXPECT_TRUE(j.value("status_lote").isNull());

    // The batch operations share one key set, whether they succeed or are refused.
    for (const char *operacao : {"importar", "desfazer", "cancelar", "excluir"}) {
        r = json({"lote", operacao, "987654"});
        EXPECT_EQ(r.codigo, 1) << r.descreve();
        j = r.json();
        EXPECT_EQ(chaves(j),
                  (QSet<QString>{"resultado", "mensagem", "status_lote", "sequencial_romaneio"}));
        EXPECT_EQ(j.value("resultado").toString(), "erro");
    }
    r = json({"arquivo", "remover", "987654", "1"});
    EXPECT_EQ(r.codigo, 1) << r.descreve();

    // Without --json the message goes to stderr and nothing to stdout.
    r = executaCli({"--db", mDb, "lote", "desfazer", "987654"});
    EXPECT_EQ(r.codigo, 1) << r.descreve();
    EXPECT_TRUE(r.saida.isEmpty()) << r.descreve();
    EXPECT_TRUE(r.erro.contains("987654")) << r.descreve();
}

TEST_P(CliTeste, DemoPercorreOCaminhoTodo)
{
    // The demo reads its samples from the sample folder and runs the whole flow on this test's
    // database.
    const ExecucaoCli r = executaCli({"--db", mDb, "demo", "--amostras", pastaAmostras()});
    EXPECT_EQ(r.codigo, 0) << r.descreve();
    EXPECT_TRUE(r.saida.contains("csv_inconsistente.txt: recusado")) << r.descreve();
    EXPECT_TRUE(r.saida.contains(QStringLiteral("Código do Produto não informado")))
        << r.descreve();
    EXPECT_TRUE(r.saida.contains("O mesmo romaneio foi reutilizado.")) << r.descreve();
    // The re-import line must appear exactly once in the demo output.
    EXPECT_EQ(r.saida.count("Importar de novo: ok, status I (Importado)"), 1) << r.descreve();
}

TEST_P(CliTeste, InitDemoDizQueABaseJaExiste)
{
    // The fixture's database already exists, so init-demo reports criada false and still exits 0.
    const ExecucaoCli r = json({"init-demo"});
    EXPECT_EQ(r.codigo, 0) << r.descreve();
    EXPECT_FALSE(r.json().value("criada").toBool());
    EXPECT_TRUE(r.json().value("mensagem").toString().contains(QStringLiteral("já existe")));
}

TEST_P(CliTeste, RecusaVaiParaAErroPadraoEComJsonSoODocumentoNaSaida)
{
    // A real batch in "P" for the cases that need an existing one; 987654 stands for one that does
    // not exist.
    const QString lote = QString::number(criaLote("CSV", 101));
    const QList<QStringList> casos = {
        {"lote", "criar", "--empresa", "999", "--fornecedor", "101"},
        {"lote", "mostrar", "987654"},
        {"lote", "importar", "987654"},
        {"lote", "desfazer", lote}, // nothing to reverse in "P"
        {"lote", "cancelar", "987654"},
        {"lote", "excluir", "987654"},
        {"arquivo", "adicionar", "987654", amostra("csv_valido.txt")},
        {"arquivo", "validar", lote, amostra("csv_inconsistente.txt")},
        {"arquivo", "remover", lote, "987654"},
    };
    for (const QStringList &argumentos : casos) {
        SCOPED_TRACE(argumentos.join(' ').toStdString());
        // Readable form: exit 1, nothing on stdout and a message on stderr.
        const ExecucaoCli texto =
            executaCli(QStringList{"--db", mDb, "--locale", "pt_BR"} + argumentos);
        EXPECT_EQ(texto.codigo, 1) << texto.descreve();
        EXPECT_TRUE(texto.saida.isEmpty()) << texto.descreve();
        EXPECT_FALSE(texto.erro.trimmed().isEmpty()) << texto.descreve();

        // json() is empty unless stdout holds one JSON object and nothing else.
        const ExecucaoCli j = json(argumentos);
        // The same arguments with --json must print one document with resultado "erro" or
        // "inconsistente" and a message.
        EXPECT_EQ(j.codigo, 1) << j.descreve();
        const QJsonObject o = j.json();
        ASSERT_FALSE(o.isEmpty()) << j.descreve();
        EXPECT_TRUE(
            QStringList({"erro", "inconsistente"}).contains(o.value("resultado").toString()))
            << j.descreve();
        EXPECT_FALSE(o.value("mensagem").toString().isEmpty()) << j.descreve();
    }
}

// Control characters of the texts the readable output shows, "\n" apart; empty when none.
QString controles(const QString &texto)
{
    QString achados;
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        // C0 characters below 0x20, DEL and C1 characters up to 0x9F count; each is written as U+
        // with four lowercase hex digits, so ESC gives "U+001b ".
        if (u != u'\n' && (u < 0x20 || (u >= 0x7F && u <= 0x9F)))
            achados += QStringLiteral("U+%1 ").arg(uint(u), 4, 16, QLatin1Char('0'));
    }
    return achados;
}

TEST_P(CliTeste, SaidaLegivelEscapaCaracteresDeControleDoArquivo)
{
    const qint64 id = criaLote("CSV", 101);
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // A product code with ESC, NUL, DEL and a byte that stays a C1 character (0x81).
    QByteArray codigo("21\x1b[31m");
    codigo += '\0';
    codigo += "\x7f\x81";
    codigo += "01";
    // The file name itself also carries an ESC sequence.
    const QString nome = QStringLiteral("ctl\x1b[0m.txt");
    QFile arquivo(pasta.filePath(nome));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    // One CSV line of ten fields ending in CR LF, with the control-laden product code as its
    // second field.
    arquivo.write("9400000099;" + codigo
                  + ";01032024;01062024;21,358;0,100;0,542;22,000;2,000;1234\r\n");
    arquivo.close();
    const QStringList argumentos{"arquivo", "validar", QString::number(id), arquivo.fileName()};

    const ExecucaoCli r = executaCli(QStringList{"--db", mDb, "--locale", "pt_BR"} + argumentos);
    EXPECT_EQ(r.codigo, 1) << r.descreve();
    // Each control byte is shown as \x with two lowercase hex digits, ESC as \x1b, NUL as \x00,
    // DEL as \x7f and 0x81 as \x81, while printable "[31m" stays as it is.
    EXPECT_TRUE(r.erro.contains(QStringLiteral("21\\x1b[31m\\x00\\x7f\\x8101"))) << r.descreve();
    EXPECT_TRUE(r.erro.contains(QStringLiteral("ctl\\x1b[0m.txt"))) << r.descreve();
    // Apart from newlines, no raw control character may reach stdout or stderr.
    EXPECT_EQ(controles(r.saida + r.erro), QString()) << r.descreve();

    // JSON carries the name as it is; its own escapes keep the document valid.
    const ExecucaoCli j = json(argumentos);
    EXPECT_EQ(j.codigo, 1) << j.descreve();
    const QJsonArray lista = j.json().value("inconsistencias").toArray();
    EXPECT_FALSE(lista.isEmpty()) << j.descreve();
    for (const QJsonValue &v : lista)
        EXPECT_EQ(v.toObject().value("arquivo").toString(), nome) << j.descreve();
}

TEST_P(CliTeste, SaidaLegivelEscapaCaracteresDeControleDoBanco)
{
    const qint64 id = criaLote("CSV", 101);
    const ExecucaoCli r = adiciona(id, "csv_valido.txt");
    ASSERT_EQ(r.codigo, 0) << r.descreve();
    // A stored name that would retitle the terminal (ESC ] ... BEL) and carries a C1 CSI.
    const QString nome = QStringLiteral("nota\x1b]0;x\x07") + QChar(0x9B) + QStringLiteral(".txt");
    QSqlQuery q(mErp->db());
    // The name is written straight into the database, so it reaches the output without going
    // through file reading.
    ASSERT_TRUE(q.prepare("UPDATE VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO SET NOME_ARQUIVO = ? "
                          "WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = ?"))
        << q.lastError().text().toStdString();
    q.addBindValue(nome);
    // Bound as a parameter, so the control characters are stored exactly.
    q.addBindValue(r.json().value("id_arquivo").toInteger());
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();

    const ExecucaoCli texto =
        executaCli({"--db", mDb, "lote", "mostrar", QString::number(id), "--conteudo"});
    EXPECT_EQ(texto.codigo, 0) << texto.descreve();
    // Readable show escapes the stored name, 0x9B appearing as \x9b.
    EXPECT_TRUE(texto.saida.contains(QStringLiteral("nota\\x1b]0;x\\x07\\x9b.txt")))
        << texto.descreve();
    // The stored text keeps its lines, without their CR.
    EXPECT_TRUE(texto.saida.contains("\n9400000001;7001;01032024;")) << texto.descreve();
    EXPECT_EQ(controles(texto.saida + texto.erro), QString()) << texto.descreve();

    // The JSON document gives back the stored name exactly.
    EXPECT_EQ(
        mostra(id).value("arquivos").toArray().at(0).toObject().value("nome_arquivo").toString(),
        nome);
}

TEST_P(CliTeste, DocumentoESerieDe18DigitosChegamExatosAosItens)
{
    const qint64 id = criaLote("218", 102);
    // Beyond what a double keeps exactly; leading zeros do not count.
    const ExecucaoCli r =
        adiciona(id, "txt218_valido.txt",
                 {"--documento", "123456789012345678", "--serie", "00987654321098765432"});
    ASSERT_EQ(r.codigo, 0) << r.descreve();
    QSqlQuery q(mErp->db());
    // Both columns are cast to text in SQL so their digits are read exactly, not as a number that
    // may lose precision.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT CAST(NUMERO_DOCUMENTO AS VARCHAR(40)), "
                                      "CAST(SERIE AS VARCHAR(40)) "
                                      "FROM VORNA_VEN.IMPORTACAO_PRODUTO_ITEM "
                                      "WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = %1")
                           .arg(r.json().value("id_arquivo").toInteger())))
        << q.lastError().text().toStdString();
    int itens = 0;
    while (q.next()) {
        ++itens;
        EXPECT_EQ(q.value(0).toString(), "123456789012345678");
        // The series "00987654321098765432" loses its two leading zeros and keeps its 18
        // significant digits.
        EXPECT_EQ(q.value(1).toString(), "987654321098765432");
    }
    // Every one of the three items of the sample carries both values.
    EXPECT_EQ(itens, 3);
}

// Runs every CliTeste test once per backend, named by backendParamName.
INSTANTIATE_TEST_SUITE_P(Backends, CliTeste, ::testing::ValuesIn(backends()), backendParamName);

TEST(CliSemBanco, InitDemoCriaUmaVezEDepoisAvisa)
{
    QTemporaryDir pasta;
    // A path inside an empty temporary directory, so the first init-demo creates the database.
    const QString db = "sqlite:" + pasta.filePath("demo");
    ExecucaoCli r = executaCli({"--db", db, "init-demo"});
    ASSERT_EQ(r.codigo, 0) << r.descreve();
    EXPECT_TRUE(r.saida.contains("criada")) << r.descreve();
    r = executaCli({"--db", db, "init-demo"});
    ASSERT_EQ(r.codigo, 0) << r.descreve();
    // The second run exits 0 as well and only reports that the database exists.
    EXPECT_TRUE(r.saida.contains(QStringLiteral("já existe"))) << r.descreve();
    // The new database has company 1 and supplier 101; no --layout is given, so the default is
    // used.
    r = executaJson(db, {"lote", "criar", "--empresa", "1", "--fornecedor", "101"});
    EXPECT_EQ(r.codigo, 0) << r.descreve();
}

TEST(CliSemBanco, BaseInexistenteERecusadaSemCriarNada)
{
    QTemporaryDir pasta;
    const QString dir = pasta.filePath("nada");
    // A mostrar on a database that does not exist exits 1 and points to init-demo.
    const ExecucaoCli r = executaCli({"--db", "sqlite:" + dir, "lote", "mostrar", "1"});
    EXPECT_EQ(r.codigo, 1) << r.descreve();
    EXPECT_TRUE(r.erro.contains("init-demo")) << r.descreve();
    // The refusal creates nothing at the given path.
    EXPECT_FALSE(QDir(dir).exists());
}

TEST(CliSemBanco, LocalMalformadoERecusaDoSistemaNaoErroDeUso)
{
    // An unsupported database scheme is refused with exit 1 and a stderr message, not a usage
    // error with exit 2.
    const ExecucaoCli r = executaCli({"--db", "mysql://x", "init-demo"});
    EXPECT_EQ(r.codigo, 1) << r.descreve();
    EXPECT_TRUE(r.saida.isEmpty()) << r.descreve();
    EXPECT_FALSE(r.erro.trimmed().isEmpty()) << r.descreve();
}

TEST(CliSemBanco, ErroDeUsoEUmaLinhaEmPortuguesMaisADicaSaindoCom2)
{
    struct Caso
    {
        QStringList argumentos;
        QString erro;
        QString ajuda; // what the hint sends to: "vorna-importa <ajuda> --help"
    };
    // Twenty digits, above the largest 64-bit signed value quoted in the messages below.
    const QString grande = "99999999999999999999";
    const QList<Caso> casos = {
        {{}, "Informe um comando.", ""},
        {{"--json"}, "Informe um comando.", ""},
        {{"inexistente"}, "Comando desconhecido: inexistente", ""},
        {{"lote"}, "Falta o subcomando de \"lote\".", "lote"},
        {{"lote", "voar", "1"}, "Subcomando desconhecido: lote voar", "lote"},
        {{"--opcao-falsa", "init-demo"}, "Opção desconhecida: --opcao-falsa", "init-demo"},
        {{"lote", "criar", "--xyz", "--empresa", "1", "--fornecedor", "1"},
         "Opção desconhecida: --xyz",
         "lote criar"},
        {{"lote", "mostrar", "-x", "1"}, "Opção desconhecida: -x", "lote mostrar"},
        {{"--json=sim", "init-demo"}, "A opção --json não aceita valor.", "init-demo"},
        {{"lote", "criar", "--fornecedor", "1", "--empresa"},
         "Falta o valor de --empresa.",
         "lote criar"},
        {{"lote", "criar", "--empresa", "--fornecedor", "1"},
         "Falta o valor de --empresa.",
         "lote criar"},
        {{"--db", "", "init-demo"}, "Falta o valor de --db.", "init-demo"},
        {{"--db", "a", "--db", "b", "init-demo"}, "Opção repetida: --db", "init-demo"},
        {{"lote", "criar", "--empresa", "1"},
         "Falta a opção --fornecedor (obrigatória em \"lote criar\").",
         "lote criar"},
        {{"lote", "criar", "--empresa", "x", "--fornecedor", "1"},
         "Valor inválido para --empresa: x (use um número inteiro positivo).",
         "lote criar"},
        {{"lote", "criar", "--empresa", "1", "--fornecedor", "0"},
         "Valor inválido para --fornecedor: 0 (use um número inteiro positivo).",
         "lote criar"},
        {{"lote", "criar", "--empresa", grande, "--fornecedor", "1"},
         "Valor grande demais para --empresa: " + grande + " (máximo 9223372036854775807).",
         "lote criar"},
        {{"lote", "criar", "--empresa", "1", "--fornecedor", "1", "--layout", "300"},
         "Valor inválido para --layout: 300 (use 206, CSV, 218 ou 251).",
         "lote criar"},
        {{"lote", "mostrar"}, "Falta o argumento ID de \"lote mostrar\".", "lote mostrar"},
        {{"lote", "mostrar", "abc"},
         "Valor inválido para ID: abc (use um número inteiro positivo).",
         "lote mostrar"},
        {{"lote", "mostrar", "-1"},
         "Valor inválido: -1 (use um número inteiro positivo).",
         "lote mostrar"},
        {{"lote", "mostrar", grande},
         "Valor grande demais para ID: " + grande + " (máximo 9223372036854775807).",
         "lote mostrar"},
        {{"lote", "mostrar", "1", "2"},
         "Argumento a mais para \"lote mostrar\": 2",
         "lote mostrar"},
        {{"lote", "mostrar", "1", "--empresa", "2"},
         "A opção --empresa não se aplica a \"lote mostrar\".",
         "lote mostrar"},
        {{"demo", "--json"}, "A opção --json não se aplica a \"demo\".", "demo"},
        {{"lote", "importar", "1", "--documento", "A1"},
         "Valor inválido para --documento: A1 (use só dígitos).",
         "lote importar"},
        {{"lote", "importar", "1", "--documento", "1234567890123456789"},
         "Valor grande demais para --documento (máximo de 18 dígitos).",
         "lote importar"},
        {{"arquivo", "validar", "1", "x.txt", "--serie", "0001234567890123456789"},
         "Valor grande demais para --serie (máximo de 18 dígitos).",
         "arquivo validar"},
        {{"arquivo", "adicionar", "1"},
         "Falta o argumento CAMINHO de \"arquivo adicionar\".",
         "arquivo adicionar"},
        {{"arquivo", "remover", "1", "x"},
         "Valor inválido para ID_ARQUIVO: x (use um número inteiro positivo).",
         "arquivo remover"},
        {{"--locale", "xx_YY_invalido", "init-demo"},
         "Valor inválido para --locale: xx_YY_invalido (use um nome como pt_BR).",
         "init-demo"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.argumentos.join(' ').toStdString());
        const ExecucaoCli r = executaCli(caso.argumentos);
        EXPECT_EQ(r.codigo, 2) << r.descreve();
        EXPECT_TRUE(r.saida.isEmpty()) << r.descreve();
        // With ajuda "lote criar" the hint begins "Use 'vorna-importa lote criar --help' para ver
        // "; with an empty ajuda it begins "Use 'vorna-importa --help' para ver ".
        const QString dica = QStringLiteral("Use 'vorna-importa %1--help' para ver ")
                                 .arg(caso.ajuda.isEmpty() ? QString() : caso.ajuda + ' ');
        const QStringList linhas = r.erro.split('\n');
        // Splitting two lines that each end in \n gives three parts, the last one empty.
        ASSERT_EQ(linhas.size(), 3) << r.descreve(); // two lines, each ending in \n
        EXPECT_EQ(linhas[0], caso.erro) << r.descreve();
        EXPECT_TRUE(linhas[1].startsWith(dica)) << r.descreve();
        EXPECT_TRUE(linhas[2].isEmpty()) << r.descreve();
    }
}

// Values the options accept reach the database step (here a base that does not exist: exit
// 1), where a refused one stops at the line (exit 2).
TEST(CliSemBanco, DocumentoESerieAte18DigitosSemContarZerosAEsquerda)
{
    QTemporaryDir pasta;
    const QString db = "sqlite:" + pasta.filePath("nada");
    struct Caso
    {
        QString valor;
        int codigo;
    };
    // "000000123456789012345678" has 24 characters but 18 significant digits and is accepted; " 42
    // " is accepted with its spaces; 19 digits, signs, decimals, exponents and non-ASCII digits
    // are refused.
    const QList<Caso> casos = {{"123456789012345678", 1},
                               {"000000123456789012345678", 1},
                               {"0", 1},
                               {" 42 ", 1},
                               {"1234567890123456789", 2},
                               {"-1", 2},
                               {"1.5", 2},
                               {"1e5", 2},
                               {QString::fromUtf8("١٢"), 2}};
    for (const Caso &caso : casos) {
        for (const char *opcao : {"--documento", "--serie"}) {
            SCOPED_TRACE((caso.valor + ' ' + opcao).toStdString());
            const ExecucaoCli r =
                executaCli({"--db", db, "lote", "importar", "1", opcao, caso.valor});
            EXPECT_EQ(r.codigo, caso.codigo) << r.descreve();
            if (caso.codigo == 1) {
                // Accepted values reach the database step, whose refusal of the absent base points
                // to init-demo.
                EXPECT_TRUE(r.erro.contains("init-demo")) << r.descreve();
            }
        }
    }
}

TEST(CliSemBanco, AjudaGeralListaOsComandosESaiComZero)
{
    for (const char *opcao : {"--help", "-h"}) {
        const ExecucaoCli r = executaCli({opcao});
        EXPECT_EQ(r.codigo, 0) << r.descreve();
        EXPECT_TRUE(r.erro.isEmpty()) << r.descreve();
        // General help goes to stdout and starts with the usage line.
        EXPECT_TRUE(r.saida.startsWith("Uso: vorna-importa [opções globais] COMANDO"))
            << r.descreve();
        EXPECT_TRUE(r.saida.contains("arquivo adicionar ID CAMINHO")) << r.descreve();
        for (const char *comando :
             {"init-demo", "lote criar", "lote mostrar", "lote importar", "lote desfazer",
              "lote cancelar", "lote excluir", "arquivo adicionar", "arquivo validar",
              "arquivo remover", "demo"})
            EXPECT_TRUE(r.saida.contains(QStringLiteral("\n  %1").arg(comando))) << comando;
        EXPECT_TRUE(r.saida.contains("--version")) << r.descreve();
    }
}

// The lines of one section of a help text ("Opções:"), as option name -> description.
QMap<QString, QString> secaoDeOpcoes(const QString &ajuda, const QString &titulo)
{
    QMap<QString, QString> opcoes;
    // The title must stand alone on its line; if it does not appear, an empty map is returned.
    const qsizetype inicio = ajuda.indexOf('\n' + titulo + '\n');
    if (inicio < 0)
        return opcoes;
    // Matches a two-space indent, an optional "-h, ", "--name", an optional value word, at least
    // two spaces and a description; "  -h, --help  text" yields the key "help".
    static const QRegularExpression linha(
        QStringLiteral("^  (?:-h, )?--([a-z-]+)(?: \\S+)?\\s{2,}(\\S.*)$"));
    // Skips the newline, the title and its newline, hence the title size plus 2.
    for (const QString &l : ajuda.mid(inicio + titulo.size() + 2).split('\n')) {
        // The section ends at the first empty line.
        if (l.isEmpty())
            break;
        const QRegularExpressionMatch m = linha.match(l);
        // A line the pattern does not match is kept under a "linha ilegível: " key, so the name
        // comparison fails and shows that line.
        opcoes.insert(m.hasMatch() ? m.captured(1) : "linha ilegível: " + l, m.captured(2));
    }
    return opcoes;
}

TEST(CliSemBanco, AjudaDeCadaComandoMostraUsoEOpcoesComDescricao)
{
    struct Caso
    {
        QString comando;
        QStringList opcoes;
    };
    const QList<Caso> casos = {
        {"init-demo", {}},
        {"lote criar", {"empresa", "fornecedor", "layout"}},
        {"lote mostrar", {"conteudo"}},
        {"lote importar", {"documento", "serie"}},
        {"lote desfazer", {}},
        {"lote cancelar", {}},
        {"lote excluir", {}},
        {"arquivo adicionar", {"documento", "serie"}},
        {"arquivo validar", {"documento", "serie"}},
        {"arquivo remover", {}},
        {"demo", {"amostras"}},
    };
    for (const Caso &caso : casos) {
        for (const char *opcao : {"--help", "-h"}) {
            SCOPED_TRACE((caso.comando + ' ' + opcao).toStdString());
            // The help needs none of the command's arguments or required options.
            const ExecucaoCli r = executaCli(caso.comando.split(' ') + QStringList{opcao});
            EXPECT_EQ(r.codigo, 0) << r.descreve();
            EXPECT_TRUE(r.erro.isEmpty()) << r.descreve();
            EXPECT_TRUE(r.saida.startsWith("Uso: vorna-importa [opções globais] " + caso.comando))
                << r.descreve();

            const QMap<QString, QString> proprias = secaoDeOpcoes(r.saida, "Opções:");
            QStringList nomes = proprias.keys();
            QStringList esperadas = caso.opcoes;
            nomes.sort();
            esperadas.sort();
            // The command's own options must be exactly those listed for it, each with a non-empty
            // description.
            EXPECT_EQ(nomes, esperadas) << r.descreve();
            for (auto it = proprias.cbegin(); it != proprias.cend(); ++it)
                EXPECT_FALSE(it.value().trimmed().isEmpty()) << it.key().toStdString();

            const QMap<QString, QString> globais = secaoDeOpcoes(r.saida, "Opções globais:");
            QStringList nomesGlobais = globais.keys();
            // Global options every command lists; json is added below for all commands but demo.
            QStringList esperadasGlobais{"db", "usuario", "locale", "help"};
            if (caso.comando != "demo") // its output is text only
                esperadasGlobais.append("json");
            nomesGlobais.sort();
            esperadasGlobais.sort();
            EXPECT_EQ(nomesGlobais, esperadasGlobais) << r.descreve();
            // The db help shows its default location.
            EXPECT_TRUE(globais.value("db").contains("(padrão: sqlite:data/demo)")) << r.descreve();
        }
    }

    const ExecucaoCli criar = executaCli({"lote", "criar", "--help"});
    // The layout help of lote criar shows 206 as its default.
    EXPECT_TRUE(secaoDeOpcoes(criar.saida, "Opções:").value("layout").contains("(padrão: 206)"))
        << criar.descreve();

    // A group lists its subcommands.
    const ExecucaoCli lote = executaCli({"lote", "--help"});
    EXPECT_EQ(lote.codigo, 0) << lote.descreve();
    for (const char *sub : {"criar", "mostrar", "importar", "desfazer", "cancelar", "excluir"})
        EXPECT_TRUE(lote.saida.contains(QStringLiteral("\n  lote %1").arg(sub))) << sub;
    // Help for the lote group lists only lote subcommands.
    EXPECT_FALSE(lote.saida.contains("arquivo adicionar")) << lote.descreve();
}

TEST(CliSemBanco, VersaoEADoProjeto)
{
    // VORNA_SOURCE_DIR gives the source tree, whose CMakeLists.txt holds the project version.
    QFile cmake(QStringLiteral(VORNA_SOURCE_DIR "/CMakeLists.txt"));
    ASSERT_TRUE(cmake.open(QIODevice::ReadOnly));
    // Captures the VERSION number of the project() call, made of digits and dots.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("project\\s*\\(\\s*\\S+\\s+VERSION\\s+([0-9][0-9.]*)"))
            .match(QString::fromUtf8(cmake.readAll()));
    ASSERT_TRUE(m.hasMatch());

    const ExecucaoCli r = executaCli({"--version"});
    EXPECT_EQ(r.codigo, 0) << r.descreve();
    // The version line goes to stdout alone, as the program name, a space, the project version and
    // a newline.
    EXPECT_EQ(r.saida, "vorna-importa " + m.captured(1) + '\n') << r.descreve();
    EXPECT_TRUE(r.erro.isEmpty()) << r.descreve();
}

} // namespace
