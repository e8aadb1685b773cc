/*
 * Tests LeiauteCSV, which reads ten ';'-separated fields per line, through the same three calls as
 * the fixed-width layouts. verificaEstrutura counts separators and length. verificaConteudo checks
 * each field and records entries under a field caption instead of a column range. colunasItem
 * converts fields with the number format of the regional setting the reader was built with. Box
 * repeats are remembered across calls on one reader and also checked against the batch lookup. The
 * last two tests check that field extraction depends only on the line given, and that entry texts
 * outlive their file.
 */
#include "ApoioLeiaute.h"
#include "import/ArquivoTexto.h"
#include "import/Inconsistencias.h"

#include "db/Error.h"
#include "import/LeiauteCSV.h"

#include <gtest/gtest.h>

#include <QFile>

#include <memory>
#include <random>

using namespace vorna::importacao;
using namespace vorna::importacao::teste;

namespace {

// Fields: box; product; production; expiry; net; inner tare; outer tare; gross; pieces; SIF.
QString linhaCSV(const QStringList &campos)
{
    // Fields are joined without quoting, so a ';' inside a value shifts every later field.
    return campos.join(QLatin1Char(';'));
}

QStringList camposValidos()
{
    // Decimal commas throughout, matching brasil(); under estadosUnidos() these fields fail to
    // convert.
    return {"1234567890", "PRD001", "01022024", "01032024", "21,358",
            "0,100",      "1,000",  "22,458",   "2,000",    "1234"};
}

// numero is 1-based, in the order listed above: comCampo(8, "0") replaces the gross weight.
QString comCampo(int numero, const QString &valor)
{
    QStringList campos = camposValidos();
    campos[numero - 1] = valor;
    return linhaCSV(campos);
}

// The blanks at both ends of these messages are part of the expected text.
const QString SemDelimitador =
    QStringLiteral(" Layout fora do Padrão. Náo encontrado Delimitador \";\" ");
const QString Faltando = QStringLiteral(
    " Layout fora do Padrão. Quantidade de Delimitador Necessários Não Encontrado (9) ");
const QString Sobrando = QStringLiteral(
    " Layout fora do Padrão. Quantidade de Delimitador Superior ao Necessários (9) ");

// A valid line of exactly `tamanho` characters: the box takes up the rest.
QString linhaDeTamanho(int tamanho)
{
    // The valid line is 72 characters, 62 of them outside the 10-character box, so
    // linhaDeTamanho(4096) uses a box of 4034 ones.
    const int semCaixa = int(linhaCSV(camposValidos()).size()) - 10;
    return comCampo(1, QString(tamanho - semCaixa, QLatin1Char('1')));
}

const QString Longa =
    QStringLiteral("Excedeu a quantidade máxima de caracteres permitidos (4096).");

struct CasoPadrao
{
    QString linha;
    std::vector<Entrada> esperado;
};

class EstruturaCSV : public ::testing::TestWithParam<CasoPadrao>
{};

TEST_P(EstruturaCSV, QuantidadeDeDelimitadores)
{
    Bancada b;
    // Only the structure check runs here; the field checks are not involved.
    LeiauteCSV(brasil()).verificaEstrutura(GetParam().linha, 1, b.contexto);
    EXPECT_EQ(b.entradas(), GetParam().esperado);
}

// Nine separators are required. Ten give Sobrando, five or eight give Faltando, and none gives
// SemDelimitador, even for the empty line. Nine separators around empty fields pass, since only
// the count is checked. A 5000-character line without separators reports both faults, the
// separator fault first.
INSTANTIATE_TEST_SUITE_P(
    Formatos, EstruturaCSV,
    ::testing::Values(CasoPadrao{linhaCSV(camposValidos()), {}},
                      CasoPadrao{linhaCSV(camposValidos()) + ";", {{1, "Padrão", "", Sobrando}}},
                      CasoPadrao{"a;b;c;d;e;f", {{1, "Padrão", "", Faltando}}},
                      CasoPadrao{"a;b;c;d;e;f;g;h;i", {{1, "Padrão", "", Faltando}}},
                      CasoPadrao{"sem separador", {{1, "Padrão", "", SemDelimitador}}},
                      CasoPadrao{"", {{1, "Padrão", "", SemDelimitador}}},
                      CasoPadrao{";;;;;;;;;", {}}, CasoPadrao{linhaDeTamanho(4096), {}},
                      CasoPadrao{linhaDeTamanho(4097), {{1, "Padrão", "", Longa}}},
                      CasoPadrao{QString(5000, QLatin1Char('x')),
                                 {{1, "Padrão", "", SemDelimitador}, {1, "Padrão", "", Longa}}}));

struct CasoConteudo
{
    const char *nome;
    QString linha;
    std::vector<Entrada> esperado;
};

void PrintTo(const CasoConteudo &c, std::ostream *os)
{
    *os << c.nome;
}

class ConteudoCSV : public ::testing::Test, public ::testing::WithParamInterface<CasoConteudo>
{};

TEST_P(ConteudoCSV, EntradasDaLinha)
{
    Bancada b;
    // PRD001 is the only configured product, and 555 the only box already imported, in VELHO.CSV.
    b.consultas.produtos.insert(QStringLiteral("PRD001"), 501);
    b.consultas.caixas.insert(QStringLiteral("555"), QStringLiteral("VELHO.CSV"));
    LeiauteCSV(brasil()).verificaConteudo(GetParam().linha, 1, b.contexto);
    EXPECT_EQ(b.entradas(), GetParam().esperado);
}

const QString Quantidade = QStringLiteral("Quantidade não informada ou deve ser maior do que ZERO");

// Blanks at both ends are dropped before the checks, so " 0000000000 " is quoted as ten zeros and
// counts as missing. A six-character all-zero gross is missing, while "0" and "0,000" are not.
// Each caption names its field, for example "Quantidade Peças" for the ninth.
INSTANTIATE_TEST_SUITE_P(
    Verificacoes, ConteudoCSV,
    ::testing::Values(
        CasoConteudo{"valida", linhaCSV(camposValidos()), {}},
        CasoConteudo{"caixa_vazia",
                     comCampo(1, ""),
                     {{1, "Número Caixa", "", "Número da Caixa não informado"}}},
        CasoConteudo{"caixa_zeros",
                     comCampo(1, " 0000000000 "),
                     {{1, "Número Caixa", "0000000000", "Número da Caixa não informado"}}},
        CasoConteudo{"caixa_importada",
                     comCampo(1, "555"),
                     {{1, "Número Caixa", "555",
                       "A Caixa número (555) já foi importada no arquivo (VELHO.CSV)"}}},
        CasoConteudo{"produto_vazio",
                     comCampo(2, ""),
                     {{1, "Cód. Produto", "", "Código do Produto não informado"}}},
        CasoConteudo{"produto_desconhecido",
                     comCampo(2, "X9"),
                     {{1, "Cód. Produto", "X9",
                       "Produto (X9) não configurado para o fornecedor (Cadastro de Materiais "
                       "-> Aba Compra -> Grupo Fornecedores)!  Linha (1)"}}},
        CasoConteudo{"producao_zeros",
                     comCampo(3, "00000000"),
                     {{1, "Data Produção", "00000000", "Data Produção não informado"}}},
        CasoConteudo{"validade_vazia",
                     comCampo(4, ""),
                     {{1, "Data Validade", "", "Data Validade não informada"}}},
        CasoConteudo{"liquido_zeros",
                     comCampo(5, "000000"),
                     {{1, "Peso Líquido", "000000", "Peso Líquido não informado"}}},
        CasoConteudo{"bruto_zeros",
                     comCampo(8, "000000"),
                     {{1, "Peso Bruto", "000000", "Peso Bruto não informado"}}},
        CasoConteudo{"bruto_zero_curto_nao_falta", comCampo(8, "0"), {}},
        CasoConteudo{"bruto_zero_decimal_nao_falta", comCampo(8, "0,000"), {}},
        CasoConteudo{
            "pecas_zeros", comCampo(9, "000000"), {{1, "Quantidade Peças", "000000", Quantidade}}},
        // The checks run on a line of the wrong shape too; a missing field repeats the last.
        CasoConteudo{"forma_errada", "1234567890;PRD001;01022024;01032024;0,5;0,1", {}},
        // Tare sums record nothing, even when they leave no tare.
        CasoConteudo{
            "taras_zeradas",
            linhaCSV({"1", "PRD001", "01022024", "01032024", "10", "0", "0", "10", "1", ""}),
            {}}),
    [](const auto &info) { return std::string(info.param.nome); });

class ConteudoCSVDiversos : public ::testing::Test
{};

TEST_F(ConteudoCSVDiversos, CaptionsDePosicaoCabemNaLista)
{
    Bancada b;
    b.consultas.produtos.insert(QStringLiteral("PRD001"), 501);
    LeiauteCSV(brasil()).verificaConteudo(comCampo(9, "000000"), 1, b.contexto);
    // Exactly one entry, whose POSICAO holds the full caption of the ninth field.
    ASSERT_EQ(b.lista.count(), 1);
    EXPECT_EQ(b.lista.at(0).POSICAO, QStringLiteral("Quantidade Peças"));
}

TEST_F(ConteudoCSVDiversos, TaraQueNaoENumeroParaOLeitor)
{
    Bancada b;
    b.consultas.produtos.insert(QStringLiteral("PRD001"), 501);
    QStringList campos = camposValidos();
    campos[0] = QString();
    // Field 6 is the inner tare. With the box emptied as well, the box entry is recorded before
    // the tare's conversion throws, and it remains after the throw.
    campos[5] = QStringLiteral("abc");
    try {
        LeiauteCSV(brasil()).verificaConteudo(linhaCSV(campos), 4, b.contexto);
        FAIL() << "sem erro";
    } catch (const vorna::db::Error &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Valor \"abc\" não é um número válido (linha 4, campo 6)."));
    }
    EXPECT_EQ(b.entradas(),
              (std::vector<Entrada>{{4, "Número Caixa", "", "Número da Caixa não informado"}}));
}

