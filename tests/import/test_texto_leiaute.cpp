/*
 * Exercises the helpers that read layout files: fields cut by separator or by position, trimming,
 * numbers and dates in a regional format with errors naming line and place, the capped
 * inconsistency list, ArquivoTexto's decoding and line splitting, the two-digit year window, and
 * the escaped, shortened text shown in messages. The Brazilian and US formats come from the test
 * support, already prepared for numbers. Several cases compare results with a plain reference over
 * random input from a fixed seed, so any failure repeats on the next run.
 */
#include "ApoioLeiaute.h"

#include "db/Error.h"
#include "import/ArquivoTexto.h"
#include "import/Inconsistencias.h"
#include "import/TextoLeiaute.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>
#include <thread>

#include <sys/stat.h>

using namespace vorna::importacao;
using vorna::importacao::teste::brasil;
using vorna::importacao::teste::estadosUnidos;

namespace {

struct CasoExtrai
{
    int k;
    const char *linha;
    const char *esperado;
};

class ExtraiCampo : public ::testing::TestWithParam<CasoExtrai>
{};

TEST_P(ExtraiCampo, DevolveOCampoPedido)
{
    // Fields are counted from 1, with ";" as the separator.
    const CasoExtrai c = GetParam();
    EXPECT_EQ(extraiCampo(c.k, QString::fromUtf8(c.linha), QStringLiteral(";")),
              QString::fromUtf8(c.esperado));
}

// Asking past the last field gives the last field again, so k 10 on a line with nine separators
// gives "10".
INSTANTIATE_TEST_SUITE_P(
    Casos, ExtraiCampo,
    ::testing::Values(CasoExtrai{2, "a;;b", ""}, // empty field between separators
                      CasoExtrai{3, "a;b", "b"}, // beyond the last: the last again
                      CasoExtrai{3, "a;b;", ""}, // line ending in a separator
                      CasoExtrai{1, "a;b", "a"}, CasoExtrai{0, "a;b", "a"}, // below 1 counts as 1
                      CasoExtrai{-4, "xy;b", "xy"}, CasoExtrai{2, "a;b;c", "b"},
                      CasoExtrai{3, "a;b;c", "c"}, CasoExtrai{1, "", ""},
                      CasoExtrai{5, "semseparador", "semseparador"},
                      CasoExtrai{10, "1;2;3;4;5;6;7;8;9;10", "10"},
                      CasoExtrai{10, "1;2;3;4;5;6;7;8;9;", ""}, CasoExtrai{1, ";b", ""}));

TEST(CampoCSV, NumerosZeroANoveEOutrosDaoOPrimeiro)
{
    // For n from 0 to 9, campoCSV takes n as a 0-based field index, so n gives "cn".
    const QString linha = QStringLiteral("c0;c1;c2;c3;c4;c5;c6;c7;c8;c9");
    for (int n = 0; n <= 9; ++n)
        EXPECT_EQ(campoCSV(n, linha), QStringLiteral("c%1").arg(n));
    // Any other n, here 10 or -1, gives the first field.
    EXPECT_EQ(campoCSV(10, linha), QStringLiteral("c0"));
    EXPECT_EQ(campoCSV(-1, linha), QStringLiteral("c0"));
}

// Gives the 1-based place of the n-th separator, counted within the text left after the previous
// one, or 0 when the line has fewer than n separators.
TEST(PosicaoDelimitador, MaiorQueZeroSoComNSeparadores)
{
    const QString sep = QStringLiteral(";");
    EXPECT_EQ(posicaoDelimitador(1, QStringLiteral("abc"), sep), 0);
    // In "ab;c" the separator is the third character.
    EXPECT_EQ(posicaoDelimitador(1, QStringLiteral("ab;c"), sep), 3);
    // Position within what was left after the first hit: "c;;d" -> 2.
    EXPECT_EQ(posicaoDelimitador(2, QStringLiteral("ab;c;;d"), sep), 2);
    // After the second hit ";d" is left, and the third separator is its first character.
    EXPECT_EQ(posicaoDelimitador(3, QStringLiteral("ab;c;;d"), sep), 1);
    EXPECT_EQ(posicaoDelimitador(4, QStringLiteral("ab;c;;d"), sep), 0);
    const QString nove = QStringLiteral("1;2;3;4;5;6;7;8;9;10");
    // nove has nine separators: the ninth is found, and a tenth only after one is appended.
    EXPECT_GT(posicaoDelimitador(9, nove, sep), 0);
    EXPECT_EQ(posicaoDelimitador(10, nove, sep), 0);
    EXPECT_GT(posicaoDelimitador(10, nove + sep, sep), 0);
    // n 0 asks for no separator and gives 0.
    EXPECT_EQ(posicaoDelimitador(0, nove, sep), 0);
}

TEST(RemoveZerosEsquerda, TiraZerosMasNaoTodos)
{
    // Zeros are removed only when a nonzero digit follows, so "0000" stays whole.
    EXPECT_EQ(removeZerosEsquerda(QStringLiteral("000120")), QStringLiteral("120"));
    EXPECT_EQ(removeZerosEsquerda(QStringLiteral("0000")), QStringLiteral("0000"));
    EXPECT_EQ(removeZerosEsquerda(QStringLiteral("0000000000000000000001234")),
              QStringLiteral("1234"));
    EXPECT_EQ(removeZerosEsquerda(QStringLiteral("1200")), QStringLiteral("1200"));
    // A blank before the zeros stops the removal.
    EXPECT_EQ(removeZerosEsquerda(QStringLiteral(" 012")), QStringLiteral(" 012"));
    EXPECT_EQ(removeZerosEsquerda(QString()), QString());
}

TEST(CampoPreenchido, BrancosContamComoPreenchidos)
{
    // Places are 1-based: the six blanks sit at 3 to 8, the six zeros at 9 to 14 and "xyz" at 15
    // to 17.
    const QString linha = QStringLiteral("ab      000000xyz");
    EXPECT_TRUE(campoPreenchido(linha, 3, QStringLiteral("000000"), 6)); // blanks
    EXPECT_FALSE(campoPreenchido(linha, 9, QStringLiteral("000000"), 6)); // zeros text
    EXPECT_TRUE(campoPreenchido(linha, 10, QStringLiteral("000000"), 6)); // "00000x"
    EXPECT_FALSE(campoPreenchido(linha, 40, QStringLiteral("000000"), 6)); // beyond the end
    // A short rest of the line is compared as it is: "xyz" is filled.
    EXPECT_TRUE(campoPreenchido(linha, 15, QStringLiteral("000000"), 6));
}

TEST(Trecho, PosicoesInclusivasELinhaCurta)
{
    const QString linha = QStringLiteral("123456789012345");
    // Both ends count, so 7 to 15 is nine characters.
    EXPECT_EQ(trecho(linha, 7, 15), QStringLiteral("789012345"));
    // An end past the line is cut to the line; a start past it gives a null string.
    EXPECT_EQ(trecho(linha, 14, 20), QStringLiteral("45"));
    EXPECT_EQ(trecho(linha, 16, 20), QString());
    // textoPosicao writes the range the way it appears in messages.
    EXPECT_EQ(textoPosicao(7, 15), QStringLiteral("7 a 15"));
}

TEST(Apara, TiraBrancosEControlesSoDasPontas)
{
    // Tab, blanks, \x01 and \r go only at the ends; the blank inside stays.
    EXPECT_EQ(apara(QStringLiteral("\t  a b \x01\r")), QStringLiteral("a b"));
    // A lone control character leaves nothing.
    EXPECT_EQ(apara(QStringLiteral("\x1f")), QString());
    // A no-break space is a character of the text, not a blank.
    EXPECT_EQ(apara(QString(QChar(0xA0)) + QStringLiteral("x ")), QString(QChar(0xA0)) + "x");
}

// Empty fixture that only groups the conversion cases.
class Conversoes : public ::testing::Test
{};

TEST_F(Conversoes, NumerosNoFormatoRegional)
{
    // converteNumero takes text, line, field place and format and gives a double. Surrounding
    // blanks, leading zeros and a minus sign are accepted.
    EXPECT_DOUBLE_EQ(converteNumero(QStringLiteral(" 21,358 "), 1, LocalCampo::campo(5), brasil()),
                     21.358);
    EXPECT_DOUBLE_EQ(converteNumero(QStringLiteral("000150"), 1, LocalCampo::campo(1), brasil()),
                     150.0);
    EXPECT_DOUBLE_EQ(converteNumero(QStringLiteral("-2"), 1, LocalCampo::campo(1), brasil()), -2.0);
    // Group separators are not accepted in file fields.
    EXPECT_THROW(converteNumero(QStringLiteral("21.358"), 1, LocalCampo::campo(1), brasil()),
                 vorna::db::Error);

    // With the US format, point and comma swap roles.
    EXPECT_DOUBLE_EQ(
        converteNumero(QStringLiteral("21.358"), 1, LocalCampo::campo(1), estadosUnidos()), 21.358);
    EXPECT_THROW(converteNumero(QStringLiteral("21,358"), 1, LocalCampo::campo(1), estadosUnidos()),
                 vorna::db::Error);
}

// Decimals of the usual shape are read without the format's general reader; they must come
// out as the very same double, and what it refuses stays refused.
TEST_F(Conversoes, DecimaisIguaisAosDoFormatoRegional)
{
    // Fixed seed, so the same texts come up on every run.
    std::mt19937 gerador(4242);
    // Hand-picked edges: an empty side of the comma, two commas, 20 fractional digits, a point, an
    // exponent, 26 integer digits and Arabic-Indic digits.
    QStringList textos{"0,1",
                       "007,50",
                       "21,358",
                       "1,",
                       ",5",
                       "1,2,3",
                       "0,30000000000000004441",
                       "1.5",
                       "1,5e3",
                       "99999999999999999999999999,999999999",
                       "١,٥"};
    for (int i = 0; i < 2000; ++i) {
        // Random texts have up to six integer digits and a fraction padded with zeros on the left
        // to a random width. rightJustified never cuts, so 42 at width 5 gives ",00042" and at
        // width 1 stays ",42".
        QString texto = QString::number(gerador() % 1000000);
        texto += QLatin1Char(',')
            + QString::number(gerador() % 100000)
                  .rightJustified(int(gerador() % 6), QLatin1Char('0'));
        textos.append(texto);
    }
    // Two comma formats, the US point format and the Egyptian Arabic one, each prepared for
    // numbers by localeNumeros.
    const QLocale formatos[] = {brasil(), estadosUnidos(),
                                localeNumeros(QLocale(QLocale::German, QLocale::Germany)),
                                localeNumeros(QLocale(QLocale::Arabic, QLocale::Egypt))};
    for (const QLocale &formato : formatos) {
        for (QString texto : std::as_const(textos)) {
            // A point format gets the same texts with the comma swapped for a point.
            if (formato.decimalPoint() == QStringLiteral("."))
                texto.replace(QLatin1Char(','), QLatin1Char('.'));
            SCOPED_TRACE(formato.name().toStdString() + " " + texto.toStdString());
            bool ok = false;
            // The format's own reader is the reference: an accepted text must give the identical
            // double, compared with ==, and a refused one a db::Error.
            const double esperado = formato.toDouble(texto, &ok);
            if (ok)
                EXPECT_EQ(converteNumero(texto, 1, LocalCampo::campo(1), formato), esperado);
            else
                EXPECT_THROW(converteNumero(texto, 1, LocalCampo::campo(1), formato),
                             vorna::db::Error);
        }
    }
}

TEST_F(Conversoes, ValorNumericoGuardaInteirosLongosExatos)
{
    const QVariant v = converteValorNumerico(QStringLiteral("12345678901234567"), 1,
                                             LocalCampo::campo(1), brasil());
    // A 17-digit whole number comes back as an exact LongLong, where a double would round it.
    EXPECT_EQ(v.metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(v.toLongLong(), 12345678901234567LL);
    // Leading zeros do not count toward the length, so 20 characters still give 77.
    EXPECT_EQ(converteValorNumerico(QStringLiteral("00000000000000000077"), 1, LocalCampo::campo(1),
                                    brasil())
                  .toLongLong(),
              77);
    // A fraction gives a double.
    EXPECT_DOUBLE_EQ(
        converteValorNumerico(QStringLiteral("0,5"), 1, LocalCampo::campo(1), brasil()).toDouble(),
        0.5);
}

TEST_F(Conversoes, MensagensDeErroNomeiamLinhaPosicaoETexto)
{
    try {
        numeroPosicao(QStringLiteral("xx12a4  "), 3, 8, 6, brasil());
        FAIL() << "sem erro";
    } catch (const vorna::db::Error &e) {
        EXPECT_EQ(
            e.message(),
            QStringLiteral("Valor \"12a4\" não é um número válido (linha 6, posição 3 a 8)."));
    }
    try {
        // 31 February is refused with the date message.
        dataPosicao(QStringLiteral("31022024"), 1, 8, 3);
        FAIL() << "sem erro";
    } catch (const vorna::db::Error &e) {
        EXPECT_EQ(
            e.message(),
            QStringLiteral("Data \"31022024\" não é uma data válida (linha 3, posição 1 a 8)."));
    }
    try {
        // Five blanks are shown as an empty value.
        inteiroPosicao(QStringLiteral("     "), 1, 5, 2);
        FAIL() << "sem erro";
    } catch (const vorna::db::Error &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Valor \"\" não é um número inteiro válido "
                                 "(linha 2, posição 1 a 5)."));
    }
    // A decimal comma does not make an integer.
    EXPECT_THROW(inteiroPosicao(QStringLiteral("21,35"), 1, 5, 1), vorna::db::Error);
    // The text "inf" is refused as a number.
    EXPECT_THROW(converteNumero(QStringLiteral("inf"), 1, LocalCampo::campo(1), brasil()),
                 vorna::db::Error);
}

