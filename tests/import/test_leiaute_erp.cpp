/*
 * Tests a reader of fixed-width supplier lines of up to 447 characters in three stages. The first
 * is the length check. The second is the per-field content check, which lists entries in a bench
 * context and caches its integration lookups. The third is the conversion of a line into item
 * columns for storage. Helpers build a line that passes every check and seed the lookup tables to
 * match it. Each parameterised case then changes one or more fields and compares the resulting
 * entries. The content tests call inicia before verificaConteudo, while colunasItem is used on a
 * fresh reader and reports bad fields by throwing vorna::db::Error.
 */
#include "ApoioLeiaute.h"

#include "db/Error.h"
#include "import/LeiauteERP.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vorna::importacao;
using namespace vorna::importacao::teste;

namespace {

// Supplier CNPJ written at position 434. It is also the prefix of the species and age keys seeded
// in preparaConsultas, so changing it makes those lookups miss as well.
const QString Cnpj = QStringLiteral("12345678000199");

// A valid 447-character line: every checked field filled, slaughter data included.
LinhaFixa linhaValida()
{
    // Positions given to em are 1-based starts, and each text fills as many characters as it has.
    // For example, em(434, Cnpj) fills 434 to 447, which is exactly the last 14 characters. Spans
    // shown in the expected entries, such as "182 a 206" for the box, come from the reader, not
    // from these texts.
    LinhaFixa l(447);
    // Worked values that the column tests rely on: net weight 021358 gives 21.358, gross 022458
    // gives 22.458, inner tare 000100 gives 0.1, outer tare 001000 gives 1.0 and quantity 002000
    // gives 2.0, so net plus both tares equals gross. Dates are ddMMyyyy, so 01022024 is 1
    // February 2024. Species 2 and age 3 match the keys Cnpj/2 and Cnpj/3.
    l.em(1, "001")
        .em(4, "001")
        .em(7, "000012345")
        .em(16, "001")
        .em(19, "000007")
        .em(25, "000000000000")
        .em(37, "PRD001")
        .em(49, "0")
        .em(53, "01022024")
        .em(61, "01032024")
        .em(69, "15012024")
        .em(85, "021358")
        .em(91, "000100")
        .em(97, "001000")
        .em(103, "B")
        .em(147, "LG")
        .em(150, "022458")
        .em(156, "TMV")
        .em(175, "002000")
        .em(182, "1234567890")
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
        .em(434, Cnpj);
    return l;
}

// Seeds every table the content check consults so that linhaValida produces no entry. Product
// PRD001 maps to id 501. Box 9999999999 counts as already imported from ANTERIOR.TXT. The
// supplier, species and age keys match the CNPJ, species and age fields of the valid line.
void preparaConsultas(ConsultasTabela &c)
{
    c.produtos.insert(QStringLiteral("PRD001"), 501);
    c.caixas.insert(QStringLiteral("9999999999"), QStringLiteral("ANTERIOR.TXT"));
    c.fornecedores.insert(Cnpj);
    c.especies.insert(Cnpj + QStringLiteral("/2"));
    c.idades.insert(Cnpj + QStringLiteral("/3"));
}

// Uses a fresh Bancada on each call so that lookup counters and box history never carry over
// between cases. inicia must run before verificaConteudo, and line number 1 is why every expected
// entry in the content suite starts with 1.
std::vector<Entrada> verificaLinha(const QString &linha)
{
    Bancada b;
    preparaConsultas(b.consultas);
    LeiauteERP leitor{brasil()};
    leitor.inicia();
    leitor.verificaConteudo(linha, 1, b.contexto);
    return b.entradas();
}

// ---- structure -------------------------------------------------------------------------

struct CasoTamanho
{
    // Length of the all-zero line handed to the structure check.
    int tamanho;
    // Entries expected from that length; an empty vector means the length is accepted.
    std::vector<Entrada> esperado;
};

class EstruturaERP : public ::testing::TestWithParam<CasoTamanho>
{};

// The line is all '0' characters, so only its length can produce an entry. The structure check
// needs no lookups and no inicia.
TEST_P(EstruturaERP, TamanhoDaLinha)
{
    Bancada b;
    LeiauteERP leitor{brasil()};
    leitor.verificaEstrutura(QString(GetParam().tamanho, QLatin1Char('0')), 1, b.contexto);
    EXPECT_EQ(b.entradas(), GetParam().esperado);
}

const QString Minimo = QStringLiteral("Não possui a quantidade mínima de caracteres necessários.");
const QString Maximo = QStringLiteral("Não possui a quantidade máxima de caracteres permitidos.");

// The accepted range is 191 to 447 inclusive. At 190 or below the minimum entry is reported over
// "1 a 206", and at 448 the maximum entry is reported over "1 a 447". Both have an empty value
// text. Lengths 376 and 446 sit inside the range and stand for the shorter line forms.
INSTANTIATE_TEST_SUITE_P(Tamanhos, EstruturaERP,
                         ::testing::Values(CasoTamanho{0, {{1, "1 a 206", "", Minimo}}},
                                           CasoTamanho{190, {{1, "1 a 206", "", Minimo}}},
                                           CasoTamanho{191, {}}, CasoTamanho{376, {}},
                                           CasoTamanho{446, {}}, CasoTamanho{447, {}},
                                           CasoTamanho{448, {{1, "1 a 447", "", Maximo}}}));

// ---- content checks --------------------------------------------------------------------

struct CasoConteudo
{
    // Case name, used both as the gtest name suffix and by PrintTo.
    const char *nome;
    // Change applied to a copy of linhaValida before it is checked.
    std::function<void(LinhaFixa &)> altera;
    // Entries expected in the order they are listed.
    std::vector<Entrada> esperado;
};

// Gives gtest a printer for the case, which holds a std::function, so failure output shows just
// the name.
void PrintTo(const CasoConteudo &c, std::ostream *os)
{
    *os << c.nome;
}

class ConteudoERP : public ::testing::Test, public ::testing::WithParamInterface<CasoConteudo>
{};

// Each case starts from the valid line, so any entry comes only from what its lambda changed.
TEST_P(ConteudoERP, EntradasDaLinha)
{
    LinhaFixa linha = linhaValida();
    GetParam().altera(linha);
    EXPECT_EQ(verificaLinha(linha), GetParam().esperado);
}

// Suffix that the reader appends to supplier, species and age lookup failures; the expected
// messages concatenate it.
const QString ModuloIntegracao =
    QStringLiteral(" em Fornecedor Integração - Ex_F_FornecedorIntegracao - Virura_VI.Dll");
const QString TaraZerada = QStringLiteral("Soma de Tara Embalagem com Tara Total ficando zerada");

// Blank fields are reported with an empty value and trailing spaces are trimmed: "XYZ   " is
// reported as XYZ, whereas zero-filled fields keep their zeros. Series "000" passes but a blank
// series does not. Zero species or age gives both a not-informed entry and a not-parametrised
// entry. An unknown or zero CNPJ also fails the species and age lookups, because their keys carry
// the CNPJ. The zero-tare cases fix the listed outcomes for each pair of weight texts.
INSTANTIATE_TEST_SUITE_P(
    Verificacoes, ConteudoERP,
    ::testing::Values(
        CasoConteudo{"valida", [](LinhaFixa &) {}, {}},
        CasoConteudo{"caixa_em_branco",
                     [](LinhaFixa &l) { l.em(182, "          "); },
                     {{1, "182 a 206", "", "Número da Caixa não informado"}}},
        CasoConteudo{"caixa_zeros",
                     [](LinhaFixa &l) { l.em(182, "0000000000"); },
                     {{1, "182 a 206", "0000000000", "Número da Caixa não informado"}}},
        CasoConteudo{"caixa_ja_importada",
                     [](LinhaFixa &l) { l.em(182, "9999999999"); },
                     {{1, "182 a 206", "9999999999",
                       "A Caixa número (9999999999) já foi importada no arquivo (ANTERIOR.TXT)"}}},
        CasoConteudo{"data_producao_zeros",
                     [](LinhaFixa &l) { l.em(53, "00000000"); },
                     {{1, "53 a 60", "00000000", "Data Produção não informado"}}},
        CasoConteudo{"produto_em_branco",
                     [](LinhaFixa &l) { l.em(37, "            "); },
                     {{1, "37 a 48", "", "Código do Produto não informado"}}},
        CasoConteudo{"produto_zeros",
                     [](LinhaFixa &l) { l.em(37, "000000000000"); },
                     {{1, "37 a 48", "000000000000", "Código do Produto não informado"}}},
        CasoConteudo{"produto_desconhecido",
                     [](LinhaFixa &l) { l.em(37, "XYZ   "); },
                     {{1, "37 a 48", "XYZ",
                       "Produto (XYZ) não configurado para o fornecedor (Cadastro de Materiais "
                       "-> Aba Compra -> Grupo Fornecedores)!  Linha (1)"}}},
        CasoConteudo{"peso_liquido_zeros",
                     [](LinhaFixa &l) { l.em(85, "000000"); },
                     {{1, "85 a 90", "000000", "Peso Líquido não informado"}}},
        CasoConteudo{
            "quantidade_zeros",
            [](LinhaFixa &l) { l.em(175, "000000"); },
            {{1, "175 a 180", "000000", "Quantidade não informada ou deve ser maior do que ZERO"}}},
        CasoConteudo{"validade_zeros",
                     [](LinhaFixa &l) { l.em(61, "00000000"); },
                     {{1, "61 a 68", "00000000", "Data Validade não informada"}}},
        CasoConteudo{"documento_zeros",
                     [](LinhaFixa &l) { l.em(7, "000000000"); },
                     {{1, "7 a 15", "000000000", "Número Documento não informado"}}},
        CasoConteudo{"serie_em_branco",
                     [](LinhaFixa &l) { l.em(4, "   "); },
                     {{1, "4 a 6", "", "Série Nota não informado"}}},
        CasoConteudo{"serie_zeros_aceita", [](LinhaFixa &l) { l.em(4, "000"); }, {}},
        CasoConteudo{
            "taras_zero_pesos_iguais",
            [](LinhaFixa &l) { l.em(91, "000000000000").em(150, "010000").em(85, "010000"); },
            {}},
        CasoConteudo{
            "taras_zero_pesos_diferentes",
            [](LinhaFixa &l) { l.em(91, "000000000000").em(150, "010000").em(85, "009500"); },
            {}},
        CasoConteudo{
            "taras_zero_textos_diferentes",
            [](LinhaFixa &l) { l.em(91, "000000000000").em(150, "010000").em(85, "10000 "); },
            {{1, "91 a 96 e 97 a 102", "000000e000000", TaraZerada}}},
        CasoConteudo{"banda_zero",
                     [](LinhaFixa &l) { l.em(377, "0"); },
                     {{1, "377 a 377", "0", "Banda não informada"}}},
        CasoConteudo{"sequencia_abate_zeros",
                     [](LinhaFixa &l) { l.em(378, "0000"); },
                     {{1, "378 a 381", "0000", "Sequência de Abate não informada"}}},
        CasoConteudo{"data_abate_zeros",
                     [](LinhaFixa &l) { l.em(382, "00000000"); },
                     {{1, "382 a 389", "00000000", "Data de Abate não informada"}}},
        CasoConteudo{
            "especie_zeros",
            [](LinhaFixa &l) { l.em(390, "000000000"); },
            {{1, "390 a 398", "000000000", "Id Espécie Animal não informado"},
             {1, "390 a 398", "000000000", "Espécie não parametrizada" + ModuloIntegracao}}},
        CasoConteudo{"sexo_em_branco",
                     [](LinhaFixa &l) { l.em(399, " "); },
                     {{1, "399 a 399", "", "Sexo não informado"}}},
        CasoConteudo{
            "idade_zeros",
            [](LinhaFixa &l) { l.em(400, "000000000"); },
            {{1, "400 a 408", "000000000", "Idade do Animal não informada"},
             {1, "400 a 408", "000000000", "Idade  não parametrizada" + ModuloIntegracao}}},
        CasoConteudo{"dia_zeros",
                     [](LinhaFixa &l) { l.em(409, "0000000000000000"); },
                     {{1, "409 a 424", "0000000000000000", "D.I.A. do Animal não informado"}}},
        CasoConteudo{"registro_abate_zeros",
                     [](LinhaFixa &l) { l.em(425, "000000000"); },
                     {{1, "425 a 433", "000000000", "ID Registro Abate não informado"}}},
        CasoConteudo{
            "cnpj_desconhecido",
            [](LinhaFixa &l) { l.em(434, "99999999000100"); },
            {{1, "434 a 447", "99999999000100", "Fornecedor não localizado" + ModuloIntegracao},
             {1, "390 a 398", "000000002", "Espécie não parametrizada" + ModuloIntegracao},
             {1, "400 a 408", "000000003", "Idade  não parametrizada" + ModuloIntegracao}}},
        CasoConteudo{
            "cnpj_zeros",
            [](LinhaFixa &l) { l.em(434, "00000000000000"); },
            {{1, "434 a 447", "00000000000000", "CNPJ do Fornecedor não informado"},
             {1, "434 a 447", "00000000000000", "Fornecedor não localizado" + ModuloIntegracao},
             {1, "390 a 398", "000000002", "Espécie não parametrizada" + ModuloIntegracao},
             {1, "400 a 408", "000000003", "Idade  não parametrizada" + ModuloIntegracao}}},
        // Only exactly 447 characters carry slaughter data: 446 runs none of those checks.
        CasoConteudo{"sem_abate_446", [](LinhaFixa &l) { l.em(377, "0").tamanho(446); }, {}},
        CasoConteudo{"sem_abate_376", [](LinhaFixa &l) { l.tamanho(376); }, {}},
        // Every check of a line runs, in the order of the layout.
        CasoConteudo{
            "varias_na_ordem",
            [](LinhaFixa &
                   l) { l.em(182, "          ").em(37, "            ").em(4, "   ").em(377, "0"); },
            {{1, "182 a 206", "", "Número da Caixa não informado"},
             {1, "37 a 48", "", "Código do Produto não informado"},
             {1, "4 a 6", "", "Série Nota não informado"},
             {1, "377 a 377", "0", "Banda não informada"}}}),
    [](const auto &info) { return std::string(info.param.nome); });

// Fixture for single content tests that do not fit the parameterised table.
class ConteudoERPDiversos : public ::testing::Test
{};

// A 448-character line fails the structure check, yet content checks still run on it. The entries
// appear in call order: structure first, then the blank box.
TEST_F(ConteudoERPDiversos, LinhaLongaDemaisAindaPassaPelasVerificacoes)
{
    Bancada b;
    preparaConsultas(b.consultas);
    LeiauteERP leitor{brasil()};
    leitor.inicia();
    LinhaFixa l = linhaValida();
    l.em(182, "          ").tamanho(448);
    leitor.verificaEstrutura(l, 1, b.contexto);
    leitor.verificaConteudo(l, 1, b.contexto);
    EXPECT_EQ(b.entradas(),
              (std::vector<Entrada>{{1, "1 a 447", "", Maximo},
                                    {1, "182 a 206", "", "Número da Caixa não informado"}}));
}

// Line number 4 is carried into the stored entry. The combined span of both tares stays whole. The
// file name ARQUIVO.TXT comes from the bench context, and the product file id is 0.
TEST_F(ConteudoERPDiversos, EntradasNaListaTemPosicaoCortadaEmDez)
{
    Bancada b;
    preparaConsultas(b.consultas);
    LeiauteERP leitor{brasil()};
    leitor.inicia();
    LinhaFixa l = linhaValida();
    l.em(91, "000000000000").em(150, "010000").em(85, "10000 ");
    leitor.verificaConteudo(l, 4, b.contexto);
    ASSERT_EQ(b.lista.count(), 1);
    EXPECT_EQ(b.lista.at(0).POSICAO, QStringLiteral("91 a 96 e 97 a 102"));
    EXPECT_EQ(b.lista.at(0).LINHA, 4);
    EXPECT_EQ(b.lista.at(0).ARQUIVO, QStringLiteral("ARQUIVO.TXT"));
    EXPECT_EQ(b.lista.at(0).ID_IMPORTACAO_PRODUTO_ARQUIVO, 0);
}

TEST_F(ConteudoERPDiversos, TaraEmBrancoParaComErroDeConversao)
{
    LinhaFixa l = linhaValida();
    l.em(182, "          ").em(91, "      ");
    Bancada b;
    preparaConsultas(b.consultas);
    LeiauteERP leitor{brasil()};
    leitor.inicia();
    try {
        leitor.verificaConteudo(l, 2, b.contexto);
        FAIL() << "sem erro";
    } catch (const vorna::db::Error &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Valor \"\" não é um número válido (linha 2, posição 91 a 96)."));
    }
    // The entries found before the stop stay listed.
    EXPECT_EQ(b.entradas(),
              (std::vector<Entrada>{{2, "182 a 206", "", "Número da Caixa não informado"}}));
}

