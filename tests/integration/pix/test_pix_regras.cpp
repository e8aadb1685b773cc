// Text rules of the receiver, Pix key kinds, query parameters and the QR codes of TPixCDLoc.
#include "ImpressaoQt.h"
#include "integration/pix/PixCDLoc.h"
#include "integration/pix/PixCDPSPBanco.h"
#include "integration/pix/PixEndPoint.h"
#include "integration/pix/PixExcecoes.h"
#include "integration/pix/PixTexto.h"
#include "integration/pix/TextoEmbaralhado.h"
#include "integration/pix/TituloBoletoPix.h"
#include "integration/pix/brcode/BRCode.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <functional>

using namespace vorna::integration::pix;

namespace {

// One row of the key table: the text as typed and the kind tipoDaChave must return for it, where
// tchNenhuma means both the classifier and the setter must refuse the text.
struct CasoChave
{
    const char *chave;
    TPixTipoChave tipo;
};

// gtest calls this overload to name a parameter in its output, so a failing row is reported by its
// key text instead of by raw struct bytes.
void PrintTo(const CasoChave &caso, std::ostream *saida)
{
    *saida << caso.chave;
}

class ChavesPix : public testing::TestWithParam<CasoChave>
{};

// Checks that the free function tipoDaChave and TPixCDPSPBanco::setChavePIX agree on every row: a
// refused key must throw EPixException with the key quoted in the message, and an accepted key
// must be stored with its kind.
TEST_P(ChavesPix, TipoReconhecidoOuRecusado)
{
    const CasoChave caso = GetParam();
    const QString chave = QString::fromUtf8(caso.chave);
    EXPECT_EQ(tipoDaChave(chave), caso.tipo) << caso.chave;

    TPixCDPSPBanco psp;
    if (caso.tipo == TPixTipoChave::tchNenhuma) {
        try {
            psp.setChavePIX(chave);
            // Reached only when setChavePIX returns normally, so an invalid key that is silently
            // accepted fails here instead of passing.
            FAIL() << "aceitou " << caso.chave;
        } catch (const EPixException &e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("Chave Inválida: %1").arg(chave));
        }
        // The object is fresh, so this proves that a refused key does not record a kind.
        EXPECT_EQ(psp.TipoChave(), TPixTipoChave::tchNenhuma);
    } else {
        // The key is padded with two leading spaces and one trailing space, and ChavePIX must
        // return it without them, so the setter trims before it classifies and stores.
        psp.setChavePIX(QStringLiteral("  ") + chave + QStringLiteral(" "));
        EXPECT_EQ(psp.ChavePIX(), chave);
        EXPECT_EQ(psp.TipoChave(), caso.tipo);
    }
}

// Rows pair valid and invalid forms of each kind: 11-digit CPF, 14-digit CNPJ, +55 phone, e-mail
// and the 36-character hyphenated random key. Rows that differ only in their last digit, such as
// 11222333000181 and ...182, exercise the check digit. Repeated-digit numbers are refused even
// though they have the right length.
INSTANTIATE_TEST_SUITE_P(
    Tabela, ChavesPix,
    testing::Values(CasoChave{"52998224725", TPixTipoChave::tchCPF},
                    CasoChave{"11144477735", TPixTipoChave::tchCPF},
                    CasoChave{"52998224724", TPixTipoChave::tchNenhuma}, // wrong check digit
                    CasoChave{"11111111111", TPixTipoChave::tchNenhuma},
                    CasoChave{"529982247", TPixTipoChave::tchNenhuma},
                    CasoChave{"11222333000181", TPixTipoChave::tchCNPJ},
                    CasoChave{"04252011000110", TPixTipoChave::tchCNPJ},
                    CasoChave{"11222333000182", TPixTipoChave::tchNenhuma},
                    CasoChave{"00000000000000", TPixTipoChave::tchNenhuma},
                    CasoChave{"+5511987654321", TPixTipoChave::tchCelular},
                    CasoChave{"+551198765432", TPixTipoChave::tchNenhuma}, // ten digits
                    CasoChave{"+5411987654321", TPixTipoChave::tchNenhuma},
                    CasoChave{"+55119876543a1", TPixTipoChave::tchNenhuma},
                    CasoChave{"financeiro@frigorifico.com.br", TPixTipoChave::tchEmail},
                    CasoChave{"a.b+pix@x.io", TPixTipoChave::tchEmail},
                    CasoChave{"sem-arroba.com.br", TPixTipoChave::tchNenhuma},
                    CasoChave{"dois@@x.com", TPixTipoChave::tchNenhuma},
                    CasoChave{"semdominio@", TPixTipoChave::tchNenhuma},
                    CasoChave{"123e4567-e89b-12d3-a456-426614174000", TPixTipoChave::tchAleatoria},
                    CasoChave{"123e4567-e89b-12d3-a456-42661417400", TPixTipoChave::tchNenhuma},
                    CasoChave{"123e4567e89b12d3a456426614174000", TPixTipoChave::tchNenhuma},
                    CasoChave{"123e4567-e89b-12d3-a456-42661417400g", TPixTipoChave::tchNenhuma}));