TEST_F(Conversoes, DatasDDMMYYYY)
{
    // Read as day, month, year; 29 February in a leap year is valid.
    EXPECT_EQ(dataDDMMYYYY(QStringLiteral("31122023")), QDate(2023, 12, 31));
    EXPECT_EQ(dataDDMMYYYY(QStringLiteral("29022024")), QDate(2024, 2, 29));
    // Month and year are trimmed.
    EXPECT_EQ(dataDDMMYYYY(QStringLiteral("01 22024")), QDate(2024, 2, 1));
    // Zeros, blanks, an impossible day, a letter and empty text all give an invalid date rather
    // than an error.
    EXPECT_FALSE(dataDDMMYYYY(QStringLiteral("00000000")).isValid());
    EXPECT_FALSE(dataDDMMYYYY(QStringLiteral("        ")).isValid());
    EXPECT_FALSE(dataDDMMYYYY(QStringLiteral("31022023")).isValid());
    EXPECT_FALSE(dataDDMMYYYY(QStringLiteral("01a22024")).isValid());
    EXPECT_FALSE(dataDDMMYYYY(QString()).isValid());
}

TEST(LocaleNumeros, SemFormatoRegionalUsaOBrasileiro)
{
    // The result depends on the machine: under the C locale the Brazilian format must be chosen,
    // otherwise the system's own.
    const QLocale sistema = QLocale::system();
    const QLocale usado = localeNumerosPadrao();
    if (sistema.language() == QLocale::C) {
        EXPECT_EQ(usado.language(), QLocale::Portuguese);
        EXPECT_EQ(usado.decimalPoint(), QStringLiteral(","));
    } else {
        EXPECT_EQ(usado.name(), sistema.name());
    }
    // Either way, group separators are rejected.
    EXPECT_TRUE(usado.numberOptions() & QLocale::RejectGroupSeparator);
}

