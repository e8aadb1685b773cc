// vorna-pix as a user runs it: exit codes, output and the QR Code image.

#include "ExemplosBRCode.h"
#include "cli/pix/ImagemQrCode.h"
#include "cli/pix/ProgramaPix.h"
#include "integration/pix/brcode/BRCode.h"

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <qrencode.h>

using vorna::cli::pix::executaPix;
using vorna::cli::pix::ResultadoPix;

namespace {

// Builds an argument list from UTF-8 literals, so the tables can hold accented values such as city
// names and the characters reach the program intact.
QStringList argumentos(std::initializer_list<const char *> lista)
{
    QStringList resultado;
    for (const char *a : lista) {
        resultado.append(QString::fromUtf8(a));
    }
    return resultado;
}

// Formats a result for failure messages. The two-argument arg fills %2 and %3 in one pass, so a
// percent sign inside the program's output is not taken as a placeholder.
std::string descreve(const ResultadoPix &r)
{
    return QStringLiteral("codigo %1\nsaida: %2\nerro: %3")
        .arg(r.codigo)
        .arg(r.saida, r.erro)
        .toStdString();
}

// Each row runs the command in-process and checks the exit code. It is 0 on success and 2 for
// command-line mistakes such as an unknown command, a missing, repeated or unknown option, or an
// unreadable amount. It is 1 when the options parse but the data or the BR Code is refused.
TEST(VornaPix, TabelaDeInvocacoes)
{
    const QString estatico = QString::fromLatin1(vorna::test::ExemploEstatico);
    QString alterado = estatico;
    // Lower-casing the city changes the payload's content while the CRC at its end stays as it
    // was, so reading it must stop at the CRC check.
    alterado.replace(QStringLiteral("BRASILIA"), QStringLiteral("BRASILIA").toLower());
    struct Caso
    {
        QStringList args;
        int codigo;
        QString saida; // how stdout begins; empty: not checked
        QString erro; // part of stderr; empty: nothing at all
    };
    // The first row must reproduce the sample static payload exactly, followed by a newline. The
    // receiver row shows the accents taken off and the name and city cut. The last row feeds the
    // altered sample back to brcode ler.
    const Caso casos[] = {
        {argumentos({"brcode", "estatico", "--chave", "123e4567-e12b-12d1-a456-426655440000",
                     "--nome", "Fulano de Tal", "--cidade", "BRASILIA"}),
         0,
         estatico + QLatin1Char('\n'),
         {}},
        {argumentos({"brcode", "estatico", "--nome", "Fulano de Tal", "--cidade", "BRASILIA",
                     "--chave", "123e4567-e12b-12d1-a456-426655440000", "--valor", "10,5", "--txid",
                     "PEDIDO42", "--info", "Nota 15", "--cep", "70074-900"}),
         0,
         {},
         {}},
        {argumentos({"brcode", "dinamico", "--location", "https://pix.example.com/v2/abc", "--nome",
                     "Fulano de Tal", "--cidade", "BRASILIA", "--valor", "123.45"}),
         0,
         {},
         {}},
        {argumentos({"ajuda"}), 0, QStringLiteral("Uso:\n  vorna-pix brcode estatico"), {}},
        {argumentos({"ajuda", "cob", "criar"}),
         0,
         QStringLiteral("Uso: vorna-pix cob criar [--url URL] [--host-api URL]"),
         {}},
        {argumentos({"ajuda", "cob", "apagar"}),
         2,
         {},
         QStringLiteral("comando desconhecido: cob apagar")},
        {{}, 2, {}, QStringLiteral("falta o comando")},
        {argumentos({"brcode", "animado"}),
         2,
         {},
         QStringLiteral("comando desconhecido: brcode animado")},
        {argumentos({"brcode", "estatico", "--nome", "N", "--cidade", "C"}),
         2,
         {},
         QStringLiteral("brcode estatico: falta a opção --chave")},
        {argumentos({"brcode", "dinamico", "--location", "x", "--nome", "N", "--cidade", "C",
                     "--chave", "k"}),
         2,
         {},
         QStringLiteral("brcode dinamico: opção desconhecida: chave")},
        {argumentos(
             {"brcode", "estatico", "--chave", "k", "--nome", "N", "--cidade", "C", "--valor"}),
         2,
         {},
         QStringLiteral("falta o valor da opção --valor")},
        {argumentos({"brcode", "estatico", "--chave", "k", "--nome", "N", "--cidade", "C",
                     "--valor", "-3"}),
         2,
         {},
         QStringLiteral("valor inválido: -3")},
        {argumentos({"brcode", "estatico", "--chave", "k", "--nome", "N", "--cidade", "C",
                     "--chave", "j"}),
         2,
         {},
         QStringLiteral("a opção --chave foi dada mais de uma vez")},
        {argumentos({"brcode", "ler"}),
         2,
         {},
         QStringLiteral("esperava 1 argumento(s), recebeu 0")},
        {argumentos({"brcode", "estatico", "--chave", "+5549999998888", "--nome", "N", "--cidade",
                     "C", "--txid", "PEDIDO-42"}),
         1,
         {},
         QStringLiteral("Caracteres inválidos no TxId")},
        {argumentos({"brcode", "estatico", "--chave", "k", "--nome", "N", "--cidade", "C"}),
         1,
         {},
         QStringLiteral("Chave Pix inválida")},
        {argumentos({"brcode", "dinamico", "--location", "pix.example.com/v2/abc", "--nome", " ",
                     "--cidade", "C"}),
         1,
         {},
         QStringLiteral("Nome do Recebedor não informado")},
        // The receiver's text rules: accents off, name cut to 25 and city to 15 characters.
        {argumentos({"brcode", "estatico", "--chave", "+5549999998888", "--nome",
                     "Frigorífico São José do Cedro Ltda", "--cidade", "São José do Cedro SC"}),
         0,
         QStringLiteral("00020126360014br.gov.bcb.pix0114+554999999888852040000530398658"
                        "02BR5925Frigorifico Sao Jose do C6015Sao Jose do Ced62070503***6304"),
         {}},
        {{QStringLiteral("brcode"), QStringLiteral("ler"), alterado},
         1,
         {},
         QStringLiteral("CRC do BR Code não confere: informado 1D3D")},
    };
    for (const Caso &caso : casos) {
        const ResultadoPix r = executaPix(caso.args);
        // Attaches the command and the full result to every failure in this iteration, since the
        // rows have no names of their own.
        SCOPED_TRACE(caso.args.join(QLatin1Char(' ')).toStdString() + "\n" + descreve(r));
        EXPECT_EQ(r.codigo, caso.codigo);
        // An empty expected output leaves stdout unchecked, for rows whose payload depends on the
        // values given.
        if (!caso.saida.isEmpty()) {
            EXPECT_TRUE(r.saida.startsWith(caso.saida));
        }
        // Success and failure split the two streams: output only on stdout, or only an error on
        // stderr prefixed with the program name.
        if (caso.codigo == 0) {
            EXPECT_FALSE(r.saida.isEmpty());
            EXPECT_TRUE(r.erro.isEmpty());
        } else {
            EXPECT_TRUE(r.saida.isEmpty());
            EXPECT_TRUE(r.erro.startsWith(QLatin1String("vorna-pix: ")));
            // A substring, so the message may carry the offending value or more detail around it.
            EXPECT_TRUE(r.erro.contains(caso.erro));
        }
    }
}

// The smallest valid static command, a phone-number key with name and city, with the row's extra
// options appended after it.
QStringList estatico(const QStringList &mais)
{
    return QStringList{QStringLiteral("brcode"),   QStringLiteral("estatico"),
                       QStringLiteral("--chave"),  QStringLiteral("+5549999998888"),
                       QStringLiteral("--nome"),   QStringLiteral("VORNA"),
                       QStringLiteral("--cidade"), QStringLiteral("CHAPECO")}
    + mais;
}

// Completes a hand-built payload with a correct CRC, so a read test reaches the field it breaks
// instead of stopping at the checksum. The CRC is computed over the payload including the "6304"
// that opens the CRC field. It is then printed as four upper-case hex digits, zero-padded, so a
// CRC of 0x1A becomes "001A".
QString comCrc(const QString &semCrc)
{
    const QString payload = semCrc + QStringLiteral("6304");
    return payload
        + QStringLiteral("%1")
              .arg(vorna::integration::pix::crc16BRCode(payload.toUtf8()), 4, 16, QLatin1Char('0'))
              .toUpper();
}

// What a user types reaches the payload as a Brazilian meant it, or is refused with a message.
TEST(VornaPix, ValoresTextosEChavesComoDigitados)
{
    // The hint the program appends after a refused amount, separated from the value by a space.
    const QString valorInvalido = QStringLiteral("(use 1500, 1500,50, 1.500,50 ou 1500.50");
    struct Caso
    {
        QStringList args;
        int codigo;
        QString texto; // part of stdout (0) or of stderr
    };
    // Refused amounts exit with 2 and list the accepted forms. Accepted ones reach field 54 as a
    // dot and two decimals, its length prefix changing with them, so "1.5" becomes "54041.50".
    // Text fields lose their accents, including a base letter with a combining tilde. An emoji or
    // a newline is refused with its code point and exit 1. The read rows carry a correct CRC and
    // break one thing each: an exponent amount, format indicator 02, a static code with no key,
    // and a missing field 59.
    const Caso casos[] = {
        {estatico({QStringLiteral("--valor"), QStringLiteral("1,500")}), 2,
         QStringLiteral("valor inválido: 1,500 ") + valorInvalido},
        {estatico({QStringLiteral("--valor"), QStringLiteral("1.500")}), 2,
         QStringLiteral("valor inválido: 1.500 ") + valorInvalido},
        {estatico({QStringLiteral("--valor"), QStringLiteral("0,001")}), 2,
         QStringLiteral("valor inválido: 0,001 ") + valorInvalido},
        {estatico({QStringLiteral("--valor"), QStringLiteral("1e-3")}), 2,
         QStringLiteral("valor inválido: 1e-3 ") + valorInvalido},
        {estatico({QStringLiteral("--valor"), QStringLiteral("1.500,00")}), 0,
         QStringLiteral("53039865407") + QStringLiteral("1500.005802BR")},
        {estatico({QStringLiteral("--valor"), QStringLiteral("1500,5")}), 0,
         QStringLiteral("54071500.50")},
        {estatico({QStringLiteral("--valor"), QStringLiteral("1.5")}), 0,
         QStringLiteral("54041.50")},
        {estatico({QStringLiteral("--info"), QString::fromUtf8("Promoção 😀")}), 1,
         QStringLiteral("Caractere não permitido no campo 02 do BR Code: U+1F600")},
        {estatico({QStringLiteral("--info"), QStringLiteral("Promoção")}), 0,
         QStringLiteral("0208Promocao")},
        {estatico({QStringLiteral("--info"), QStringLiteral("linha\nnova")}), 1,
         QStringLiteral("Caractere não permitido no campo 02 do BR Code: U+000A")},
        {{QStringLiteral("brcode"), QStringLiteral("estatico"), QStringLiteral("--chave"),
          QStringLiteral("+5549999998888"), QStringLiteral("--nome"),
          QStringLiteral("Sa") + QChar(0x0303) + QStringLiteral("o Joa") + QChar(0x0303)
              + QStringLiteral("o"),
          QStringLiteral("--cidade"), QStringLiteral("CHAPECO")},
         0,
         QStringLiteral("5908Sao Joao")},
        {{QStringLiteral("brcode"), QStringLiteral("estatico"), QStringLiteral("--chave"),
          QStringLiteral("+5549999998888"), QStringLiteral("--nome"), QStringLiteral("Linha\nnova"),
          QStringLiteral("--cidade"), QStringLiteral("CHAPECO")},
         1,
         QStringLiteral("Caractere não permitido no campo 59 do BR Code: U+000A")},
        {{QStringLiteral("brcode"), QStringLiteral("estatico"), QStringLiteral("--chave"),
          QStringLiteral("FINANCEIRO@VORNA.COM.BR"), QStringLiteral("--nome"),
          QStringLiteral("VORNA"), QStringLiteral("--cidade"), QStringLiteral("CHAPECO")},
         0,
         QStringLiteral("0123financeiro@vorna.com.br")},
        {{QStringLiteral("brcode"), QStringLiteral("dinamico"), QStringLiteral("--location"),
          QStringLiteral("https://"), QStringLiteral("--nome"), QStringLiteral("VORNA"),
          QStringLiteral("--cidade"), QStringLiteral("CHAPECO")},
         1,
         QStringLiteral("Campo obrigatório, não informado: URL")},
        {{QStringLiteral("brcode"), QStringLiteral("ler"),
          comCrc(QStringLiteral("00020126360014br.gov.bcb.pix0114+554999999888852040000"
                                "53039865403"
                                "4e55802BR5905VORNA6007CHAPECO62070503***"))},
         1,
         QStringLiteral("Valor inválido no BR Code: 4e5")},
        {{QStringLiteral("brcode"), QStringLiteral("ler"),
          comCrc(QStringLiteral("00020226360014br.gov.bcb.pix0114+554999999888852040000"
                                "53039865802BR5905VORNA6007CHAPECO62070503***"))},
         1,
         QStringLiteral("Indicador de formato do BR Code inválido: 02")},
        {{QStringLiteral("brcode"), QStringLiteral("ler"),
          comCrc(QStringLiteral("00020126180014br.gov.bcb.pix52040000"
                                "53039865802BR5905VORNA6007CHAPECO62070503***"))},
         1,
         QStringLiteral("BR Code estático sem chave Pix")},
        {{QStringLiteral("brcode"), QStringLiteral("ler"),
          comCrc(QStringLiteral("00020126360014br.gov.bcb.pix0114+554999999888852040000"
                                "53039865802BR6007CHAPECO62070503***"))},
         1,
         QStringLiteral("Campo obrigatório ausente no BR Code: 59 (Merchant Name)")},
    };
    for (const Caso &caso : casos) {
        const ResultadoPix r = executaPix(caso.args);
        SCOPED_TRACE(caso.args.join(QLatin1Char(' ')).toStdString() + "\n" + descreve(r));
        EXPECT_EQ(r.codigo, caso.codigo);
        // Success rows look for the text in stdout, failures in stderr.
        EXPECT_TRUE((caso.codigo == 0 ? r.saida : r.erro).contains(caso.texto));
        if (caso.codigo == 0) {
            // Characters and bytes agree, and the payload reads back.
            EXPECT_EQ(r.saida.toUtf8().size(), r.saida.size());
            // trimmed drops the newline the program prints after the payload.
            EXPECT_EQ(
                executaPix({QStringLiteral("brcode"), QStringLiteral("ler"), r.saida.trimmed()})
                    .codigo,
                0);
        }
    }
}

// The certificate request puts the client id in CN and the application in OU. Sixty-five
// characters in either is refused with exit 1 before any output, while 64 in both passes, so the
// limit is inclusive.
TEST(VornaPix, PedidoDeCertificadoComCampoLongoDemais)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString chave = pasta.filePath(QStringLiteral("chave.pem"));
    QProcess openssl;
    // An EC key on curve prime256v1, made by the openssl command found on the PATH into a folder
    // removed with the test.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("genpkey"), QStringLiteral("-algorithm"), QStringLiteral("EC"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                   QStringLiteral("-out"), chave});
    // Waits up to 30 seconds; if openssl cannot start, waitForFinished returns false and the test
    // stops here.
    ASSERT_TRUE(openssl.waitForFinished(30000));
    ASSERT_EQ(openssl.exitCode(), 0);
    const auto csr = [&chave](const QString &clientId, const QString &aplicacao) {
        return executaPix(
            {QStringLiteral("csr"), QStringLiteral("--client-id"), clientId,
             QStringLiteral("--nome"), QStringLiteral("VORNA"), QStringLiteral("--cidade"),
             QStringLiteral("CHAPECO"), QStringLiteral("--uf"), QStringLiteral("SC"),
             QStringLiteral("--aplicacao"), aplicacao, QStringLiteral("--chave-privada"), chave});
    };
    // A client id one character over the limit.
    const ResultadoPix longo = csr(QString(65, QLatin1Char('c')), QStringLiteral("VORNA ERP"));
    EXPECT_EQ(longo.codigo, 1) << descreve(longo);
    EXPECT_TRUE(longo.saida.isEmpty());
    EXPECT_TRUE(longo.erro.contains(
        QStringLiteral("O campo CN do pedido de certificado aceita até 64 caracteres; recebeu 65")))
        << descreve(longo);
    const ResultadoPix aplicacao = csr(QStringLiteral("cliente"), QString(65, QLatin1Char('a')));
    EXPECT_EQ(aplicacao.codigo, 1) << descreve(aplicacao);
    EXPECT_TRUE(aplicacao.erro.contains(QStringLiteral("O campo OU do pedido de certificado")));
    const ResultadoPix certo = csr(QString(64, QLatin1Char('c')), QString(64, QLatin1Char('a')));
    EXPECT_EQ(certo.codigo, 0) << descreve(certo);
}

