#pragma once

#include "search/DialogoPalavra.h"

#include <QStringList>
#include <QVariant>

#include <optional>

class QCheckBox;

namespace vorna::framework {
class TcxGridDBTableView;
}

namespace vorna::search {

// The call parameters of the report search; they fall back to these defaults after every
// use of the dialog.
struct TParametrosPesquisa
{
    QString Sql;
    // Multi-select: position (from 0, SEL being 0) of the field returned for each ticked row.
    QVariant ResultField = 1;
    // Positions (from 1) in the column list and in the comparison list selected at start.
    QVariant DefaultField = 2;
    QVariant DefaultOperator = 3;
    // Upper-case name of the active-flag column; empty for none.
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
    // Filters by the flag without showing its two check boxes.
    bool EscondeCheckAtivoInativo = false;
};

class DelegadoSelecao;

// The search dialog for report parameters: single or multi-select (ticks kept in memory),
// an active/inactive filter, and a list of texts as the result.
class TF_PesquisaGlobal5Report : public DialogoPalavra
{
    Q_OBJECT

public:
    // The view's columns: the tick, nine for data, the active flag.
    static constexpr int ColunaTick = 0;
    static constexpr int ColunasDados = 9;
    static constexpr int ColunaAtivo = 10;

    explicit TF_PesquisaGlobal5Report(db::Database *banco = nullptr, QWidget *parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    QFrame *pnlAtivo;
    QCheckBox *chkAtivos;
    QCheckBox *chkInativos;
    QFrame *pnlMultiplasSelecao;
    TSpeedButton *b_SelecionarTodos;
    TSpeedButton *b_DesmarcarTodos;
    TSpeedButton *b_InverterSelecao;
    framework::TcxGridDBTableView *cxGrid1DBTableView1;
    TSpeedButton *B_Localiza;
    TSpeedButton *B_Tabela;

    // 1 while the dialog is open for a search.
    int Tag = 0;

    // Shows the rows of parametrosPesquisa.Sql modally. Nothing when the user cancels or
    // anything fails; the parameters are back at their defaults afterwards in every case.
    std::optional<QStringList> Open();

    void FormCreate();
    void B_LocalizaClick();
    void chkAtivosClick();
    void chkInativosClick();
    void cxGrid1DBTableView1DblClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();

protected:
    void pesquisa() override { B_LocalizaClick(); }
    QWidget *botaoPesquisa() const override;
    framework::GradeDataSet *linhas() const override;
    void queryCriada() override;
    void FormShow() override;
    void retranslateUi() override;

private:
    QStringList instrucaoBase() const;
    void preparaColunas();
    QStringList resultado();
    QStringList linhaAtivo() const;
    void marca(const std::function<int(int)> &novoValor);
    bool filtraAtivo() const;

    DelegadoSelecao *mDelegado;
    bool mFalhaAoMostrar = false;
};

} // namespace vorna::search