// Setting the same key twice must leave it classified. Unlike an invalid key, an empty string does
// not throw; it clears both the key and its kind.
TEST(ChavePix, MesmoValorIgnoradoEVazioLimpa)
{
    TPixCDPSPBanco psp;
    psp.setChavePIX(QStringLiteral("52998224725"));
    psp.setChavePIX(QStringLiteral("52998224725"));
    EXPECT_EQ(psp.TipoChave(), TPixTipoChave::tchCPF);
    psp.setChavePIX(QString());
    EXPECT_EQ(psp.TipoChave(), TPixTipoChave::tchNenhuma);
    EXPECT_TRUE(psp.ChavePIX().isEmpty());
}

// The form the user types, the form setChavePIX and the QR code must keep, and the kind of the
// kept form.
struct CasoNormalizada
{
    const char *digitada;
    const char *guardada;
    TPixTipoChave tipo;
};

void PrintTo(const CasoNormalizada &caso, std::ostream *saida)
{
    *saida << caso.digitada;
}

class ChavesNormalizadas : public testing::TestWithParam<CasoNormalizada>
{};

// The directory registers e-mail and random keys in lower case: a key typed in capitals is
// kept, and coded into QR codes, in that form.
TEST_P(ChavesNormalizadas, GuardadaComoODiretorioARegistra)
{
    const CasoNormalizada caso = GetParam();
    const QString digitada = QString::fromUtf8(caso.digitada);
    const QString guardada = QString::fromUtf8(caso.guardada);
    // normalizaChavePix trims and lower-cases. The kind is checked on the kept form because
    // tipoDaChave refuses capitals, as the test further down shows.
    EXPECT_EQ(normalizaChavePix(digitada), guardada);
    EXPECT_EQ(tipoDaChave(guardada), caso.tipo);

    TPixCDPSPBanco psp;
    psp.setChavePIX(digitada);
    EXPECT_EQ(psp.ChavePIX(), guardada);
    EXPECT_EQ(psp.TipoChave(), caso.tipo);

    // The typed key, not the normalized one, is passed to GerarQRCodeEstatico, so reading the
    // payload back proves that the generator normalizes its key argument. This overload takes the
    // key directly and needs no PSP linked, only a receiver name and city.
    TPixCDLoc pix;
    pix.Recebedor().setNome(QStringLiteral("VORNA"));
    pix.Recebedor().setCidade(QStringLiteral("CHAPECO"));
    EXPECT_EQ(leBRCode(pix.GerarQRCodeEstatico(digitada, 1)).dados.chave, guardada);
}

// The last two rows are already in stored form and must pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Tabela, ChavesNormalizadas,
    testing::Values(
        CasoNormalizada{"Financeiro@Frigorifico.COM.BR", "financeiro@frigorifico.com.br",
                        TPixTipoChave::tchEmail},
        CasoNormalizada{" FINANCEIRO@VORNA.COM.BR ", "financeiro@vorna.com.br",
                        TPixTipoChave::tchEmail},
        CasoNormalizada{"123E4567-E89B-12D3-A456-426614174000",
                        "123e4567-e89b-12d3-a456-426614174000", TPixTipoChave::tchAleatoria},
        CasoNormalizada{"financeiro@vorna.com.br", "financeiro@vorna.com.br",
                        TPixTipoChave::tchEmail},
        CasoNormalizada{"+5511987654321", "+5511987654321", TPixTipoChave::tchCelular}));