TEST(ListaInconsistencias, CortaTextosLongosEGuardaAOrdem)
{
    ListaInconsistencias lista;
    EXPECT_FALSE(lista.gerouInconsistencia());
    // The first argument is 0, then line, file, place, content and error. Each text is cut to its
    // limit: 60, 30, 30 and 500 characters.
    lista.adicionaInconsistencia(0, 7, QString(70, QLatin1Char('a')), QString(40, QLatin1Char('p')),
                                 QString(40, QLatin1Char('c')), QString(600, QLatin1Char('e')));
    // Non-text values become text: 12 becomes "12", 3.5 becomes "3.5", and a null becomes an empty
    // error.
    lista.adicionaInconsistencia(0, 8, QStringLiteral("B.TXT"), 12, 3.5, QVariant());
    ASSERT_EQ(lista.count(), 2);
    EXPECT_TRUE(lista.gerouInconsistencia());
    const Inconsistencia &primeira = lista.at(0);
    EXPECT_EQ(primeira.LINHA, 7);
    EXPECT_EQ(primeira.ARQUIVO, QString(60, QLatin1Char('a')));
    EXPECT_EQ(primeira.POSICAO, QString(30, QLatin1Char('p')));
    EXPECT_EQ(primeira.CONTEUDO, QString(30, QLatin1Char('c')));
    EXPECT_EQ(primeira.ERRO, QString(500, QLatin1Char('e')));
    EXPECT_EQ(lista.at(1).POSICAO, QStringLiteral("12"));
    EXPECT_EQ(lista.at(1).CONTEUDO, QStringLiteral("3.5"));
    EXPECT_EQ(lista.at(1).ERRO, QString());

    // Only the flag is cleared; the entries stay.
    lista.reiniciaGerouInconsistencia();
    EXPECT_FALSE(lista.gerouInconsistencia());
    EXPECT_EQ(lista.count(), 2); // resetting the flag keeps the entries
    // abre empties the list, and a second call on the empty list is harmless.
    lista.abre();
    lista.abre();
    EXPECT_TRUE(lista.isEmpty());
}

