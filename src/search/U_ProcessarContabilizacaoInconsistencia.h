#pragma once

#include "frame/U_Erro.h"
#include "framework/forms/C_Form5.h"

#include <QString>

class QLabel;

namespace vorna::db {
class DataSet;
class Database;
} // namespace vorna::db

namespace vorna::framework {
class TcxGridDBTableView;
}

namespace vorna::search {

class RelatorioInconsistenciaContabil;

// The accounting inconsistencies the database has just recorded for the session: a list
// with their count and a printed report. The error dialog opens and reopens it.
class TF_ProcessarContabilizacaoInconsistencia : public framework::TF_Single_Form5
{
    Q_OBJECT

public:
    explicit TF_ProcessarContabilizacaoInconsistencia(db::Database &banco,
                                                      QWidget *parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    QFrame *ToolButton1;
    framework::TSpeedButton *B_Imprime;
    framework::TcxGridDBTableView *cxGrid1DBTableView1;
    // The footer under the first column: the number of rows.
    QLabel *lblRodape;
    db::DataSet *Q_Inconsistencia;
    framework::TDataSource *DS_Inconsistencia;
    RelatorioInconsistenciaContabil *Relatorio;

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormCreate();
    void FormShow();
    // Shows the report in the preview, from which it is printed or saved as PDF.
    void B_ImprimeClick();
    void RelatorioBeforePrint();

protected:
    void retranslateUi() override;
    void showEvent(QShowEvent *event) override;

private:
    void atualizaRodape();

    db::Database &mBanco;
};

// What the error dialog calls to make the form: the form on `banco` and its list.
frame::FabricaInconsistenciaContabil fabricaInconsistenciaContabil(db::Database &banco);

} // namespace vorna::search
