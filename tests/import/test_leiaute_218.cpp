/*
 * Tests the fixed-width reader Leiaute218 through three calls. verificaEstrutura checks a raw
 * line's length. verificaConteudo checks field contents and records entries (line, column range,
 * quoted content, message). colunasItem converts a line into the columns stored for an item.
 * Fields sit at 1-based columns, as the expected ranges show: ten characters written at 5 are
 * reported as "5 a 14". Each content case overwrites one field of a single valid line, so any
 * entry comes from that field alone. Conversion failures are thrown as vorna::db::Error naming the
 * line and the column range.
 */
#include "ApoioLeiaute.h"

#include "db/Error.h"
#include "import/Leiaute218.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vorna::importacao;
using namespace vorna::importacao::teste;

namespace {

// Box at 5–14, product 00042 at 48–52, net 21358 at 158–162 and gross 22000 at 168–172, read as
// 21.358 and 22.0. Production and expiry dates are ddmmyyyy at 173–180 and 181–188; ColunasDoItem
// confirms these readings.
LinhaFixa linhaValida()
{
    LinhaFixa l(218);
    l.em(5, "0000012345")
        .em(19, "123456789012345678901")
        .em(48, "00042")
        .em(103, "PICANHA")
        .em(158, "21358")
        .em(168, "22000")
        .em(173, "01022024")
        .em(181, "01032024");
    return l;
}

const QString Minimo = QStringLiteral("Não possui a quantidade mínima de caracteres necessários.");
const QString Maximo = QStringLiteral("Excedeu a quantidade máxima de caracteres permitidos.");

struct CasoTamanho
{
    int tamanho;
    std::vector<Entrada> esperado;
};

class Estrutura218 : public ::testing::TestWithParam<CasoTamanho>
{};

TEST_P(Estrutura218, TamanhoMinimoSemMaximo)
{
    Bancada b;
    Leiaute218(brasil()).verificaEstrutura(QString(GetParam().tamanho, QLatin1Char('1')), 1,
                                           b.contexto);
    EXPECT_EQ(b.entradas(), GetParam().esperado);
}

// The line is made of tamanho '1' characters. Fewer than 218 is too short and quotes "1 a 218";
// 218 up to 4096 passes; 4097 is too long and quotes "1 a 4096".
INSTANTIATE_TEST_SUITE_P(Tamanhos, Estrutura218,
                         ::testing::Values(CasoTamanho{0, {{1, "1 a 218", "", Minimo}}},
                                           CasoTamanho{217, {{1, "1 a 218", "", Minimo}}},
                                           CasoTamanho{218, {}}, CasoTamanho{300, {}},
                                           CasoTamanho{4096, {}},
                                           CasoTamanho{4097, {{1, "1 a 4096", "", Maximo}}}));

struct CasoConteudo
{
    const char *nome;
    std::function<void(LinhaFixa &)> altera;
    std::vector<Entrada> esperado;
};

// gtest prints the parameter through this overload, so a failing case shows its name instead of
// the bytes of the std::function.
void PrintTo(const CasoConteudo &c, std::ostream *os)
{
    *os << c.nome;
}

class Conteudo218 : public ::testing::Test, public ::testing::WithParamInterface<CasoConteudo>
{};

TEST_P(Conteudo218, EntradasDaLinha)
{
    Bancada b;
    // Only product 00042 is configured, and only box 0000099999 is recorded as imported, in
    // OUTRO.TXT. The caixa_importada and produto_desconhecido cases rely on exactly these two.
    b.consultas.produtos.insert(QStringLiteral("00042"), 42);
    b.consultas.caixas.insert(QStringLiteral("0000099999"), QStringLiteral("OUTRO.TXT"));
    LinhaFixa l = linhaValida();
    // The case's change is written over the valid line before the check runs.
    GetParam().altera(l);
    Leiaute218(brasil()).verificaConteudo(l, 1, b.contexto);
    EXPECT_EQ(b.entradas(), GetParam().esperado);
}

const QString PesoMaior = QStringLiteral("Peso Liquido maior que o Peso Bruto");

// bruto_zeros yields two entries, because a zero gross leaves the net of 21.358 above it.
// pesos_iguais passes, so the weight rule fires only when net exceeds gross; liquido_maior quotes
// the gross text. The last argument names each instance after nome, so names must be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Verificacoes, Conteudo218,
    ::testing::Values(
        CasoConteudo{"valida", [](LinhaFixa &) {}, {}},
        CasoConteudo{
            "caixa_zeros",
            [](LinhaFixa &l) { l.em(5, "0000000000"); },
            {{1, "5 a 14", "0000000000", "Código de Barras (Número da Caixa) não informado"}}},
        CasoConteudo{"caixa_importada",
                     [](LinhaFixa &l) { l.em(5, "0000099999"); },
                     {{1, "5 a 14", "0000099999",
                       "A Caixa número (0000099999) já foi importada no arquivo (OUTRO.TXT)"}}},
        CasoConteudo{"producao_zeros",
                     [](LinhaFixa &l) { l.em(173, "00000000"); },
                     {{1, "173 a 180", "00000000", "Data de Fabricação (Produção) não informada"}}},
        CasoConteudo{"produto_zeros",
                     [](LinhaFixa &l) { l.em(48, "00000"); },
                     {{1, "48 a 52", "00000", "Código do Produto não informado"}}},
        CasoConteudo{"produto_desconhecido",
                     [](LinhaFixa &l) { l.em(48, "00077"); },
                     {{1, "48 a 52", "00077",
                       "Produto (00077) não configurado para o fornecedor (Cadastro de Materiais "
                       "-> Aba Compra -> Grupo Fornecedores)!  Linha (1)"}}},
        CasoConteudo{"liquido_zeros",
                     [](LinhaFixa &l) { l.em(158, "00000"); },
                     {{1, "158 a 162", "00000", "Peso Líquido não informado"}}},
        CasoConteudo{"bruto_zeros",
                     [](LinhaFixa &l) { l.em(168, "00000"); },
                     {{1, "168 a 172", "00000", "Peso Bruto não informado"},
                      {1, "158 a 162 e 168 a 172", "00000", PesoMaior}}},
        CasoConteudo{"liquido_maior",
                     [](LinhaFixa &l) { l.em(158, "22000").em(168, "21358"); },
                     {{1, "158 a 162 e 168 a 172", "21358", PesoMaior}}},
        CasoConteudo{"pesos_iguais", [](LinhaFixa &l) { l.em(158, "22000").em(168, "22000"); }, {}},
        CasoConteudo{"validade_zeros",
                     [](LinhaFixa &l) { l.em(181, "00000000"); },
                     {{1, "181 a 188", "00000000", "Data Validade não informada"}}},
        CasoConteudo{"linha_longa_aceita", [](LinhaFixa &l) { l.tamanho(300); }, {}}),
    [](const auto &info) { return std::string(info.param.nome); });