TEST_F(ConteudoCSVDiversos, PesosSoSaoLidosQuandoAsTarasSomamZero)
{
    Bancada b;
    b.consultas.produtos.insert(QStringLiteral("PRD001"), 501);
    // Gross weight is no number, but the tares do not add up to zero: accepted here.
    EXPECT_NO_THROW(LeiauteCSV(brasil()).verificaConteudo(comCampo(8, "x"), 1, b.contexto));
    // With both tares "0" the sum is zero, so the gross is read and "x" throws. Above, 0,100 plus
    // 1,000 left the gross unread.
    QStringList campos = camposValidos();
    campos[5] = QStringLiteral("0");
    campos[6] = QStringLiteral("0");
    campos[7] = QStringLiteral("x");
    EXPECT_THROW(LeiauteCSV(brasil()).verificaConteudo(linhaCSV(campos), 1, b.contexto),
                 vorna::db::Error);
}

TEST_F(ConteudoCSVDiversos, ColunasDoItem)
{
    ColunasItem item;
    // Blanks around box, product and SIF are dropped. Gross "0" is stored as 0.0, not null, and
    // the total tare is 0.1 + 1.0 = 1.1.
    LeiauteCSV(brasil()).colunasItem(
        QStringLiteral(" 1234567890 ;PRD001 ;01022024;01032024;21,358;0,100;"
                       "1,000;0;2;SIF9 "),
        2, CabecalhoLote(), item);
    EXPECT_EQ(item.valor("CODIGO_PRODUTO_ARQUIVO").toString(), QStringLiteral("PRD001"));
    EXPECT_EQ(item.valor("NUMERO_CAIXA").toString(), QStringLiteral("1234567890"));
    EXPECT_EQ(item.valor("DATA_PRODUCAO").toDate(), QDate(2024, 2, 1));
    EXPECT_EQ(item.valor("DATA_VALIDADE").toDate(), QDate(2024, 3, 1));
    EXPECT_DOUBLE_EQ(item.valor("PESO_LIQUIDO").toDouble(), 21.358);
    EXPECT_DOUBLE_EQ(item.valor("TARA_INTERNA").toDouble(), 0.1);
    EXPECT_DOUBLE_EQ(item.valor("TARA_EXTERNA").toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(item.valor("TARA_TOTAL").toDouble(), 1.1);
    EXPECT_DOUBLE_EQ(item.valor("PESO_BRUTO").toDouble(), 0.0);
    EXPECT_FALSE(item.valor("PESO_BRUTO").isNull());
    EXPECT_DOUBLE_EQ(item.valor("QUANTIDADE").toDouble(), 2.0);
    EXPECT_EQ(item.valor("CODIGO_SIF").toString(), QStringLiteral("SIF9"));
    // With an empty header, these are defined but null, even though line number 2 was passed.
    for (const char *coluna : {"SERIE", "NUMERO_DOCUMENTO", "SEQUENCIA_PESAGEM"}) {
        EXPECT_TRUE(item.possui(coluna)) << coluna;
        EXPECT_TRUE(item.valor(coluna).isNull()) << coluna;
    }
}

TEST_F(ConteudoCSVDiversos, DataComBrancoAntesDoDiaParaAGravacao)
{
    ColunasItem item;
    try {
        // Dates are not trimmed, so a blank before the day is rejected. The message quotes the
        // blank and names field 3.
        LeiauteCSV(brasil()).colunasItem(comCampo(3, " 01022024"), 5, CabecalhoLote(), item);
        FAIL() << "sem erro";
    } catch (const vorna::db::Error &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Data \" 01022024\" não é uma data válida (linha 5, campo 3)."));
    }
}