// The whole object is compared, so a key added, dropped or renamed in the JSON fails the test;
// valor is a JSON number, not text.
TEST(VornaPix, LerMostraOsCamposEmJson)
{
    const ResultadoPix r = executaPix({QStringLiteral("brcode"), QStringLiteral("ler"),
                                       QString::fromLatin1(vorna::test::ExemploDinamico)});
    ASSERT_EQ(r.codigo, 0) << descreve(r);
    const QJsonObject esperado{
        {QStringLiteral("tipo"), QStringLiteral("dinamico")},
        {QStringLiteral("formato"), QStringLiteral("01")},
        {QStringLiteral("gui"), QStringLiteral("br.gov.bcb.pix")},
        {QStringLiteral("location"),
         QStringLiteral("pix.example.com/v2/8b3da2f39a4140d1a91abd93113bd441")},
        {QStringLiteral("categoria"), QStringLiteral("0000")},
        {QStringLiteral("moeda"), QStringLiteral("986")},
        {QStringLiteral("valor"), 123.45},
        {QStringLiteral("pais"), QStringLiteral("BR")},
        {QStringLiteral("nome"), QStringLiteral("Fulano de Tal")},
        {QStringLiteral("cidade"), QStringLiteral("BRASILIA")},
        {QStringLiteral("txid"), QStringLiteral("RP12345678-2019")},
        {QStringLiteral("crc"), QStringLiteral("7309")},
    };
    EXPECT_EQ(QJsonDocument::fromJson(r.saida.toUtf8()).object(), esperado);

    // What "estatico" prints reads back with the fields it was given.
    const ResultadoPix gerado = executaPix(argumentos(
        {"brcode", "estatico", "--chave", "+5549999998888", "--nome", "VORNA", "--cidade",
         "CHAPECO", "--valor", "1.234,56", "--info", "Nota 15", "--cep", "89801-000"}));
    ASSERT_EQ(gerado.codigo, 0) << descreve(gerado);
    const ResultadoPix lido =
        executaPix({QStringLiteral("brcode"), QStringLiteral("ler"), gerado.saida.trimmed()});
    const QJsonObject json = QJsonDocument::fromJson(lido.saida.toUtf8()).object();
    EXPECT_EQ(json.value(QStringLiteral("chave")).toString(), QStringLiteral("+5549999998888"));
    EXPECT_EQ(json.value(QStringLiteral("valor")).toDouble(), 1234.56);
    EXPECT_EQ(json.value(QStringLiteral("info")).toString(), QStringLiteral("Nota 15"));
    EXPECT_EQ(json.value(QStringLiteral("cep")).toString(), QStringLiteral("89801000"));
    EXPECT_EQ(json.value(QStringLiteral("txid")).toString(), QStringLiteral("***"));
}

