#pragma once

#include <QObject>

class QWidget;

namespace vorna::importacao::ui {

// Held while an operation of a screen runs on the user-interface thread: input meant for the
// screen's window (clicks, keys, shortcuts) is dropped instead of waiting, so that a second
// click of a double click never acts on what the screen shows after the operation. Input
// that arrived meanwhile is flushed and dropped before the guard lets go; so is a request of
// the window system to close the window. Windows the operation opens (questions, searches,
// reports) keep their input, and so does `liberado`: the button that cancels the work.
class BloqueioEntrada final : public QObject
{
public:
    explicit BloqueioEntrada(QWidget &tela, const QWidget *liberado = nullptr);
    ~BloqueioEntrada() override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool daJanela(QObject *objeto) const;
    bool liberado(QObject *objeto) const;

    QWidget *mJanela;
    const QWidget *mLiberado;
};

} // namespace vorna::importacao::ui
