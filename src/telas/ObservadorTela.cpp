#include "telas/ObservadorTela.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

namespace vorna::importacao::ui {

ObservadorTela::ObservadorTela(QWidget &painel, QProgressBar &barra, QLabel &rotulo,
                               QAbstractButton *cancelar, int intervaloMs)
    : mPainel(painel), mBarra(barra), mRotulo(rotulo), mCancelar(cancelar), mIntervalo(intervaloMs)
{
    if (mCancelar) {
        mCancelar->setEnabled(true);
        mCancelar->setVisible(true);
        mCliqueCancelar = QObject::connect(mCancelar, &QAbstractButton::clicked, [this] {
            cancela();
            // Asked once: the work stops at its next line.
            mCancelar->setEnabled(false);
        });
    }
    mDesdeUltimo.start();
}

ObservadorTela::~ObservadorTela()
{
    // The bar ends where the work stopped.
    mostraPasso();
    if (mCancelar) {
        QObject::disconnect(mCliqueCancelar);
        mCancelar->setVisible(false);
    }
}

void ObservadorTela::status(const QString &texto)
{
    mPainel.setVisible(true);
    mRotulo.setText(texto);
    mRotulo.repaint();
    // A new phase is always shown at once.
    processaAgora();
}

void ObservadorTela::inicioProgresso(int maximo)
{
    mPainel.setVisible(true);
    mPasso.reset();
    mBarra.setRange(0, qMax(maximo, 0));
    mBarra.setValue(0);
    processaEventos();
}

void ObservadorTela::progresso(int valor)
{
    // Every change of the bar formats its text and may repaint it on the spot, which costs
    // more than a line's work: the bar takes steps only as often as the window paints.
    mPasso = valor;
    if (valor <= mBarra.minimum())
        mostraPasso();
    processaEventos();
}

void ObservadorTela::mostraPasso()
{
    if (!mPasso)
        return;
    mBarra.setValue(qBound(mBarra.minimum(), *mPasso, mBarra.maximum()));
    mPasso.reset();
}

void ObservadorTela::processaEventos()
{
    if (mDesdeUltimo.elapsed() >= mIntervalo)
        processaAgora();
}

void ObservadorTela::processaAgora()
{
    mostraPasso();
    QCoreApplication::processEvents(mCancelar ? QEventLoop::AllEvents
                                              : QEventLoop::ExcludeUserInputEvents);
    mDesdeUltimo.restart();
}

} // namespace vorna::importacao::ui
