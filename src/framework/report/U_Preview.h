#pragma once

#include <QDialog>

#include <functional>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;

namespace vorna::framework {

class DocumentoImpresso;
class TNumEdit;
class VisualizadorPaginas;

// Asks for printer and pages in the platform's print dialog and prints the document there;
// nothing when the user cancels. The preview's "Imprime" and reports printed directly.
void imprimeComDialogo(DocumentoImpresso &documento, QWidget *pai);

// The framework's preview window: the pages of a report, paging by buttons, by a page box
// and by the keyboard, a choice of zoom, printing and saving as PDF.
class TF_Preview : public QDialog
{
    Q_OBJECT

public:
    explicit TF_Preview(QWidget *parent = nullptr);

    // Shows the document (not owned) maximised and modal; returns when the window closes.
    void Execute(DocumentoImpresso &report);
    // Puts the document in the viewer without showing the window.
    void anexa(DocumentoImpresso *report);

    VisualizadorPaginas *ppViewer1() const { return mPpViewer1; }
    TNumEdit *NumEdit1() const { return mNumEdit1; }
    QComboBox *AdrockComboBox1() const { return mAdrockComboBox1; }
    QLabel *L_Status() const { return mL_Status; }
    bool Executed() const { return mExecuted; }

    // Writes the document to `arquivo`; on failure tells the user and returns false.
    bool salvaPdf(const QString &arquivo);

    // Writes the report's data to a file of another kind (`grava` gives false on failure).
    using Exportacao = std::function<bool(const QString &arquivo)>;
    // Adds a tool button after the PDF one that asks for a file name of `filtro` (the
    // filter's first "*.ext" is appended when the name has no such suffix), hands it to
    // `grava` and tells the user when that fails.
    QToolButton *adicionaExportacao(const QString &rotulo, const QString &dica,
                                    const QString &filtro, Exportacao grava);

    // Handlers of the window's controls.
    void FormShow();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void B_ImprimeClick();
    void B_SairClick();
    void B_SalvaPdfClick();
    void NumEdit1Enter();
    void NumEdit1Exit();
    // True when the key was taken by the page box's paging.
    bool NumEdit1KeyDown(int key, Qt::KeyboardModifiers modificadores);
    void ppViewer1PageChange();
    void ppViewer1StatusChange();
    void AdrockComboBox1Change(int indice);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    void criaComponentes();
    void retranslateUi();
    QToolButton *botaoPaginacao(const QString &nome, int icone);
    QToolButton *botaoGrande(const QString &nome, int icone);
    // The chosen file name, empty when the user gives up.
    QString perguntaArquivo(const QString &titulo, const QString &filtro);
    bool exporta(const QString &arquivo, const Exportacao &grava);

    QToolBar *mToolBar1;
    QToolButton *mB_Sair;
    QToolButton *mB_Imprime;
    QToolButton *mB_SalvaPdf;
    QFrame *mToolButton7;
    QAction *mAcaoToolButton7;
    QFrame *mPanel4;
    QFrame *mPanel2;
    QLabel *mLabel2;
    QToolButton *mSpeedButton3;
    QToolButton *mSpeedButton4;
    TNumEdit *mNumEdit1;
    QToolButton *mSpeedButton5;
    QToolButton *mSpeedButton6;
    QFrame *mPanel3;
    QLabel *mLabel3;
    QComboBox *mAdrockComboBox1;
    VisualizadorPaginas *mPpViewer1;
    QFrame *mPanel1;
    QLabel *mL_Status;
    QMenu *mPopupMenu1;
    QAction *mImprime1;
    QAction *mIrparapgina1;
    QAction *mZoom1;
    QAction *mSair1;

    bool mExecuted = false;
    int mExportacoes = 0;
};

} // namespace vorna::framework
