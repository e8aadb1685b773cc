#include "ExecucaoCli.h"
#include "Inconsistencias.h"
#include "TestErp.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vorna::test;

namespace {

const QString MsgInconsistencias =
    QStringLiteral("Existem inconsistências no arquivo. Por favor verifique.\rProcessamento Cancelado !");
const QString MsgRemocaoRecusada = QStringLiteral(
    "ATENÇÃO! A remoção de arquivos poderá ser feita somente para registros \"Pendentes\" e "
    "\"Divergentes\". Por favor verifique.");

// Every column of VORNA_VEN.IMPORTACAO_PRODUTO_ITEM, in lower case.
const QStringList ColunasItem = {
    "id_importacao_produto_item", "id_importacao_produto_arquivo", "codigo_produto_arquivo",
    "sequencial_produto", "sequencia_pesagem", "numero_caixa", "data_producao", "data_validade",
    "quantidade", "peso_bruto", "peso_liquido", "tara_interna", "tara_externa", "tara_total",
    "numero_documento", "serie", "codigo_sif", "sigla_mercado", "data_abate_etiqueta", "banda",
    "sequencia_abate", "data_abate", "id_especie", "sexo", "id_idade", "dia",
    "id_registro_abate", "cnpj_fornecedor", "id_pallet", "tara_pallet", "tara_rack",
    "tara_strech", "tara_cantoneira", "id_consistencia_item_recepcao"};

QSet<QString> chaves(const QJsonObject &objeto)
{
    const QStringList lista = objeto.keys();
    return QSet<QString>(lista.begin(), lista.end());
}

struct Esperada
{
    int linha;
    QString posicao, conteudo, erro;
};

// The entries a reader must list for a bad sample, from its .esperado.tsv, as the list
// holds them.
QList<Esperada> esperadas(const QString &amostraTsv)
{
    QFile f(amostra(amostraTsv));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << amostraTsv.toStdString();
    QList<Esperada> lista;
    bool cabecalho = true;
    while (!f.atEnd()) {
        QString linha = QString::fromUtf8(f.readLine());
        while (linha.endsWith(QLatin1Char('\n')) || linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        if (cabecalho || linha.isEmpty()) {
            cabecalho = false;
            continue;
        }
        // The list cuts its texts to its field widths.
        using vorna::importacao::Inconsistencia;
        const QStringList c = linha.split(QLatin1Char('\t'));
        lista.append({c.value(0).toInt(), c.value(1).left(Inconsistencia::LarguraPosicao),
                      c.value(2).left(Inconsistencia::LarguraConteudo),
                      c.value(3).left(Inconsistencia::LarguraErro)});
    }
    return lista;
}

class CliTeste : public ::testing::TestWithParam<Backend>
{
protected:
    void SetUp() override
    {
        VORNA_REQUIRE_BACKEND(GetParam());
        ensureApplication();
        mErp = std::make_unique<TestErp>(GetParam());
        mDb = mErp->location().toString();
    }

    ExecucaoCli json(const QStringList &argumentos) { return executaJson(mDb, argumentos); }

    qint64 criaLote(const QString &layout, int fornecedor)
    {
        const ExecucaoCli r = json({"lote", "criar", "--empresa", "1", "--fornecedor",
                                    QString::number(fornecedor), "--layout", layout});
        EXPECT_EQ(r.codigo, 0) << r.descreve();
        EXPECT_EQ(r.json().keys(), QStringList{"id"}) << r.descreve();
        return r.json().value("id").toInteger();
    }

    QJsonObject mostra(qint64 id, const QStringList &extra = {})
    {
        const ExecucaoCli r = json(QStringList{"lote", "mostrar", QString::number(id)} + extra);
        EXPECT_EQ(r.codigo, 0) << r.descreve();
        return r.json();
    }

    ExecucaoCli adiciona(qint64 id, const QString &nomeAmostra, const QStringList &extra = {})
    {
        return json(QStringList{"arquivo", "adicionar", QString::number(id), amostra(nomeAmostra)}
                    + extra);
    }

    std::unique_ptr<TestErp> mErp;
    QString mDb;
};

TEST_P(CliTeste, CriaLoteEMostraCabecalhoNovo)
{
    const qint64 id = criaLote("CSV", 101);
    ASSERT_GT(id, 0);

    const QJsonObject m = mostra(id);
    EXPECT_EQ(chaves(m),
              (QSet<QString>{"lote", "arquivos", "itens"}));
    const QJsonObject lote = m.value("lote").toObject();
    EXPECT_EQ(lote.value("id_importacao_produto").toInteger(), id);
    EXPECT_EQ(lote.value("status").toString(), "P");
    EXPECT_EQ(lote.value("layout").toString(), "CSV");
    EXPECT_TRUE(lote.value("codigo_empresa").isDouble());
    EXPECT_EQ(lote.value("codigo_empresa").toInteger(), 1);
    EXPECT_EQ(lote.value("codigo_fornecedor").toInteger(), 101);
    for (const char *nulo : {"sequencial_romaneio", "data_importacao", "usuario_processamento"}) {
        ASSERT_TRUE(lote.contains(nulo)) << nulo;
        EXPECT_TRUE(lote.value(nulo).isNull()) << nulo;
    }
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$")
                    .match(lote.value("data_criacao").toString())
                    .hasMatch())
        << lote.value("data_criacao").toString().toStdString();
    EXPECT_FALSE(lote.value("usuario_criacao").toString().isEmpty());
    EXPECT_TRUE(m.value("arquivos").toArray().isEmpty());
    EXPECT_TRUE(m.value("itens").toArray().isEmpty());

    // Without --json only the id, for scripts.
    const ExecucaoCli texto = executaCli({"--db", mDb, "lote", "criar", "--empresa", "1",
                                          "--fornecedor", "102", "--layout", "251"});
    ASSERT_EQ(texto.codigo, 0) << texto.descreve();
    EXPECT_EQ(texto.saida.trimmed().toLongLong(), id + 1) << texto.descreve();
}

TEST_P(CliTeste, LoteCriarRecusaEmpresaOuFornecedorDesconhecido)
{
    ExecucaoCli r = json({"lote", "criar", "--empresa", "999", "--fornecedor", "101"});
    EXPECT_EQ(r.codigo, 1) << r.descreve();
    EXPECT_EQ(r.json().value("mensagem").toString(),
              QStringLiteral("ATENÇÃO! Empresa não localizada. Por favor verifique."));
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
    EXPECT_EQ(j.value("itens").toInt(), 3);
    EXPECT_EQ(j.value("status_lote").toString(), "P");
    EXPECT_TRUE(j.value("inconsistencias").toArray().isEmpty());
    ASSERT_TRUE(j.value("id_arquivo").isDouble());
    const qint64 idArquivo = j.value("id_arquivo").toInteger();

    const QJsonObject m = mostra(id);
    const QJsonArray arquivos = m.value("arquivos").toArray();
    ASSERT_EQ(arquivos.size(), 1);
    const QJsonObject arquivo = arquivos.at(0).toObject();
    EXPECT_EQ(arquivo.value("id_importacao_produto_arquivo").toInteger(), idArquivo);
    EXPECT_EQ(arquivo.value("nome_arquivo").toString(), "csv_valido.txt");
    EXPECT_EQ(arquivo.value("layout").toString(), "CSV");
    EXPECT_FALSE(arquivo.contains("arquivo"));

    const QJsonArray itens = m.value("itens").toArray();
    ASSERT_EQ(itens.size(), 3);
    const QJsonObject item = itens.at(0).toObject();
    QStringList chaves = item.keys();
    QStringList colunas = ColunasItem;
    chaves.sort();
    colunas.sort();
    EXPECT_EQ(chaves, colunas);
    EXPECT_EQ(item.value("numero_caixa").toString(), "9400000001");
    EXPECT_EQ(item.value("codigo_produto_arquivo").toString(), "7001");
    EXPECT_EQ(item.value("data_producao").toString(), "2024-03-01");
    EXPECT_EQ(item.value("data_validade").toString(), "2024-06-01");
    EXPECT_DOUBLE_EQ(item.value("peso_liquido").toDouble(), 21.358);
    EXPECT_DOUBLE_EQ(item.value("peso_bruto").toDouble(), 22.0);
    EXPECT_EQ(item.value("id_importacao_produto_arquivo").toInteger(), idArquivo);
    EXPECT_TRUE(item.value("sequencial_produto").isDouble());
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
    const QList<Caso> casos = {{"CSV", 101, "csv_inconsistente"},
                               {"206", 101, "erp_inconsistente"},
                               {"218", 102, "txt218_inconsistente"},
                               {"251", 102, "txt251_inconsistente"}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome.toStdString());
        const qint64 id = criaLote(caso.layout, caso.fornecedor);
        const ExecucaoCli r = adiciona(id, caso.nome + ".txt", {"--documento", "1", "--serie", "1"});
        EXPECT_EQ(r.codigo, 1) << r.descreve();
        const QJsonObject j = r.json();
        EXPECT_EQ(j.value("resultado").toString(), "inconsistente");
        EXPECT_EQ(j.value("mensagem").toString(), MsgInconsistencias);
        EXPECT_TRUE(j.value("id_arquivo").isNull());
        EXPECT_EQ(j.value("itens").toInt(), 0);
        EXPECT_EQ(j.value("status_lote").toString(), "D");

        const QList<Esperada> lista = esperadas(caso.nome + ".esperado.tsv");
        const QJsonArray obtidas = j.value("inconsistencias").toArray();
        ASSERT_EQ(obtidas.size(), lista.size()) << r.descreve();
        for (int i = 0; i < lista.size(); ++i) {
            const QJsonObject o = obtidas.at(i).toObject();
            EXPECT_EQ(chaves(o),
                      (QSet<QString>{"arquivo", "linha", "posicao", "conteudo", "erro"}));
            EXPECT_EQ(o.value("arquivo").toString(), caso.nome + ".txt");
            EXPECT_EQ(o.value("linha").toInt(), lista[i].linha) << i;
            EXPECT_EQ(o.value("posicao").toString(), lista[i].posicao) << i;
            EXPECT_EQ(o.value("conteudo").toString(), lista[i].conteudo) << i;
            EXPECT_EQ(o.value("erro").toString(), lista[i].erro) << i;
        }
        const QJsonObject m = mostra(id);
        EXPECT_TRUE(m.value("arquivos").toArray().isEmpty());
        EXPECT_TRUE(m.value("itens").toArray().isEmpty());
        EXPECT_EQ(m.value("lote").toObject().value("status").toString(), "D");
    }
}

