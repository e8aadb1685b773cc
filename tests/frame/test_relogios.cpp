// The modal entry point's clock rule: at most 0.125 day apart, bounds included.

#include "Biblioteca.h"
#include "Relogios.h"
#include "ServicoMensagens.h"

#include <gtest/gtest.h>

using namespace vorna::frame;

namespace {

const QString AvisoRelogio =
    QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

const QDateTime Local(QDate(2024, 3, 10), QTime(12, 0));
constexpr qint64 TresHorasMs = 3LL * 60 * 60 * 1000;

struct CasoRelogio
{
    const char *nome;
    qint64 servidorMenosLocalMs;
    bool aceito;
};

const CasoRelogio CasosRelogio[] = {
    {"same time", 0, true},
    {"server exactly 0.125 day ahead", TresHorasMs, true},
    {"server exactly 0.125 day behind", -TresHorasMs, true},
    {"server one millisecond beyond ahead", TresHorasMs + 1, false},
    {"server one millisecond beyond behind", -TresHorasMs - 1, false},
    {"server one second beyond ahead", TresHorasMs + 1000, false},
    {"server one second beyond behind", -TresHorasMs - 1000, false},
    {"a day apart", 24LL * TresHorasMs / 3, false},
};

TEST(Relogios, ValoresEmDias)
{
    EXPECT_DOUBLE_EQ(valorDias(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
    EXPECT_DOUBLE_EQ(valorDias(QDateTime(QDate(1900, 1, 1), QTime(18, 0))), 2.75);
    EXPECT_DOUBLE_EQ(valorDias(QDateTime(QDate(2024, 3, 10), QTime(3, 0)))
                         - valorDias(QDateTime(QDate(2024, 3, 10), QTime(0, 0))),
                     0.125);
}

TEST(Relogios, LimitesInclusivos)
{
    for (const CasoRelogio &c : CasosRelogio)
        EXPECT_EQ(relogiosCompativeis(Local.addMSecs(c.servidorMenosLocalMs), Local), c.aceito)
            << c.nome;
    // Across midnight the wall clocks still compare as day-based values.
    EXPECT_TRUE(relogiosCompativeis(QDateTime(QDate(2024, 3, 11), QTime(1, 30)),
                                    QDateTime(QDate(2024, 3, 10), QTime(22, 30))));
    EXPECT_FALSE(relogiosCompativeis(QDateTime(), Local));
}

class RelogiosFixos final : public Relogios
{
public:
    RelogiosFixos(QDateTime servidor, QDateTime local) : mServidor(servidor), mLocal(local) {}
    QDateTime servidor() override
    {
        ++leituras;
        return mServidor;
    }
    QDateTime local() override { return mLocal; }
    int leituras = 0;

private:
    QDateTime mServidor;
    QDateTime mLocal;
};

class EntradaTela : public testing::Test
{
protected:
    void SetUp() override { instalaServicoMensagens(&mensagens); }
    void TearDown() override { instalaServicoMensagens(nullptr); }

    ServicoMensagensRoteiro mensagens;
};

bool mostrouTela(const ServicoMensagensRoteiro &m)
{
    for (const auto &msg : m.mensagens())
        if (msg.texto.contains(QStringLiteral("tela de importação")))
            return true;
    return false;
}

bool avisouRelogio(const ServicoMensagensRoteiro &m)
{
    return m.mensagens().contains(
        ServicoMensagensRoteiro::Mensagem{ServicoMensagensRoteiro::Tipo::Aviso, AvisoRelogio});
}

TEST_F(EntradaTela, ChamadaModalComparaOsRelogios)
{
    for (const CasoRelogio &c : CasosRelogio) {
        ServicoMensagensRoteiro roteiro;
        instalaServicoMensagens(&roteiro);
        Biblioteca biblioteca;
        RelogiosFixos relogios(Local.addMSecs(c.servidorMenosLocalMs), Local);
        biblioteca.setRelogios(&relogios);
        biblioteca.Ex_F_ImportacaoProduto(true);
        EXPECT_EQ(relogios.leituras, 1) << c.nome;
        EXPECT_EQ(avisouRelogio(roteiro), !c.aceito) << c.nome;
        // Refused: the screen never appears.
        EXPECT_EQ(mostrouTela(roteiro), c.aceito) << c.nome;
        EXPECT_EQ(roteiro.mensagens().size(), 1) << c.nome;
    }
}

TEST_F(EntradaTela, ChamadaNaoModalNuncaOlhaOsRelogios)
{
    Biblioteca biblioteca;
    RelogiosFixos relogios(Local.addDays(-30), Local);
    biblioteca.setRelogios(&relogios);
    biblioteca.Ex_F_ImportacaoProduto(false);
    EXPECT_EQ(relogios.leituras, 0);
    EXPECT_FALSE(avisouRelogio(mensagens));
    EXPECT_TRUE(mostrouTela(mensagens));
}

} // namespace
