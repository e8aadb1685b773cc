// A file of a hundred thousand boxes attached through the detail screen: the progress bar
// advances and the window keeps painting and handling its events while the load runs.

#include "ApoioTelas.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>

#include <set>

using namespace vorna;
using namespace vorna::importacao::ui;
using namespace vorna::importacao::ui::teste;

namespace {

// Records the value the bar shows each time it is painted, how often its value changes and
// how often its window paints (each pass, queued or forced, is an update request).
class EspiaPintura : public QObject
{
public:
    explicit EspiaPintura(QProgressBar &barra) : mBarra(barra)
    {
        barra.installEventFilter(this);
        barra.window()->installEventFilter(this);
        QObject::connect(&barra, &QProgressBar::valueChanged, this, [this] { ++mudancas; });
    }
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto == &mBarra && evento->type() == QEvent::Paint)
            valores.push_back(mBarra.value());
        else if (objeto == mBarra.window() && evento->type() == QEvent::UpdateRequest)
            ++pinturasJanela;
        return false;
    }
    std::vector<int> valores;
    int mudancas = 0;
    int pinturasJanela = 0;

private:
    QProgressBar &mBarra;
};

class Carga : public BaseTelas
{
protected:
    void SetUp() override
    {
        BaseTelas::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        mostraLista();
    }
};

TEST_F(Carga, CemMilLinhasComProgressoEJanelaViva)
{
    static constexpr int Linhas = 100000;
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString caminho = pasta.filePath(QStringLiteral("cem_mil.txt"));
    {
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        QByteArray texto;
        texto.reserve(Linhas * 80);
        // The first line of the valid CSV sample, each time with a box of its own.
        for (int i = 1; i <= Linhas; ++i)
            texto += QByteArray::number(9500000000LL + i)
                + ";7001;01032024;01062024;21,358;0,100;0,542;22,000;2,000;1234\r\n";
        ASSERT_EQ(arquivo.write(texto), texto.size());
    }
    insereLote(50, 1, 101, "P", "CSV");
    abreLote(50, [&] {
        auto &d = detalhe();
        EspiaPintura espia(*d.ProgressBar);
        int pulsos = 0;
        QTimer relogio;
        QObject::connect(&relogio, &QTimer::timeout, [&] { ++pulsos; });
        relogio.start(20);
        EXPECT_EQ(anexa(caminho), 0);
        relogio.stop();
        EXPECT_TRUE(mensagens.mensagens().size() == 1) << "only the question";
        EXPECT_EQ(d.Q_ItensImportados->recordCount(), Linhas);
        EXPECT_EQ(d.lblStatusImportacao->text(),
                  QStringLiteral("Importação do Arquivo Concluída!"));
        EXPECT_EQ(d.ProgressBar->maximum(), Linhas);
        EXPECT_TRUE(d.pnlProcessoImportacao->isVisible());
        // The bar was painted at many points of the way, not only at its ends.
        const std::set<int> pintados(espia.valores.begin(), espia.valores.end());
        EXPECT_GE(std::count_if(pintados.begin(), pintados.end(),
                                [](int v) { return v > 0 && v < Linhas; }),
                  10);
        // Timers ran and the window painted while the load held the user-interface thread.
        EXPECT_GT(pulsos, 0);
        EXPECT_GE(espia.pinturasJanela, 10);
        // The bar moves as often as the window paints, not once per line: each change
        // formats its text and may repaint it on the spot.
        EXPECT_LT(espia.mudancas, Linhas / 20);
        EXPECT_EQ(statusNoBanco(50), QStringLiteral("P"));
    });
}

} // namespace
