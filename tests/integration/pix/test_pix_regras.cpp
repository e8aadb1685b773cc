// Text rules of the receiver, Pix key kinds, query parameters and the QR codes of TPixCDLoc.
#include "BRCode.h"
#include "ImpressaoQt.h"
#include "PixCDLoc.h"
#include "PixCDPSPBanco.h"
#include "PixExcecoes.h"
#include "PixTexto.h"
#include "TextoEmbaralhado.h"

#include <gtest/gtest.h>

using namespace vorna::integration::pix;

namespace {

struct CasoChave
{
    const char *chave;
    TPixTipoChave tipo;
};

void PrintTo(const CasoChave &caso, std::ostream *saida)
{
    *saida << caso.chave;
}

class ChavesPix : public testing::TestWithParam<CasoChave>
{};

TEST_P(ChavesPix, TipoReconhecidoOuRecusado)
{
    const CasoChave caso = GetParam();
    const QString chave = QString::fromUtf8(caso.chave);
    EXPECT_EQ(tipoDaChave(chave), caso.tipo) << caso.chave;

    TPixCDPSPBanco psp;
    if (caso.tipo == TPixTipoChave::tchNenhuma) {
        try {
            psp.setChavePIX(chave);
            FAIL() << "aceitou " << caso.chave;
        } catch (const EPixException &e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("Chave Inválida: %1").arg(chave));
        }
        EXPECT_EQ(psp.TipoChave(), TPixTipoChave::tchNenhuma);
    } else {
        psp.setChavePIX(QStringLiteral("  ") + chave + QStringLiteral(" "));
        EXPECT_EQ(psp.ChavePIX(), chave);
        EXPECT_EQ(psp.TipoChave(), caso.tipo);
    }
}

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

struct CasoTexto
{
    const char *entrada;
    const char *nome;
    const char *cidade;
};

void PrintTo(const CasoTexto &caso, std::ostream *saida)
{
    *saida << QString::fromUtf8(caso.entrada).toUtf8().toPercentEncoding(" ").toStdString();
}

class TextoRecebedor : public testing::TestWithParam<CasoTexto>
{};

TEST_P(TextoRecebedor, NomeECidadeLimpos)
{
    const CasoTexto caso = GetParam();
    TPixRecebedor r;
    r.setNome(QString::fromUtf8(caso.entrada));
    r.setCidade(QString::fromUtf8(caso.entrada));
    EXPECT_EQ(r.Nome(), QString::fromUtf8(caso.nome));
    EXPECT_EQ(r.Cidade(), QString::fromUtf8(caso.cidade));
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, TextoRecebedor,
    testing::Values(
        CasoTexto{"  Frigorífico São João  ", "Frigorifico Sao Joao", "Frigorifico Sao"},
        CasoTexto{"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", "ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNO"},
        CasoTexto{"Açougue Ñandú Ü", "Acougue Nandu U", "Acougue Nandu U"},
        CasoTexto{"Tab\there€x", "Tab here x", "Tab here x"},
        CasoTexto{"Linha\nnova\r", "Linha\nnova", "Linha\nnova"}, CasoTexto{"", "", ""}));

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

TEST(ParametrosConsulta, TextoDeURLNosDoisSentidos)
{
    TPixQueryParams p;
    EXPECT_EQ(p.AsURL(), QString());
    p.Values(QStringLiteral("inicio"), QStringLiteral("2026-12-01T00:00:00Z"));
    p.Values(QStringLiteral("cpf"), QStringLiteral("a b&c"));
    p.append({QString(), QStringLiteral("sem nome")});
    EXPECT_EQ(p.AsURL(), QStringLiteral("inicio=2026-12-01T00%3A00%3A00Z&cpf=a%20b%26c"));

    TPixQueryParams lido;
    lido.setAsURL(QStringLiteral("?status=ATIVA&paginacao.paginaAtual=2"));
    ASSERT_EQ(lido.size(), 2);
    EXPECT_EQ(lido.at(0), qMakePair(QStringLiteral("status"), QStringLiteral("ATIVA")));
    EXPECT_EQ(lido.at(1).second, QStringLiteral("2"));
}

TEST(Escopos, TextosNaOrdemDoConjunto)
{
    TPixCDPSPBanco psp;
    EXPECT_EQ(psp.Scopes,
              (TPSPScopes{TPSPScope::scCobWrite, TPSPScope::scCobRead, TPSPScope::scPixWrite,
                          TPSPScope::scPixRead}));
    EXPECT_EQ(psp.EscopoParaTexto(TPSPScope::scLoteCobVWrite), QStringLiteral("lotecobv.write"));
    EXPECT_EQ(psp.EscopoParaTexto(TPSPScope::scPayloadLocationRead),
              QStringLiteral("payloadlocation.read"));
}

TEST(Segredos, GuardadosEmbaralhadosEDevolvidosIntactos)
{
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
    EXPECT_TRUE(psp.UsaPFX(QStringLiteral("GET"), QString()));
    // The bank sends no client certificate outside production.
    EXPECT_FALSE(psp.UsaCertificado(QStringLiteral("GET"), QStringLiteral("https://x/loc")));
}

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
    const BRCodeLido lido = leBRCode(pix.GerarQRCodeEstatico(10.5));
    EXPECT_EQ(lido.dados.chave, QStringLiteral("financeiro@boacarne.com.br"));
    EXPECT_EQ(lido.dados.nome, QStringLiteral("Frigorifico Boa Carne"));
    EXPECT_EQ(lido.dados.cidade, QStringLiteral("Sao Paulo"));
    EXPECT_EQ(lido.dados.cep, QStringLiteral("01310100"));
    EXPECT_DOUBLE_EQ(lido.dados.valor, 10.5);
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
        vazio.GerarQRCodeEstatico(1.0);
        FAIL();
    } catch (const EPixException &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Componente PSP não atribuido"));
    }
}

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

} // namespace
