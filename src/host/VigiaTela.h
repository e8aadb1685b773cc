#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>

class QWidget;

namespace vorna::host {

// Closes every window of the module as soon as it is up, so that the host ends without a
// user; the first one is saved as a PNG picture beforehand when a file is named.
class VigiaTela
{
public:
    explicit VigiaTela(QString arquivoCaptura);

    // Whether a window came up and its picture was taken; whether saving it worked.
    bool capturou() const { return mCapturou; }
    bool capturaGravada() const { return mCapturaGravada; }
    // The title of the first window closed, in the session's language; empty before one.
    const QString &tituloPrimeiraJanela() const { return mTituloPrimeiraJanela; }

private:
    void verifica();
    void captura(QWidget &janela);

    QTimer mTimer;
    QString mArquivoCaptura;
    // The window seen on the last check: it is closed once it is still there on the next,
    // its first painting done.
    QPointer<QWidget> mVista;
    bool mCapturou = false;
    bool mCapturaGravada = false;
    bool mFechouJanela = false;
    QString mTituloPrimeiraJanela;
};

// The module's window the user would look at: the modal one on top, else a visible one.
QWidget *janelaAberta();

} // namespace vorna::host