TEST_F(ConteudoCSVDiversos, NumerosSeguemOFormatoRegionalEscolhido)
{
    ColunasItem item;
    // The US setting reads 21.358 with a dot and accepts an empty SIF field. The same setting
    // refuses the comma-decimal valid line.
    LeiauteCSV(estadosUnidos())
        .colunasItem(QStringLiteral("1;P;01022024;01032024;21.358;0.1;1;22.458;2;"), 1,
                     CabecalhoLote(), item);
    EXPECT_DOUBLE_EQ(item.valor("PESO_LIQUIDO").toDouble(), 21.358);
    ColunasItem outro;
    EXPECT_THROW(LeiauteCSV(estadosUnidos())
                     .colunasItem(linhaCSV(camposValidos()), 1, CabecalhoLote(), outro),
                 vorna::db::Error);
}

TEST_F(ConteudoCSVDiversos, CaixaRepetidaNoArquivoOuNoLote)
{
    Bancada b;
    b.consultas.produtos.insert(QStringLiteral("PRD001"), 501);
    b.consultas.caixas.insert(QStringLiteral("555"), QStringLiteral("VELHO.CSV"));
    b.consultas.caixasLote.insert(QStringLiteral("777"), QStringLiteral("PRIMEIRO.CSV"));
    LeiauteCSV leitor{brasil()};
    int n = 0;
    // Compared trimmed; missing boxes are no repeats; a box already imported says so first.
    for (const char *caixa : {"100", " 200", "", "100 ", "200", "", "777", "555", "555"})
        leitor.verificaConteudo(comCampo(1, QString::fromLatin1(caixa)), ++n, b.contexto);
    const QString naoInformada = QStringLiteral("Número da Caixa não informado");
    const QString importada =
        QStringLiteral("A Caixa número (555) já foi importada no arquivo (VELHO.CSV)");
    EXPECT_EQ(b.entradas(),
              (std::vector<Entrada>{
                  {3, "Número Caixa", "", naoInformada},
                  {4, "Número Caixa", "100",
                   "A Caixa número (100) está repetida no arquivo (ARQUIVO.TXT), linha 1"},
                  {5, "Número Caixa", "200",
                   "A Caixa número (200) está repetida no arquivo (ARQUIVO.TXT), linha 2"},
                  {6, "Número Caixa", "", naoInformada},
                  {7, "Número Caixa", "777",
                   "A Caixa número (777) já está no arquivo (PRIMEIRO.CSV) deste lote"},
                  {8, "Número Caixa", "555", importada},
                  {9, "Número Caixa", "555", importada}}));
}

