/*
 * Puts together the root simple screen. It takes the strip's frames from MolduraBarra, adds the
 * first separator, and stacks the strip above a client area. The size is fixed again on each show.
 */
#include "framework/forms/C_Global_Form5.h"

#include <QVBoxLayout>

namespace vorna::framework {

TF_Global_Form5::TF_Global_Form5(QWidget *parent)
    : FormBase(parent), mMoldura(this), mAreaCliente(new QWidget(this))
{
    // mMoldura is declared before mAreaCliente, so it is already built when these pointers are
    // copied.
    Panel_ToolBar = mMoldura.Panel_ToolBar;
    Panel_TopToolBar = mMoldura.Panel_TopToolBar;
    ToolBar1 = mMoldura.ToolBar1;
    Bevel_Panel = mMoldura.Bevel_Panel;
    // Added before any derived screen's buttons, so adicionaNaBarra places them after it.
    Panel_Separator_1 = criaSeparador(QStringLiteral("Panel_Separator_1"), 1, ToolBar1);
    mMoldura.adiciona(Panel_Separator_1);

    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    aplicaAparenciaForm(this);
    QPalette paleta = palette();
    paleta.setColor(QPalette::WindowText, Qt::white);
    setPalette(paleta);
    // Single border: the size is fixed.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    resize(398, 210);

    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    coluna->addWidget(Panel_ToolBar);
    // The stretch of 1 gives all extra height to the client area, and the strip keeps its own
    // height.
    coluna->addWidget(mAreaCliente, 1);
}

void TF_Global_Form5::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    fixaTamanhoBordaSimples(*this);
}

} // namespace vorna::framework
