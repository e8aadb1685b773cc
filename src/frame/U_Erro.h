#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

namespace vorna::db {
class DataSet;
class Dialect;
} // namespace vorna::db

namespace vorna::frame {

// The accounting inconsistency form as the error dialog opens it: the form and its list of
// inconsistencies. The form belongs to a layer above this one, which supplies the factory.
struct FormInconsistenciaContabil
{
    std::unique_ptr<QDialog> form;
    db::DataSet *Q_Inconsistencia = nullptr;
};
using FabricaInconsistenciaContabil = std::function<FormInconsistenciaContabil()>;

// The error dialog that every failure escaping an event handler reaches once DBSync has
// installed Translate. One instance lives from load to LibExit and is reused for every error.
class TF_Erro : public QDialog
{
    Q_OBJECT

public:
    explicit TF_Erro(QWidget *parent = nullptr);
    ~TF_Erro() override;

    QLabel *Image1;
    QLabel *Image2;
    QPlainTextEdit *Memo1;
    QToolButton *SpeedButton1;
    QMenu *PopupMenu1;
    QAction *Copiarinformaestcnicas1;
    QAction *Fechar1;

    // Raw message of the last error shown.
    QString sMensagemTecnica;

    // Shows, modally, the text the database makes of E's message, or the raw message when
    // the database cannot be asked. A message carrying "CTB_ONLINE" instead has the
    // database record its accounting inconsistencies, shows them when there are any and
    // clears them again; a failure of that path goes on to the caller.
    void Translate(QObject *Sender, const std::exception &E);

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

    void setFabricaInconsistenciaContabil(FabricaInconsistenciaContabil fabrica)
    {
        mFabricaContabil = std::move(fabrica);
    }

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void retranslateUi();
    void mostraInconsistenciasContabeis();

    FabricaInconsistenciaContabil mFabricaContabil;
};

// The instance created at load; null before and after LibExit.
extern TF_Erro *F_Erro;

// The error dialog's statements on the engine of `dialeto`: the translation of the raw
// message (parameter :1), and the statements of the blocks (Database::execBlock) that record
// and clear the accounting inconsistencies.
QString comandoMensagemErro(const db::Dialect &dialeto);
QStringList comandosGravaInconsistencia(const db::Dialect &dialeto);
QStringList comandosZeraInconsistencia(const db::Dialect &dialeto);

} // namespace vorna::frame
