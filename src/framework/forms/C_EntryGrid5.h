#pragma once

#include "db/UpdateSql.h"
#include "framework/componentes/Componentes.h"
#include "framework/forms/FormBase.h"

class QAction;
class QMenu;

namespace vorna::db {
class Database;
class DataSet;
} // namespace vorna::db

namespace vorna::framework {

class TDBGrid;
class TF_FiltroGlobal2;
class TcxGridDBBandedTableView;
class TcxGridDBTableView;

// The base of every list screen: the tool bar with New, Change, Delete, Find, Filter, Print
// and Exit, a popup menu repeating them with shortcuts, the main query MainTable (cached
// updates), the filter criteria kept between two uses of the filter dialog, the user's
// rights and the rule that enables the buttons, sorting by column title and printing the
// grid. A derived screen supplies MainTable's statements, a grid on DS_MainTable and what
// New, Change, Delete and Find do, overriding the handlers and calling the base's first.
class TF_EntryGrid5 : public FormBase
{
    Q_OBJECT

public:
    explicit TF_EntryGrid5(db::Database &db, QWidget *parent = nullptr);
    ~TF_EntryGrid5() override;

    QMenu *PopupMenu1;
    QAction *Novo1;
    QAction *Altera1;
    QAction *Exclui1;
    QAction *N1;
    QAction *Filtro1;
    QAction *Imprime1;
    QAction *N2;
    QAction *Sair1;
    db::DataSet *MainTable;
    TDataSource *DS_MainTable;
    // Rows appended and edited in memory only; see defineConsultaCriterios.
    db::DataSet *Q_Criterio_Filtro2;
    QFrame *Template_Panel1;
    QFrame *Panel_ToolBar;
    QFrame *Panel_TopToolBar;
    QFrame *ToolBar1;
    TSpeedButton *B_Novo;
    TSpeedButton *B_Altera;
    TSpeedButton *B_Exclui;
    QFrame *Template_Separator1;
    TSpeedButton *B_Localiza;
    TSpeedButton *B_Pesquisa_Principal;
    TSpeedButton *B_Filtro;
    TSpeedButton *B_Print;
    QFrame *Template_Separator2;
    TSpeedButton *B_Sair;
    QFrame *Bevel_Panel;
    QFrame *Template_Separator3;

    // The update statements of MainTable, filled by the derived screen.
    db::UpdateSql &UPD_MainTable();

    // The filter dialog while B_FiltroClick runs.
    TF_FiltroGlobal2 *F_FiltroGlobal2 = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // The grid B_PrintClick prints: Grid, else cxGridTV, else cxGridBandTV.
    TDBGrid *Grid = nullptr;
    TcxGridDBTableView *cxGridTV = nullptr;
    TcxGridDBBandedTableView *cxGridBandTV = nullptr;

    // Where the derived screen lays out its grid and controls, below the tool bar.
    QWidget *areaCliente() const { return mAreaCliente; }
    db::Database &database() const { return mDb; }

    // Opens the criteria store, reads the rights, opens MainTable, enables the buttons.
    virtual void FormShow();
    // Drops the stored criteria.
    virtual void FormClose();
    // Enter outside a data grid moves to the next control; in one, to the next column. Key
    // preview is off: FormKeyPress sees only the keys that reach the form.
    bool FormKeyPress(QKeyEvent &tecla) override;

    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    // Takes the focus away, so that the focused control gives up its pending edit.
    virtual void B_LocalizaClick();
    virtual void B_FiltroClick();
    virtual void B_PrintClick();
    // The listing's title: the translated word for a listing, a blank, the screen's caption.
    QString tituloListagem() const;
    virtual void B_SairClick();
    void Novo1Click();
    void Altera1Click();
    void Exclui1Click();
    void Filtro1Click();
    void Imprime1Click();
    void Sair1Click();

    virtual void MainTableAfterOpen();
    virtual void MainTableAfterPost();
    virtual void MainTableAfterDelete();
    void Ativa_Desativa_Botoes();

    // Sorts the grid's query by the field of column `Column`, always ascending.
    void CliqueTitulo(TDBGrid *grid, int Column);
    // Sorts the view's query by the view's focused column, alternating the direction with
    // the column's sort order in the view. `Column` is not consulted.
    void CliqueTituloCxGrid(TcxGridDBTableView *pGrid, int Column);

protected:
    void showEvent(QShowEvent *event) override;
    // Runs FormClose; the form closes also when it fails.
    bool podeFechar() override;
    void retranslateUi() override;

private:
    QAction *criaItem(const QString &nome, const QKeySequence &atalho,
                      void (TF_EntryGrid5::*clique)());

    db::Database &mDb;
    QWidget *mAreaCliente;
};

} // namespace vorna::framework