// tipoDaChave does not normalize on its own, so callers must run normalizaChavePix first or an
// upper-case e-mail or random key is refused.
TEST(ChavePix, MaiusculasForaDaFormaDoDiretorio)
{
    EXPECT_EQ(tipoDaChave(QStringLiteral("FINANCEIRO@VORNA.COM.BR")), TPixTipoChave::tchNenhuma);
    EXPECT_EQ(tipoDaChave(QStringLiteral("123E4567-E89B-12D3-A456-426614174000")),
              TPixTipoChave::tchNenhuma);
}

// One input fed to both setNome and setCidade; the expected results differ only where the name's
// and the city's length limits cut differently.
struct CasoTexto
{
    const char *entrada;
    const char *nome;
    const char *cidade;
};

// Prints the input as percent-encoded UTF-8 with spaces left alone, so tabs, newlines and accents
// stay readable in gtest's report.
void PrintTo(const CasoTexto &caso, std::ostream *saida)
{
    *saida << QString::fromUtf8(caso.entrada).toUtf8().toPercentEncoding(" ").toStdString();
}

class TextoRecebedor : public testing::TestWithParam<CasoTexto>
{};

// Both setters trim, fold accents to ASCII and turn other characters into spaces, then truncate.
// The name keeps 25 characters and the city 15: "Frigorifico Sao Joao Ltda ME" becomes
// "Frigorifico Sao Joao Ltda" (25) and "Frigorifico Sao" (15).
TEST_P(TextoRecebedor, NomeECidadeLimpos)
{
    const CasoTexto caso = GetParam();
    TPixRecebedor r;
    r.setNome(QString::fromUtf8(caso.entrada));
    r.setCidade(QString::fromUtf8(caso.entrada));
    EXPECT_EQ(r.Nome(), QString::fromUtf8(caso.nome));
    EXPECT_EQ(r.Cidade(), QString::fromUtf8(caso.cidade));
}

// The tab and the euro sign each become one space. In "Linha\nnova\r" the inner newline is kept
// and only the trailing carriage return is trimmed. An empty input stays empty rather than
// throwing.
INSTANTIATE_TEST_SUITE_P(
    Tabela, TextoRecebedor,
    testing::Values(
        CasoTexto{"  Frigorífico São João  ", "Frigorifico Sao Joao", "Frigorifico Sao"},
        CasoTexto{"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", "ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNO"},
        CasoTexto{"Açougue Ñandú Ü", "Acougue Nandu U", "Acougue Nandu U"},
        CasoTexto{"Tab\there€x", "Tab here x", "Tab here x"},
        CasoTexto{"Linha\nnova\r", "Linha\nnova", "Linha\nnova"}, CasoTexto{"", "", ""},
        // Decomposed accents fold like composed ones and do not count towards the limit.
        CasoTexto{"Sa\xcc\x83o Jose\xcc\x81", "Sao Jose", "Sao Jose"},
        CasoTexto{"Frigori\xcc\x81"
                  "fico Sa\xcc\x83o Joa\xcc\x83o Ltda ME",
                  "Frigorifico Sao Joao Ltda", "Frigorifico Sao"},
        // One space for a character outside the basic plane.
        CasoTexto{"Boi\xf0\x9f\x98\x80!", "Boi !", "Boi !"}));

