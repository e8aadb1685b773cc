// The same supplier file gives the same entries, statuses, items and reception rows on SQLite
// and on PostgreSQL, through load, commit and reversal. Named files hold the cases that once
// split the engines; seeded files cover the rest (VORNA_DIFERENCIAL_CENARIOS sets how many;
// "./vorna diferencial N" runs a long series).

#include "TestErp.h"
#include "db/Database.h"
#include "db/Query.h"
#include "diferencial/GeradorCenarios.h"
#include "import/ErroImportacao.h"
#include "import/GravacaoCabecalho.h"
#include "import/ImportacaoArquivo.h"
#include "import/ImportacaoLote.h"
#include "import/LotesImportacao.h"
#include "import/NumeroExato.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vorna;
using namespace vorna::importacao;
using namespace vorna::importacao::teste;

namespace {

// Keys come from sequences, which PostgreSQL does not roll back; dates and users of the
// header are the server's own. The comparison says only whether they are set.
bool colunaDoServidor(const QString &coluna)
{
    static const QStringList colunas = {QStringLiteral("ID_IMPORTACAO_PRODUTO"),
                                        QStringLiteral("ID_IMPORTACAO_PRODUTO_ARQUIVO"),
                                        QStringLiteral("ID_IMPORTACAO_PRODUTO_ITEM"),
                                        QStringLiteral("ID_CONSISTENCIA_ITEM_RECEPCAO"),
                                        QStringLiteral("SEQUENCIAL_ROMANEIO"),
                                        QStringLiteral("DATA_CRIACAO"),
                                        QStringLiteral("DATA_IMPORTACAO"),
                                        QStringLiteral("USUARIO_CRIACAO"),
                                        QStringLiteral("USUARIO_PROCESSAMENTO")};
    return colunas.contains(coluna, Qt::CaseInsensitive);
}

// A stored value as both engines must agree on it: numbers by their exact digits, dates in
// ISO form, texts as they are.
QString textoComparado(const QString &coluna, const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return QStringLiteral("NULL");
    if (colunaDoServidor(coluna))
        return QStringLiteral("definido");
    switch (valor.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        // SQLite keeps dates as this text.
        return QStringLiteral("'") + valor.toDate().toString(Qt::ISODate) + QStringLiteral("'");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return QString::number(valor.toLongLong());
    case QMetaType::Double:
        return NumeroExato::deValor(valor)->valor().toString();
    default:
        return QStringLiteral("'") + valor.toString() + QStringLiteral("'");
    }
}

QStringList linhasComparadas(const QString &rotulo, const LinhasLidas &lidas)
{
    QStringList texto;
    for (const QVariantList &valores : lidas.linhas) {
        QStringList celulas;
        for (qsizetype i = 0; i < lidas.colunas.size(); ++i)
            celulas << lidas.colunas.at(i).toUpper() + QLatin1Char('=')
                    + textoComparado(lidas.colunas.at(i).toUpper(), valores.at(i));
        texto << rotulo + QStringLiteral(": ") + celulas.join(QStringLiteral(" "));
    }
    return texto;
}

QString desfecho(const std::function<void()> &operacao)
{
    try {
        operacao();
        return QStringLiteral("ok");
    } catch (const ErroImportacao &e) {
        return QStringLiteral("erro %1: %2").arg(int(e.tipo())).arg(e.message());
    }
}

// One demo database with its adopted connection, where scenarios run one after the other.
class Banco
{
public:
    explicit Banco(test::Backend backend)
        : mErp(backend, QString(),
               QStringLiteral("host_") + QLatin1String(test::backendName(backend))),
          mBanco(QStringLiteral("Data_Base_") + QLatin1String(test::backendName(backend))),
          mGravacao(mBanco),
          mNumeros(localeNumeros(QLocale(QLocale::Portuguese, QLocale::Brazil)))
    {
        mBanco.adopt(mErp.db().driver());
    }

