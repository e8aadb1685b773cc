// The Pix operations of a boleto title against the loopback stand-in of bank 341.
#include "ImpressaoQt.h"
#include "ServidorGlobal.h"
#include "integration/pix/PixExcecoes.h"
#include "integration/pix/TituloBoletoPix.h"
#include "integration/pix/brcode/BRCode.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace vorna::integration::pix::teste {
namespace {

// Parses the "corpo" string of one server request record as JSON and returns its top-level object.
// A body that is not a JSON object comes back as an empty QJsonObject, so later value() lookups
// yield empty strings and zeros rather than failing outright.
QJsonObject corpoJson(const QJsonObject &registro)
{
    return QJsonDocument::fromJson(registro.value(QStringLiteral("corpo")).toString().toUtf8())
        .object();
}

// Each test starts from a title set up for bank 341 with fGerar on. It has a receiver, client
// credentials and key files taken from the loopback server, a charge of 150.00, and the server's
// addresses as the bank's hosts.
class TituloPix : public testing::Test
{
protected:
    void SetUp() override
    {
        // The result is dropped; the call is here to empty the shared server's log. The tests
        // compare requisicoes() with exactly the requests they cause, and the second call in
        // CobrancaImediataCriadaEReaproveitadaEnquantoAtiva shows the log starts empty after each
        // call.
        srv.requisicoes();
        // With fGerar at 0 the generators and the query send nothing and return empty results, as
        // OutroBancoOuSemGeracaoNadaEnvia shows.
        titulo.fGerar = 1;
        TConfiguracaoPix &c = titulo.EmissaoQrCode.Configuracao;
        c.ChavePIX = QStringLiteral("11222333000181");
        // The accented name and city and the hyphenated CEP below come back from the BR Code
        // without accents or hyphen in LocationNovaGeraQrCodeDinamico.
        c.RecebedorNome = QStringLiteral("Frigorífico Boa Carne");
        c.RecebedorCidade = QStringLiteral("Chapecó");
        c.RecebedorCEP = QStringLiteral("89801-000");
        c.RecebedorUF = QStringLiteral("SC");
        c.Ambiente = int(TPixCDAmbienteLoc::ambProducao);
        c.TimeOut = 15000;
        // Bank 341 is the only code these tests see acted on; 237 makes every generator return
        // empty without a request.
        c.CodigoBanco = 341;
        c.ClientID = QStringLiteral("cliente-titulo");
        // The secret the server accepts; tests swap in "errado" to make the token request fail.
        c.ClientSecret = ServidorPSP::Segredo;
        c.ArqChavePrivada = srv.arquivo(QStringLiteral("cliente-aberta.key"));
        c.ArqCertificado = srv.arquivo(QStringLiteral("cliente.pem"));
        TCobranca &b = titulo.EmissaoQrCode.Cobranca;
        b.ValorOriginal = 150.0;
        // These 3600 seconds reach the immediate charge request as calendario.expiracao.
        b.TempoExpiracao = 3600;
        b.Vencimento = QDate(2026, 12, 31);
        // The due date and these 30 days come back in the due-date charge as dataDeVencimento and
        // validadeAposVencimento.
        b.DiasPagarAposVenc = 30;
        TEnderecosBanco enderecos;
        enderecos.HostAPI = srv.urlExigente();
        enderecos.HostSeguranca = srv.urlOpcional();
        enderecos.HostPortal = srv.urlOpcional();
        titulo.EnderecosBanco = enderecos;
        titulo.ArquivoCertificadosConfiaveis = srv.arquivo(QStringLiteral("ca.pem"));
    }