// A letter in the species field makes the content check throw instead of listing an entry.
TEST_F(ConteudoERPDiversos, EspecieQueNaoENumeroParaOLeitor)
{
    LinhaFixa l = linhaValida();
    l.em(390, "00000000X");
    Bancada b;
    preparaConsultas(b.consultas);
    LeiauteERP leitor{brasil()};
    leitor.inicia();
    EXPECT_THROW(leitor.verificaConteudo(l, 1, b.contexto), vorna::db::Error);
}

TEST_F(ConteudoERPDiversos, ConsultasDeIntegracaoSoQuandoOTextoMuda)
{
    Bancada b;
    preparaConsultas(b.consultas);
    b.consultas.especies.insert(Cnpj + QStringLiteral("/5"));
    b.consultas.fornecedores.insert(QStringLiteral("11111111000111"));
    LeiauteERP leitor{brasil()};
    leitor.inicia();
    const LinhaFixa primeira = linhaValida();
    LinhaFixa outraEspecie = linhaValida();
    outraEspecie.em(390, "000000005");
    LinhaFixa outroCnpj = outraEspecie;
    outroCnpj.em(434, "11111111000111");

    leitor.verificaConteudo(primeira, 1, b.contexto);
    leitor.verificaConteudo(primeira, 2, b.contexto);
    EXPECT_EQ(b.consultas.perguntasFornecedor, 1);
    EXPECT_EQ(b.consultas.perguntasEspecie, 1);
    EXPECT_EQ(b.consultas.perguntasIdade, 1);

    leitor.verificaConteudo(outraEspecie, 3, b.contexto);
    EXPECT_EQ(b.consultas.perguntasFornecedor, 1);
    EXPECT_EQ(b.consultas.perguntasEspecie, 2);
    EXPECT_EQ(b.consultas.perguntasIdade, 1);

    // Only the CNPJ changed: species and age are not asked again.
    leitor.verificaConteudo(outroCnpj, 4, b.contexto);
    EXPECT_EQ(b.consultas.perguntasFornecedor, 2);
    EXPECT_EQ(b.consultas.perguntasEspecie, 2);
    EXPECT_EQ(b.consultas.perguntasIdade, 1);
    // Every line holds the same box: the repeats are all that is listed.
    const QString repetida = QStringLiteral(
        "A Caixa número (1234567890) está repetida no arquivo (ARQUIVO.TXT), linha 1");
    EXPECT_EQ(b.entradas(),
              (std::vector<Entrada>{{2, "182 a 206", "1234567890", repetida},
                                    {3, "182 a 206", "1234567890", repetida},
                                    {4, "182 a 206", "1234567890", repetida}}));

    // A 376-character line asks none of them; starting again asks all three.
    leitor.verificaConteudo(LinhaFixa(primeira).tamanho(376), 5, b.contexto);
    EXPECT_EQ(b.consultas.perguntasFornecedor, 2);
    leitor.inicia();
    leitor.verificaConteudo(outroCnpj, 6, b.contexto);
    EXPECT_EQ(b.consultas.perguntasFornecedor, 3);
    EXPECT_EQ(b.consultas.perguntasEspecie, 3);
    EXPECT_EQ(b.consultas.perguntasIdade, 2);
}