class Conteudo218Diversos : public ::testing::Test
{};

TEST_F(Conteudo218Diversos, PesoEmBrancoListaAFaltaEParaNaRegraDePeso)
{
    // A blank net field is recorded as missing first, then its conversion throws, so no
    // net-above-gross entry follows. The message quotes the value trimmed to "" and the line
    // number passed in, 7.
    Bancada b;
    b.consultas.produtos.insert(QStringLiteral("00042"), 42);
    LinhaFixa l = linhaValida();
    l.em(158, "     ");
    try {
        Leiaute218(brasil()).verificaConteudo(l, 7, b.contexto);
        // Reached only when nothing is thrown. An exception other than vorna::db::Error escapes
        // the catch and fails the test as well.
        FAIL() << "sem erro";
    } catch (const vorna::db::Error &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Valor \"\" não é um número inteiro válido "
                                 "(linha 7, posição 158 a 162)."));
    }
    EXPECT_EQ(b.entradas(),
              (std::vector<Entrada>{{7, "158 a 162", "", "Peso Líquido não informado"}}));
}

TEST_F(Conteudo218Diversos, ColunasDoItem)
{
    CabecalhoLote cabecalho;
    ColunasItem item;
    // The line number passed here, 3, becomes SEQUENCIA_PESAGEM.
    Leiaute218(brasil()).colunasItem(linhaValida(), 3, cabecalho, item);
    EXPECT_EQ(item.valor("CODIGO_PRODUTO_ARQUIVO").toString(), QStringLiteral("00042"));
    EXPECT_EQ(item.valor("SEQUENCIA_PESAGEM").toInt(), 3);
    EXPECT_EQ(item.valor("NUMERO_CAIXA").toString(), QStringLiteral("0000012345"));
    EXPECT_EQ(item.valor("DATA_PRODUCAO").toDate(), QDate(2024, 2, 1));
    EXPECT_EQ(item.valor("DATA_VALIDADE").toDate(), QDate(2024, 3, 1));
    // The valid line sets no quantity field, yet QUANTIDADE is 1.
    EXPECT_EQ(item.valor("QUANTIDADE").toInt(), 1);
    EXPECT_DOUBLE_EQ(item.valor("PESO_LIQUIDO").toDouble(), 21.358);
    EXPECT_DOUBLE_EQ(item.valor("PESO_BRUTO").toDouble(), 22.0);
    EXPECT_EQ(item.valor("TARA_INTERNA").toInt(), 0);
    // External tare is gross minus net: 22.0 − 21.358 = 0.642. Internal tare is 0, so the total
    // equals the external tare.
    EXPECT_DOUBLE_EQ(item.valor("TARA_EXTERNA").toDouble(), 0.642);
    EXPECT_DOUBLE_EQ(item.valor("TARA_TOTAL").toDouble(), 0.642);
    // Document and series come from the header; empty ones are stored null.
    EXPECT_TRUE(item.possui("SERIE"));
    EXPECT_TRUE(item.valor("SERIE").isNull());
    EXPECT_TRUE(item.valor("NUMERO_DOCUMENTO").isNull());
    // SERIE is present with a null value, while CODIGO_SIF is not defined at all.
    EXPECT_FALSE(item.possui("CODIGO_SIF"));
}

