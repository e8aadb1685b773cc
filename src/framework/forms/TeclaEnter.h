#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

namespace vorna::framework {

// Controls in which Enter keeps its own meaning instead of moving to the next control.
enum IsencaoEnter {
    IsentaGradeDados = 1, // passed on after the grid's selected column moved right
    IsentaMemo = 2, // a multi-line edit: a new line
    IsentaGradeSuite = 4, // a grid-suite view: the view's own Enter
};

// The forms' Enter key (key code 13, Return or the keypad's Enter): in a data grid the
// selected column moves right (wrapping) and the key goes on; in an exempt control it just
// goes on; anywhere else it is swallowed and the focus moves to the next control in tab
// order. Returns whether the key was swallowed.
bool trataEnter(QWidget &form, const QKeyEvent &tecla, int isentos);

// Enter and Escape follow the forms' own rules, never QDialog's default button and
// rejection: ignores the key and returns true when it is one of them.
bool ignoraTeclaDoDialogo(QKeyEvent &tecla);

// Key preview: shows `form` every key pressed in any of its controls before the control sees
// it; `tecla` returns true to swallow the key.
class PreVisualizacaoTeclas : public QObject
{
    Q_OBJECT

public:
    PreVisualizacaoTeclas(QWidget &form, std::function<bool(QKeyEvent &)> tecla);
    ~PreVisualizacaoTeclas() override;

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    QWidget &mForm;
    std::function<bool(QKeyEvent &)> mTecla;
};

} // namespace vorna::framework