// A product found in the table becomes produtoAtual in the context. The box is looked up once,
// with its number as written in the line.
TEST_F(ConteudoERPDiversos, ProdutoEncontradoViraOProdutoAtual)
{
    Bancada b;
    preparaConsultas(b.consultas);
    LeiauteERP leitor{brasil()};
    leitor.inicia();
    leitor.verificaConteudo(linhaValida(), 1, b.contexto);
    EXPECT_EQ(b.contexto.produtoAtual.toInt(), 501);
    EXPECT_EQ(b.consultas.caixasPerguntadas, QStringList{QStringLiteral("1234567890")});
}

// ---- item columns ----------------------------------------------------------------------

class ColunasERP : public ::testing::Test
{
protected:
    // Builds a fresh reader and an empty CabecalhoLote for each call. No inicia is needed because
    // colunasItem does not use the content-check caches.
    ColunasItem colunas(const QString &linha, int numero = 1)
    {
        ColunasItem item;
        LeiauteERP leitor{brasil()};
        leitor.colunasItem(linha, numero, CabecalhoLote(), item);
        return item;
    }
};

// Every field of the full valid line reaches its column. Weights and tares are divided by 1000,
// and dates are read as ddMMyyyy.
TEST_F(ColunasERP, Linha447GravaOAbateEOsDemaisCampos)
{
    const ColunasItem item = colunas(linhaValida());
    EXPECT_EQ(item.valor("CODIGO_PRODUTO_ARQUIVO").toString(), QStringLiteral("PRD001"));
    // 000007 at position 19 is stored as the integer 7.
    EXPECT_EQ(item.valor("SEQUENCIA_PESAGEM").toLongLong(), 7);
    EXPECT_EQ(item.valor("NUMERO_CAIXA").toString(), QStringLiteral("1234567890"));
    EXPECT_EQ(item.valor("DATA_PRODUCAO").toDate(), QDate(2024, 2, 1));
    EXPECT_EQ(item.valor("DATA_VALIDADE").toDate(), QDate(2024, 3, 1));
    EXPECT_DOUBLE_EQ(item.valor("QUANTIDADE").toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(item.valor("PESO_BRUTO").toDouble(), 22.458);
    EXPECT_DOUBLE_EQ(item.valor("PESO_LIQUIDO").toDouble(), 21.358);
    EXPECT_DOUBLE_EQ(item.valor("TARA_INTERNA").toDouble(), 0.1);
    EXPECT_DOUBLE_EQ(item.valor("TARA_EXTERNA").toDouble(), 1.0);
    // The total tare is inner plus outer, 0.1 + 1.0 = 1.1, which with the net 21.358 gives the
    // gross 22.458.
    EXPECT_DOUBLE_EQ(item.valor("TARA_TOTAL").toDouble(), 1.1);
    EXPECT_EQ(item.valor("SERIE").toLongLong(), 1);
    // 15012024 at position 69 gives 15 January 2024, separately from the slaughter date 10012024
    // at 382.
    EXPECT_EQ(item.valor("DATA_ABATE_ETIQUETA").toDate(), QDate(2024, 1, 15));
    EXPECT_EQ(item.valor("SIGLA_MERCADO").toString(), QStringLiteral("LG"));
    EXPECT_EQ(item.valor("BANDA").toLongLong(), 1);
    EXPECT_EQ(item.valor("SEQUENCIA_ABATE").toLongLong(), 1);
    EXPECT_EQ(item.valor("DATA_ABATE").toDate(), QDate(2024, 1, 10));
    EXPECT_EQ(item.valor("ID_ESPECIE").toLongLong(), 2);
    EXPECT_EQ(item.valor("SEXO").toString(), QStringLiteral("M"));
    EXPECT_EQ(item.valor("ID_IDADE").toLongLong(), 3);
    EXPECT_EQ(item.valor("DIA").toString(), QStringLiteral("DIA0000000000001"));
    EXPECT_EQ(item.valor("ID_REGISTRO_ABATE").toLongLong(), 99);
    EXPECT_EQ(item.valor("CNPJ_FORNECEDOR").toString(), Cnpj);
    EXPECT_EQ(item.valor("NUMERO_DOCUMENTO").toLongLong(), 12345);
    EXPECT_EQ(item.valor("CODIGO_SIF").toString(), QStringLiteral("1234"));
    // A pallet id of all zeros means no pallet, so neither pallet column is created.
    EXPECT_FALSE(item.possui("ID_PALLET"));
    EXPECT_FALSE(item.possui("TARA_PALLET"));
}

// Lines shorter than 447 characters store none of the slaughter columns or the CNPJ. The document
// number, at 7 to 15, is still stored.
TEST_F(ColunasERP, SemAbateAbaixoDe447)
{
    for (int tamanho : {376, 446}) {
        const ColunasItem item = colunas(LinhaFixa(linhaValida()).tamanho(tamanho));
        for (const char *coluna : {"BANDA", "SEQUENCIA_ABATE", "DATA_ABATE", "ID_ESPECIE", "SEXO",
                                   "ID_IDADE", "DIA", "ID_REGISTRO_ABATE", "CNPJ_FORNECEDOR"})
            EXPECT_FALSE(item.possui(coluna)) << coluna << " em " << tamanho;
        EXPECT_TRUE(item.possui("NUMERO_DOCUMENTO"));
    }
}

// With pallet id 77 present, the pallet tares are stored as plain integers with no division by
// 1000, for example 000150 gives 150. Zero tares, such as rack at 359 and corner at 371, are left
// out.
TEST_F(ColunasERP, PalletETarasSemFatorSoQuandoPreenchidos)
{
    LinhaFixa l = linhaValida();
    l.em(333, "00000000000000000077")
        .em(353, "000150")
        .em(359, "000000")
        .em(365, "000200")
        .em(371, "000000");
    const ColunasItem item = colunas(l);
    EXPECT_EQ(item.valor("ID_PALLET").toLongLong(), 77);
    EXPECT_EQ(item.valor("TARA_PALLET").toLongLong(), 150);
    EXPECT_FALSE(item.possui("TARA_RACK"));
    EXPECT_EQ(item.valor("TARA_STRECH").toLongLong(), 200);
    EXPECT_FALSE(item.possui("TARA_CANTONEIRA"));

    // Tares without a pallet are not stored.
    LinhaFixa semPallet = linhaValida();
    // Same tare as above, but the pallet id is still zeros, so the tare is not stored.
    semPallet.em(353, "000150");
    EXPECT_FALSE(colunas(semPallet).possui("TARA_PALLET"));
}

// Twenty spaces are not treated as an absent pallet. The id is then converted and the conversion
// throws.
TEST_F(ColunasERP, PalletEmBrancoContaComoPresenteEParaAGravacao)
{
    LinhaFixa l = linhaValida();
    l.em(333, QString(20, QLatin1Char(' ')));
    EXPECT_THROW(colunas(l), vorna::db::Error);
}

// Invalid label dates do not throw: zeros, spaces and day 32 of month 13 each give a null QVariant
// that is still typed as QDate. 31 December 2023 shows that a valid date on a month boundary is
// kept.
TEST_F(ColunasERP, DataDaEtiquetaInvalidaFicaNula)
{
    for (const char *texto : {"00000000", "        ", "32132023"}) {
        LinhaFixa l = linhaValida();
        l.em(69, texto);
        const QVariant v = colunas(l).valor("DATA_ABATE_ETIQUETA");
        EXPECT_TRUE(v.isNull()) << texto;
        EXPECT_EQ(v.metaType().id(), QMetaType::QDate) << texto;
    }
    LinhaFixa fimDeAno = linhaValida();
    fimDeAno.em(69, "31122023");
    EXPECT_EQ(colunas(fimDeAno).valor("DATA_ABATE_ETIQUETA").toDate(), QDate(2023, 12, 31));
}

struct CasoConversao
{
    // 1-based start where the bad text is written.
    int inicio;
    // Text written at that start.
    const char *texto;
    // Exact message expected from the thrown error.
    const char *mensagem;
};

class ConversaoNaGravacaoERP : public ::testing::Test,
                               public ::testing::WithParamInterface<CasoConversao>
{};

// Line number 3 is passed so that the messages below can be checked for it. Any path that does not
// throw counts as a failure.
TEST_P(ConversaoNaGravacaoERP, ParaComAMensagemDaConversao)
{
    LinhaFixa l = linhaValida();
    l.em(GetParam().inicio, QString::fromUtf8(GetParam().texto));
    ColunasItem item;
    try {
        LeiauteERP(brasil()).colunasItem(l, 3, CabecalhoLote(), item);
        FAIL() << "sem erro";
    } catch (const vorna::db::Error &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(GetParam().mensagem));
    }
}

