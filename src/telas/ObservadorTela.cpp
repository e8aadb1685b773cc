#include "telas/ObservadorTela.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

namespace vorna::importacao::ui {

ObservadorTela::ObservadorTela(QWidget &painel, QProgressBar &barra, QLabel &rotulo,
                               int intervaloMs)
    : mPainel(painel), mBarra(barra), mRotulo(rotulo), mIntervalo(intervaloMs)
{
    mDesdeUltimo.start();
}

void ObservadorTela::status(const QString &texto)
{
    mPainel.setVisible(true);
    mRotulo.setText(texto);
    mRotulo.repaint();
    // A new phase is always shown at once.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    mDesdeUltimo.restart();
}

void ObservadorTela::inicioProgresso(int maximo)
{
    mPainel.setVisible(true);
    mBarra.setRange(0, qMax(maximo, 0));
    mBarra.setValue(0);
    processaEventos();
}

void ObservadorTela::progresso(int valor)
{
    mBarra.setValue(qBound(mBarra.minimum(), valor, mBarra.maximum()));
    processaEventos();
}

void ObservadorTela::processaEventos()
{
    if (mDesdeUltimo.elapsed() < mIntervalo)
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    mDesdeUltimo.restart();
}

} // namespace vorna::importacao::ui