    // servidor() hands out one server for the whole program, so state left by one test is seen by
    // the next unless SetUp drains it.
    ServidorPSP &srv = servidor();
    TgbTitulo titulo;
};

// Without a stored location, the title asks for a token, POSTs a new loc, and builds a BR Code
// whose URL is the returned location. A stale TxId is emptied and the receiver fields are
// normalised: accents are dropped, so "Chapecó" becomes "Chapeco", and "89801-000" becomes
// "89801000".
TEST_F(TituloPix, LocationNovaGeraQrCodeDinamico)
{
    titulo.TxId = QStringLiteral("antigo");
    const TQrCodePIX qr = titulo.GerarLocationPix();
    EXPECT_EQ(srv.requisicoes(),
              (QStringList{QStringLiteral("POST /as/token.oauth2"),
                           QStringLiteral("POST /pix_recebimentos/v2/loc")}));
    EXPECT_TRUE(titulo.TxId.isEmpty());
    // toLongLong() gives 0 for text that is not a number, so this also checks that the id is
    // numeric.
    EXPECT_GT(qr.fidLocation.toLongLong(), 0);
    const BRCodeLido lido = leBRCode(qr.fQrCode);
    EXPECT_EQ(lido.dados.url, qr.fLocation);
    EXPECT_EQ(lido.dados.nome, QStringLiteral("Frigorifico Boa Carne"));
    EXPECT_EQ(lido.dados.cidade, QStringLiteral("Chapeco"));
    EXPECT_EQ(lido.dados.cep, QStringLiteral("89801000"));
}

// A stored id, location and txid on the charge are enough: GerarLocationPix rebuilds the QR code
// from them without any request, and the BR Code carries the stored URL and txid.
TEST_F(TituloPix, LocationGuardadaReconstruidaSemRequisicao)
{
    TCobranca &b = titulo.EmissaoQrCode.Cobranca;
    b.QR_IDLOCATION = QStringLiteral("77");
    b.QR_LOCATION = QStringLiteral("pix.exemplo.com.br/qr/v2/guardada");
    b.QR_TXID = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    const TQrCodePIX qr = titulo.GerarLocationPix();
    EXPECT_TRUE(srv.requisicoes().isEmpty());
    EXPECT_EQ(qr.fidLocation, QStringLiteral("77"));
    EXPECT_EQ(qr.fIdTX, b.QR_TXID);
    const BRCodeLido lido = leBRCode(qr.fQrCode);
    EXPECT_EQ(lido.dados.url, b.QR_LOCATION);
    EXPECT_EQ(lido.dados.txid, b.QR_TXID);
}

// Two gates stop every request. A bank other than 341 makes all three generators return an empty
// QR code even when the title holds an old one. With 341 but fGerar at 0, the immediate charge
// returns all four fields empty and the query an empty fConsultaJson.
TEST_F(TituloPix, OutroBancoOuSemGeracaoNadaEnvia)
{
    titulo.EmissaoQrCode.Configuracao.CodigoBanco = 237;
    titulo.QrCodePIX.fQrCode = QStringLiteral("velho");
    EXPECT_TRUE(titulo.GerarLocationPix().fQrCode.isEmpty());
    EXPECT_TRUE(titulo.GerarCobrancaImediataPix().fQrCode.isEmpty());
    EXPECT_TRUE(titulo.GerarCobrancaPix().fQrCode.isEmpty());
    EXPECT_TRUE(srv.requisicoes().isEmpty());

    titulo.EmissaoQrCode.Configuracao.CodigoBanco = 341;
    titulo.fGerar = 0;
    // All four fields are filled beforehand, so empty results prove the call did not hand back the
    // title's stored QrCodePIX.
    titulo.QrCodePIX = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                        QStringLiteral("d")};
    const TQrCodePIX qr = titulo.GerarCobrancaImediataPix();
    EXPECT_TRUE(qr.fQrCode.isEmpty() && qr.fidLocation.isEmpty() && qr.fLocation.isEmpty()
                && qr.fIdTX.isEmpty());
    EXPECT_TRUE(titulo.ConsultarCobrancaImediataTXId().fConsultaJson.isEmpty());
    EXPECT_TRUE(srv.requisicoes().isEmpty());
}

// The server builds the location's URL from the id, so id 12 gives a URL ending in loc-12. With a
// wrong secret the token request fails, and ConsultarLocation returns an empty QR code instead of
// throwing, which would end the test.
TEST_F(TituloPix, ConsultaDeLocationEngoleErros)
{
    titulo.EmissaoQrCode.Cobranca.QR_IDLOCATION = QStringLiteral("12");
    const TQrCodePIX qr = titulo.ConsultarLocation();
    EXPECT_EQ(qr.fidLocation, QStringLiteral("12"));
    EXPECT_EQ(leBRCode(qr.fQrCode).dados.url, QStringLiteral("pix.exemplo.com.br/qr/v2/loc-12"));

    titulo.EmissaoQrCode.Configuracao.ClientSecret = QStringLiteral("errado");
    EXPECT_TRUE(titulo.ConsultarLocation().fQrCode.isEmpty());
}

// One row of the debtor table: the buyer name, the document as typed, and the JSON key expected to
// hold its digits.
struct CasoDevedor
{
    const char *nome;
    const char *documento;
    const char *campo; // nullptr: no debtor; "erro": refused
};