// Blank numeric fields report an empty value. February 31 and 99999999 are rejected as dates. A
// zero validity date throws here, whereas the zero label date at 69 becomes null.
INSTANTIATE_TEST_SUITE_P(
    Campos, ConversaoNaGravacaoERP,
    ::testing::Values(
        CasoConversao{19, "      ",
                      "Valor \"\" não é um número válido (linha 3, posição 19 a 24)."},
        CasoConversao{4, "   ", "Valor \"\" não é um número válido (linha 3, posição 4 a 6)."},
        CasoConversao{7, "00001234X",
                      "Valor \"00001234X\" não é um número válido (linha 3, posição 7 a 15)."},
        CasoConversao{53, "31022024",
                      "Data \"31022024\" não é uma data válida (linha 3, posição 53 a 60)."},
        CasoConversao{61, "00000000",
                      "Data \"00000000\" não é uma data válida (linha 3, posição 61 a 68)."},
        CasoConversao{382, "99999999",
                      "Data \"99999999\" não é uma data válida (linha 3, posição 382 a 389)."}));

// The value check reads every column, but a field the layout's checks do not convert still
// fails only when the line is stored.
TEST_F(ConteudoERPDiversos, ValoresNaoAdiantamErroDeConversao)
{
    // The weighing sequence at 19 is blank, yet the content check neither throws nor lists
    // anything. Only colunasItem converts it and throws.
    LinhaFixa l = linhaValida();
    l.em(19, "      ");
    Bancada b;
    preparaConsultas(b.consultas);
    LeiauteERP leitor{brasil()};
    leitor.inicia();
    EXPECT_NO_THROW(leitor.verificaConteudo(l, 1, b.contexto));
    EXPECT_TRUE(b.entradas().empty());
    ColunasItem item;
    EXPECT_THROW(leitor.colunasItem(l, 1, CabecalhoLote(), item), vorna::db::Error);
}

