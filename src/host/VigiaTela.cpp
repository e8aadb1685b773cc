/*
 * Polls every 200 ms for the module's window and closes it once the same window is found on two
 * checks in a row. When a file was named, it first saves a PNG picture of the first such window.
 * janelaAberta chooses the window: the active modal widget, else the first visible top-level
 * window or dialog.
 */
#include "host/VigiaTela.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace vorna::host {

QWidget *janelaAberta()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    for (QWidget *janela : QApplication::topLevelWidgets()) {
        const Qt::WindowType tipo = janela->windowType();
        if (janela->isVisible() && (tipo == Qt::Window || tipo == Qt::Dialog))
            return janela;
    }
    return nullptr;
}

VigiaTela::VigiaTela(QString arquivoCaptura) : mArquivoCaptura(std::move(arquivoCaptura))
{
    mTimer.setInterval(200);
    // The lambda captures this, so polling lasts exactly as long as the watcher.
    QObject::connect(&mTimer, &QTimer::timeout, [this] { verifica(); });
    mTimer.start();
}

void VigiaTela::verifica()
{
    QWidget *janela = janelaAberta();
    // A first sighting is only recorded. Closing on the second leaves at least one interval for
    // the window to paint.
    if (!janela || janela != mVista) {
        mVista = janela;
        return;
    }
    mVista = nullptr;
    // Only the first window closed is captured.
    if (!mArquivoCaptura.isEmpty() && !mCapturou)
        captura(*janela);
    if (!mFechouJanela)
        mTituloPrimeiraJanela = janela->windowTitle();
    mFechouJanela = true;
    janela->close();
}

void VigiaTela::captura(QWidget &janela)
{
    // What the display shows of the window; the window's own painting where the platform
    // has no display to read back.
    QPixmap imagem;
    if (QScreen *tela = janela.screen())
        imagem = tela->grabWindow(janela.winId());
    // Falls back to the widget's own rendering when the screen grab gives nothing.
    if (imagem.isNull())
        imagem = janela.grab();
    mCapturou = true;
    mCapturaGravada = imagem.save(mArquivoCaptura, "PNG");
}

} // namespace vorna::host