struct CasoLinhas
{
    QByteArray bytes;
    QStringList linhas;
};

class DivisaoDeLinhas : public ::testing::TestWithParam<CasoLinhas>
{};

TEST_P(DivisaoDeLinhas, QuebrasLFCRLFeCR)
{
    // deBytes decodes the bytes and splits them into lines.
    const ArquivoTexto arquivo = ArquivoTexto::deBytes(GetParam().bytes);
    EXPECT_EQ(arquivo.linhas(), GetParam().linhas);
}

// Each LF, CR or CR LF ends one line, and a break at the end adds no empty line. So "\r\n" alone
// is one empty line, and "a\r\r\n" is "a" plus an empty line.
INSTANTIATE_TEST_SUITE_P(
    Casos, DivisaoDeLinhas,
    ::testing::Values(CasoLinhas{QByteArray(), {}}, CasoLinhas{QByteArray("\r\n"), {QString()}},
                      CasoLinhas{QByteArray("a"), {"a"}}, CasoLinhas{QByteArray("a\r\n"), {"a"}},
                      CasoLinhas{QByteArray("a\r\nb"), {"a", "b"}},
                      CasoLinhas{QByteArray("a\nb\rc\r\n\r\nd\n"), {"a", "b", "c", "", "d"}},
                      CasoLinhas{QByteArray("\n\n"), {"", ""}},
                      CasoLinhas{QByteArray("a\r\r\n"), {"a", ""}},
                      CasoLinhas{QByteArray("a\r\n\r\nbc\r\n"), {"a", "", "bc"}},
                      CasoLinhas{QByteArray("a\r\nb\n"), {"a", "b"}},
                      CasoLinhas{QByteArray("a\rb\r\n"), {"a", "b"}},
                      CasoLinhas{QByteArray("\na\r\n"), {"", "a"}}));