// The entries show the series check first. The limit checks follow as quantity, gross weight and
// inner tare, and then the NUL at 300. The NUL is reported escaped as \x00 both in the value and
// in the message.
TEST_F(ConteudoERPDiversos, ValoresForaDoLimiteDepoisDasVerificacoesDaLinha)
{
    LinhaFixa l = linhaValida();
    // Gross weight "1e32" in its six positions; a missing series stops the reading of the
    // values at SERIE, after the weights.
    l.em(4, "   ").em(175, "-00001").em(150, "1e32  ").em(91, "-00100").em(300, QString(QChar(0)));
    Bancada b;
    preparaConsultas(b.consultas);
    LeiauteERP leitor{brasil()};
    leitor.inicia();
    leitor.verificaConteudo(l, 1, b.contexto);
    EXPECT_EQ(b.entradas(),
              (std::vector<Entrada>{
                  {1, "4 a 6", "", "Série Nota não informado"},
                  {1, "175 a 180", "-00001", "Quantidade negativa"},
                  {1, "150 a 155", "1e32",
                   "Valor acima do permitido para Peso Bruto (máximo 999999999,999)"},
                  {1, "91 a 96", "-00100", "Tara Interna negativa"},
                  {1, "300 a 300", "\\x00", "Caractere de controle (\\x00) não permitido"}}));
}

// A NUL in the last CNPJ character stops all three integration lookups. It yields a single entry
// whose value keeps the first 13 digits followed by the escaped NUL.
TEST_F(ConteudoERPDiversos, NulNoCnpjNaoVaiParaAsConsultas)
{
    LinhaFixa l = linhaValida();
    l.em(447, QString(QChar(0)));
    Bancada b;
    preparaConsultas(b.consultas);
    LeiauteERP leitor{brasil()};
    leitor.inicia();
    leitor.verificaConteudo(l, 1, b.contexto);
    EXPECT_EQ(b.consultas.perguntasFornecedor + b.consultas.perguntasEspecie
                  + b.consultas.perguntasIdade,
              0);
    EXPECT_EQ(b.entradas(),
              (std::vector<Entrada>{{1, "434 a 447", "1234567800019\\x00",
                                     "CNPJ do Fornecedor com caractere de controle (\\x00)"}}));
}

} // namespace