TEST_F(ConteudoCSVDiversos, TextoQueAColunaNaoGuardaNaoEConsultado)
{
    Bancada b;
    b.consultas.produtos.insert(QStringLiteral("PRD001"), 501);
    QStringList campos = camposValidos();
    // 51 nines and a 61-character product exceed the 50 and 60 limits, so neither is looked up.
    // The entries quote 40 characters followed by an ellipsis, and on this line the product entry
    // comes before the box entry.
    campos[0] = QString(51, QLatin1Char('9'));
    campos[1] = QStringLiteral("P") + QString(60, QLatin1Char('1'));
    LeiauteCSV(brasil()).verificaConteudo(linhaCSV(campos), 1, b.contexto);
    campos = camposValidos();
    // Split into two literals because a hex escape takes every following hex digit; written
    // together, the 01 and the 34 would form one escape.
    campos[0] = QStringLiteral("12\x01"
                               "34");
    LeiauteCSV(brasil()).verificaConteudo(linhaCSV(campos), 2, b.contexto);

    // The box holding a control character is reported, shown as \x01 in the quoted text, and is
    // not looked up.
    EXPECT_EQ(b.consultas.perguntasCaixa, 0);
    EXPECT_EQ(b.consultas.perguntasProduto, 1); // line 2's
    EXPECT_EQ(
        b.entradas(),
        (std::vector<Entrada>{{1, "Cód. Produto",
                               QStringLiteral("P") + QString(39, QLatin1Char('1')) + QChar(0x2026),
                               "Código do Produto com mais de 60 caracteres"},
                              {1, "Número Caixa", QString(40, QLatin1Char('9')) + QChar(0x2026),
                               "Número da Caixa com mais de 50 caracteres"},
                              {2, "Número Caixa", "12\\x0134",
                               "Número da Caixa com caractere de controle (\\x01)"}}));
}

