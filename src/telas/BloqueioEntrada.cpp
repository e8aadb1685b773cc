#include "telas/BloqueioEntrada.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace vorna::importacao::ui {

namespace {

bool entradaUsuario(QEvent::Type tipo)
{
    switch (tipo) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

BloqueioEntrada::BloqueioEntrada(QWidget &tela, const QWidget *liberado)
    : mJanela(tela.window()), mLiberado(liberado)
{
    QCoreApplication::instance()->installEventFilter(this);
}

BloqueioEntrada::~BloqueioEntrada()
{
    // What the window system queued during the operation arrives now, while still dropped;
    // some platforms hand input over in more than one pass.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
}

bool BloqueioEntrada::daJanela(QObject *objeto) const
{
    // Actions and shortcuts belong to the widget that holds them.
    while (objeto && !objeto->isWidgetType())
        objeto = objeto->parent();
    if (!objeto)
        return false;
    QWidget *janela = static_cast<QWidget *>(objeto)->window();
    // A popup menu is part of the window it opens from.
    while (janela->windowType() == Qt::Popup && janela->parentWidget())
        janela = janela->parentWidget()->window();
    return janela == mJanela;
}

bool BloqueioEntrada::eventFilter(QObject *objeto, QEvent *evento)
{
    // The close box would otherwise close the window in the middle of the work, now that the
    // work lets the cancel button have its clicks.
    if (evento->type() == QEvent::Close && evento->spontaneous() && objeto == mJanela) {
        evento->ignore();
        return true;
    }
    return entradaUsuario(evento->type()) && daJanela(objeto) && !liberado(objeto);
}

bool BloqueioEntrada::liberado(QObject *objeto) const
{
    for (; mLiberado && objeto; objeto = objeto->parent())
        if (objeto == mLiberado)
            return true;
    return false;
}

} // namespace vorna::importacao::ui