// setUF trims. An unknown state throws and keeps the previous value, while an empty string clears
// it. setCEP keeps only the digits of "01310-100".
TEST(Recebedor, UFCepECategoria)
{
    TPixRecebedor r;
    r.setUF(QStringLiteral(" SP "));
    EXPECT_EQ(r.UF(), QStringLiteral("SP"));
    EXPECT_THROW(r.setUF(QStringLiteral("XX")), EPixException);
    EXPECT_EQ(r.UF(), QStringLiteral("SP"));
    r.setUF(QString());
    EXPECT_TRUE(r.UF().isEmpty());

    r.setCEP(QStringLiteral("01310-100"));
    EXPECT_EQ(r.CEP(), QStringLiteral("01310100"));

    // 0 is accepted although the error text names 0100 as the floor. Every value from 1 to 99 and
    // every value above 9999 or below 0 gets the same message.
    for (int valido : {0, 100, 5411, 9999}) {
        r.setCodCategoriaComerciante(valido);
        EXPECT_EQ(r.CodCategoriaComerciante(), valido);
    }
    for (int invalido : {99, 1, 10000, -5}) {
        try {
            r.setCodCategoriaComerciante(invalido);
            FAIL() << "aceitou " << invalido;
        } catch (const EPixException &e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("MCC fora da Faixa, 0100-9999"));
        }
    }
}

// AsURL returns an empty string for no pairs and percent-encodes values, so ':' becomes %3A, a
// space %20 and '&' %26. A pair with an empty name is left out of the text.
TEST(ParametrosConsulta, TextoDeURLNosDoisSentidos)
{
    TPixQueryParams p;
    EXPECT_EQ(p.AsURL(), QString());
    p.Values(QStringLiteral("inicio"), QStringLiteral("2026-12-01T00:00:00Z"));
    p.Values(QStringLiteral("cpf"), QStringLiteral("a b&c"));
    p.append({QString(), QStringLiteral("sem nome")});
    EXPECT_EQ(p.AsURL(), QStringLiteral("inicio=2026-12-01T00%3A00%3A00Z&cpf=a%20b%26c"));

    TPixQueryParams lido;
    // setAsURL accepts a leading '?', splits on '&' and '=', and keeps dotted names such as
    // paginacao.paginaAtual whole.
    lido.setAsURL(QStringLiteral("?status=ATIVA&paginacao.paginaAtual=2"));
    ASSERT_EQ(lido.size(), 2);
    EXPECT_EQ(lido.at(0), qMakePair(QStringLiteral("status"), QStringLiteral("ATIVA")));
    EXPECT_EQ(lido.at(1).second, QStringLiteral("2"));
}

TEST(Escopos, TextosNaOrdemDoConjunto)
{
    TPixCDPSPBanco psp;
    // A new TPixCDPSPBanco asks for the four cob and pix read/write scopes by default. As both
    // examples show, EscopoParaTexto lower-cases the scope and puts a dot before its read or write
    // suffix.
    EXPECT_EQ(psp.Scopes,
              (TPSPScopes{TPSPScope::scCobWrite, TPSPScope::scCobRead, TPSPScope::scPixWrite,
                          TPSPScope::scPixRead}));
    EXPECT_EQ(psp.EscopoParaTexto(TPSPScope::scLoteCobVWrite), QStringLiteral("lotecobv.write"));
    EXPECT_EQ(psp.EscopoParaTexto(TPSPScope::scPayloadLocationRead),
              QStringLiteral("payloadlocation.read"));
}

TEST(Segredos, GuardadosEmbaralhadosEDevolvidosIntactos)
{
    // The secret mixes accented letters and digits, so the scrambled storage must round-trip
    // non-ASCII UTF-16 text exactly. The client secret and PFX password on the PSP are read back
    // through the same kind of getter.
    const QString segredo = QStringLiteral("segrêdo-0123456789-ação");
    TextoEmbaralhado t;
    t.definir(segredo);
    EXPECT_EQ(t.texto(), segredo);

    TPixCDPSPBanco psp;
    psp.setClientSecret(segredo);
    psp.setSenhaPFX(QStringLiteral("123"));
    EXPECT_EQ(psp.ClientSecret(), segredo);
    EXPECT_EQ(psp.SenhaPFX(), QStringLiteral("123"));
}

