// Reading BR Code payloads back into their fields, the CRC checked.

#include "ExemplosBRCode.h"
#include "integration/pix/brcode/BRCode.h"

#include <gtest/gtest.h>

using namespace vorna::integration::pix;

namespace {

// Returns the ErroBRCode text, or "(nenhum erro)" when leBRCode accepts the payload, so EXPECT_EQ
// shows what came back.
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
    // A payload without field 54 reads as a default Moeda, and without a txid as an empty text.
    // formato, gui, categoria, moeda, pais and crc are kept as the texts found in the payload.
    const BRCodeLido estatico = leBRCode(QString::fromLatin1(vorna::test::ExemploEstatico));
    EXPECT_EQ(estatico.dados.tipo, TipoBRCode::Estatico);
    EXPECT_EQ(estatico.dados.chave, QStringLiteral("123e4567-e12b-12d1-a456-426655440000"));
    EXPECT_EQ(estatico.dados.nome, QStringLiteral("Fulano de Tal"));
    EXPECT_EQ(estatico.dados.cidade, QStringLiteral("BRASILIA"));
    EXPECT_EQ(estatico.dados.valor, Moeda());
    EXPECT_TRUE(estatico.dados.txid.isEmpty());
    EXPECT_EQ(estatico.formato, QStringLiteral("01"));
    EXPECT_EQ(estatico.gui, QStringLiteral("br.gov.bcb.pix"));
    EXPECT_EQ(estatico.categoria, QStringLiteral("0000"));
    EXPECT_EQ(estatico.moeda, QStringLiteral("986"));
    EXPECT_EQ(estatico.pais, QStringLiteral("BR"));
    EXPECT_EQ(estatico.crc, QStringLiteral("1D3D"));

    const BRCodeLido dinamico = leBRCode(QString::fromLatin1(vorna::test::ExemploDinamico));
    EXPECT_EQ(dinamico.dados.tipo, TipoBRCode::Dinamico);
    // The location is read as carried in the payload, without any scheme.
    EXPECT_EQ(dinamico.dados.url,
              QStringLiteral("pix.example.com/v2/8b3da2f39a4140d1a91abd93113bd441"));
    EXPECT_EQ(dinamico.dados.valor, Moeda(123.45));
    EXPECT_EQ(dinamico.dados.txid, QStringLiteral("RP12345678-2019"));

    // Pix beside another arrangement, whose templates are passed over.
    const BRCodeLido composto = leBRCode(QString::fromLatin1(vorna::test::ExemploComposto));
    // The GUI keeps its upper case as written in the composed example. Field 61 gives the CEP.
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
    // The static code carries every optional field: information, CEP, amount and txid.
    estatico.valor = 1500.75;
    estatico.txid = QStringLiteral("NF15");

    DadosBRCode dinamico;
    dinamico.tipo = TipoBRCode::Dinamico;
    dinamico.url = QStringLiteral("qr.banco.example/loc/42");
    dinamico.nome = QStringLiteral("FRIGORIFICO VORNA");
    dinamico.cidade = QStringLiteral("CHAPECO");
    // A 32-character txid of mixed case, inside the 26 to 35 range of a dynamic code.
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
        EXPECT_EQ(lido.valor, dados.valor);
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
    // Changing the name keeps the old CRC, so it no longer matches. Cutting eight characters
    // removes the CRC and its "6304" header. The cases marked true get a correct CRC appended, so
    // the error comes from the structure: field 26 claiming 99 characters, a missing field 26,
    // "5X" as a length, and field 00 not coming first.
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
            // Computed over the whole text, which already ends with "6304", as the cases are
            // written.
            payload += QStringLiteral("%1")
                           .arg(crc16BRCode(payload.toUtf8()), 4, 16, QLatin1Char('0'))
                           .toUpper();
        }
        EXPECT_EQ(mensagemDe(payload), caso.mensagem) << payload.toStdString();
    }
    // Lower-case CRC digits are the same CRC.
    EXPECT_EQ(leBRCode(crcMinusculo).crc, QStringLiteral("1D3D"));
}

// A payload of the given fields in order, with its CRC.
QString comCrc(const QList<QPair<int, QString>> &campos)
{
    // Each field is its ID and its value length as two zero-padded digits, then the value: {53,
    // "986"} gives "5303986". valor.size() counts UTF-16 units, which equals bytes only for the
    // ASCII values used here.
    QString payload;
    for (const auto &[id, valor] : campos) {
        payload += QStringLiteral("%1%2")
                       .arg(id, 2, 10, QLatin1Char('0'))
                       .arg(valor.size(), 2, 10, QLatin1Char('0'))
            + valor;
    }
    // The CRC covers everything before it, including "6304".
    payload += QStringLiteral("6304");
    return payload
        + QStringLiteral("%1")
              .arg(crc16BRCode(payload.toUtf8()), 4, 16, QLatin1Char('0'))
              .toUpper();
}

