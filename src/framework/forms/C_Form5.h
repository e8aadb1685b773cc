#pragma once

#include "framework/forms/C_Global_Form5.h"

class QAction;
class QMenu;

namespace vorna::framework {

// A simple screen: the tool bar strip with an exit button, Escape to close and Enter moving
// to the next control.
class TF_Single_Form5 : public TF_Global_Form5
{
    Q_OBJECT

public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);

    TSpeedButton *B_Sair;
    QMenu *PopupMenu3;
    QAction *Sair1;

    virtual void B_SairClick();
    void Sair1Click();
    // Enter: swallowed and the focus moves on, except in data grids (the column moves
    // right), memos and grid-suite views.
    bool FormKeyPress(QKeyEvent &tecla) override;

protected:
    void retranslateUi() override;
};

} // namespace vorna::framework