// A line refused for its length is not converted nor looked up: its fields may be megabytes.
TEST_F(ConteudoCSVDiversos, LinhaLongaDemaisNaoEConvertidaNemConsultada)
{
    Bancada b;
    b.consultas.produtos.insert(QStringLiteral("PRD001"), 501);
    QStringList campos = camposValidos();
    // A million characters each in the box and in the inner tare; on a line of allowed length,
    // that tare would throw.
    campos[0] = QString(1'000'000, QLatin1Char('1'));
    campos[5] = QString(1'000'000, QLatin1Char('x'));
    LeiauteCSV leitor{brasil()};
    leitor.verificaEstrutura(linhaCSV(campos), 1, b.contexto);
    // After the structure check has refused the line for its length, the content check neither
    // converts the bad tare nor looks up the box.
    EXPECT_NO_THROW(leitor.verificaConteudo(linhaCSV(campos), 1, b.contexto));
    EXPECT_EQ(b.consultas.perguntasCaixa, 0);
    EXPECT_EQ(b.entradas(), (std::vector<Entrada>{{1, "Padrão", "", Longa}}));

    // The same tare on a line of allowed length still stops the reader.
    campos[0] = QStringLiteral("1");
    campos[5] = QStringLiteral("x");
    EXPECT_THROW(leitor.verificaConteudo(linhaCSV(campos), 2, b.contexto), vorna::db::Error);
}

} // namespace

