#pragma once

#include "framework/componentes/Componentes.h"
#include "framework/forms/FormBase.h"

#include <QPointer>

#include <array>
#include <functional>

class QAction;
class QMenu;

namespace vorna::db {
class DataSet;
}

namespace vorna::framework {

class TDBGrid;

// One slot of the lock's memory.
struct TSavedObject
{
    QPointer<QObject> SavedObject;
    // "TSpeedButton", "TMenuItem" or "TDBGrid".
    QString SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    // Slot 0 only: the form's show handler while the form is locked.
    std::function<void()> OnShow;
};
// Slot 0 keeps the show handler, slots 1 to 512 the locked controls.
using TSavedObjects = std::array<TSavedObject, 513>;

// The base of every record editing screen. A list screen hands it its own MainTable for
// each action; the screen's data-aware controls edit that query's current row, which is
// saved inside a transaction. A user without update rights sees the record locked for
// viewing: every speed button but B_Sair, every menu item but Sair1 disabled and every data
// grid read-only.
class TF_DetailGrid5 : public FormBase
{
    Q_OBJECT

public:
    explicit TF_DetailGrid5(QWidget *parent = nullptr);

    QMenu *PopupMenu1;
    QAction *Novo1;
    QAction *Grava1;
    QAction *Sair1;
    QAction *N1;
    // Items for a derived screen's sub-grid; not attached to any control here.
    QMenu *PopupMenu2;
    QAction *Adiciona1;
    QAction *Modifica1;
    QAction *Exclui1;
    QFrame *Panel_ToolBar;
    QFrame *Panel_TopToolBar;
    QFrame *ToolBar1;
    TSpeedButton *B_Novo;
    TSpeedButton *B_Grava;
    TSpeedButton *B_Sair;
    QFrame *Template_Separator2;
    QFrame *Bevel_Panel;
    QFrame *Template_Separator1;

    TSavedObjects SavedObjects;
    int SavedObjectsCount = 0;
    // The next show (or activation) of the form locks it.
    bool SaveObjectsNow = false;
    // The list screen's query this screen edits; set by each record operation.
    db::DataSet *MainTable = nullptr;
    // The control focused when the form shows.
    QWidget *FirstTabField = nullptr;
    // Runs inside the saving transaction, before its commit: true after a delete, false
    // after a save. A failure rolls the save or delete back.
    std::function<void(bool)> OnCommit = [](bool) {};
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // The form's show handler (FormShow); a lock detaches it until the next unlock.
    std::function<void()> OnShow = [this] { FormShow(); };

    // Where the derived screen lays out its controls, below the tool bar.
    QWidget *areaCliente() const { return mAreaCliente; }

    // Record operations of the list screen; each shows the form modally and leaves MTable in
    // browse state: saved, discarded or cancelled.
    void NovoRegistro(db::DataSet &MTable);
    void AlteraRegistro(db::DataSet &MTable);
    // For viewing: B_Grava, B_Novo and their menu items disabled while shown, then as before.
    void ConsultaRegistro(db::DataSet &MTable);
    // Deletes the current row without showing the form. With Pergunta the user's answer
    // replaces Retorno; the row goes only when Retorno is 6 (Yes).
    void ExcluiRegistro(db::DataSet &MTable, bool Pergunta, int Retorno);

    void Novo();
    void Altera();
    // Posts, applies and commits MainTable in a transaction (joining one the caller holds).
    // On failure: rolled back, MainTable back in edit state, the failure goes on.
    void Grava();
    // Discards every pending cached change of MainTable.
    void Cancela();
    // Makes the focused control hand its pending text to its field and run its exit handler.
    void ExecutaOnExit();

    virtual void FormShow();
    void FormActivate();
    // The close question; false refuses the close.
    bool FormClose();
    bool FormKeyPress(QKeyEvent &tecla) override;
    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();
    void Novo1Click();
    void Grava1Click();
    void Sair1Click();
    // Sorts the grid's query by the field of column `Column`, ascending.
    void CliqueTitulo(TDBGrid *grid, int Column);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // The close question.
    bool podeFechar() override;
    bool event(QEvent *event) override;
    void retranslateUi() override;

private:
    // The one way save and delete change the table: the change, applied and committed in a
    // transaction (joining one the caller holds); on failure rolled back, `seFalhar` run and
    // the failure passed on.
    void aplicaNaTransacao(db::DataSet &tab, bool exclusao, const std::function<void()> &alteracao,
                           const std::function<void()> &seFalhar);
    // A button and its menu twin together.
    static void habilita(QWidget *botao, QAction *item, bool habilitado);
    void leDireitosUsuario();
    void bloqueia();
    void desbloqueia();
    void guarda(QObject *objeto, const char *classe, bool enabled, bool readOnly);
    db::DataSet &tabela() const;
    // Of the enabled items bound to `tecla` whose widget holds the focus, the one whose
    // widget lies deepest: a sub-grid's item inside its grid, the form's elsewhere.
    QAction *donoDoAtalho(const QKeySequence &tecla) const;

    QWidget *mAreaCliente;
};

} // namespace vorna::framework