TEST(ArquivoTexto, AnsiPorPadraoEBomEscolheACodificacao)
{
    // Windows-1252: 0xE7 is "ç", 0x80 the euro sign.
    const ArquivoTexto ansi = ArquivoTexto::deBytes(QByteArray("a\xe7\x80"));
    EXPECT_EQ(ansi.linhas(), QStringList{QStringLiteral("aç€")});
    // The UTF-8 mark selects UTF-8 and does not become part of the first line.
    const ArquivoTexto utf8 = ArquivoTexto::deBytes(QByteArray("\xef\xbb\xbf"
                                                               "a\xc3\xa7\r\nb"));
    EXPECT_EQ(utf8.linhas(), (QStringList{QStringLiteral("aç"), QStringLiteral("b")}));
    // FF FE marks UTF-16 little endian. The explicit length of 8 keeps the zero bytes, which would
    // otherwise end the C string.
    const QByteArray bytesUtf16("\xff\xfe"
                                "a\0\xe7\0\n\0",
                                8);
    const ArquivoTexto utf16 = ArquivoTexto::deBytes(bytesUtf16);
    EXPECT_EQ(utf16.linhas(), QStringList{QStringLiteral("aç")});
}

TEST(ArquivoTexto, LinhasIguaisAsDeUmaDivisaoIngenua)
{
    // Random files of the bytes that matter (breaks, accents, the euro sign, plain text)
    // against a plain split of the decoded text.
    const char alfabeto[] = {'a', ' ', '\r', '\n', '\xe7', '\x80', '9'};
    // Fixed seed, so a failing file repeats; its bytes are printed in hex.
    std::mt19937 gerador(12345);
    for (int caso = 0; caso < 3000; ++caso) {
        QByteArray bytes;
        // Each file is 0 to 299 bytes long.
        const int tamanho = int(gerador() % 300);
        for (int i = 0; i < tamanho; ++i)
            bytes.append(alfabeto[gerador() % sizeof alfabeto]);
        // Every other file breaks its lines with CR LF only, the way most files come.
        if (caso % 2 == 1) {
            // Every CR becomes LF, then every LF becomes CR LF, with one added at the end: "a\rb"
            // becomes "a\r\nb\r\n".
            bytes.replace('\r', '\n');
            bytes.replace("\n", "\r\n");
            if (!bytes.endsWith('\n'))
                bytes.append("\r\n");
        }
        // Reference decoding maps each byte to the same code point, except 0x80 to the euro sign;
        // for this alphabet that matches Windows-1252.
        QString texto;
        for (const char c : std::as_const(bytes))
            texto.append(c == '\x80' ? QChar(0x20AC) : QChar(uchar(c)));
        // CR LF is replaced first, then any lone CR, so CR LF counts as one break, not two.
        texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QStringList esperadas = texto.split(QLatin1Char('\n'));
        // Splitting leaves an empty last piece after a final break, and empty text gives one empty
        // piece; both are removed.
        if (texto.isEmpty() || texto.endsWith(QLatin1Char('\n')))
            esperadas.removeLast();

        const ArquivoTexto arquivo = ArquivoTexto::deBytes(bytes);
        ASSERT_EQ(arquivo.linhas(), esperadas) << bytes.toHex().constData();
        // The written text is UTF-8 with CR LF after every line, and empty for a file with no
        // lines.
        const QString gravado = esperadas.isEmpty()
            ? QString()
            : esperadas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        ASSERT_EQ(arquivo.textoGravado(), gravado.toUtf8()) << bytes.toHex().constData();
    }
}