// The PNG is checked against libqrencode's own grid for the printed payload. Its side must be the
// modules plus a margin on each side, times the pixels per module. Each module's centre pixel must
// be dark exactly where the grid is dark, with the margin counted as light.
TEST(VornaPix, PngComOsModulosDoQrCode)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(QStringLiteral("qr.png"));
    const ResultadoPix r =
        executaPix(argumentos({"brcode", "dinamico", "--location", "pix.example.com/v2/abc",
                               "--nome", "VORNA", "--cidade", "CHAPECO", "--png"})
                   << arquivo);
    ASSERT_EQ(r.codigo, 0) << descreve(r);

    QImage imagem;
    ASSERT_TRUE(imagem.load(arquivo, "PNG"));
    // The same text coded by libqrencode on its own: the image shows exactly its modules.
    const QByteArray payload = r.saida.trimmed().toUtf8();
    // Version 0 lets libqrencode pick the smallest version that fits, at error correction level M;
    // the comparison holds only if the program codes the payload the same way.
    QRcode *codigo = QRcode_encodeString8bit(payload.constData(), 0, QR_ECLEVEL_M);
    ASSERT_NE(codigo, nullptr);
    const int modulos = codigo->width;
    const int escala = vorna::cli::pix::PixelsPorModulo;
    const int margem = vorna::cli::pix::MargemModulos;
    EXPECT_EQ(imagem.width(), (modulos + 2 * margem) * escala);
    EXPECT_EQ(imagem.height(), imagem.width());
    int diferentes = 0;
    for (int y = -margem; y < modulos + margem; ++y) {
        for (int x = -margem; x < modulos + margem; ++x) {
            const bool dentro = x >= 0 && y >= 0 && x < modulos && y < modulos;
            // In libqrencode's data each byte is one module, and its lowest bit set means dark;
            // outside the grid the margin must be light.
            const bool escuro = dentro && (codigo->data[y * modulos + x] & 1);
            // The centre pixel of the module.
            const int cinza = qGray(imagem.pixel((x + margem) * escala + escala / 2,
                                                 (y + margem) * escala + escala / 2));
            // Grey below 128 counts as dark; each disagreement adds one, so a single wrong module
            // fails the test.
            diferentes += (cinza < 128) != escuro;
        }
    }
    // Freed before the check; the ASSERT above returns only when nothing was allocated.
    QRcode_free(codigo);
    EXPECT_EQ(diferentes, 0);
}

// Runs the built binary as a separate process, so the exit codes and the stderr text are seen as a
// shell sees them, not only through ResultadoPix.
TEST(VornaPix, ProgramaDevolveOCodigoDeSaida)
{
    QProcess processo;
    processo.start(QStringLiteral(VORNA_PIX_BIN),
                   {QStringLiteral("brcode"), QStringLiteral("ler"), QStringLiteral("000201")});
    ASSERT_TRUE(processo.waitForFinished(30000));
    EXPECT_EQ(processo.exitCode(), 1);
    // A payload too short to hold a CRC exits with 1 and prints exactly this one line.
    EXPECT_EQ(QString::fromUtf8(processo.readAllStandardError()),
              QStringLiteral("vorna-pix: BR Code sem o CRC no final\n"));

    // The same QProcess starts again once finished; brcode alone, with no subcommand, is a usage
    // error and exits with 2.
    processo.start(QStringLiteral(VORNA_PIX_BIN), {QStringLiteral("brcode")});
    ASSERT_TRUE(processo.waitForFinished(30000));
    EXPECT_EQ(processo.exitCode(), 2);
}

} // namespace
