// Behaviour of the generated contract classes: specified flags, defaults and ownership.
#include "ApisulLog.h"
#include "WSCTe.h"
#include "WSIntegracaoRavex.h"

#include <gtest/gtest.h>

using namespace vorna::integration;
using namespace vorna::integration::services;
using namespace Qt::Literals::StringLiterals;

namespace {

// Counts the destruction of every Contado object; the test resets it to zero before each block it
// measures.
int liberados = 0;

// Counts its own destruction, to show that a tree is freed once.
template <class T>
struct Contado : T
{
    // override requires T's destructor to be virtual, so deleting through the base pointer a
    // contract holds still reaches this count.
    ~Contado() override { ++liberados; }
};

} // namespace

// A setter marks its member specified even for an empty string or empty array, so Specified tracks
// whether a setter ran, not the value. Members left alone stay unspecified, and pointer members
// start null.
TEST(Contratos, SetterMarcaEspecificado)
{
    ApisulLog::SMPModeloIntegracao smp; // the element class carries the type's members
    EXPECT_FALSE(smp.AnoSMP_Specified());
    EXPECT_FALSE(smp.CNPJEmbarcador_Specified());
    EXPECT_FALSE(smp.Motoristas_Specified());
    smp.SetAnoSMP(2024);
    smp.SetCNPJEmbarcador(QString());
    smp.SetMotoristas({});
    EXPECT_TRUE(smp.AnoSMP_Specified());
    EXPECT_EQ(smp.AnoSMP(), 2024);
    EXPECT_TRUE(smp.CNPJEmbarcador_Specified());
    EXPECT_TRUE(smp.CNPJEmbarcador().isEmpty());
    EXPECT_TRUE(smp.Motoristas_Specified());
    EXPECT_FALSE(smp.IdSMP_Specified());
    EXPECT_EQ(smp.DataInicioViagem(), nullptr);
}

TEST(Contratos, ValoresIniciais)
{
    WSCTe::Titulo2 titulo;
    EXPECT_EQ(titulo.StatusPagamento(), WSCTe::StatusTitulo::Todos);
    EXPECT_EQ(titulo.ValorTitulo(), nullptr);
    EXPECT_EQ(titulo.CTe(), nullptr);
    WSIntegracaoRavex::Viagem viagem; // required members: no flag, written directly
    EXPECT_EQ(viagem.QtdCaixas(), 0);
    EXPECT_FALSE(viagem.PossuiOrdemEspecial());
    viagem.QtdCaixas() = 12;
    EXPECT_EQ(viagem.QtdCaixas(), 12);
    EXPECT_EQ(viagem.EstimativaInicio(), nullptr);
}

// Leaving each block destroys the stack contract, which deletes what it holds. The first tree
// holds one date, three drivers with a date each (3 × 2), and a point, a document and a decimal
// (3), so 10 in all. Each object is counted once, including drivers whose array was a local handed
// to SetMotoristas. The second tree holds a date, a delivery, a note and two items, so 5 in all.
TEST(Contratos, LiberarContratoLiberaArvoreUmaVez)
{
    liberados = 0;
    {
        ApisulLog::SMPModeloIntegracao2 smp;
        smp.SetDataInicioViagem(new Contado<soap::TXSDateTime>);
        ApisulLog::ArrayOfMotoristaModeloIntegracao motoristas;
        for (int i = 0; i < 3; ++i) {
            auto *m = new Contado<ApisulLog::MotoristaModeloIntegracao2>;
            m->SetDataInclusao(new Contado<soap::TXSDateTime>);
            motoristas.push_back(m);
        }
        smp.SetMotoristas(motoristas);
        auto *ponto = new Contado<ApisulLog::SMPPontoModeloIntegracao2>;
        auto *documento = new Contado<ApisulLog::SMPPontoDocumentoSMPModeloIntegracao2>;
        documento->SetValor(new Contado<soap::TXSDecimal>);
        ponto->SetDocumentos({documento});
        smp.SetPontos({ponto});
    }
    EXPECT_EQ(liberados, 1 + 3 * 2 + 3);

    liberados = 0;
    {
        WSIntegracaoRavex::Viagem viagem;
        viagem.EstimativaInicio() = new Contado<soap::TXSDateTime>;
        auto *entrega = new Contado<WSIntegracaoRavex::Entrega>;
        auto *nota = new Contado<WSIntegracaoRavex::NotaFiscal>;
        nota->SetItens(
            {new Contado<WSIntegracaoRavex::Item>, new Contado<WSIntegracaoRavex::Item>});
        entrega->SetNotasFiscais({nota});
        viagem.SetEntregas({entrega});
    }
    EXPECT_EQ(liberados, 1 + 1 + 1 + 2);
}