// The certificate, private key and PFX can each be given either as data or as a file path. Setting
// one form clears the other, and file paths are trimmed.
TEST(MaterialTls, FormaDeDadosEDeArquivoSeExcluem)
{
    TPixCDPSPBanco psp;
    psp.setArquivoCertificado(QStringLiteral("  /tmp/cert.pem "));
    EXPECT_EQ(psp.ArquivoCertificado(), QStringLiteral("/tmp/cert.pem"));
    psp.setCertificado("-----BEGIN CERTIFICATE-----");
    EXPECT_TRUE(psp.ArquivoCertificado().isEmpty());
    psp.setArquivoChavePrivada(QStringLiteral("/tmp/k.pem"));
    psp.setChavePrivada("DER");
    EXPECT_TRUE(psp.ArquivoChavePrivada().isEmpty());
    psp.setPFX("pfx");
    psp.setArquivoPFX(QStringLiteral("a.pfx"));
    EXPECT_TRUE(psp.PFX().isEmpty());
    // With a PFX file set, UsaPFX answers true even for an empty URL.
    EXPECT_TRUE(psp.UsaPFX(QStringLiteral("GET"), QString()));
    // The bank sends no client certificate outside production.
    EXPECT_FALSE(psp.UsaCertificado(QStringLiteral("GET"), QStringLiteral("https://x/loc")));
}

// The receiver has accents and a hyphenated CEP. The key is set on the PSP after linking it, and
// the amount-only static overload takes its key from that linked PSP.
class QRCodes : public testing::Test
{
protected:
    void SetUp() override
    {
        pix.Recebedor().setNome(QStringLiteral("Frigorífico Boa Carne"));
        pix.Recebedor().setCidade(QStringLiteral("São Paulo"));
        pix.Recebedor().setCEP(QStringLiteral("01310-100"));
        pix.setPSP(&psp);
        psp.setChavePIX(QStringLiteral("financeiro@boacarne.com.br"));
    }
    TPixCDPSPBanco psp;
    TPixCDLoc pix;
};

TEST_F(QRCodes, EstaticoSemTxIdLevaAsteriscos)
{
    // The reader must see the folded name and city and a digits-only CEP. When no txid is given,
    // the payload carries either no txid or "***".
    const BRCodeLido lido = leBRCode(pix.GerarQRCodeEstatico(10.5));
    EXPECT_EQ(lido.dados.chave, QStringLiteral("financeiro@boacarne.com.br"));
    EXPECT_EQ(lido.dados.nome, QStringLiteral("Frigorifico Boa Carne"));
    EXPECT_EQ(lido.dados.cidade, QStringLiteral("Sao Paulo"));
    EXPECT_EQ(lido.dados.cep, QStringLiteral("01310100"));
    EXPECT_EQ(lido.dados.valor, Moeda(10.5));
    EXPECT_TRUE(lido.dados.txid.isEmpty() || lido.dados.txid == QStringLiteral("***"));
}

TEST_F(QRCodes, DinamicoSemValorNemHttps)
{
    const QString payload =
        pix.GerarQRCodeDinamico(QStringLiteral("https://pix.exemplo.com.br/qr/v2/abc"));
    EXPECT_FALSE(payload.contains(QStringLiteral("https://")));
    const BRCodeLido lido = leBRCode(payload);
    EXPECT_EQ(lido.dados.tipo, TipoBRCode::Dinamico);
    EXPECT_EQ(lido.dados.url, QStringLiteral("pix.exemplo.com.br/qr/v2/abc"));
    EXPECT_EQ(lido.dados.valor, 0);
}

// vazio has no receiver and no PSP. All validation failures are collected into one exception, one
// line each ending in '\n', in the order name, city, key. The log handler first receives the call
// with the amount as 1.00 and the key, and the exception text comes last. This handler never sets
// the bool.
TEST_F(QRCodes, ErrosDeValidacaoColetadosELogados)
{
    TPixCDLoc vazio;
    QStringList linhas;
    vazio.QuandoGravarLog = [&linhas](const QString &linha, bool &) { linhas << linha; };
    try {
        vazio.GerarQRCodeEstatico(QStringLiteral("chave-ruim"), 1);
        FAIL();
    } catch (const EPixException &e) {
        EXPECT_EQ(e.mensagem(),
                  QStringLiteral("Nome do Recebedor não informado\nCidade do "
                                 "Recebedor não informada\nChave Pix inválida\n"));
    }
    EXPECT_TRUE(linhas.contains(QStringLiteral("GerarQRCodeEstatico( 1.00, chave-ruim, ,  )")));
    EXPECT_TRUE(linhas.last().startsWith(QStringLiteral("EPixException: Nome do Recebedor")));
    try {
        // Here the whole message is the PSP one, so the amount-only overload stops at the missing
        // PSP before any receiver check runs.
        vazio.GerarQRCodeEstatico(1.0);
        FAIL();
    } catch (const EPixException &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Componente PSP não atribuido"));
    }
}