TEST_P(CliTeste, SaidaLegivelMostraQuebraDeLinhaETabela)
{
    const qint64 id = criaLote("CSV", 101);
    const ExecucaoCli r = executaCli({"--db", mDb, "--locale", "pt_BR", "arquivo", "adicionar",
                                      QString::number(id), amostra("csv_inconsistente.txt")});
    EXPECT_EQ(r.codigo, 1) << r.descreve();
    EXPECT_TRUE(r.saida.contains("Por favor verifique.\nProcessamento Cancelado !")) << r.descreve();
    EXPECT_FALSE(r.saida.contains(QLatin1Char('\r')));
    EXPECT_TRUE(r.saida.contains(QStringLiteral("Número Caixa"))) << r.descreve();
    EXPECT_TRUE(r.saida.contains(QStringLiteral("Código do Produto não informado"))) << r.descreve();
    // Not a terminal: no progress drawing.
    EXPECT_FALSE(r.erro.contains("\x1b[")) << r.descreve();
}

TEST_P(CliTeste, ValidarNaoGravaNadaNemMudaOLote)
{
    const qint64 id = criaLote("CSV", 101);
    const QJsonObject antes = mostra(id);

    ExecucaoCli r = json({"arquivo", "validar", QString::number(id), amostra("csv_valido.txt")});
    EXPECT_EQ(r.codigo, 0) << r.descreve();
    EXPECT_EQ(r.json().value("resultado").toString(), "valido");
    EXPECT_EQ(r.json().value("itens").toInt(), 3);
    EXPECT_TRUE(r.json().value("id_arquivo").isNull());
    EXPECT_EQ(mostra(id), antes);

    r = json({"arquivo", "validar", QString::number(id), amostra("csv_inconsistente.txt")});
    EXPECT_EQ(r.codigo, 1) << r.descreve();
    EXPECT_EQ(r.json().value("resultado").toString(), "inconsistente");
    EXPECT_EQ(r.json().value("inconsistencias").toArray().size(),
              esperadas("csv_inconsistente.esperado.tsv").size());
    EXPECT_EQ(r.json().value("status_lote").toString(), "P");
    EXPECT_EQ(mostra(id), antes);

    // The dry run stores nothing, so the real run afterwards finds the same boxes fresh.
    r = adiciona(id, "csv_valido.txt");
    EXPECT_EQ(r.codigo, 0) << r.descreve();
}

