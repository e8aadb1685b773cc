// vorna-pix as a user runs it: exit codes, output and the QR Code image.

#include "ExemplosBRCode.h"
#include "ImagemQrCode.h"
#include "ProgramaPix.h"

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

QStringList argumentos(std::initializer_list<const char *> lista)
{
    QStringList resultado;
    for (const char *a : lista) {
        resultado.append(QString::fromUtf8(a));
    }
    return resultado;
}

std::string descreve(const ResultadoPix &r)
{
    return QStringLiteral("codigo %1\nsaida: %2\nerro: %3")
        .arg(r.codigo)
        .arg(r.saida, r.erro)
        .toStdString();
}

TEST(VornaPix, TabelaDeInvocacoes)
{
    const QString estatico = QString::fromLatin1(vorna::test::ExemploEstatico);
    QString alterado = estatico;
    alterado.replace(QStringLiteral("BRASILIA"), QStringLiteral("BRASILIA").toLower());
    struct Caso
    {
        QStringList args;
        int codigo;
        QString saida; // how stdout begins; empty: not checked
        QString erro; // part of stderr; empty: nothing at all
    };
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
         QStringLiteral("Uso: vorna-pix cob criar --url"),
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
        SCOPED_TRACE(caso.args.join(QLatin1Char(' ')).toStdString() + "\n" + descreve(r));
        EXPECT_EQ(r.codigo, caso.codigo);
        if (!caso.saida.isEmpty()) {
            EXPECT_TRUE(r.saida.startsWith(caso.saida));
        }
        if (caso.codigo == 0) {
            EXPECT_FALSE(r.saida.isEmpty());
            EXPECT_TRUE(r.erro.isEmpty());
        } else {
            EXPECT_TRUE(r.saida.isEmpty());
            EXPECT_TRUE(r.erro.startsWith(QLatin1String("vorna-pix: ")));
            EXPECT_TRUE(r.erro.contains(caso.erro));
        }
    }
}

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
            const bool escuro = dentro && (codigo->data[y * modulos + x] & 1);
            // The centre pixel of the module.
            const int cinza = qGray(imagem.pixel((x + margem) * escala + escala / 2,
                                                 (y + margem) * escala + escala / 2));
            diferentes += (cinza < 128) != escuro;
        }
    }
    QRcode_free(codigo);
    EXPECT_EQ(diferentes, 0);
}

TEST(VornaPix, ProgramaDevolveOCodigoDeSaida)
{
    QProcess processo;
    processo.start(QStringLiteral(VORNA_PIX_BIN),
                   {QStringLiteral("brcode"), QStringLiteral("ler"), QStringLiteral("000201")});
    ASSERT_TRUE(processo.waitForFinished(30000));
    EXPECT_EQ(processo.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(processo.readAllStandardError()),
              QStringLiteral("vorna-pix: BR Code sem o CRC no final\n"));

    processo.start(QStringLiteral(VORNA_PIX_BIN), {QStringLiteral("brcode")});
    ASSERT_TRUE(processo.waitForFinished(30000));
    EXPECT_EQ(processo.exitCode(), 2);
}

} // namespace
