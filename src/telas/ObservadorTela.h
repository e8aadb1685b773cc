#pragma once

#include "import/ObservadorImportacao.h"

#include <QElapsedTimer>
#include <QMetaObject>

#include <optional>

class QAbstractButton;
class QLabel;
class QProgressBar;
class QWidget;

namespace vorna::importacao::ui {

// Shows a long operation of the core in the detail screen's panel: the progress bar, the
// status line and, while the observer lives, the cancel button, whose click asks the core to
// stop. The work runs on the user-interface thread, so the window is kept painting here:
// pending events are processed, and the bar takes the last step reported, at most every
// `intervaloMs` (a new phase, a restart at zero and the observer's end show at once). User
// input is processed only when there is a cancel button, and then the screen's input guard
// (BloqueioEntrada) lets nothing but that button have it; without one, user input waits.
class ObservadorTela final : public ObservadorImportacao
{
public:
    ObservadorTela(QWidget &painel, QProgressBar &barra, QLabel &rotulo,
                   QAbstractButton *cancelar = nullptr, int intervaloMs = 50);
    ~ObservadorTela() override;
    ObservadorTela(const ObservadorTela &) = delete;
    ObservadorTela &operator=(const ObservadorTela &) = delete;

    void status(const QString &texto) override;
    void inicioProgresso(int maximo) override;
    void progresso(int valor) override;

private:
    void processaEventos();
    void processaAgora();
    void mostraPasso();

    QWidget &mPainel;
    QProgressBar &mBarra;
    QLabel &mRotulo;
    QAbstractButton *mCancelar;
    QMetaObject::Connection mCliqueCancelar;
    int mIntervalo;
    QElapsedTimer mDesdeUltimo;
    // The step reported since the bar last changed.
    std::optional<int> mPasso;
};

} // namespace vorna::importacao::ui