TEST(ArquivoTexto, TextoGravadoEmUtf8TemCRLFDepoisDeCadaLinha)
{
    EXPECT_EQ(ArquivoTexto::deBytes(QByteArray("a\nb")).textoGravado(), QByteArray("a\r\nb\r\n"));
    // One empty line is written as a single CR LF.
    EXPECT_EQ(ArquivoTexto::deBytes(QByteArray("\r\n")).textoGravado(), QByteArray("\r\n"));
    EXPECT_EQ(ArquivoTexto::deBytes(QByteArray("ab\r\n\r\nc\r\n")).textoGravado(),
              QByteArray("ab\r\n\r\nc\r\n"));
    // Lone CR breaks are written back as CR LF.
    EXPECT_EQ(ArquivoTexto::deBytes(QByteArray("x\ry\r")).textoGravado(), QByteArray("x\r\ny\r\n"));
    // Windows-1252 "ç" and the euro sign, and a UTF-16 character outside the first plane.
    EXPECT_EQ(ArquivoTexto::deBytes(QByteArray("a\xe7\x80")).textoGravado(),
              QStringLiteral("aç€\r\n").toUtf8());
    // A byte-order mark, a surrogate pair, LF, and a lone first half at the end.
    const QByteArray utf16("\xff\xfe\x3d\xd8\x00\xde\n\0\x3d\xd8", 10);
    const ArquivoTexto arquivo = ArquivoTexto::deBytes(utf16);
    // The unpaired half at the end comes back as the replacement character, on a line of its own.
    EXPECT_EQ(arquivo.textoGravado(), QStringLiteral("\U0001F600\r\n\uFFFD\r\n").toUtf8());
    // linha counts lines from 0.
    EXPECT_EQ(arquivo.linha(0), QStringLiteral("\U0001F600"));
}