TEST_P(CliTeste, LocaleDecideComoOsNumerosSaoLidos)
{
    const qint64 id = criaLote("CSV", 101);
    ExecucaoCli r = executaCli({"--db", mDb, "--json", "--locale", "en_US", "arquivo", "validar",
                                QString::number(id), amostra("csv_valido.txt")});
    EXPECT_EQ(r.codigo, 1) << r.descreve();
    EXPECT_EQ(r.json().value("resultado").toString(), "erro") << r.descreve();
    r = executaCli({"--db", mDb, "--json", "--locale", "pt_BR", "arquivo", "validar",
                    QString::number(id), amostra("csv_valido.txt")});
    EXPECT_EQ(r.codigo, 0) << r.descreve();
}

TEST_P(CliTeste, RemoverApagaArquivoEItensSoDoLote)
{
    const qint64 id = criaLote("CSV", 101);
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
    EXPECT_TRUE(r.json().value("mensagem").toString().contains(QStringLiteral("não pertence"))) << r.descreve();
    EXPECT_EQ(mostra(outro).value("itens").toArray().size(), 3);

    r = json({"arquivo", "remover", QString::number(id), QString::number(idArquivo)});
    EXPECT_EQ(r.codigo, 0) << r.descreve();
    EXPECT_EQ(r.json().value("resultado").toString(), "ok");
    const QJsonObject m = mostra(id);
    EXPECT_TRUE(m.value("arquivos").toArray().isEmpty());
    EXPECT_TRUE(m.value("itens").toArray().isEmpty());
    EXPECT_EQ(mostra(outro).value("itens").toArray().size(), 3);

    // Gone now.
    r = json({"arquivo", "remover", QString::number(id), QString::number(idArquivo)});
    EXPECT_EQ(r.codigo, 1) << r.descreve();

    // Also allowed in "D".
    r = adiciona(id, "csv_valido.txt");
    ASSERT_EQ(r.codigo, 0) << r.descreve();
    const qint64 idNovo = r.json().value("id_arquivo").toInteger();
    ASSERT_EQ(adiciona(id, "csv_inconsistente.txt").codigo, 1);
    r = json({"arquivo", "remover", QString::number(id), QString::number(idNovo)});
    EXPECT_EQ(r.codigo, 0) << r.descreve();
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
    if (GetParam() == Backend::SQLite) {
        ASSERT_TRUE(q.exec("CREATE TRIGGER VORNA_VEN.TRG_TESTE_BLOQUEIA BEFORE DELETE ON "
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
    EXPECT_TRUE(mensagem.startsWith("Falha ao remover o arquivo selecionado. ")) << r.descreve();
    EXPECT_TRUE(mensagem.contains("bloqueado")) << r.descreve();
    const QJsonObject m = mostra(id);
    EXPECT_EQ(m.value("arquivos").toArray().size(), 1);
    EXPECT_EQ(m.value("itens").toArray().size(), 3);
}

TEST_P(CliTeste, RemoverRecusadoEmLoteImportado)
{
    const qint64 id = criaLote("206", 101);
    ExecucaoCli r = adiciona(id, "erp_376_valido.txt");
    ASSERT_EQ(r.codigo, 0) << r.descreve();
    const qint64 idArquivo = r.json().value("id_arquivo").toInteger();
    r = json({"lote", "importar", QString::number(id)});
    ASSERT_EQ(r.codigo, 0) << r.descreve();

    r = json({"arquivo", "remover", QString::number(id), QString::number(idArquivo)});
    EXPECT_EQ(r.codigo, 1) << r.descreve();
    EXPECT_EQ(r.json().value("mensagem").toString(), MsgRemocaoRecusada);
    EXPECT_EQ(r.json().value("status_lote").toString(), "I");
    const QJsonObject m = mostra(id);
    EXPECT_EQ(m.value("arquivos").toArray().size(), 1);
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
    const qint64 romaneio = j.value("sequencial_romaneio").toInteger();

    QJsonObject m = mostra(id);
    EXPECT_EQ(m.value("lote").toObject().value("sequencial_romaneio").toInteger(), romaneio);
    EXPECT_FALSE(m.value("lote").toObject().value("data_importacao").isNull());
    EXPECT_FALSE(m.value("lote").toObject().value("usuario_processamento").isNull());
    for (const QJsonValue &item : m.value("itens").toArray())
        EXPECT_TRUE(item.toObject().value("id_consistencia_item_recepcao").isDouble());

    r = json({"lote", "desfazer", QString::number(id)});
    ASSERT_EQ(r.codigo, 0) << r.descreve();
    EXPECT_EQ(r.json().value("status_lote").toString(), "P");
    EXPECT_EQ(r.json().value("sequencial_romaneio").toInteger(), romaneio);
    m = mostra(id);
    EXPECT_TRUE(m.value("lote").toObject().value("data_importacao").isNull());
    for (const QJsonValue &item : m.value("itens").toArray())
        EXPECT_TRUE(item.toObject().value("id_consistencia_item_recepcao").isNull());

    // Reversing twice is refused by the status.
    r = json({"lote", "desfazer", QString::number(id)});
    EXPECT_EQ(r.codigo, 1) << r.descreve();

    r = json({"lote", "importar", QString::number(id)});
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
    ASSERT_EQ(adiciona(id, "txt218_valido.txt", {"--documento", "55", "--serie", "2"}).codigo, 0);

    ExecucaoCli r = json({"lote", "importar", QString::number(id)});
    EXPECT_EQ(r.codigo, 1) << r.descreve();
    EXPECT_EQ(r.json().value("mensagem").toString(),
              QStringLiteral("ATENÇÃO! O campo \"Documento\" é Obrigatório. \r\nPor favor verifique!"));
    EXPECT_EQ(r.json().value("status_lote").toString(), "P");
    EXPECT_TRUE(r.json().value("sequencial_romaneio").isNull());

    r = json({"lote", "importar", QString::number(id), "--documento", "4567", "--serie", "3"});
    ASSERT_EQ(r.codigo, 0) << r.descreve();
    for (const QJsonValue &item : mostra(id).value("itens").toArray()) {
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
    EXPECT_EQ(r.json().value("status_lote").toString(), "C");
    // "C" is final.
    r = json({"lote", "excluir", QString::number(id)});
    EXPECT_EQ(r.codigo, 1) << r.descreve();
    r = adiciona(id, "csv_valido.txt");
    EXPECT_EQ(r.codigo, 1) << r.descreve();
    EXPECT_EQ(mostra(id).value("lote").toObject().value("status").toString(), "C");

    const qint64 outro = criaLote("CSV", 101);
    ASSERT_EQ(adiciona(outro, "csv_valido.txt").codigo, 0);
    r = json({"lote", "excluir", QString::number(outro)});
    ASSERT_EQ(r.codigo, 0) << r.descreve();
    EXPECT_TRUE(r.json().value("status_lote").isNull());
    r = json({"lote", "mostrar", QString::number(outro)});
    EXPECT_EQ(r.codigo, 1) << r.descreve();
    EXPECT_EQ(r.json().value("resultado").toString(), "erro");
    EXPECT_TRUE(r.json().value("mensagem").toString().contains(QStringLiteral("não localizada"))) << r.descreve();
}

TEST_P(CliTeste, LoteInexistenteERecusadoComAMesmaForma)
{
    ExecucaoCli r = adiciona(987654, "csv_valido.txt");
    EXPECT_EQ(r.codigo, 1) << r.descreve();
    QJsonObject j = r.json();
    EXPECT_EQ(chaves(j), (QSet<QString>{"resultado", "mensagem", "id_arquivo", "itens",
                                        "status_lote", "inconsistencias"}));
    EXPECT_EQ(j.value("resultado").toString(), "erro");
    EXPECT_TRUE(j.value("mensagem").toString().contains("987654")) << r.descreve();
    EXPECT_TRUE(j.value("status_lote").isNull());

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
    const ExecucaoCli r = executaCli({"--db", mDb, "demo", "--amostras", pastaAmostras()});
    EXPECT_EQ(r.codigo, 0) << r.descreve();
    EXPECT_TRUE(r.saida.contains("csv_inconsistente.txt: recusado")) << r.descreve();
    EXPECT_TRUE(r.saida.contains(QStringLiteral("Código do Produto não informado"))) << r.descreve();
    EXPECT_TRUE(r.saida.contains("O mesmo romaneio foi reutilizado.")) << r.descreve();
    EXPECT_EQ(r.saida.count("Importar de novo: ok, status I (Importado)"), 1) << r.descreve();
}

TEST_P(CliTeste, InitDemoDizQueABaseJaExiste)
{
    const ExecucaoCli r = json({"init-demo"});
    EXPECT_EQ(r.codigo, 0) << r.descreve();
    EXPECT_FALSE(r.json().value("criada").toBool());
    EXPECT_TRUE(r.json().value("mensagem").toString().contains(QStringLiteral("já existe")));
}

INSTANTIATE_TEST_SUITE_P(Backends, CliTeste, ::testing::ValuesIn(backends()), backendParamName);

TEST(CliSemBanco, InitDemoCriaUmaVezEDepoisAvisa)
{
    QTemporaryDir pasta;
    const QString db = "sqlite:" + pasta.filePath("demo");
    ExecucaoCli r = executaCli({"--db", db, "init-demo"});
    ASSERT_EQ(r.codigo, 0) << r.descreve();
    EXPECT_TRUE(r.saida.contains("criada")) << r.descreve();
    r = executaCli({"--db", db, "init-demo"});
    ASSERT_EQ(r.codigo, 0) << r.descreve();
    EXPECT_TRUE(r.saida.contains(QStringLiteral("já existe"))) << r.descreve();
    r = executaJson(db, {"lote", "criar", "--empresa", "1", "--fornecedor", "101"});
    EXPECT_EQ(r.codigo, 0) << r.descreve();
}

TEST(CliSemBanco, BaseInexistenteERecusadaSemCriarNada)
{
    QTemporaryDir pasta;
    const QString dir = pasta.filePath("nada");
    const ExecucaoCli r = executaCli({"--db", "sqlite:" + dir, "lote", "mostrar", "1"});
    EXPECT_EQ(r.codigo, 1) << r.descreve();
    EXPECT_TRUE(r.erro.contains("init-demo")) << r.descreve();
    EXPECT_FALSE(QDir(dir).exists());
}

TEST(CliSemBanco, ErrosDeUsoSaemComCodigo2EMostramOUso)
{
    const QList<QStringList> casos = {
        {},
        {"inexistente"},
        {"lote"},
        {"lote", "voar", "1"},
        {"lote", "criar", "--empresa", "1"},
        {"lote", "criar", "--empresa", "x", "--fornecedor", "1"},
        {"lote", "criar", "--empresa", "1", "--fornecedor", "1", "--layout", "300"},
        {"lote", "mostrar"},
        {"lote", "mostrar", "abc"},
        {"lote", "mostrar", "0"},
        {"lote", "mostrar", "1", "2"},
        {"lote", "mostrar", "1", "--empresa", "2"},
        {"lote", "importar", "1", "--documento", "A1"},
        {"arquivo", "adicionar", "1"},
        {"arquivo", "remover", "1", "x"},
        {"--opcao-falsa", "init-demo"},
        {"--json"},
        {"--locale", "xx_YY_invalido", "init-demo"},
        {"--db", "mysql://x", "init-demo"},
    };
    for (const QStringList &args : casos) {
        const ExecucaoCli r = executaCli(args);
        if (args == QStringList{"--db", "mysql://x", "init-demo"}) {
            // A malformed location is the system's refusal, not a usage error of the line.
            EXPECT_EQ(r.codigo, 1) << r.descreve();
            continue;
        }
        EXPECT_EQ(r.codigo, 2) << args.join(' ').toStdString() << "\n" << r.descreve();
        EXPECT_TRUE(r.erro.contains("Uso: vorna-importa")) << r.descreve();
        EXPECT_TRUE(r.saida.isEmpty()) << r.descreve();
    }
}

TEST(CliSemBanco, AjudaSaiComZero)
{
    const ExecucaoCli r = executaCli({"--help"});
    EXPECT_EQ(r.codigo, 0) << r.descreve();
    EXPECT_TRUE(r.saida.contains("arquivo adicionar ID CAMINHO")) << r.descreve();
}

} // namespace
