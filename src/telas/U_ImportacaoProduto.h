#pragma once

#include "framework/forms/C_EntryGrid5.h"
#include "search/PesquisaComum.h"

#include <QColor>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace vorna::framework {
class TcxGridDBTableView;
}

namespace vorna::importacao::ui {

// The import batches of the companies the user may see, by status; creates, changes,
// deletes and cancels them.
class TF_ImportacaoProduto : public framework::TF_EntryGrid5
{
    Q_OBJECT

public:
    explicit TF_ImportacaoProduto(db::Database &db, QWidget *parent = nullptr);
    ~TF_ImportacaoProduto() override;

    QFrame *pnlFiltro;
    QComboBox *cmbEmpresa;
    QCheckBox *ckbPendentes;
    QCheckBox *ckbImportado;
    QCheckBox *ckbDivergente;
    QCheckBox *ckbCancelados;
    QComboBox *cmbCampo;
    QComboBox *cmbOperador;
    QLineEdit *edtConteudo;
    framework::TcxGridDBTableView *cxGridPrincipal;
    db::DataSet *Q_Empresa;
    // MainTable's statement as designed; every search starts again from it.
    QString sqlAntiga;

    // The comparison of the upper-cased search field with `valor`, trimmed and upper-cased:
    // the text after the field (with the parameter :CONTEUDO) and the value bound to it; the
    // value never enters the statement's text.
    static search::CondicaoPesquisa montaCondicao(const QString &operador, const QString &valor);
    // Text colour of a row with `status`; invalid for an unknown status.
    static QColor corStatus(const QString &status);
    // Colour of the selected row (white text on it).
    static QColor corSelecao() { return QColor(0x0A, 0x24, 0x6A); }

    void FormShow() override;
    void B_LocalizaClick() override;
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    // The filter button cancels the selected batch.
    void B_FiltroClick() override;
    void cxGridPrincipalDBTableViewCellDblClick();
    void MainTableAfterInsert();
    void MainTableBeforePost();
    void MainTableBeforeDelete();

protected:
    void retranslateUi() override;

private:
    // "Lote 8 (P), fornecedor ...": the batch a question acts on.
    QString descricaoLoteAtual() const;
    void montaFiltro();
    void montaGrade();
    void preencheEmpresas();
    // Searches again with the filter as it stands, staying on the batch that was current.
    void recarrega();
};

// The list screen the last Ex_F_ImportacaoProduto made.
extern TF_ImportacaoProduto *F_ImportacaoProduto;

} // namespace vorna::importacao::ui