TEST_F(Conteudo218Diversos, DocumentoESerieDigitadosNoCabecalho)
{
    CabecalhoLote cabecalho;
    cabecalho.numeroDocumento = QStringLiteral("98765");
    // The blanks around the series are dropped, so " 2 " is stored as 2.
    cabecalho.serie = QStringLiteral(" 2 ");
    ColunasItem item;
    Leiaute218(brasil()).colunasItem(linhaValida(), 1, cabecalho, item);
    EXPECT_EQ(item.valor("NUMERO_DOCUMENTO").toLongLong(), 98765);
    EXPECT_EQ(item.valor("SERIE").toLongLong(), 2);

    // The same header with a non-numeric document makes colunasItem throw, so the header digits
    // are converted when the item is built.
    cabecalho.numeroDocumento = QStringLiteral("12a");
    ColunasItem invalido;
    EXPECT_THROW(Leiaute218(brasil()).colunasItem(linhaValida(), 1, cabecalho, invalido),
                 vorna::db::Error);
}

TEST_F(Conteudo218Diversos, DataInvalidaParaAGravacao)
{
    LinhaFixa l = linhaValida();
    // There is no 30th of February. The message quotes the raw text and the expiry range.
    l.em(181, "30022024");
    ColunasItem item;
    try {
        Leiaute218(brasil()).colunasItem(l, 2, CabecalhoLote(), item);
        FAIL() << "sem erro";
    } catch (const vorna::db::Error &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral(
                      "Data \"30022024\" não é uma data válida (linha 2, posição 181 a 188)."));
    }
}

} // namespace