// A static txid allows at most 25 characters, while a dynamic one needs at least 26, so 26 and 25
// sit just past each limit. The check uses contains because the message can hold several lines.
TEST_F(QRCodes, LimitesDoTxId)
{
    const QString vinteSeis(26, QLatin1Char('A'));
    try {
        pix.GerarQRCodeEstatico(1, QString(), vinteSeis);
        FAIL();
    } catch (const EPixException &e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("Chave TxId excede 25 Caracteres")));
    }
    try {
        pix.GerarQRCodeDinamico(QStringLiteral("pix.exemplo.com.br/x"),
                                QString(25, QLatin1Char('B')));
        FAIL();
    } catch (const EPixException &e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("Chave TxId inferior a 26 Caracteres")));
    }
}

// The link is kept on both ends. setPixCD on the PSP sets a.PSP(); binding b moves the PSP away
// and clears a; rebinding a clears b. Destroying the PSP at the end of the scope clears a.PSP().
// a's log gets one assign line for each time a is bound and one remove line when the PSP dies,
// none when b takes it, and the PSP's Name is printed each time.
TEST(LigacaoPSP, DuasPontasEDestruicao)
{
    QStringList linhas;
    TPixCDLoc a, b;
    a.QuandoGravarLog = [&linhas](const QString &linha, bool &tratado) {
        linhas << linha;
        tratado = true;
    };
    {
        TPixCDPSPBanco psp;
        psp.Name = QStringLiteral("pspItau");
        psp.setPixCD(&a);
        EXPECT_EQ(a.PSP(), &psp);
        b.setPSP(&psp);
        EXPECT_EQ(a.PSP(), nullptr);
        EXPECT_EQ(psp.PixCD(), &b);
        a.setPSP(&psp);
        EXPECT_EQ(b.PSP(), nullptr);
    }
    EXPECT_EQ(a.PSP(), nullptr);
    EXPECT_EQ(linhas,
              (QStringList{QStringLiteral("Atribuindo PSP: TPixCDPSPBanco, Nome: pspItau"),
                           QStringLiteral("Atribuindo PSP: TPixCDPSPBanco, Nome: pspItau"),
                           QStringLiteral("Removendo PSP: TPixCDPSPBanco, Nome: pspItau")}));
}

// The base TPixCDPSP supplies no environment URL, so AcessarEndPoint throws EPixHttpException
// naming ObterURLAmbiente. A PSP not linked to any TPixCDLoc throws EPixException from
// PrepararHTTP.
TEST(PSPBase, SemDescendenteNaoMontaURL)
{
    TPixCDLoc pix;
    TPixCDPSP psp;
    pix.setPSP(&psp);
    QByteArray resposta;
    int codigo = 0;
    try {
        psp.AcessarEndPoint(QStringLiteral("GET"), QStringLiteral("/loc"), resposta, codigo);
        FAIL();
    } catch (const EPixHttpException &e) {
        EXPECT_EQ(e.mensagem(),
                  QStringLiteral("Método ObterURLAmbiente não implementado na Classe TPixCDPSP"));
    }
    TPixCDPSP solto;
    EXPECT_THROW(solto.PrepararHTTP(), EPixException);
}