// Gives gtest a readable form of a row, its document text, for failure output.
void PrintTo(const CasoDevedor &caso, std::ostream *saida)
{
    *saida << caso.documento;
}

class DevedorDaCobranca : public testing::TestWithParam<CasoDevedor>
{};

// devedorDaCobranca trims the name and keeps only the document's digits. An 11-digit document with
// dots and hyphen goes under "cpf" and a 14-digit one under "cnpj". A name whose document has no
// digits throws EPixException, while a blank name gives an empty object even with a valid
// document.
TEST_P(DevedorDaCobranca, CpfCnpjOuRecusa)
{
    const CasoDevedor caso = GetParam();
    TCobranca cobranca;
    cobranca.CompradorNome = QString::fromUtf8(caso.nome);
    cobranca.CompradorDocumento = QString::fromUtf8(caso.documento);
    if (caso.campo && QByteArray(caso.campo) == "erro") {
        try {
            devedorDaCobranca(cobranca);
            // Reached only when no exception was thrown.
            FAIL();
        } catch (const EPixException &e) {
            EXPECT_EQ(e.mensagem(),
                      QStringLiteral("Caso o Nome do Devedor seja Informado, é "
                                     "necessário informar CPF ou CNPJ"));
        }
        // Returning keeps the refused row away from the second call below, which would throw
        // outside the try.
        return;
    }
    const nlohmann::json devedor = devedorDaCobranca(cobranca);
    if (!caso.campo) {
        EXPECT_TRUE(devedor.empty());
        return;
    }
    EXPECT_EQ(devedor.at("nome"), cobranca.CompradorNome.trimmed().toStdString());
    EXPECT_EQ(devedor.at(caso.campo), somenteDigitos(cobranca.CompradorDocumento).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Tabela, DevedorDaCobranca,
                         testing::Values(CasoDevedor{"José da Silva", "529.982.247-25", "cpf"},
                                         CasoDevedor{" Açougue Ltda ", "11.222.333/0001-81",
                                                     "cnpj"},
                                         CasoDevedor{"Sem Documento", "n/d", "erro"},
                                         CasoDevedor{"   ", "52998224725", nullptr}));

// The first call asks for a token, then PUTs to cob/ with a 32-character lowercase hex txid. The
// body carries the key, expiration 3600, the buyer's CPF digits, the value as the string "150.00",
// and modalidadeAlteracao 1 from AlterarValor. Once the returned txid and location are stored on
// the charge, a second call only GETs that txid. It returns the same ids, with a QR code that is
// now a BR Code pointing at the location.
TEST_F(TituloPix, CobrancaImediataCriadaEReaproveitadaEnquantoAtiva)
{
    TCobranca &b = titulo.EmissaoQrCode.Cobranca;
    b.CompradorNome = QStringLiteral("José da Silva");
    b.CompradorDocumento = QStringLiteral("529.982.247-25");
    b.AlterarValor = true;
    const TQrCodePIX qr = titulo.GerarCobrancaImediataPix();
    const QStringList caminhos = srv.requisicoes();
    // Asserted so the at(1) reads below stay in range.
    ASSERT_EQ(caminhos.size(), 2);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^PUT /pix_recebimentos/v2/cob/[0-9a-f]{32}$"))
                    .match(caminhos.at(1))
                    .hasMatch())
        << caminhos.at(1).toStdString();
    // Records follow the same order as the paths, so record 1 is the PUT.
    const QJsonObject pedido = corpoJson(srv.registros.at(1));
    EXPECT_EQ(pedido.value(QStringLiteral("chave")).toString(), QStringLiteral("11222333000181"));
    EXPECT_EQ(pedido.value(QStringLiteral("calendario"))
                  .toObject()
                  .value(QStringLiteral("expiracao"))
                  .toInt(),
              3600);
    EXPECT_EQ(
        pedido.value(QStringLiteral("devedor")).toObject().value(QStringLiteral("cpf")).toString(),
        QStringLiteral("52998224725"));
    const QJsonObject valor = pedido.value(QStringLiteral("valor")).toObject();
    EXPECT_EQ(valor.value(QStringLiteral("original")).toString(), QStringLiteral("150.00"));
    EXPECT_EQ(valor.value(QStringLiteral("modalidadeAlteracao")).toInt(), 1);
    // section('/', -1) takes the last path segment, which is the txid the title chose.
    EXPECT_EQ(qr.fIdTX, caminhos.at(1).section(QLatin1Char('/'), -1));
    EXPECT_TRUE(qr.fQrCode.startsWith(QStringLiteral("00020101021226COPIAECOLA")));
    EXPECT_FALSE(qr.fQrCode.endsWith(QLatin1Char(' ')));
    EXPECT_FALSE(qr.fLocation.isEmpty());

    b.QR_TXID = qr.fIdTX;
    b.QR_IDLOCATION = qr.fidLocation;
    b.QR_LOCATION = qr.fLocation;
    const TQrCodePIX reaproveitado = titulo.GerarCobrancaImediataPix();
    EXPECT_EQ(srv.requisicoes(),
              (QStringList{QStringLiteral("POST /as/token.oauth2"),
                           QStringLiteral("GET /pix_recebimentos/v2/cob/") + qr.fIdTX}));
    EXPECT_EQ(reaproveitado.fIdTX, qr.fIdTX);
    EXPECT_EQ(reaproveitado.fidLocation, qr.fidLocation);
    const BRCodeLido lido = leBRCode(reaproveitado.fQrCode);
    EXPECT_EQ(lido.dados.url, qr.fLocation);
    EXPECT_EQ(lido.dados.txid, qr.fIdTX);
}

