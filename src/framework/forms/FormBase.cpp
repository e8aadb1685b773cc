#include "framework/forms/FormBase.h"

#include "framework/componentes/Componentes.h"
#include "framework/forms/TeclaEnter.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>

namespace vorna::framework {

FormBase::FormBase(QWidget *parent) : QDialog(parent) {}

bool FormBase::FormKeyPress(QKeyEvent &)
{
    return false;
}

void FormBase::setKeyPreview(bool ligado)
{
    delete mPreVisualizacao;
    mPreVisualizacao = ligado
        ? new PreVisualizacaoTeclas(*this, [this](QKeyEvent &tecla) { return FormKeyPress(tecla); })
        : nullptr;
}

bool FormBase::podeFechar()
{
    return true;
}

void FormBase::retranslateUi() {}

void FormBase::keyPressEvent(QKeyEvent *event)
{
    // The preview has seen the keys of the focused control already; the form's own are seen
    // here.
    if ((!mPreVisualizacao || !focusWidget()) && FormKeyPress(*event))
        return;
    if (ignoraTeclaDoDialogo(*event))
        return;
    QDialog::keyPressEvent(event);
}

void FormBase::closeEvent(QCloseEvent *event)
{
    bool fecha = false;
    executaEvento([&] { fecha = podeFechar(); });
    if (!fecha) {
        event->ignore();
        return;
    }
    // Closing ends a modal show: hide and leave the dialog's loop without rejecting again.
    done(QDialog::Rejected);
    event->accept();
}

void FormBase::reject()
{
    // The dialog's own rejection closes like B_Sair.
    close();
}

void FormBase::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

} // namespace vorna::framework
