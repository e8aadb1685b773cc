#pragma once

#include <QDialog>

namespace vorna::framework {

class PreVisualizacaoTeclas;

// What the framework's form bases share about keys, closing and language. Enter and Escape
// follow the form's own rules, never QDialog's default button and rejection; every way of
// closing (B_Sair, the window's close box, reject) asks podeFechar and then ends a modal show
// as rejected; a change of language runs retranslateUi.
class FormBase : public QDialog
{
    Q_OBJECT

public:
    // The form's Enter handling; true swallows the key. The root form has none.
    virtual bool FormKeyPress(QKeyEvent &tecla);
    // Key preview on: FormKeyPress sees the keys of every control before the control does.
    // Off: only the keys that reach the form.
    void setKeyPreview(bool ligado);

protected:
    explicit FormBase(QWidget *parent);

    // Asked, through the event guard, before the form closes; false (or a failure) keeps it
    // open.
    virtual bool podeFechar();
    virtual void retranslateUi();

    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void reject() override;

private:
    PreVisualizacaoTeclas *mPreVisualizacao = nullptr;
};

} // namespace vorna::framework
