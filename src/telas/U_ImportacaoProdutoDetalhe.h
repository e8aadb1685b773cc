#pragma once

#include "framework/forms/C_DetailGrid5.h"
#include "import/Inconsistencias.h"

#include <QColor>

class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace vorna::db {
class Database;
}

namespace vorna::framework {
class TDataSource;
class TDBEdit;
class TcxGridDBTableView;
} // namespace vorna::framework

namespace vorna::importacao {
class ErroImportacao;
}

namespace vorna::importacao::ui {

class RodapeGrade;

// Edits one import batch: the list screen's current row, in place. Attaches supplier files
// (through the import core's loading pipeline), removes them, lists the items read, shows
// the inconsistencies of the last file, commits the batch and reverses the commit.
class TF_ImportacaoProdutoDetalhe : public framework::TF_DetailGrid5
{
    Q_OBJECT

public:
    // `DS_MainTable`: the list screen's data source; the header controls edit its row.
    TF_ImportacaoProdutoDetalhe(db::Database &db, framework::TDataSource &DS_MainTable,
                                QWidget *parent = nullptr);

    framework::TDBEdit *edtEmpresa;
    framework::TSpeedButton *btnEmpresa;
    framework::TDBEdit *txtEmpresa;
    framework::TDBEdit *edtFornecedor;
    framework::TSpeedButton *btnFornecedor;
    framework::TDBEdit *txtFornecedor;
    QLineEdit *edtCaminhoArquivo;
    framework::TSpeedButton *btnAdicionaArquivo;
    framework::TSpeedButton *btnRemoveArquivo;
    QComboBox *cmbPadraoLayout;
    framework::TDBEdit *edtDocumento;
    framework::TDBEdit *edtSerie;
    // The batch's code and status, in the list's colour of that status.
    QLabel *lblSituacao;
    QFrame *pnlProcessoImportacao;
    QProgressBar *ProgressBar;
    QLabel *lblStatusImportacao;
    // Beside the progress bar while a load, a test or a commit runs: asks it to stop.
    QPushButton *btnCancelarProcesso;
    QFileDialog *opdCaminhoDocumento;
    framework::TSpeedButton *B_Layout;
    framework::TSpeedButton *B_Inconsistencia;
    framework::TSpeedButton *B_Importar;
    framework::TSpeedButton *B_TestarArquivo;
    QFrame *Template_Separator3;
    framework::TSpeedButton *btnImprimir;
    framework::TcxGridDBTableView *cxGridItens;
    RodapeGrade *cxGridItensRodape;
    db::DataSet *Q_ItensImportados;
    // The inconsistencies of the last file attached or tested while the screen is shown.
    ListaInconsistencias Q_Inconsistencia;

    // Background colours of the controls, as the screen paints them.
    static QColor corJanela() { return Qt::white; }
    static QColor corFaceBotao() { return QColor(0xF0, 0xF0, 0xF0); }
    static QColor corMenu() { return QColor(0xF0, 0xF0, 0xF0); }

    // Sets the controls for a batch in `status` ("P", "D", "I", "C").
    void habilitaControles(QChar status);
    // Document and series editable (black on the window colour) or read-only (red on the
    // menu colour).
    void habilitaDocumento(bool editavel);
    // Fills the company name from the code, or clears both.
    void edtEmpresaExit();
    void edtFornecedorExit();
    void btnEmpresaClick();
    void btnFornecedorClick();
    void btnAdicionaArquivoClick();
    void btnRemoveArquivoClick();
    // Hands the file to the reader of layout entry `padrao`; the reader reports its own
    // failures. Throws for a batch without company or supplier and for a missing file.
    void importaArquivo(const QString &caminho, int padrao);
    // Checks the file with the chosen layout and shows what it found; stores nothing.
    void B_TestarArquivoClick();
    void B_ImportarClick();
    void B_InconsistenciaClick();
    void B_LayoutClick();
    void btnImprimirClick();
    void cmbPadraoLayoutPropertiesChange();
    void Q_ItensImportadosAfterOpen();

    void FormShow() override;
    void B_NovoClick() override;
    void B_GravaClick() override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // Document and series are typed for the commit only and never stored with the header:
    // closing forgets them first, so that the question to save never stands for them.
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private:
    // Runs a button's handler through the event guard, the screen's input held off meanwhile.
    void aciona(void (TF_ImportacaoProdutoDetalhe::*acao)());
    void montaCabecalho();
    void montaItens();
    void montaBarra();
    void reabreItens();
    // The status of the row being edited, first character.
    QChar statusAtual() const;
    // The row again as the database holds it, after a core operation.
    void releLinha();
    // The path the user typed, or the one chosen in the file dialog; empty when none.
    QString caminhoEscolhido();
    // Shows the inconsistency report when the list holds any.
    void mostraInconsistencias();
    // A cancelled operation: tells the clerk and returns true; false for any other error.
    bool avisaCancelamento(const ErroImportacao &erro);
    db::DataSet &linha() const;
    void mostraSituacao(QChar status);
    // Puts `textos` (document, series) into the row and the edits, or the stored values when
    // empty; returns what they held, typed text included.
    QStringList documentoDigitado(const QStringList &textos);
    // B_Importar's caption and hint: the commit, or its reversal for an imported batch.
    void textoImportar();

    db::Database &mDb;
    framework::TDataSource &mDS_MainTable;
    framework::TDataSource *mDS_Itens;
    bool mDesfazImportacao = false;
};

// The one detail screen the list screen makes at its creation.
extern TF_ImportacaoProdutoDetalhe *F_ImportacaoProdutoDetalhe;

} // namespace vorna::importacao::ui