// The amount a BR Code carries and the one a charge sends are rounded by the same rule.
TEST(ValorPix, MesmoArredondamentoNoBRCodeENaCobranca)
{
    TPixCDLoc pix;
    pix.Recebedor().setNome(QStringLiteral("VORNA"));
    pix.Recebedor().setCidade(QStringLiteral("CHAPECO"));
    // Values like 1.005, 2.675 and 1.115 have nearest doubles just below the half cent, so the QR
    // code and valorPix must share one rounding. The amount read back must match the charge text
    // exactly.
    for (const double valor : {1.005, 0.125, 2.675, 10.0, 1234.5, 0.015, 1.115}) {
        const QString cobranca = QString::fromStdString(valorPix(valor));
        const BRCodeLido lido =
            leBRCode(pix.GerarQRCodeEstatico(QStringLiteral("+5549999998888"), valor));
        EXPECT_EQ(lido.dados.valor.texto(), cobranca) << valor;
    }
    // 1.005 gives "1.01" even though its nearest double lies below 1.005.
    EXPECT_EQ(valorPix(1.005), "1.01");
    // Amounts that round to less than one cent are refused by both valorPix and the QR code
    // generator. NaN is refused with the range message.
    for (const double abaixo : {0.004, 1e-3, 1e-7}) {
        EXPECT_THROW(valorPix(abaixo), EPixException) << abaixo;
        EXPECT_THROW(pix.GerarQRCodeEstatico(QStringLiteral("+5549999998888"), abaixo),
                     EPixException)
            << abaixo;
    }
    try {
        valorPix(std::numeric_limits<double>::quiet_NaN());
        FAIL();
    } catch (const EPixException &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Valor da cobrança fora da faixa"));
    }
}

// Identifiers that end the path of a request: checked before anything is sent.
class CaminhoDaCobranca : public testing::Test
{
protected:
    // Production is chosen and both hosts point at a closed loopback port, so any request that
    // gets through fails. QuandoTransmitirHttp counts transmissions, which lets a test prove that
    // validation stopped a call before anything was sent.
    void SetUp() override
    {
        pix.setPSP(&psp);
        pix.Ambiente = TPixCDAmbienteLoc::ambProducao;
        // A closed loopback port: whatever would be sent fails there.
        psp.Enderecos.HostAPI = QStringLiteral("https://127.0.0.1:1");
        psp.Enderecos.HostSeguranca = QStringLiteral("https://127.0.0.1:1");
        psp.QuandoTransmitirHttp = [this](QString &, QString &, QByteArray &) { ++enviadas; };
    }

    // Runs the call and returns its error text, or "(nenhum erro)" if it did not throw.
    // EPixHttpException is caught first so that transport failures get a prefix and can be told
    // apart from validation messages.
    std::string mensagemDe(const std::function<void()> &chamada)
    {
        try {
            chamada();
        } catch (const EPixHttpException &e) {
            return "EPixHttpException: " + e.mensagem().toStdString();
        } catch (const EPixException &e) {
            return e.mensagem().toStdString();
        }
        return "(nenhum erro)";
    }

    TPixCDLoc pix;
    TPixCDPSPBanco psp;
    int enviadas = 0;
};

TEST_F(CaminhoDaCobranca, TxIdForaDaFormaNaoSai)
{
    // Each bad txid with its exact message. "." and ".." fail on length, a path fails on
    // characters, 36 letters exceed the limit of 35, and an empty txid is reported as missing. A
    // charge txid must therefore be 26 to 35 characters long.
    const std::pair<QString, std::string> casos[] = {
        {QStringLiteral("."),
         "TxId da cobrança inválido: \".\" (Chave TxId inferior a 26 Caracteres)"},
        {QStringLiteral(".."),
         "TxId da cobrança inválido: \"..\" (Chave TxId inferior a 26 Caracteres)"},
        {QString(), "TxId da cobrança inválido: \"\" (TxId não informado)"},
        {QStringLiteral("../../../../loc/1234567890123456"),
         "TxId da cobrança inválido: \"../../../../loc/1234567890123456\" (Caracteres inválidos "
         "no TxId)"},
        {QString(36, QLatin1Char('a')),
         "TxId da cobrança inválido: \"" + std::string(36, 'a')
             + "\" (Chave TxId excede 35 Caracteres)"},
    };
    // All five cob and cobv operations must reject each txid with the same text.
    for (const auto &[txid, mensagem] : casos) {
        SCOPED_TRACE(txid.toStdString());
        TPixEndPointCob &cob = psp.epCob();
        TPixEndPointCobV &cobv = psp.epCobV();
        EXPECT_EQ(mensagemDe([&] { cob.ConsultarCobrancaImediata(txid); }), mensagem);
        EXPECT_EQ(mensagemDe([&] { cob.CriarCobrancaImediata(txid); }), mensagem);
        EXPECT_EQ(mensagemDe([&] { cobv.CriarCobranca(txid); }), mensagem);
        EXPECT_EQ(mensagemDe([&] { cobv.RevisarCobranca(txid); }), mensagem);
        EXPECT_EQ(mensagemDe([&] { cobv.ConsultarCobranca(txid); }), mensagem);
    }
    // None of the rejected calls reached the transmit hook.
    EXPECT_EQ(enviadas, 0);
    // A txid of the API's form goes on to the (closed) server.
    EXPECT_EQ(mensagemDe([&] {
                  psp.epCob().ConsultarCobrancaImediata(QString(26, 'a'));
              }).rfind("EPixHttpException: ", 0),
              0u);
    // A positive count confirms that this request was actually handed to transmission.
    EXPECT_GT(enviadas, 0);
}

