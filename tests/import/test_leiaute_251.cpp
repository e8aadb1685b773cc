/*
 * Tests the fixed-width reader Leiaute251 with the same three calls as the other layouts: a length
 * check on the raw line, content checks that record entries, and conversion of a line into item
 * columns. Its length must be exactly 251 once blanks at both ends are dropped. Series and
 * document come from the line itself rather than from the batch header. Box numbers are looked up
 * and compared without their leading zeros but quoted with them. One reader remembers the boxes of
 * earlier lines, so a repeat is reported against the first line that carried it.
 */
#include "ApoioLeiaute.h"

#include "db/Error.h"
#include "import/Leiaute251.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vorna::importacao;
using namespace vorna::importacao::teste;

namespace {

LinhaFixa linhaValida()
{
    // Series 001 at 4–6 and document 000123 at 7–12. Product PRD251 at 34–45, dates at 50–57 and
    // 58–65. Net and the two tares at 82–87, 88–93 and 94–99, read as 10.0, 0.1 and 0.2. Quantity
    // 012 at 138–140 (0.012), and a 25-character box ending in 1234 at 179–203.
    LinhaFixa l(251);
    l.em(1, "001")
        .em(4, "001")
        .em(7, "000123")
        .em(34, "PRD251")
        .em(50, "01022024")
        .em(58, "01032024")
        .em(82, "010000")
        .em(88, "000100")
        .em(94, "000200")
        .em(138, "012")
        .em(179, "0000000000000000000001234")
        .em(204, QString(48, QLatin1Char('X')));
    return l;
}

const QString Minimo = QStringLiteral("Não possui a quantidade mínima de caracteres necessários.");
const QString Maximo = QStringLiteral("Excedeu a quantidade máxima de caracteres permitidos.");

struct CasoTamanho
{
    const char *nome;
    // Produces the text when the test runs, since every case builds it from linhaValida.
    std::function<QString()> linha;
    std::vector<Entrada> esperado;
};

void PrintTo(const CasoTamanho &c, std::ostream *os)
{
    *os << c.nome;
}

class Estrutura251 : public ::testing::TestWithParam<CasoTamanho>
{};

TEST_P(Estrutura251, TamanhoSemBrancosNasPontas)
{
    Bancada b;
    Leiaute251(brasil()).verificaEstrutura(GetParam().linha(), 1, b.contexto);
    EXPECT_EQ(b.entradas(), GetParam().esperado);
}

// Trailing blanks beyond 251 are dropped, so dois_brancos_a_mais passes. A blank in the first
// column also counts against the length, and one extra non-blank character is too long. Both
// limits quote "1 a 251".
INSTANTIATE_TEST_SUITE_P(
    Tamanhos, Estrutura251,
    ::testing::Values(
        CasoTamanho{"exata", [] { return QString(linhaValida()); }, {}},
        CasoTamanho{"ultimo_branco",
                    [] { return QString(LinhaFixa(linhaValida()).em(251, " ")); },
                    {{1, "1 a 251", "", Minimo}}},
        CasoTamanho{"dois_brancos_a_mais", [] { return QString(linhaValida()) + "  "; }, {}},
        CasoTamanho{
            "um_a_mais", [] { return QString(linhaValida()) + "Y"; }, {{1, "1 a 251", "", Maximo}}},
        CasoTamanho{"branco_no_inicio",
                    [] { return QString(linhaValida()).replace(0, 1, " "); },
                    {{1, "1 a 251", "", Minimo}}},
        CasoTamanho{"vazia", [] { return QString(); }, {{1, "1 a 251", "", Minimo}}}),
    [](const auto &info) { return std::string(info.param.nome); });

struct CasoConteudo
{
    const char *nome;
    std::function<void(LinhaFixa &)> altera;
    std::vector<Entrada> esperado;
};

void PrintTo(const CasoConteudo &c, std::ostream *os)
{
    *os << c.nome;
}

class Conteudo251 : public ::testing::Test, public ::testing::WithParamInterface<CasoConteudo>
{};

TEST_P(Conteudo251, EntradasDaLinha)
{
    Bancada b;
    // Box 777 is registered without zeros. caixa_importada_mostra_zeros matches it from a field of
    // 22 zeros followed by 777, while quoting the field as written.
    b.consultas.produtos.insert(QStringLiteral("PRD251"), 251);
    b.consultas.caixas.insert(QStringLiteral("777"), QStringLiteral("JA.TXT"));
    LinhaFixa l = linhaValida();
    GetParam().altera(l);
    Leiaute251(brasil()).verificaConteudo(l, 1, b.contexto);
    EXPECT_EQ(b.entradas(), GetParam().esperado);
}

const QString TaraZerada = QStringLiteral("Soma de Tara Embalagem com Tara Total ficando zerada");

// em(34, "ABC") overwrites only three columns, so the product field reads ABC251 from the leftover
// 251. A series of zeros is accepted while a blank one is not. Twelve zeros at 88 clear both
// tares: this is accepted while net is 10.0. It adds the tare entry, quoting both fields joined by
// "e", only once net is zero too.
INSTANTIATE_TEST_SUITE_P(
    Verificacoes, Conteudo251,
    ::testing::Values(
        CasoConteudo{"valida", [](LinhaFixa &) {}, {}},
        CasoConteudo{"caixa_doze_zeros",
                     [](LinhaFixa &l) { l.em(179, "000000000000             "); },
                     {{1, "179 a 203", "000000000000", "Número da Caixa não informado"}}},
        CasoConteudo{"caixa_em_branco",
                     [](LinhaFixa &l) { l.em(179, QString(25, ' ')); },
                     {{1, "179 a 203", "", "Número da Caixa não informado"}}},
        CasoConteudo{"caixa_importada_mostra_zeros",
                     [](LinhaFixa &l) { l.em(179, "0000000000000000000000777"); },
                     {{1, "179 a 203", "0000000000000000000000777",
                       "A Caixa número (0000000000000000000000777) já foi importada no arquivo "
                       "(JA.TXT)"}}},
        CasoConteudo{"producao_zeros",
                     [](LinhaFixa &l) { l.em(50, "00000000"); },
                     {{1, "50 a 57", "00000000", "Data Produção não informado"}}},
        CasoConteudo{"produto_zeros",
                     [](LinhaFixa &l) { l.em(34, "000000000000"); },
                     {{1, "34 a 45", "000000000000", "Código do Produto não informado"}}},
        CasoConteudo{"produto_desconhecido",
                     [](LinhaFixa &l) { l.em(34, "ABC"); },
                     {{1, "34 a 45", "ABC251",
                       "Produto (ABC251) não configurado para o fornecedor (Cadastro de Materiais "
                       "-> Aba Compra -> Grupo Fornecedores)!  Linha (1)"}}},
        CasoConteudo{"liquido_zeros",
                     [](LinhaFixa &l) { l.em(82, "000000"); },
                     {{1, "82 a 87", "000000", "Peso Líquido não informado"}}},
        CasoConteudo{
            "quantidade_zeros",
            [](LinhaFixa &l) { l.em(138, "000"); },
            {{1, "138 a 140", "000", "Quantidade não informada ou deve ser maior do que ZERO"}}},
        CasoConteudo{"validade_zeros",
                     [](LinhaFixa &l) { l.em(58, "00000000"); },
                     {{1, "58 a 65", "00000000", "Data Validade não informada"}}},
        CasoConteudo{"documento_zeros",
                     [](LinhaFixa &l) { l.em(7, "000000"); },
                     {{1, "7 a 12", "000000", "Número Documento não informado"}}},
        CasoConteudo{"serie_em_branco",
                     [](LinhaFixa &l) { l.em(4, "   "); },
                     {{1, "4 a 6", "", "Série Nota não informado"}}},
        CasoConteudo{"serie_zeros_aceita", [](LinhaFixa &l) { l.em(4, "000"); }, {}},
        CasoConteudo{"taras_zero_com_liquido", [](LinhaFixa &l) { l.em(88, "000000000000"); }, {}},
        CasoConteudo{"taras_e_liquido_zero",
                     [](LinhaFixa &l) { l.em(88, "000000000000").em(82, "000000"); },
                     {{1, "82 a 87", "000000", "Peso Líquido não informado"},
                      {1, "88 a 93 e 94 a 99", "000000e000000", TaraZerada}}}),
    [](const auto &info) { return std::string(info.param.nome); });

class Conteudo251Diversos : public ::testing::Test
{};

TEST_F(Conteudo251Diversos, CaixaConsultadaSemZerosAEsquerda)
{
    Bancada b;
    b.consultas.produtos.insert(QStringLiteral("PRD251"), 251);
    Leiaute251(brasil()).verificaConteudo(linhaValida(), 1, b.contexto);
    // The lookup receives 1234, the box without its 21 leading zeros.
    EXPECT_EQ(b.consultas.caixasPerguntadas, QStringList{QStringLiteral("1234")});
}

TEST_F(Conteudo251Diversos, TarasEmBrancoParamOLeitor)
{
    Bancada b;
    b.consultas.produtos.insert(QStringLiteral("PRD251"), 251);
    LinhaFixa l = linhaValida();
    // Six blanks over the outer tare. The content check itself reads the tares as numbers and
    // throws, quoting the trimmed value and 94 a 99.
    l.em(94, "      ");
    try {
        Leiaute251(brasil()).verificaConteudo(l, 2, b.contexto);
        FAIL() << "sem erro";
    } catch (const vorna::db::Error &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Valor \"\" não é um número válido (linha 2, posição 94 a 99)."));
    }
}

