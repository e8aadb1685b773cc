#pragma once

// Input queued through the window system's queue, as a real mouse, keyboard or close box
// queues it: it reaches the screen only when its event loop processes user input. Needs
// Qt6::GuiPrivate.

#include <QPoint>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

namespace vorna::importacao::ui::teste {

// A left click on `alvo`.
inline void enfileiraClique(QWidget *alvo)
{
    using Fila = QWindowSystemInterface;
    QWindow *janela = alvo->window()->windowHandle();
    ASSERT_NE(janela, nullptr);
    const QPoint centro = alvo->rect().center();
    const QPointF local = alvo->mapTo(alvo->window(), centro);
    const QPointF global = alvo->mapToGlobal(centro);
    Fila::handleMouseEvent<Fila::AsynchronousDelivery>(janela, local, global, Qt::LeftButton,
                                                       Qt::LeftButton, QEvent::MouseButtonPress);
    Fila::handleMouseEvent<Fila::AsynchronousDelivery>(janela, local, global, Qt::NoButton,
                                                       Qt::LeftButton, QEvent::MouseButtonRelease);
}

// `modificador`+`tecla` in `janela`: Alt unless told.
inline void enfileiraAtalho(QWidget *janela, Qt::Key tecla,
                            Qt::KeyboardModifiers modificador = Qt::AltModifier)
{
    using Fila = QWindowSystemInterface;
    for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease})
        Fila::handleKeyEvent<Fila::AsynchronousDelivery>(janela->windowHandle(), tipo, tecla,
                                                         modificador);
}

// The close box of `janela`'s window.
inline void enfileiraFechamento(QWidget *janela)
{
    using Fila = QWindowSystemInterface;
    ASSERT_NE(janela->window()->windowHandle(), nullptr);
    Fila::handleCloseEvent<Fila::AsynchronousDelivery>(janela->window()->windowHandle());
}

} // namespace vorna::importacao::ui::teste
