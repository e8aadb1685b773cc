#include "framework/forms/C_Form5.h"

#include "frame/Eventos.h"
#include "framework/forms/TeclaEnter.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>

namespace vorna::framework {

TF_Single_Form5::TF_Single_Form5(QWidget *parent)
    : TF_Global_Form5(parent),
      B_Sair(new TSpeedButton(QStringLiteral("B_Sair"), ToolBar1)),
      PopupMenu3(new QMenu(this)),
      Sair1(nullptr),
      mPreVisualizacao(new PreVisualizacaoTeclas(
          *this, [this](QKeyEvent &tecla) { return FormKeyPress(tecla); }))
{
    // Sizeable, with system menu and minimise box.
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    QPalette paleta = palette();
    paleta.setColor(QPalette::WindowText, Qt::black);
    setPalette(paleta);

    B_Sair->setGlyph(QStyle::SP_DialogCloseButton);
    adicionaNaBarra(B_Sair);
    connect(B_Sair, &QToolButton::clicked, this,
            [this] { executaEvento([this] { B_SairClick(); }); });

    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = criaItemMenu(QStringLiteral("Sair1"), QKeySequence(Qt::Key_Escape), PopupMenu3, this);
    connect(Sair1, &QAction::triggered, this, &TF_Single_Form5::Sair1Click);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &ponto) { PopupMenu3->popup(mapToGlobal(ponto)); });

    retranslateUi();
    // The screen may paint before the caller goes on.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TF_Single_Form5::B_SairClick()
{
    close();
}

void TF_Single_Form5::Sair1Click()
{
    B_Sair->click();
}

bool TF_Single_Form5::FormKeyPress(QKeyEvent &tecla)
{
    return trataEnter(*this, tecla, IsentaGradeDados | IsentaMemo | IsentaGradeSuite);
}

void TF_Single_Form5::keyPressEvent(QKeyEvent *event)
{
    // Keys of the controls were seen by the preview; the form's own Enter and Escape are
    // not the dialog's default button and rejection.
    if (!focusWidget() && FormKeyPress(*event))
        return;
    if (ignoraTeclaDoDialogo(*event))
        return;
    TF_Global_Form5::keyPressEvent(event);
}

void TF_Single_Form5::reject()
{
    // The window's close box and the dialog's own rejection close like B_Sair.
    close();
}

void TF_Single_Form5::closeEvent(QCloseEvent *event)
{
    // Closing ends a modal show: hide and leave the dialog's loop without rejecting again.
    done(QDialog::Rejected);
    event->accept();
}

void TF_Single_Form5::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    TF_Global_Form5::changeEvent(event);
}

void TF_Single_Form5::retranslateUi()
{
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a tela"));
    Sair1->setText(tr("&Sair"));
}

} // namespace vorna::framework