// A name without a document is refused by both generators before any request to /cob or /cobv. The
// filter matches both paths and leaves out a token request that may come first.
TEST_F(TituloPix, DevedorSemDocumentoRecusadoAntesDeEnviar)
{
    titulo.EmissaoQrCode.Cobranca.CompradorNome = QStringLiteral("Sem Documento");
    EXPECT_THROW(titulo.GerarCobrancaImediataPix(), EPixException);
    EXPECT_THROW(titulo.GerarCobrancaPix(), EPixException);
    EXPECT_TRUE(srv.requisicoes().filter(QStringLiteral("/cob")).isEmpty());
}

// One discount case: the modality, and whether the discount is expected as a fixed-date list.
struct CasoDesconto
{
    int modalidade;
    bool dataFixa;
};

void PrintTo(const CasoDesconto &caso, std::ostream *saida)
{
    *saida << "modalidade " << caso.modalidade;
}

// Runs TituloPix's SetUp for each CasoDesconto row.
class CobrancaComVencimento : public TituloPix, public testing::WithParamInterface<CasoDesconto>
{};

// With a stored txid, GerarCobrancaPix first PATCHes that cobv with status
// REMOVIDA_PELO_USUARIO_RECEBEDOR, then PUTs a new cobv. Money values round to two decimals: juros
// 1.005 gives "1.01" and discount 5.12345 gives "5.12". Modalities 1 and 2 send the discount as
// one descontoDataFixa entry on the due date, while 3 and 0 send valorPerc directly.
TEST_P(CobrancaComVencimento, RevisaAAnteriorECriaNova)
{
    const CasoDesconto caso = GetParam();
    TCobranca &b = titulo.EmissaoQrCode.Cobranca;
    b.CompradorNome = QStringLiteral("Açougue Ltda");
    b.CompradorDocumento = QStringLiteral("11.222.333/0001-81");
    b.MultaModaliade = 2;
    b.MultaValorPerc = 2.0;
    b.JurosModaliade = 2;
    b.JurosValorPerc = 1.005;
    b.DescontoModaliade = caso.modalidade;
    b.DescontoValorPerc = 5.12345;
    // The server does not hold this txid, yet three requests are still made, so the PATCH outcome
    // does not stop the new charge.
    b.QR_TXID = QStringLiteral("inexistente00000000000000000001");
    // TxId is set as well, and is found empty once the new charge exists.
    titulo.TxId = b.QR_TXID;

    const TQrCodePIX qr = titulo.GerarCobrancaPix();
    const QStringList caminhos = srv.requisicoes();
    ASSERT_EQ(caminhos.size(), 3);
    EXPECT_EQ(caminhos.at(1), QStringLiteral("PATCH /pix_recebimentos/v2/cobv/") + b.QR_TXID);
    EXPECT_EQ(corpoJson(srv.registros.at(1)).value(QStringLiteral("status")).toString(),
              QStringLiteral("REMOVIDA_PELO_USUARIO_RECEBEDOR"));
    EXPECT_TRUE(caminhos.at(2).startsWith(QStringLiteral("PUT /pix_recebimentos/v2/cobv/")));
    const QJsonObject pedido = corpoJson(srv.registros.at(2));
    const QJsonObject calendario = pedido.value(QStringLiteral("calendario")).toObject();
    EXPECT_EQ(calendario.value(QStringLiteral("dataDeVencimento")).toString(),
              QStringLiteral("2026-12-31"));
    EXPECT_EQ(calendario.value(QStringLiteral("validadeAposVencimento")).toInt(), 30);
    EXPECT_EQ(
        pedido.value(QStringLiteral("devedor")).toObject().value(QStringLiteral("cnpj")).toString(),
        QStringLiteral("11222333000181"));
    const QJsonObject valor = pedido.value(QStringLiteral("valor")).toObject();
    EXPECT_EQ(valor.value(QStringLiteral("juros"))
                  .toObject()
                  .value(QStringLiteral("valorPerc"))
                  .toString(),
              QStringLiteral("1.01")); // 1.005 rounds up, as currency
    const QJsonObject desconto = valor.value(QStringLiteral("desconto")).toObject();
    EXPECT_EQ(desconto.value(QStringLiteral("modalidade")).toInt(), caso.modalidade);
    if (caso.dataFixa) {
        const QJsonArray fixa = desconto.value(QStringLiteral("descontoDataFixa")).toArray();
        ASSERT_EQ(fixa.size(), 1);
        EXPECT_EQ(fixa.at(0).toObject().value(QStringLiteral("data")).toString(),
                  QStringLiteral("2026-12-31"));
        EXPECT_EQ(fixa.at(0).toObject().value(QStringLiteral("valorPerc")).toString(),
                  QStringLiteral("5.12"));
        EXPECT_FALSE(desconto.contains(QStringLiteral("valorPerc")));
    } else {
        EXPECT_FALSE(desconto.contains(QStringLiteral("descontoDataFixa")));
        EXPECT_EQ(desconto.value(QStringLiteral("valorPerc")).toString(), QStringLiteral("5.12"));
    }
    EXPECT_TRUE(titulo.TxId.isEmpty());
    EXPECT_EQ(qr.fIdTX, caminhos.at(2).section(QLatin1Char('/'), -1));
    EXPECT_EQ(leBRCode(qr.fQrCode).dados.url, qr.fLocation);
}