namespace {

// The entries outlive the file they came from: a line without separators is its own box,
// product and every other field, so its entries quote the line itself. In the sanitizer
// build a text still pointing into the freed file fails here at once.
// One reader goes through many lines: the fields it finds are those of the line it is given,
// also when a line's text changes in place or lines come in any order.
TEST(CamposCSV, CadaLinhaDaOsSeusCampos)
{
    // One const reader serves every call below.
    const LeiauteCSV leitor(brasil());
    // Fixed seed, so every run builds the same 500 lines and makes the same 2000 picks.
    std::mt19937 gerador(77);
    // Digits, separators and blanks, so lines have any number of fields, empty fields and blanks
    // to trim.
    const char alfabeto[] = {'1', '2', ';', ' '};
    QStringList linhas;
    for (int i = 0; i < 500; ++i) {
        QString linha;
        // Lengths from 0 to 29, the empty line included.
        const int tamanho = int(gerador() % 30);
        for (int c = 0; c < tamanho; ++c)
            linha.append(QLatin1Char(alfabeto[gerador() % sizeof alfabeto]));
        linhas.append(linha);
    }
    for (int i = 0; i < 2000; ++i) {
        // Lines are picked at random, so the same line recurs and lines arrive in no fixed order.
        const QString &linha = linhas.at(qsizetype(gerador() % linhas.size()));
        SCOPED_TRACE(linha.toStdString());
        // The expected values come from campoCSV and apara applied to the same line: field 0 is
        // the box, field 1 the product.
        EXPECT_EQ(leitor.caixa(linha).mostrada, apara(campoCSV(0, linha)));
        EXPECT_EQ(leitor.codigoProduto(linha).codigo, apara(campoCSV(1, linha)));
    }
    QString mudada = QStringLiteral("11;22;33");
    EXPECT_EQ(leitor.codigoProduto(mudada).codigo, QStringLiteral("22"));
    // Index 3 is the first character of the middle field, which turns "11;22;33" into "11;42;33"
    // in place. The next call must see 42.
    mudada[3] = QLatin1Char('4');
    EXPECT_EQ(leitor.codigoProduto(mudada).codigo, QStringLiteral("42"));
}

TEST(ListaDeInconsistencias, TextosSobrevivemAoArquivo)
{
    const QString caminho = QStringLiteral(VORNA_SAMPLES_DIR "/csv_sem_delimitador.txt");
    QFile bruto(caminho);
    ASSERT_TRUE(bruto.open(QIODevice::ReadOnly));
    // A separate Latin-1 copy of the file's bytes, still there after the reader's file is gone, to
    // search the entry texts in.
    const QString original = QString::fromLatin1(bruto.readAll());

    ConsultasTabela consultas;
    ListaInconsistencias lista;
    // lista and consultas are declared outside the block below, so the entries remain after the
    // file and the reader are destroyed.
    ContextoLeitura contexto{QStringLiteral("csv_sem_delimitador.txt"), lista, consultas,
                             QVariant()};
    {
        // Held inside the block, so the file and its lines are destroyed at the closing brace,
        // before the entries are examined.
        const auto arquivo = std::make_unique<ArquivoTexto>(ArquivoTexto::le(caminho));
        LeiauteCSV leitor{brasil()};
        const QStringList &linhas = arquivo->linhas();
        // Every line gets the structure check before any line gets the content check.
        for (int i = 0; i < linhas.size(); ++i)
            leitor.verificaEstrutura(linhas.at(i), i + 1, contexto);
        for (int i = 0; i < linhas.size(); ++i) {
            try {
                leitor.verificaConteudo(linhas.at(i), i + 1, contexto);
            } catch (const vorna::db::Error &) {
                // A conversion error stops the pipeline; the entries so far stay.
            }
        }
    }

    ASSERT_FALSE(lista.isEmpty());
    int comConteudo = 0;
    for (const Inconsistencia &e : lista.entradas()) {
        // Each quoted content must occur in the original text. Empty contents prove nothing, hence
        // the count of non-empty ones checked below.
        EXPECT_TRUE(original.contains(e.CONTEUDO)) << e.CONTEUDO.toStdString();
        comConteudo += e.CONTEUDO.isEmpty() ? 0 : 1;
    }
    EXPECT_GT(comConteudo, 0);
}

} // namespace
