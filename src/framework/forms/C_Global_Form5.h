#pragma once

#include "framework/componentes/Componentes.h"
#include "framework/forms/FormBase.h"

namespace vorna::framework {

// The root of the framework's simple screens: a form with the white tool bar strip and a
// client area below it for the screen's controls.
class TF_Global_Form5 : public FormBase
{
    Q_OBJECT

public:
    explicit TF_Global_Form5(QWidget *parent = nullptr);

    QFrame *Panel_ToolBar;
    QFrame *Panel_TopToolBar;
    QFrame *ToolBar1;
    QFrame *Bevel_Panel;
    QFrame *Panel_Separator_1;

    // Where a derived screen lays out its controls, below Panel_ToolBar.
    QWidget *areaCliente() const { return mAreaCliente; }

protected:
    void showEvent(QShowEvent *event) override;
    // Adds a button or separator at the end of ToolBar1.
    void adicionaNaBarra(QWidget *item) { mMoldura.adiciona(item); }

private:
    MolduraBarra mMoldura;
    QWidget *mAreaCliente;
};

} // namespace vorna::framework