INSTANTIATE_TEST_SUITE_P(Descontos, CobrancaComVencimento,
                         testing::Values(CasoDesconto{1, true}, CasoDesconto{2, true},
                                         CasoDesconto{3, false}, CasoDesconto{0, false}));

// With location 9001 the query returns the paid charge's txid in fConsultaJson and also stores it
// as the title's TxId. The payment is read as status stcCONCLUIDA, value 150.0, its endToEndId and
// its time in UTC. The raw JSON is kept in both fRetornoJson and the payment's fRetorno, and the
// whole charge in fCobCompleta. With a wrong secret the query does not throw and reports
// stcNENHUM.
TEST_F(TituloPix, ConsultaDePagamentoConcluido)
{
    titulo.EmissaoQrCode.Cobranca.QR_IDLOCATION = QStringLiteral("9001");
    const TConsultaImediata consulta = titulo.ConsultarCobrancaImediataTXId();
    EXPECT_EQ(consulta.fConsultaJson, QStringLiteral("PAGO0000000000000000000000000001"));
    EXPECT_EQ(titulo.TxId, consulta.fConsultaJson);
    EXPECT_EQ(consulta.fQrCodePIX.fidLocation, QStringLiteral("9001"));
    const TPagamentoPix &p = consulta.fDadosPagamento;
    EXPECT_EQ(p.fStatus, TPixStatusCobranca::stcCONCLUIDA);
    EXPECT_DOUBLE_EQ(p.fValor, 150.0);
    EXPECT_EQ(p.fendToEndId, QStringLiteral("E34112345202612151300abcdef12345"));
    EXPECT_EQ(p.fDataHora, QDateTime(QDate(2026, 12, 15), QTime(13, 0), Qt::UTC));
    EXPECT_EQ(consulta.fRetornoJson, p.fRetorno);
    EXPECT_EQ(consulta.fCobCompleta.at("status"), "CONCLUIDA");

    titulo.EmissaoQrCode.Configuracao.ClientSecret = QStringLiteral("errado");
    const TConsultaImediata falha = titulo.ConsultarCobrancaImediataTXId();
    EXPECT_EQ(falha.fDadosPagamento.fStatus, TPixStatusCobranca::stcNENHUM);
}

} // namespace
} // namespace vorna::integration::pix::teste
