// Building static and dynamic BR Code payloads and their CRC.

#include "ExemplosBRCode.h"
#include "integration/pix/brcode/BRCode.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vorna::integration::pix;

namespace {

// Drops the four hex digits of the CRC. The remaining text still ends with "6304", the CRC field's
// ID and length, which the CRC is computed over.
QString semCrc(const QString &payload)
{
    return payload.left(payload.size() - 4);
}

// Writes the CRC as four upper-case hex digits, zero-padded like the payloads: 0x29B1 gives "29B1"
// and 0xA1 gives "00A1".
QString crcDe(const QString &payload)
{
    return QStringLiteral("%1")
        .arg(crc16BRCode(semCrc(payload).toUtf8()), 4, 16, QLatin1Char('0'))
        .toUpper();
}

// Fields of the manual's static example, so the built payload can be compared with the published
// text character by character.
DadosBRCode estatico()
{
    DadosBRCode dados;
    dados.chave = QStringLiteral("123e4567-e12b-12d1-a456-426655440000");
    dados.nome = QStringLiteral("Fulano de Tal");
    dados.cidade = QStringLiteral("BRASILIA");
    return dados;
}

DadosBRCode dinamico()
{
    DadosBRCode dados;
    dados.tipo = TipoBRCode::Dinamico;
    dados.url = QStringLiteral("https://pix.example.com/v2/8b3da2f39a4140d1a91abd93113bd441");
    dados.nome = QStringLiteral("Fulano de Tal");
    dados.cidade = QStringLiteral("BRASILIA");
    return dados;
}

// Returns the ErroBRCode text, or "(nenhum erro)" when nothing is thrown, so EXPECT_EQ shows the
// actual message either way. Other exception types pass through.
std::string mensagemDe(const DadosBRCode &dados)
{
    try {
        montaBRCode(dados);
    } catch (const ErroBRCode &erro) {
        return erro.what();
    }
    return "(nenhum erro)";
}

TEST(Crc16BRCode, ValorDeConferenciaEExemplosPublicados)
{
    // The check string "123456789" must give 0x29B1. Each published payload's last four characters
    // must equal the CRC computed over everything before them.
    EXPECT_EQ(crc16BRCode(QByteArrayView("123456789")), 0x29B1);
    for (const char *exemplo : {vorna::test::ExemploEstatico, vorna::test::ExemploDinamico,
                                vorna::test::ExemploComposto}) {
        const QString payload = QString::fromLatin1(exemplo);
        EXPECT_EQ(crcDe(payload), payload.right(4)) << exemplo;
    }
}

TEST(MontaBRCode, EstaticoDoManualByteAByte)
{
    EXPECT_EQ(montaBRCode(estatico()), QString::fromLatin1(vorna::test::ExemploEstatico));
}

TEST(MontaBRCode, DinamicoComoOManualSemTxIdNemHttps)
{
    DadosBRCode dados = dinamico();
    // 123.45 becomes "5406123.45": ID 54, length 06. With no txid, field 62 carries "0503***".
    dados.valor = 123.45;
    const QString payload = montaBRCode(dados);
    // The manual's example with "***" in field 62: the URL loses its "https://".
    EXPECT_EQ(semCrc(payload),
              QStringLiteral("00020101021226730014br.gov.bcb.pix2551pix.example.com/v2/"
                             "8b3da2f39a4140d1a91abd93113bd4415204000053039865406123.455802BR"
                             "5913Fulano de Tal6008BRASILIA62070503***6304"));
    EXPECT_EQ(payload.right(4), crcDe(payload));
}

TEST(MontaBRCode, CamposOpcionaisDoEstatico)
{
    DadosBRCode dados = estatico();
    // The expected texts show that the information is trimmed to "Pedido 42" (0209), the CEP
    // "70.074-900" keeps only its digits (6108 70074900), and the txid goes into subfield 05 of a
    // field 62 of length 12. An amount of 10 becomes "540510.00".
    dados.infoAdicional = QStringLiteral("  Pedido 42  ");
    dados.cep = QStringLiteral("70.074-900");
    dados.txid = QStringLiteral("PEDIDO42");
    dados.valor = 10;
    const QString payload = montaBRCode(dados);
    EXPECT_TRUE(payload.contains(QStringLiteral("0209Pedido 42520400005303986540510.00")))
        << payload.toStdString();
    EXPECT_TRUE(payload.contains(QStringLiteral("61087007490062120508PEDIDO426304")))
        << payload.toStdString();
    // The static payload carries no "010212", which the dynamic example has right after its format
    // indicator.
    EXPECT_FALSE(payload.contains(QStringLiteral("010212")));
}

TEST(MontaBRCode, ValorComDuasCasasOuAusente)
{
    struct Caso
    {
        double valor;
        const char *campo; // empty: no field 54
    };
    // The field 54 expected right after "5303986". An empty text means field 54 is left out, so
    // field 58 follows. 0.125 becomes "0.13" and 1.005 becomes "1.01": rounding is half up on the
    // decimal value. Zero and negative amounts are left out.
    const Caso casos[] = {
        {0, ""},
        {-5, ""},
        {0.125, "54040.13"},
        {1.005, "54041.01"},
        {1.1, "54041.10"},
        {10, "540510.00"},
        {1234.5, "54071234.50"},
        {99999999.99, "541199999999.99"},
    };
    for (const Caso &caso : casos) {
        DadosBRCode dados = estatico();
        dados.valor = caso.valor;
        const QString payload = montaBRCode(dados);
        // 5303986 is seven characters, so inicio points just past field 53.
        const qsizetype inicio = payload.indexOf(QLatin1String("5303986")) + 7;
        const QString depois = payload.mid(inicio, qstrlen(caso.campo));
        if (*caso.campo) {
            EXPECT_EQ(depois, QLatin1String(caso.campo)) << caso.valor;
        } else {
            EXPECT_TRUE(payload.mid(inicio).startsWith(QLatin1String("5802BR"))) << caso.valor;
        }
    }
    // NaN, infinity and amounts from 1e12 upward are all refused with the same message.
    for (const double invalido : {std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity(), 1e12, 1e20}) {
        DadosBRCode dados = estatico();
        dados.valor = invalido;
        EXPECT_EQ(mensagemDe(dados), "Valor do BR Code fora da faixa") << invalido;
    }
    // Left out, a positive amount below a cent would leave the amount to the payer.
    for (const auto &[abaixo, mensagem] : {std::pair{0.001, "Valor menor que um centavo: 0.0010"},
                                           std::pair{0.004, "Valor menor que um centavo: 0.0040"},
                                           std::pair{1e-7, "Valor menor que um centavo: 0.0000"}}) {
        DadosBRCode dados = estatico();
        dados.valor = abaixo;
        EXPECT_EQ(mensagemDe(dados), mensagem) << abaixo;
    }
}

// Field lengths count characters and the CRC bytes: only the BR Code's printable ASCII keeps
// them the same.
TEST(MontaBRCode, TextosNoConjuntoDoBRCode)
{
    struct Caso
    {
        const char *descricao;
        void (*altera)(DadosBRCode &);
        QString trecho; // what the payload carries
        std::string mensagem; // or the refusal
    };
    // Accents are stripped in both composed and decomposed form: "Chapecó" and "Chape" plus a
    // combining accent both give "Chapeco", counted as 07. Any other character outside printable
    // ASCII is refused with its field ID and code point. The emoji is reported as U+1F600, whole,
    // not as two surrogate halves.
    const Caso casos[] = {
        {"acentos compostos",
         [](DadosBRCode &d) { d.infoAdicional = QStringLiteral("Promoção"); },
         QStringLiteral("0208Promocao"),
         {}},
        {"acentos decompostos",
         [](DadosBRCode &d) {
             // "São" built as "a" followed by the combining tilde U+0303.
             d.nome = QStringLiteral("Sa") + QChar(0x0303) + QStringLiteral("o Jose");
             d.cidade = QStringLiteral("Chapecó").normalized(QString::NormalizationForm_D);
         },
         QStringLiteral("5908Sao Jose6007Chapeco"),
         {}},
        {"cidade com acento composto",
         [](DadosBRCode &d) { d.cidade = QStringLiteral("Xanxerê"); },
         QStringLiteral("6007Xanxere"),
         {}},
        {"emoji",
         [](DadosBRCode &d) { d.infoAdicional = QString::fromUtf8("Promoção 😀"); },
         {},
         "Caractere não permitido no campo 02 do BR Code: U+1F600"},
        {"tabulação",
         [](DadosBRCode &d) { d.infoAdicional = QStringLiteral("a\tb"); },
         {},
         "Caractere não permitido no campo 02 do BR Code: U+0009"},
        {"quebra de linha no nome",
         [](DadosBRCode &d) { d.nome = QStringLiteral("Linha\nnova"); },
         {},
         "Caractere não permitido no campo 59 do BR Code: U+000A"},
        {"controle na cidade",
         [](DadosBRCode &d) {
             // The literal is split so that "\x01" is not read together with the B as the hex
             // escape "\x01B".
             d.cidade = QStringLiteral("A\x01"
                                       "B");
         },
         {},
         "Caractere não permitido no campo 60 do BR Code: U+0001"},
        {"símbolo fora do ASCII",
         [](DadosBRCode &d) { d.nome = QStringLiteral("Boi €"); },
         {},
         "Caractere não permitido no campo 59 do BR Code: U+20AC"},
        {"chave fora do ASCII",
         [](DadosBRCode &d) { d.chave = QStringLiteral("joão@x.com"); },
         {},
         "Caractere não permitido no campo 01 do BR Code: U+00E3"},
    };
    for (const Caso &caso : casos) {
        DadosBRCode dados = estatico();
        caso.altera(dados);
        SCOPED_TRACE(caso.descricao);
        if (caso.mensagem.empty()) {
            const QString payload = montaBRCode(dados);
            EXPECT_TRUE(payload.contains(caso.trecho)) << payload.toStdString();
            // A UTF-8 size equal to the character count proves that every character is a single
            // byte.
            EXPECT_EQ(payload.toUtf8().size(), payload.size());
            EXPECT_EQ(payload.right(4), crcDe(payload));
        } else {
            // Every refusal of a character ends with the same hint appended.
            EXPECT_EQ(mensagemDe(dados),
                      caso.mensagem
                          + " (use letras sem acento, dígitos, espaço e símbolos do ASCII)");
        }
    }
}

TEST(MontaBRCode, LocationComHostECaminho)
{
    const std::pair<const char *, std::string> casos[] = {
        {"https://", "Campo obrigatório, não informado: URL"},
        {"  HTTPS://  ", "Campo obrigatório, não informado: URL"},
        {"http://pix.example.com/v2/abc",
         "URL da location inválida: http://pix.example.com/v2/abc"},
        {"https://https://pix.example.com",
         "URL da location inválida: https://https://pix.example.com"},
        {"pix.example.com/v2/a b", "URL da location inválida: pix.example.com/v2/a b"},
    };
    for (const auto &[url, mensagem] : casos) {
        DadosBRCode dados = dinamico();
        dados.url = QString::fromUtf8(url);
        EXPECT_EQ(mensagemDe(dados), mensagem) << url;
    }
}

TEST(MontaBRCode, RecusasComAsMensagensDoSistema)
{
    struct Caso
    {
        DadosBRCode dados;
        std::string mensagem;
    };
    // Copies dados, applies the change and returns the copy, so each case is built in place in the
    // table.
    auto com = [](DadosBRCode dados, auto altera) {
        altera(dados);
        return dados;
    };
    // Txid limits: at most 25 characters for a static code and 26 to 35 for a dynamic one, letters
    // and digits only. The field-26 case fails because 16 + 70 = 86 URL characters make subfield
    // 25 4 + 86 = 90 long, which with the 18 of "0014br.gov.bcb.pix" is 108.
    const Caso casos[] = {
        {com(estatico(), [](auto &d) { d.chave = QStringLiteral("  "); }),
         "Campo obrigatório, não informado: PixKey"},
        {com(dinamico(), [](auto &d) { d.url.clear(); }), "Campo obrigatório, não informado: URL"},
        {com(estatico(), [](auto &d) { d.txid = QString(26, QLatin1Char('A')); }),
         "Chave TxId excede 25 Caracteres"},
        {com(dinamico(), [](auto &d) { d.txid = QString(25, QLatin1Char('A')); }),
         "Chave TxId inferior a 26 Caracteres"},
        {com(dinamico(), [](auto &d) { d.txid = QString(36, QLatin1Char('A')); }),
         "Chave TxId excede 35 Caracteres"},
        {com(estatico(), [](auto &d) { d.txid = QStringLiteral("PEDIDO-42"); }),
         "Caracteres inválidos no TxId"},
        {com(dinamico(),
             [](auto &d) { d.txid = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234 "); }),
         "Caracteres inválidos no TxId"},
        {com(estatico(), [](auto &d) { d.nome.clear(); }),
         "Campo obrigatório, não informado: MerchantName"},
        {com(estatico(), [](auto &d) { d.cidade = QStringLiteral(" "); }),
         "Campo obrigatório, não informado: MerchantCity"},
        // A URL that cannot be coded in the two length digits of field 26.
        {com(dinamico(),
             [](auto &d) { d.url = QStringLiteral("pix.example.com/") + QString(70, 'x'); }),
         "Campo 26 do BR Code excede 99 caracteres"},
        {com(estatico(), [](auto &d) { d.nome = QString(100, QLatin1Char('N')); }),
         "Campo 59 do BR Code excede 99 caracteres"},
    };
    for (const Caso &caso : casos) {
        EXPECT_EQ(mensagemDe(caso.dados), caso.mensagem);
    }
}

TEST(MontaBRCode, TxIdsAceitosNosLimites)
{
    DadosBRCode est = estatico();
    est.txid = QString(25, QLatin1Char('z'));
    // 25 characters give subfield "0525" plus the txid, so field 62 is 4 + 25 = 29 long, "6229".
    EXPECT_TRUE(montaBRCode(est).contains(QStringLiteral("62290525") + est.txid));
    for (const int tamanho : {26, 35}) {
        DadosBRCode din = dinamico();
        din.txid = QString(tamanho, QLatin1Char('7'));
        // Both dynamic limits are accepted: "0526" and "0535" followed by the txid.
        EXPECT_TRUE(montaBRCode(din).contains(QStringLiteral("05%1").arg(tamanho) + din.txid));
    }
}

TEST(MontaBRCode, InformacaoAdicionalCortadaAteCaberEm99)
{
    DadosBRCode dados = estatico();
    // An e-mail key of 60 characters leaves 99 - 18 - 64 - 4 = 13 for the information.
    dados.chave = QString(48, QLatin1Char('a')) + QStringLiteral("@exemplo.com");
    dados.infoAdicional = QStringLiteral("Informação longa demais para caber");
    const QString payload = montaBRCode(dados);
    // Field 26 (18 + 64) plus the 13-character information adds up to exactly 99.
    EXPECT_TRUE(payload.contains(QStringLiteral("2699")));
    // The 13 characters left are "Informacao lo", with the accent stripped first; field 52 follows
    // directly.
    EXPECT_TRUE(payload.contains(QStringLiteral("0213Informacao lo5204"))) << payload.toStdString();

    // A character outside the basic plane at the cut goes whole.
    dados.infoAdicional = QString(12, QLatin1Char('x')) + QString::fromUtf8("\xF0\x9F\x90\x82 boi");
    const QString cortado = montaBRCode(dados);
    // The 13th place would hold only half of a surrogate pair, so the information stops at the
    // twelve x's, "0212".
    EXPECT_TRUE(cortado.contains(QStringLiteral("0212xxxxxxxxxxxx5204"))) << cortado.toStdString();

    // No room at all: the information is left out.
    dados.chave = QString(61, QLatin1Char('a')) + QStringLiteral("@exemplo.com");
    const QString semInfo = montaBRCode(dados);
    EXPECT_TRUE(semInfo.contains(QStringLiteral("2695"))) << semInfo.toStdString();
    // The key is followed directly by field 52, with nothing between them.
    EXPECT_TRUE(semInfo.contains(dados.chave + QStringLiteral("5204")));
}

} // namespace