    // Loads, commits and reverses the file; what each step left, in comparable lines.
    QStringList executa(const Cenario &cenario, const QDir &pasta)
    {
        const QString caminho = pasta.filePath(cenario.nome + QStringLiteral(".txt"));
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error("arquivo do cenário");
        arquivo.write(cenario.conteudo);
        arquivo.close();

        CabecalhoLote lote =
            criaLote(mBanco, 1, fornecedorDoPadrao(cenario.padrao), cenario.padrao);
        lote.numeroDocumento = cenario.documento;
        lote.serie = cenario.serie;
        QStringList r;
        ImportacaoArquivo importacao(mBanco, mGravacao, nullptr, mNumeros);
        importacao.inconsistencias().abre();
        const QString carga =
            desfecho([&] { importacao.importaArquivo(lote, caminho, cenario.padrao); });
        r << QStringLiteral("carga: ") + carga;
        for (const Inconsistencia &e : importacao.inconsistencias().entradas())
            r << QStringLiteral("entrada: %1 | %2 | %3 | %4")
                     .arg(e.LINHA)
                     .arg(e.POSICAO, e.CONTEUDO, e.ERRO);
        r << estado(lote);
        if (carga != QStringLiteral("ok"))
            return r;

        ImportacaoLote operacoes(mBanco, mGravacao, nullptr, mNumeros);
        const QString importa = desfecho([&] { operacoes.importaProdutos(lote); });
        r << QStringLiteral("importa: ") + importa << estado(lote);
        if (importa != QStringLiteral("ok"))
            return r;
        r << QStringLiteral("desfaz: ") + desfecho([&] { operacoes.desfazImportacao(lote); })
          << estado(lote);
        return r;
    }

private:
    // The batch's header and items as the tool shows them, and its reception rows.
    QStringList estado(const CabecalhoLote &lote)
    {
        const ConteudoLote conteudo = leConteudoLote(mBanco, lote.idImportacaoProduto, false);
        QStringList r = linhasComparadas(QStringLiteral("lote"), conteudo.lote)
            + linhasComparadas(QStringLiteral("item"), conteudo.itens);
        db::Query q(mBanco);
        q.add(QStringLiteral("SELECT R.* FROM VORNA_VEN.CONSISTENCIA_ITEM_RECEPCAO R"))
            .add(QStringLiteral(" JOIN VORNA_VEN.IMPORTACAO_PRODUTO P"))
            .add(QStringLiteral("   ON P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO"))
            .add(QStringLiteral(" WHERE P.ID_IMPORTACAO_PRODUTO = :ID"))
            .add(QStringLiteral(" ORDER BY R.ID_CONSISTENCIA_ITEM_RECEPCAO"))
            .bind(QStringLiteral("ID"), lote.idImportacaoProduto);
        q.open();
        LinhasLidas recepcao;
        const QSqlRecord registro = q.record();
        for (int i = 0; i < registro.count(); ++i)
            recepcao.colunas << registro.fieldName(i);
        while (q.next()) {
            QVariantList valores;
            for (int i = 0; i < registro.count(); ++i)
                valores << q.value(i);
            recepcao.linhas << valores;
        }
        return r + linhasComparadas(QStringLiteral("recepção"), recepcao);
    }

    test::TestErp mErp;
    db::Database mBanco;
    GravacaoCabecalhoDireta mGravacao;
    QLocale mNumeros;
};

std::string junta(const QStringList &linhas)
{
    return linhas.join(QLatin1Char('\n')).toStdString();
}

// Both engines, fresh, with a folder for the files.
class SQLiteEPostgreSQL : public testing::Test
{
protected:
    void SetUp() override
    {
        VORNA_REQUIRE_BACKEND(test::Backend::SQLite);
        VORNA_REQUIRE_BACKEND(test::Backend::PostgreSQL);
        sqlite = std::make_unique<Banco>(test::Backend::SQLite);
        postgres = std::make_unique<Banco>(test::Backend::PostgreSQL);
        ASSERT_TRUE(pasta.isValid());
    }

    // What the file left on SQLite, after checking that PostgreSQL has the very same.
    QStringList executaNosDois(const Cenario &cenario)
    {
        SCOPED_TRACE(cenario.nome.toStdString() + "\n" + cenario.conteudo.toStdString());
        const QStringList noSqlite = sqlite->executa(cenario, QDir(pasta.path()));
        const QStringList noPostgres = postgres->executa(cenario, QDir(pasta.path()));
        EXPECT_EQ(junta(noSqlite), junta(noPostgres));
        return noSqlite;
    }