// A file of several megabytes, and the same text from a pipe, which tells no size.
TEST(ArquivoTexto, LidoDoDiscoOuDeUmaFilaComoOsSeusBytes)
{
    QByteArray bytes;
    // Over 5 MiB of lines. One in a thousand ends in "\xe7\n", so break kinds mix and Windows-1252
    // decoding is exercised far into the file.
    for (int i = 0; bytes.size() < 5 * 1024 * 1024; ++i)
        bytes += "linha " + QByteArray::number(i) + (i % 1000 == 7 ? "\xe7\n" : "\r\n");
    // The same bytes decoded in memory serve as the reference.
    const ArquivoTexto esperado = ArquivoTexto::deBytes(bytes);
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());

    const QString caminho = pasta.filePath(QStringLiteral("grande.txt"));
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    ASSERT_EQ(arquivo.write(bytes), bytes.size());
    arquivo.close();
    const ArquivoTexto doDisco = ArquivoTexto::le(caminho);
    EXPECT_EQ(doDisco.quantidade(), esperado.quantidade());
    // A plain == keeps a failure from printing megabytes.
    EXPECT_TRUE(doDisco.textoGravado() == esperado.textoGravado());

    const QString fila = pasta.filePath(QStringLiteral("fila"));
    // A named pipe reports no size, so le must read until the writer closes its end.
    ASSERT_EQ(mkfifo(QFile::encodeName(fila).constData(), 0600), 0);
    // Opening a pipe for writing waits for a reader, so the writer runs on its own thread while le
    // opens the pipe here. saida closes at the end of the lambda, which ends the input.
    std::thread escritor([&] {
        QFile saida(fila);
        if (saida.open(QIODevice::WriteOnly))
            saida.write(bytes);
    });
    const ArquivoTexto daFila = ArquivoTexto::le(fila);
    // Joined only after reading, since the writer cannot finish until the pipe is read.
    escritor.join();
    EXPECT_EQ(daFila.quantidade(), esperado.quantidade());
    EXPECT_TRUE(daFila.textoGravado() == esperado.textoGravado());
}

TEST(ArquivoTexto, ArquivoInexistenteFalha)
{
    // A missing path throws db::Error.
    EXPECT_THROW(ArquivoTexto::le(QStringLiteral("/nao/existe/arquivo.txt")), vorna::db::Error);
}

// ---- two-digit years, shown texts ------------------------------------------------------

struct CasoAno
{
    const char *texto;
    // hoje fixes the reference date, so the result does not depend on the day the test runs.
    QDate hoje;
    QDate esperada;
};

// gtest finds this PrintTo by argument-dependent lookup and prints a failing case as its text and
// reference date.
void PrintTo(const CasoAno &c, std::ostream *os)
{
    *os << c.texto << " em " << c.hoje.toString(Qt::ISODate).toStdString();
}

class AnoDeDoisDigitos : public ::testing::TestWithParam<CasoAno>
{};

TEST_P(AnoDeDoisDigitos, CaiEntreCinquentaAnosAtrasEQuarentaENoveAFrente)
{
    // A year of at most two digits once trimmed is placed between 50 years before hoje's year and
    // 49 after it; four-digit years are kept as they are.
    EXPECT_EQ(dataDDMMYYYY(QString::fromLatin1(GetParam().texto), GetParam().hoje),
              GetParam().esperada);
}