TEST_F(CaminhoDaCobranca, IdDeLocationForaDaFormaNaoSai)
{
    // Dots, slashes, a negative number, an inner space and percent-encoded dots are all refused
    // with one message that quotes the id, and nothing is sent.
    for (const char *id : {".", "..", "../cob", "7/..", "-5", "7 8", "%2e%2e"}) {
        EXPECT_EQ(mensagemDe([&] { psp.epLoc().ConsultarLocation(QString::fromUtf8(id)); }),
                  "Id de location inválido: \"" + std::string(id) + "\"");
    }
    EXPECT_EQ(enviadas, 0);
}

// A private key of the test's own, in PEM.
QByteArray chaveDeTeste()
{
    // Generates a new P-256 key on each call and writes it as unencrypted PEM into a memory BIO.
    // dados points into the BIO's buffer, so the bytes are copied into the QByteArray before
    // BIO_free.
    EVP_PKEY *chave = EVP_EC_gen("prime256v1");
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, chave, nullptr, nullptr, 0, nullptr, nullptr);
    char *dados = nullptr;
    const long n = BIO_get_mem_data(bio, &dados);
    const QByteArray pem(dados, qsizetype(n));
    BIO_free(bio);
    EVP_PKEY_free(chave);
    return pem;
}

// The client id goes into the CN and the application name into the OU, each limited to 64
// characters. 64 and 64 yield a PEM request, while 65 in the CN or 70 in the OU raises
// EPSPException quoting the length received.
TEST(PedidoDeCertificado, CampoLongoDemaisRecusado)
{
    struct Caso
    {
        int clientId;
        int aplicacao;
        const char *mensagem; // nullptr: made
    };
    const Caso casos[] = {
        {64, 64, nullptr},
        {65, 8, "O campo CN do pedido de certificado aceita até 64 caracteres; recebeu 65"},
        {8, 70, "O campo OU do pedido de certificado aceita até 64 caracteres; recebeu 70"},
    };
    const QByteArray chave = chaveDeTeste();
    for (const Caso &caso : casos) {
        // A fresh pair is built for each row so one row's client id or application name cannot
        // carry over to the next.
        TPixCDLoc pix;
        TPixCDPSPBanco psp;
        pix.setPSP(&psp);
        pix.Recebedor().setNome(QStringLiteral("Frigorifico Vorna"));
        pix.Recebedor().setCidade(QStringLiteral("Chapeco"));
        pix.Recebedor().setUF(QStringLiteral("SC"));
        pix.DadosAutomacao.NomeAplicacao = QString(caso.aplicacao, QLatin1Char('a'));
        psp.setClientID(QString(caso.clientId, QLatin1Char('c')));
        psp.setChavePrivada(chave);
        SCOPED_TRACE(caso.clientId);
        if (caso.mensagem) {
            try {
                psp.GerarCertificadoCSR();
                FAIL() << "gerou o pedido";
            } catch (const EPSPException &e) {
                EXPECT_EQ(e.mensagem(), QString::fromUtf8(caso.mensagem));
            }
        } else {
            EXPECT_TRUE(psp.GerarCertificadoCSR().startsWith(
                QStringLiteral("-----BEGIN CERTIFICATE REQUEST-----")));
        }
    }
}

} // namespace
