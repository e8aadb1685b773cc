#pragma once

#include "import/ObservadorImportacao.h"

#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QWidget;

namespace vorna::importacao::ui {

// Shows a long operation of the core in the detail screen's panel: the progress bar and the
// status line. The work runs on the user-interface thread, so the window is kept painting
// here: pending events other than user input are processed at most every `intervaloMs`
// (user input waits, so no button starts anything while the work runs).
class ObservadorTela final : public ObservadorImportacao
{
public:
    ObservadorTela(QWidget &painel, QProgressBar &barra, QLabel &rotulo, int intervaloMs = 50);

    void status(const QString &texto) override;
    void inicioProgresso(int maximo) override;
    void progresso(int valor) override;

private:
    void processaEventos();

    QWidget &mPainel;
    QProgressBar &mBarra;
    QLabel &mRotulo;
    int mIntervalo;
    QElapsedTimer mDesdeUltimo;
};

} // namespace vorna::importacao::ui