QList<QPair<int, QString>> camposEstaticos()
{
    // A minimal valid static payload: key "+5549999998888" (14 characters) in subfield 01 and an
    // amount of 10.00. Each ID appears once.
    return {{0, QStringLiteral("01")},
            {26, QStringLiteral("0014br.gov.bcb.pix0114+5549999998888")},
            {52, QStringLiteral("0000")},
            {53, QStringLiteral("986")},
            {54, QStringLiteral("10.00")},
            {58, QStringLiteral("BR")},
            {59, QStringLiteral("VORNA")},
            {60, QStringLiteral("CHAPECO")},
            {62, QStringLiteral("0503***")}};
}

struct CasoCampo
{
    int id;
    const char *valor; // nullptr: the field is left out
    const char *mensagem; // nullptr: read
};

// Prints each parameter as "id=value", or "(ausente)" for a left-out field, in GoogleTest's
// output.
void PrintTo(const CasoCampo &caso, std::ostream *saida)
{
    *saida << caso.id << '=' << (caso.valor ? caso.valor : "(ausente)");
}

class CampoDoBRCode : public testing::TestWithParam<CasoCampo>
{};

TEST_P(CampoDoBRCode, ConferidoAoLer)
{
    const CasoCampo caso = GetParam();
    QList<QPair<int, QString>> campos = camposEstaticos();
    // Replaces or removes the field whose ID is caso.id. The IDs in camposEstaticos are unique, so
    // at most one entry matches.
    for (qsizetype i = 0; i < campos.size(); ++i) {
        if (campos[i].first == caso.id) {
            if (caso.valor) {
                campos[i].second = QString::fromUtf8(caso.valor);
            } else {
                campos.remove(i);
            }
        }
    }
    const QString payload = comCrc(campos);
    if (caso.mensagem) {
        EXPECT_EQ(mensagemDe(payload), caso.mensagem) << payload.toStdString();
    } else {
        // An accepted case must give back the same amount text; "0.00" is used for a field that is
        // left out.
        EXPECT_EQ(leBRCode(payload).dados.valor.texto(),
                  QString::fromUtf8(caso.valor ? caso.valor : "0.00"))
            << payload.toStdString();
    }
}

// Amounts must use a dot, have two decimals, be non-negative and be at most 13 characters, so
// 9999999999.99 is read but 10000000000 is not. The format indicator must be exactly "01". Fields
// 52, 53, 58, 59, 60 and 62 are required, field 62 needs subfield 05, and a static field 26 needs
// a key in subfield 01.
INSTANTIATE_TEST_SUITE_P(
    Tabela, CampoDoBRCode,
    testing::Values(
        CasoCampo{54, "123.45", nullptr}, CasoCampo{54, "0.00", nullptr},
        CasoCampo{54, "9999999999.99", nullptr},
        CasoCampo{54, "NaN", "Valor inválido no BR Code: NaN"},
        CasoCampo{54, "inf", "Valor inválido no BR Code: inf"},
        CasoCampo{54, "1e20", "Valor inválido no BR Code: 1e20"},
        CasoCampo{54, "-1.00", "Valor inválido no BR Code: -1.00"},
        CasoCampo{54, "1.005", "Valor inválido no BR Code: 1.005"},
        CasoCampo{54, "1,50", "Valor inválido no BR Code: 1,50"},
        CasoCampo{54, "10000000000", "Valor inválido no BR Code: 10000000000"},
        CasoCampo{0, "02", "Indicador de formato do BR Code inválido: 02"},
        CasoCampo{0, "1", "Indicador de formato do BR Code inválido: 1"},
        CasoCampo{52, nullptr, "Campo obrigatório ausente no BR Code: 52 (Merchant Category Code)"},
        CasoCampo{53, nullptr, "Campo obrigatório ausente no BR Code: 53 (Transaction Currency)"},
        CasoCampo{58, nullptr, "Campo obrigatório ausente no BR Code: 58 (Country Code)"},
        CasoCampo{59, nullptr, "Campo obrigatório ausente no BR Code: 59 (Merchant Name)"},
        CasoCampo{60, nullptr, "Campo obrigatório ausente no BR Code: 60 (Merchant City)"},
        CasoCampo{62, nullptr, "Campo obrigatório ausente no BR Code: 62 (Additional Data Field)"},
        CasoCampo{62, "0103abc", "Campo obrigatório ausente no BR Code: 62-05 (Reference Label)"},
        CasoCampo{26, "0014br.gov.bcb.pix0205Nota1", "BR Code estático sem chave Pix"},
        CasoCampo{26, "0014br.gov.bcb.pix", "BR Code estático sem chave Pix"}));

} // namespace