    std::unique_ptr<Banco> sqlite;
    std::unique_ptr<Banco> postgres;
    QTemporaryDir pasta;
};

// A named case: its file, and what both engines must show.
struct CasoNomeado
{
    const char *nome;
    PadraoLayout padrao;
    QByteArray conteudo;
    QStringList esperadas; // patterns, each matching a line of the result
};

void PrintTo(const CasoNomeado &caso, std::ostream *saida)
{
    *saida << caso.nome;
}

QByteArray linhaErpComPallet(const QByteArray &pallet)
{
    QFile amostra(QDir(QStringLiteral(VORNA_SAMPLES_DIR))
                      .filePath(QStringLiteral("erp_376_pallet_valido.txt")));
    if (!amostra.open(QIODevice::ReadOnly))
        return {};
    QByteArray linha = amostra.readLine().trimmed();
    linha.replace(181, 10, "9800000021"); // a box of its own
    linha.replace(332, 20, pallet);
    return linha + "\r\n";
}

class CasosNomeados : public SQLiteEPostgreSQL, public testing::WithParamInterface<CasoNomeado>
{};

TEST_P(CasosNomeados, MesmasLinhasNosDoisBancos)
{
    const CasoNomeado &caso = GetParam();
    Cenario cenario{QString::fromLatin1(caso.nome), caso.padrao, caso.conteudo,
                    QStringLiteral("321"), QStringLiteral("4")};
    const QString resultado = executaNosDois(cenario).join(QLatin1Char('\n'));
    for (const QString &esperada : caso.esperadas)
        EXPECT_TRUE(
            resultado.contains(QRegularExpression(esperada, QRegularExpression::MultilineOption)))
            << esperada.toStdString() << "\n"
            << resultado.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    SQLiteEPostgreSQL, CasosNomeados,
    testing::Values(
        // An empty SIF is NULL on every line, in the items and in the reception.
        CasoNomeado{"SifVazio",
                    PadraoLayout::CSV,
                    "9800000001;7001;01032024;01062024;1;0;0;1;1;\r\n"
                    "9800000002;7001;01032024;01062024;1;0;0;1;1;1234\r\n"
                    "9800000003;7001;01032024;01062024;1;0;0;1;1;\r\n",
                    {QStringLiteral("^item: .*'9800000001'.* CODIGO_SIF=NULL SIGLA_MERCADO=NULL "),
                     QStringLiteral("^item: .*'9800000002'.* CODIGO_SIF='1234' "),
                     QStringLiteral("^item: .*'9800000003'.* CODIGO_SIF=NULL SIGLA_MERCADO=NULL "),
                     QStringLiteral("^recepção: .*'9800000001'.* SIGLA_MERCADO=NULL "
                                    ".*CODIGO_SIF=NULL$"),
                     QStringLiteral("^recepção: .*'9800000003'.* SIGLA_MERCADO=NULL "
                                    ".*CODIGO_SIF=NULL$")}},
        // Weights at the column's scale, the total tare from the exact values.
        CasoNomeado{"DecimaisNaEscala",
                    PadraoLayout::CSV,
                    "9800000011;7001;01032024;01062024;1,0005;0,1;0,2;2;1;1234\r\n",
                    {QStringLiteral("^item: .* PESO_LIQUIDO=1.001 TARA_INTERNA=0.1 "
                                    "TARA_EXTERNA=0.2 TARA_TOTAL=0.3 "),
                     QStringLiteral("^recepção: .* PESO=1.001 .* TARA_TOTAL=0.3 "
                                    "TARA_EMBALAGEM=0.1 TARA_CAIXA=0.2 ")}},
        // A pallet id is whole: a fraction is refused at its positions, whatever its size.
        CasoNomeado{"PalletFracionario",
                    PadraoLayout::QuelmoraERP,
                    linhaErpComPallet("000000000000000000,4"),
                    {QStringLiteral("^entrada: 1 \\| 333 a 352 \\| 000000000000000000,4 \\| ID "
                                    "do Pallet com casas decimais$"),
                     QStringLiteral("^lote: .* STATUS='D' ")}},
        CasoNomeado{"PalletLongoFracionario",
                    PadraoLayout::QuelmoraERP,
                    linhaErpComPallet("44594882094027130,10"),
                    {QStringLiteral("^entrada: 1 \\| 333 a 352 \\| 44594882094027130,10 \\| ID "
                                    "do Pallet com casas decimais$")}},
        // Zero decimals make a whole id: it travels as an exact integer.
        CasoNomeado{"PalletLongoInteiro",
                    PadraoLayout::QuelmoraERP,
                    linhaErpComPallet("44594882094027130,00"),
                    {QStringLiteral("^item: .* ID_PALLET=44594882094027130 TARA_PALLET=150 "),
                     QStringLiteral("^recepção: .* ID_PALLET=44594882094027130 "
                                    "SEQUENCIAL_PRODUTO_PALLET=.* DESTINO_PALLET='PRD' ")}}),
    [](const testing::TestParamInfo<CasoNomeado> &info) { return std::string(info.param.nome); });

// Seeded files, one after the other on the same two databases.
TEST_F(SQLiteEPostgreSQL, ArquivosSorteadosDaoAsMesmasLinhas)
{
    bool ok = false;
    const int cenarios = qEnvironmentVariableIntValue("VORNA_DIFERENCIAL_CENARIOS", &ok);
    const quint32 primeira = quint32(qEnvironmentVariableIntValue("VORNA_DIFERENCIAL_SEMENTE"));
    const int total = ok && cenarios > 0 ? cenarios : 16;
    for (int i = 0; i < total; ++i) {
        executaNosDois(cenarioSorteado(primeira + quint32(i)));
        if (HasFailure())
            break; // one divergence at a time: the later files see its rows
    }
}

} // namespace