// In 2025, 75 is 1975, exactly 50 back, and 74 is 2074, 49 forward; " 5" reads as 05, giving 2005.
INSTANTIATE_TEST_SUITE_P(
    Janela, AnoDeDoisDigitos,
    ::testing::Values(CasoAno{"010180  ", QDate(2025, 6, 15), QDate(1980, 1, 1)},
                      CasoAno{"010175  ", QDate(2025, 6, 15), QDate(1975, 1, 1)},
                      CasoAno{"010174  ", QDate(2025, 6, 15), QDate(2074, 1, 1)},
                      CasoAno{"010100  ", QDate(2025, 6, 15), QDate(2000, 1, 1)},
                      CasoAno{"0101 5  ", QDate(2025, 6, 15), QDate(2005, 1, 1)},
                      CasoAno{"31129999", QDate(2025, 6, 15), QDate(9999, 12, 31)},
                      CasoAno{"01012080", QDate(2025, 6, 15), QDate(2080, 1, 1)},
                      // Early in a century the window reaches back into the last one...
                      CasoAno{"010150  ", QDate(2000, 1, 1), QDate(1950, 1, 1)},
                      CasoAno{"010149  ", QDate(2000, 1, 1), QDate(2049, 1, 1)},
                      CasoAno{"010199  ", QDate(2000, 1, 1), QDate(1999, 1, 1)},
                      // ...late in one, forward into the next.
                      CasoAno{"010119  ", QDate(2070, 12, 31), QDate(2119, 1, 1)},
                      CasoAno{"010120  ", QDate(2070, 12, 31), QDate(2020, 1, 1)},
                      // 2100 is no leap year.
                      CasoAno{"290200  ", QDate(2070, 1, 1), QDate()}));

struct CasoMostrado
{
    QString texto;
    QString esperado;
};

class TextoMostrado : public ::testing::TestWithParam<CasoMostrado>
{};

// Control characters, including NUL, DEL and tab, become \x and two lowercase hex digits. Text
// longer than 40 characters is cut to 40 and an ellipsis is added.
TEST_P(TextoMostrado, EscapaControlesECorta)
{
    EXPECT_EQ(textoMostrado(GetParam().texto), GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TextoMostrado,
    ::testing::Values(CasoMostrado{QStringLiteral("SIF1"), QStringLiteral("SIF1")},
                      CasoMostrado{QString::fromLatin1("SI\0F1", 5), QStringLiteral("SI\\x00F1")},
                      CasoMostrado{QStringLiteral("a\x1f\x7f\tb"),
                                   QStringLiteral("a\\x1f\\x7f\\x09b")},
                      // Accents and a no-break space are text, not control characters.
                      CasoMostrado{QStringLiteral("ç\u00a0€"), QStringLiteral("ç\u00a0€")},
                      CasoMostrado{QString(40, QLatin1Char('7')), QString(40, QLatin1Char('7'))},
                      CasoMostrado{QString(41, QLatin1Char('7')),
                                   QString(40, QLatin1Char('7')) + QChar(0x2026)}));

TEST_F(Conversoes, MensagemDeCampoEnormeRepeteSoOInicio)
{
    // Over five million digits with a letter at the end, so reading fails and the message must not
    // repeat the whole text.
    const QString enorme = QString(5'000'000, QLatin1Char('7')) + QLatin1Char('x');
    const QString inicio = QString(40, QLatin1Char('7')) + QChar(0x2026);
    try {
        // LocalCampo::campo names the place as a field; LocalCampo::posicoes below names it as a
        // range.
        converteNumero(enorme, 1, LocalCampo::campo(6), brasil());
        FAIL() << "sem erro";
    } catch (const vorna::db::Error &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Valor \"") + inicio
                      + QStringLiteral("\" não é um número válido (linha 1, campo 6)."));
    }
    try {
        converteInteiro(enorme, 2, LocalCampo::posicoes(1, 5));
        FAIL() << "sem erro";
    } catch (const vorna::db::Error &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Valor \"") + inicio
                      + QStringLiteral("\" não é um número inteiro válido (linha 2, "
                                       "posição 1 a 5)."));
    }
    try {
        // The cut comes after escaping: "99" and "\x01" take 6 of the 40 characters, leaving 34
        // digits before the ellipsis.
        converteData(QStringLiteral("99\x01") + enorme, 3, LocalCampo::campo(3));
        FAIL() << "sem erro";
    } catch (const vorna::db::Error &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Data \"99\\x01") + QString(34, QLatin1Char('7')) + QChar(0x2026)
                      + QStringLiteral("\" não é uma data válida (linha 3, campo 3)."));
    }
}

} // namespace
