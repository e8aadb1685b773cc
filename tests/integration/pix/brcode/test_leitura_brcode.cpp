// Reading BR Code payloads back into their fields, the CRC checked.

#include "BRCode.h"
#include "ExemplosBRCode.h"

#include <gtest/gtest.h>

using namespace vorna::integration::pix;

namespace {

std::string mensagemDe(const QString &payload)
{
    try {
        leBRCode(payload);
    } catch (const ErroBRCode &erro) {
        return erro.what();
    }
    return "(nenhum erro)";
}

TEST(LeBRCode, ExemplosPublicados)
{
    const BRCodeLido estatico = leBRCode(QString::fromLatin1(vorna::test::ExemploEstatico));
    EXPECT_EQ(estatico.dados.tipo, TipoBRCode::Estatico);
    EXPECT_EQ(estatico.dados.chave, QStringLiteral("123e4567-e12b-12d1-a456-426655440000"));
    EXPECT_EQ(estatico.dados.nome, QStringLiteral("Fulano de Tal"));
    EXPECT_EQ(estatico.dados.cidade, QStringLiteral("BRASILIA"));
    EXPECT_EQ(estatico.dados.valor, 0);
    EXPECT_TRUE(estatico.dados.txid.isEmpty());
    EXPECT_EQ(estatico.formato, QStringLiteral("01"));
    EXPECT_EQ(estatico.gui, QStringLiteral("br.gov.bcb.pix"));
    EXPECT_EQ(estatico.categoria, QStringLiteral("0000"));
    EXPECT_EQ(estatico.moeda, QStringLiteral("986"));
    EXPECT_EQ(estatico.pais, QStringLiteral("BR"));
    EXPECT_EQ(estatico.crc, QStringLiteral("1D3D"));

    const BRCodeLido dinamico = leBRCode(QString::fromLatin1(vorna::test::ExemploDinamico));
    EXPECT_EQ(dinamico.dados.tipo, TipoBRCode::Dinamico);
    EXPECT_EQ(dinamico.dados.url,
              QStringLiteral("pix.example.com/v2/8b3da2f39a4140d1a91abd93113bd441"));
    EXPECT_DOUBLE_EQ(dinamico.dados.valor, 123.45);
    EXPECT_EQ(dinamico.dados.txid, QStringLiteral("RP12345678-2019"));

    // Pix beside another arrangement, whose templates are passed over.
    const BRCodeLido composto = leBRCode(QString::fromLatin1(vorna::test::ExemploComposto));
    EXPECT_EQ(composto.gui, QStringLiteral("BR.GOV.BCB.PIX"));
    EXPECT_EQ(composto.dados.chave, QStringLiteral("123e4567-e12b-12d1-a456-426655440000"));
    EXPECT_EQ(composto.dados.nome, QStringLiteral("NOME DO RECEBEDOR"));
    EXPECT_EQ(composto.dados.cep, QStringLiteral("70074900"));
    EXPECT_EQ(composto.crc, QStringLiteral("AD38"));
}

TEST(LeBRCode, DevolveOQueFoiMontado)
{
    DadosBRCode estatico;
    estatico.chave = QStringLiteral("+5561999998888");
    estatico.infoAdicional = QStringLiteral("Nota 15");
    estatico.nome = QStringLiteral("FRIGORIFICO VORNA");
    estatico.cidade = QStringLiteral("CHAPECO");
    estatico.cep = QStringLiteral("89801000");
    estatico.valor = 1500.75;
    estatico.txid = QStringLiteral("NF15");

    DadosBRCode dinamico;
    dinamico.tipo = TipoBRCode::Dinamico;
    dinamico.url = QStringLiteral("qr.banco.example/loc/42");
    dinamico.nome = QStringLiteral("FRIGORIFICO VORNA");
    dinamico.cidade = QStringLiteral("CHAPECO");
    dinamico.txid = QStringLiteral("0123456789abcdef0123456789ABCDEF");

    for (const DadosBRCode &dados : {estatico, dinamico}) {
        const QString payload = montaBRCode(dados);
        const DadosBRCode lido =
            leBRCode(QStringLiteral("  ") + payload + QStringLiteral("\n")).dados;
        EXPECT_EQ(lido.tipo, dados.tipo);
        EXPECT_EQ(lido.chave, dados.chave);
        EXPECT_EQ(lido.infoAdicional, dados.infoAdicional);
        EXPECT_EQ(lido.url, dados.url);
        EXPECT_EQ(lido.nome, dados.nome);
        EXPECT_EQ(lido.cidade, dados.cidade);
        EXPECT_EQ(lido.cep, dados.cep);
        EXPECT_DOUBLE_EQ(lido.valor, dados.valor);
        EXPECT_EQ(lido.txid, dados.txid);
    }
}

TEST(LeBRCode, RecusaPayloadAlteradoOuMalformado)
{
    const QString exemplo = QString::fromLatin1(vorna::test::ExemploEstatico);
    QString nomeTrocado = exemplo;
    nomeTrocado.replace(QStringLiteral("Fulano"), QStringLiteral("Fulana"));
    QString crcMinusculo = exemplo;
    crcMinusculo.replace(QStringLiteral("1D3D"), QStringLiteral("1d3d"));

    struct Caso
    {
        QString payload;
        std::string mensagem;
        bool comCrcCerto = false; // the CRC is appended, so that only the structure is wrong
    };
    const Caso casos[] = {
        {nomeTrocado, "CRC do BR Code não confere: informado 1D3D, calculado 5669"},
        {exemplo.left(exemplo.size() - 4) + QStringLiteral("1D3E"),
         "CRC do BR Code não confere: informado 1D3E, calculado 1D3D"},
        {exemplo.left(exemplo.size() - 8), "BR Code sem o CRC no final"},
        {QString(), "BR Code sem o CRC no final"},
        {QStringLiteral("00020126990014br.gov.bcb.pix6304"), "BR Code malformado na posição 7",
         true},
        {QStringLiteral("0002015802BR6304"), "BR Code sem conta Pix", true},
        {QStringLiteral("000201265X0014br.gov.bcb.pix6304"), "BR Code malformado na posição 9",
         true},
        {QStringLiteral("5802BR00020126180014br.gov.bcb.pix6304"),
         "BR Code sem o indicador de formato", true},
    };
    for (const Caso &caso : casos) {
        QString payload = caso.payload;
        if (caso.comCrcCerto) {
            payload += QStringLiteral("%1")
                           .arg(crc16BRCode(payload.toUtf8()), 4, 16, QLatin1Char('0'))
                           .toUpper();
        }
        EXPECT_EQ(mensagemDe(payload), caso.mensagem) << payload.toStdString();
    }
    // Lower-case CRC digits are the same CRC.
    EXPECT_EQ(leBRCode(crcMinusculo).crc, QStringLiteral("1D3D"));
}

} // namespace