TEST_F(Conteudo251Diversos, ColunasDoItem)
{
    ColunasItem item;
    Leiaute251(brasil()).colunasItem(linhaValida(), 1, CabecalhoLote(), item);
    EXPECT_EQ(item.valor("CODIGO_PRODUTO_ARQUIVO").toString(), QStringLiteral("PRD251"));
    EXPECT_EQ(item.valor("NUMERO_CAIXA").toString(), QStringLiteral("1234"));
    EXPECT_EQ(item.valor("DATA_PRODUCAO").toDate(), QDate(2024, 2, 1));
    EXPECT_EQ(item.valor("DATA_VALIDADE").toDate(), QDate(2024, 3, 1));
    // Quantity 012 is read with three decimals, 0.012, like the weights.
    EXPECT_DOUBLE_EQ(item.valor("QUANTIDADE").toDouble(), 0.012);
    EXPECT_DOUBLE_EQ(item.valor("PESO_LIQUIDO").toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(item.valor("TARA_INTERNA").toDouble(), 0.1);
    EXPECT_DOUBLE_EQ(item.valor("TARA_EXTERNA").toDouble(), 0.2);
    // Total tare is the sum of the two tares on the line: 0.1 + 0.2.
    EXPECT_DOUBLE_EQ(item.valor("TARA_TOTAL").toDouble(), 0.3);
    EXPECT_EQ(item.valor("SERIE").toLongLong(), 1);
    EXPECT_EQ(item.valor("NUMERO_DOCUMENTO").toLongLong(), 123);
    // Unlike in the 218 layout, these three columns are not defined at all, rather than being
    // null.
    for (const char *coluna : {"PESO_BRUTO", "SEQUENCIA_PESAGEM", "CODIGO_SIF"})
        EXPECT_FALSE(item.possui(coluna)) << coluna;
}

TEST_F(Conteudo251Diversos, SerieQueNaoENumeroParaAGravacao)
{
    LinhaFixa l = linhaValida();
    // A letter in the series passes the content check's blank test but fails conversion when the
    // item is built.
    l.em(4, "A01");
    ColunasItem item;
    EXPECT_THROW(Leiaute251(brasil()).colunasItem(l, 1, CabecalhoLote(), item), vorna::db::Error);
}

TEST_F(Conteudo251Diversos, CaixaRepetidaComoGravadaSemZeros)
{
    Bancada b;
    b.consultas.produtos.insert(QStringLiteral("PRD251"), 251);
    Leiaute251 leitor{brasil()};
    leitor.verificaConteudo(linhaValida(), 1, b.contexto);
    LinhaFixa outra = linhaValida();
    outra.em(179, "00000000000000000001234  ");
    leitor.verificaConteudo(outra, 2, b.contexto);
    EXPECT_EQ(b.entradas(),
              (std::vector<Entrada>{{2, "179 a 203", "00000000000000000001234",
                                     "A Caixa número (00000000000000000001234) está repetida no "
                                     "arquivo (ARQUIVO.TXT), linha 1"}}));
}

} // namespace
