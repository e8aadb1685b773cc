/*
 * Implements the forms' Enter-as-Tab behaviour and key preview. A PreVisualizacaoTeclas, a child
 * of its form, filters every application key press and passes those aimed at the form's focused
 * control to its callback. trataEnter uses the exemption flags to decide whether Enter moves the
 * focus through proximoControle or reaches the control. ignoraTeclaDoDialogo keeps QDialog from
 * acting on Enter and Escape.
 */
#include "framework/forms/TeclaEnter.h"

#include "framework/forms/GradeSuite.h"
#include "framework/forms/TDBGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace vorna::framework {

namespace {

// The next control in tab order that can take the focus, as Tab would find it.
void proximoControle(QWidget &form, QWidget *ativo)
{
    // With no focused control the walk starts at the form; after one full lap it stops, leaving
    // the focus where it was.
    QWidget *inicio = ativo ? ativo : &form;
    for (QWidget *w = inicio->nextInFocusChain(); w && w != inicio; w = w->nextInFocusChain()) {
        // Skips controls of other windows, disabled or hidden ones, and those that hand their
        // focus to a proxy.
        if (w->window() == &form && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()
            && w->isVisibleTo(&form) && !w->focusProxy()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace

bool trataEnter(QWidget &form, const QKeyEvent &tecla, int isentos)
{
    if (tecla.key() != Qt::Key_Return && tecla.key() != Qt::Key_Enter)
        return false;
    // The keypad's Enter carries KeypadModifier, so it is masked out; Shift+Enter or Ctrl+Enter
    // reach the control.
    if ((tecla.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    QWidget *ativo = form.focusWidget();
    // The grid still gets the key after moving its column, hence false.
    if (auto *grade = qobject_cast<TDBGrid *>(ativo); grade && (isentos & IsentaGradeDados)) {
        grade->avancaColuna();
        return false;
    }
    if ((isentos & IsentaMemo)
        && (qobject_cast<QPlainTextEdit *>(ativo) || qobject_cast<QTextEdit *>(ativo)))
        return false;
    if ((isentos & IsentaGradeSuite) && qobject_cast<TcxGridDBTableView *>(ativo))
        return false;
    proximoControle(form, ativo);
    return true;
}

PreVisualizacaoTeclas::PreVisualizacaoTeclas(QWidget &form, std::function<bool(QKeyEvent &)> tecla)
    : QObject(&form), mForm(form), mTecla(std::move(tecla))
{
    // An application-wide filter sees keys meant for the form's children, which a filter on the
    // form alone would not.
    qApp->installEventFilter(this);
}

PreVisualizacaoTeclas::~PreVisualizacaoTeclas()
{
    qApp->removeEventFilter(this);
}

bool PreVisualizacaoTeclas::eventFilter(QObject *alvo, QEvent *evento)
{
    // A key travels from the focused control up through its parents: take it once, at the
    // control, and only for this form.
    if (evento->type() != QEvent::KeyPress || !alvo->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(alvo);
    // Only the focused control's own event counts; copies passed up to its parents are ignored.
    if (widget->window() != &mForm || widget != mForm.focusWidget())
        return false;
    return mTecla(*static_cast<QKeyEvent *>(evento));
}

bool ignoraTeclaDoDialogo(QKeyEvent &tecla)
{
    if (tecla.key() != Qt::Key_Return && tecla.key() != Qt::Key_Enter
        && tecla.key() != Qt::Key_Escape)
        return false;
    tecla.ignore();
    return true;
}

} // namespace vorna::framework
