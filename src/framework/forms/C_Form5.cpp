/*
 * Builds the simple screen: an exit button added to the strip after the inherited separator, a
 * popup menu whose Escape item clicks that button, and Enter handling through key preview. Both
 * ways out end in the virtual B_SairClick, which calls close(), so FormBase's closing rules
 * (podeFechar, then a rejected end) apply to each.
 */
#include "framework/forms/C_Form5.h"

#include "framework/forms/TeclaEnter.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>

namespace vorna::framework {

TF_Single_Form5::TF_Single_Form5(QWidget *parent)
    : TF_Global_Form5(parent),
      B_Sair(criaBotao(QStringLiteral("B_Sair"), QStyle::SP_DialogCloseButton, ToolBar1,
                       [this] { B_SairClick(); })),
      PopupMenu3(new QMenu(this)),
      Sair1(nullptr)
{
    // With preview on, FormKeyPress sees Enter before the focused control does, so trataEnter can
    // move the focus instead of the control consuming the key.
    setKeyPreview(true);
    // Sizeable, with system menu and minimise box.
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    QPalette paleta = palette();
    // Overrides the white WindowText set by TF_Global_Form5.
    paleta.setColor(QPalette::WindowText, Qt::black);
    setPalette(paleta);

    // Lands after Panel_Separator_1, which the base put on ToolBar1 first.
    adicionaNaBarra(B_Sair);

    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = criaItemMenu(QStringLiteral("Sair1"), QKeySequence(Qt::Key_Escape), PopupMenu3, this);
    connect(Sair1, &QAction::triggered, this, &TF_Single_Form5::Sair1Click);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &ponto) { PopupMenu3->popup(mapToGlobal(ponto)); });

    // Needs B_Sair and Sair1 built, since it sets their texts; a later LanguageChange runs it
    // again through FormBase.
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
    // Goes through the button rather than calling B_SairClick directly, so the menu item and the
    // tool bar reach the same handler, overrides included.
    B_Sair->click();
}

bool TF_Single_Form5::FormKeyPress(QKeyEvent &tecla)
{
    return trataEnter(*this, tecla, IsentaGradeDados | IsentaMemo | IsentaGradeSuite);
}

void TF_Single_Form5::retranslateUi()
{
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a tela"));
    Sair1->setText(tr("&Sair"));
}

} // namespace vorna::framework
