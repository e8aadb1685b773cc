/*
 * Implements the modal record editing form that a list screen drives with its own query. Each
 * record operation points MainTable at that query and puts the row in insert or edit state. It
 * then blocks in exec(), and the insert and edit operations cancel any edit still open when exec()
 * returns. Saves and deletes go through aplicaNaTransacao, which applies the cached change and
 * runs OnCommit inside a transaction before committing. When AlteraRegistro finds no update right,
 * the form locks itself on show or activation: bloqueia records each control's state in
 * SavedObjects and disables it, and desbloqueia puts those states back before the next showing.
 */
#include "framework/forms/C_DetailGrid5.h"

#include "db/DataSet.h"
#include "db/Error.h"
#include "db/Transaction.h"
#include "frame/Eventos.h"
#include "frame/ServicoMensagens.h"
#include "framework/forms/Direitos.h"
#include "framework/forms/OrdenacaoTitulo.h"
#include "framework/forms/PerguntaTripla.h"
#include "framework/forms/TDBEdit.h"
#include "framework/forms/TDBGrid.h"
#include "framework/forms/TeclaEnter.h"
#include "session/U_VORNA.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>
#include <QShortcutEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace vorna::framework {

namespace {

// The answer of a confirmation box that means Yes.
constexpr int RespostaSim = 6;
constexpr int RespostaNao = 7;

// Resolves the connection that the rights check, the save and the delete need; a table with no
// database raises db::Error instead of dereferencing null.
db::Database &conexao(const db::DataSet &tabela)
{
    if (!tabela.database())
        throw db::Error(QStringLiteral("A tabela editada não tem conexão."));
    return *tabela.database();
}

} // namespace

// Builds both menus and the tool bar, then stacks the tool bar over the client area in a
// zero-margin column. retranslateUi runs last because it writes the texts of every button and
// action created above.
TF_DetailGrid5::TF_DetailGrid5(QWidget *parent) : FormBase(parent), mAreaCliente(new QWidget(this))
{
    setKeyPreview(true);
    setObjectName(QStringLiteral("F_DetailGrid5"));
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = criaItemMenu(QStringLiteral("Novo1"), QKeySequence(Qt::Key_Insert), PopupMenu1, this);
    Grava1 = criaItemMenu(QStringLiteral("Grava1"), QKeySequence(Qt::CTRL | Qt::Key_S), PopupMenu1,
                          this);
    N1 = criaSeparadorMenu(QStringLiteral("N1"), PopupMenu1, this);
    Sair1 = criaItemMenu(QStringLiteral("Sair1"), QKeySequence(Qt::Key_Escape), PopupMenu1, this);
    // Each menu slot only clicks its tool bar twin, so the key, the menu and the button all reach
    // the same handler.
    connect(Novo1, &QAction::triggered, this, &TF_DetailGrid5::Novo1Click);
    connect(Grava1, &QAction::triggered, this, &TF_DetailGrid5::Grava1Click);
    connect(Sair1, &QAction::triggered, this, &TF_DetailGrid5::Sair1Click);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &ponto) { PopupMenu1->popup(mapToGlobal(ponto)); });

    // The sub-grid's items act only where a derived screen attaches the menu.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    // Sub-grid items are the form's children with WidgetWithChildrenShortcut, so their keys work
    // only while the focus is inside a widget the item is added to. Insert is also Novo1's key,
    // and eventFilter settles that clash.
    const auto itemSubGrade = [this](const char *nome, const QKeySequence &atalho) {
        auto *item = new QAction(this);
        item->setObjectName(QString::fromLatin1(nome));
        item->setShortcut(atalho);
        item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        PopupMenu2->addAction(item);
        return item;
    };
    Adiciona1 = itemSubGrade("Adiciona1", QKeySequence(Qt::Key_Insert));
    Modifica1 = itemSubGrade("Modifica1", QKeySequence(Qt::Key_Return));
    Exclui1 = itemSubGrade("Exclui1", QKeySequence(Qt::CTRL | Qt::Key_Delete));

    // MolduraBarra builds the bar's frames; its pointers are copied into the members, and adiciona
    // puts the items on the bar in the order listed below.
    MolduraBarra moldura(this);
    Panel_ToolBar = moldura.Panel_ToolBar;
    Panel_TopToolBar = moldura.Panel_TopToolBar;
    ToolBar1 = moldura.ToolBar1;
    Bevel_Panel = moldura.Bevel_Panel;
    Template_Separator1 = criaSeparador(QStringLiteral("Template_Separator1"), 5, ToolBar1);
    B_Novo = criaBotao(QStringLiteral("B_Novo"), QStyle::SP_FileIcon, ToolBar1,
                       [this] { B_NovoClick(); });
    B_Grava = criaBotao(QStringLiteral("B_Grava"), QStyle::SP_DialogSaveButton, ToolBar1,
                        [this] { B_GravaClick(); });
    Template_Separator2 = criaSeparador(QStringLiteral("Template_Separator2"), 8, ToolBar1);
    B_Sair = criaBotao(QStringLiteral("B_Sair"), QStyle::SP_DialogCloseButton, ToolBar1,
                       [this] { B_SairClick(); });
    for (QWidget *item :
         {static_cast<QWidget *>(Template_Separator1), static_cast<QWidget *>(B_Novo),
          static_cast<QWidget *>(B_Grava), static_cast<QWidget *>(Template_Separator2),
          static_cast<QWidget *>(B_Sair)})
        moldura.adiciona(item);

    setWindowTitle(QStringLiteral("F_DetailGrid5"));
    // Single border with system menu and minimise box.
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    aplicaAparenciaForm(this);
    resize(525, 347);
    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    coluna->addWidget(Panel_ToolBar);
    coluna->addWidget(mAreaCliente, 1);
    retranslateUi();
}

// Guarded access for Novo, Altera, Grava and Cancela: called before any record operation has set
// MainTable, they raise db::Error rather than dereference null.
db::DataSet &TF_DetailGrid5::tabela() const
{
    if (!MainTable)
        throw db::Error(QStringLiteral("Nenhum registro em edição."));
    return *MainTable;
}

// ---- record operations -----------------------------------------------------------------

void TF_DetailGrid5::leDireitosUsuario()
{
    // Rights are read through MainTable's connection, so MainTable must already be set; each
    // record operation assigns it just before the call.
    const Direitos direitos = leDireitos(conexao(*MainTable));
    NO_Insert = direitos.NO_Insert;
    NO_Update = direitos.NO_Update;
    NO_Delete = direitos.NO_Delete;
}

void TF_DetailGrid5::habilita(QWidget *botao, QAction *item, bool habilitado)
{
    botao->setEnabled(habilitado);
    item->setEnabled(habilitado);
}

// Insert flow: any earlier lock is undone, Novo follows the insert right, a new row goes into
// insert state and exec() blocks. A row still in insert state when the dialog ends is cancelled,
// so MTable returns to browse.
void TF_DetailGrid5::NovoRegistro(db::DataSet &MTable)
{
    MainTable = &MTable;
    leDireitosUsuario();
    if (SavedObjectsCount > 0)
        desbloqueia();
    habilita(B_Novo, Novo1, !NO_Insert);
    Novo();
    exec();
    if (MainTable->isEditing())
        MainTable->cancel();
}

void TF_DetailGrid5::AlteraRegistro(db::DataSet &MTable)
{
    MainTable = &MTable;
    leDireitosUsuario();
    // A lock of an earlier showing is undone before this one: the next lock then records
    // the states the controls really had, not the ones it disabled itself.
    if (SavedObjectsCount > 0)
        desbloqueia();
    habilita(B_Novo, Novo1, !NO_Insert);
    // Without the update right, the next show or activation locks the form through FormActivate;
    // with the right, this clears a lock request left from before.
    SaveObjectsNow = NO_Update;
    Altera();
    exec();
    if (MainTable->isEditing())
        MainTable->cancel();
}

// Neither rights nor the lock are touched here. The prior states of Grava and Novo are read from
// the menu items, which habilita always sets together with the buttons, and they are restored
// after exec().
void TF_DetailGrid5::ConsultaRegistro(db::DataSet &MTable)
{
    MainTable = &MTable;
    const bool gravaHabilitado = Grava1->isEnabled();
    const bool novoHabilitado = Novo1->isEnabled();
    habilita(B_Grava, Grava1, false);
    habilita(B_Novo, Novo1, false);
    exec();
    habilita(B_Grava, Grava1, gravaHabilitado);
    habilita(B_Novo, Novo1, novoHabilitado);
}

// Example: with Pergunta false and Retorno 6, the row is deleted at once. With Pergunta true, the
// answer overwrites Retorno with 6 or 7, and 7 returns without touching the table.
void TF_DetailGrid5::ExcluiRegistro(db::DataSet &MTable, bool Pergunta, int Retorno)
{
    MainTable = &MTable;
    if (Pergunta)
        Retorno = frame::servicoMensagens().pergunta(tr("Deseja excluir registro?")) ? RespostaSim
                                                                                     : RespostaNao;
    if (Retorno != RespostaSim)
        return;
    // Rolled back on failure; the row comes back.
    aplicaNaTransacao(
        MTable, true, [&] { MTable.deleteRecord(); }, [this] { Cancela(); });
}

// ---- building blocks -------------------------------------------------------------------

void TF_DetailGrid5::Novo()
{
    tabela().insert();
}

void TF_DetailGrid5::Altera()
{
    tabela().edit();
}

void TF_DetailGrid5::Grava()
{
    db::DataSet &tab = tabela();
    // Rolled back on failure; the user corrects the record and saves again.
    aplicaNaTransacao(
        tab, false, [&] { tab.post(); }, [this] { Altera(); });
}

// Order: the change goes into the cache, applyUpdates sends it to the database, and OnCommit runs
// while the transaction is still open, so its own statements share it. The transaction is
// committed after that. commitUpdates runs only after the commit, outside the try, so the cache is
// marked done only once the database holds the change.
void TF_DetailGrid5::aplicaNaTransacao(db::DataSet &tab, bool exclusao,
                                       const std::function<void()> &alteracao,
                                       const std::function<void()> &seFalhar)
{
    try {
        // Joins the caller's transaction, which its owner then ends.
        db::Transaction transacao(conexao(tab));
        alteracao();
        tab.applyUpdates();
        OnCommit(exclusao);
        transacao.commit();
    } catch (...) {
        seFalhar();
        throw;
    }
    tab.commitUpdates();
}

void TF_DetailGrid5::Cancela()
{
    tabela().cancelUpdates();
}

// Runs the focused TDBEdit's exit work once, by hand. OnExit is detached first, so the focus-out
// caused by clearFocus cannot fire it too. The text is then written with UpdateRecord and the
// saved handler is called directly. The scope guard runs even on an exception: it reattaches the
// handler and refocuses the widget if it still exists, is enabled and is visible.
void TF_DetailGrid5::ExecutaOnExit()
{
    // QPointer becomes null if the widget is destroyed meanwhile, and the guard then skips it.
    QPointer<QWidget> ativo = focusWidget();
    QPointer<TDBEdit> edicao = qobject_cast<TDBEdit *>(ativo.data());
    TDBEdit::Handler aoSair = edicao ? std::exchange(edicao->OnExit, {}) : TDBEdit::Handler();
    const auto restaura = qScopeGuard([&] {
        if (edicao)
            edicao->OnExit = aoSair;
        if (ativo && ativo->isEnabled() && ativo->isVisibleTo(this))
            ativo->setFocus();
    });
    if (ativo)
        ativo->clearFocus();
    // On a window that is not active no focus-out arrives: the edit hands its text over here.
    if (edicao)
        edicao->UpdateRecord();
    if (aoSair)
        aoSair(edicao);
}

// ---- lock for viewing ------------------------------------------------------------------

void TF_DetailGrid5::guarda(QObject *objeto, const char *classe, bool enabled, bool readOnly)
{
    // Appends at SavedObjectsCount; bloqueia stops before the count reaches the array size.
    TSavedObject &slot = SavedObjects[size_t(SavedObjectsCount++)];
    slot = {objeto, QString::fromLatin1(classe), enabled, readOnly, {}};
}

// Slot 0 takes the show handler out of OnShow, so FormShow does not run on later shows or from
// B_Novo while the form is locked. Slots 1 onward take matching controls until the array is full,
// and any further controls are left as they are. Clearing SaveObjectsNow at the end keeps a later
// activation from locking again and recording already-disabled states.
void TF_DetailGrid5::bloqueia()
{
    raise();
    SavedObjects[0] = {this, QString(), false, false, std::exchange(OnShow, {})};
    SavedObjectsCount = 1;
    const int capacidade = int(SavedObjects.size());
    // Exactly these classes: their descendants are left alone. Menu items are the form's
    // own actions, not those Qt keeps inside its widgets.
    for (QObject *objeto : findChildren<QObject *>()) {
        if (SavedObjectsCount == capacidade)
            break;
        const QMetaObject *classe = objeto->metaObject();
        // B_Sair and Sair1 are skipped so the locked form can still be closed.
        if (classe == &TSpeedButton::staticMetaObject && objeto != B_Sair) {
            auto *botao = static_cast<TSpeedButton *>(objeto);
            guarda(botao, "TSpeedButton", botao->isEnabled(), false);
            botao->setEnabled(false);
        } else if (classe == &QAction::staticMetaObject && objeto->parent() == this
                   && objeto != Sair1) {
            auto *item = static_cast<QAction *>(objeto);
            guarda(item, "TMenuItem", item->isEnabled(), false);
            item->setEnabled(false);
        } else if (classe == &TDBGrid::staticMetaObject) {
            auto *grade = static_cast<TDBGrid *>(objeto);
            // For grids only ReadOnly is kept; Enabled is stored as false and never read back for
            // them.
            guarda(grade, "TDBGrid", false, grade->ReadOnly());
            grade->setReadOnly(true);
        }
    }
    SaveObjectsNow = false;
}

// Slot 0 gives OnShow back, slots whose object was destroyed since the lock are skipped, and the
// class string picks which property is restored. Resetting the count makes a second call do
// nothing.
void TF_DetailGrid5::desbloqueia()
{
    for (int i = 0; i < SavedObjectsCount; ++i) {
        TSavedObject &slot = SavedObjects[size_t(i)];
        if (i == 0)
            OnShow = slot.OnShow;
        else if (!slot.SavedObject)
            continue;
        else if (slot.SavedClass == QLatin1String("TSpeedButton"))
            static_cast<TSpeedButton *>(slot.SavedObject.data())->setEnabled(slot.Enabled);
        else if (slot.SavedClass == QLatin1String("TMenuItem"))
            static_cast<QAction *>(slot.SavedObject.data())->setEnabled(slot.Enabled);
        else if (slot.SavedClass == QLatin1String("TDBGrid"))
            static_cast<TDBGrid *>(slot.SavedObject.data())->setReadOnly(slot.ReadOnly);
    }
    SavedObjectsCount = 0;
    SaveObjectsNow = false;
}

// ---- events ----------------------------------------------------------------------------

void TF_DetailGrid5::showEvent(QShowEvent *event)
{
    // spontaneous() is true for shows the window system sends, such as restoring from minimised;
    // only the program's own show runs OnShow, which is empty while the form is locked.
    FormBase::showEvent(event);
    fixaTamanhoBordaSimples(*this);
    if (!event->spontaneous() && OnShow)
        executaEvento(OnShow);
    // Locked as soon as it shows: a window manager need not activate a modal window, and
    // until the lock a user without update rights could save.
    FormActivate();
    // Sub-grid items a derived screen added since the last show share keys with the form's.
    for (QAction *item : findChildren<QAction *>(Qt::FindDirectChildrenOnly))
        item->installEventFilter(this);
}

// Ambiguous shortcut events reach the clashing actions and are consumed here after the owner
// fires; when no owner holds the focus, the key does nothing. Unambiguous shortcuts pass on
// unchanged.
bool TF_DetailGrid5::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::Shortcut
        && static_cast<QShortcutEvent *>(evento)->isAmbiguous()) {
        // Qt fires neither of two actions bound to one key: the one nearest the focus does.
        if (QAction *dono = donoDoAtalho(static_cast<QShortcutEvent *>(evento)->key()))
            dono->trigger();
        return true;
    }
    return FormBase::eventFilter(objeto, evento);
}

// Depth counts parent steps from the associated widget up to the form. Example: a grid inside the
// client area scores 2 and the form itself 0. The strictly greater test keeps the first item found
// on a tie.
QAction *TF_DetailGrid5::donoDoAtalho(const QKeySequence &tecla) const
{
    // With nothing focused, the form itself counts as the focus, so only items attached to the
    // form can own the key.
    const QWidget *foco = focusWidget() ? focusWidget() : this;
    QAction *dono = nullptr;
    int profundidadeDono = -1;
    for (QAction *item : findChildren<QAction *>(Qt::FindDirectChildrenOnly)) {
        if (!item->isEnabled() || !item->shortcuts().contains(tecla))
            continue;
        for (QObject *associado : item->associatedObjects()) {
            const auto *widget = qobject_cast<const QWidget *>(associado);
            if (!widget || (widget != foco && !widget->isAncestorOf(foco)))
                continue;
            int profundidade = 0;
            for (const QWidget *w = widget; w && w != this; w = w->parentWidget())
                ++profundidade;
            if (profundidade > profundidadeDono) {
                dono = item;
                profundidadeDono = profundidade;
            }
        }
    }
    return dono;
}

// Focuses FirstTabField only when it can take the focus; otherwise Qt's default focus stays.
void TF_DetailGrid5::FormShow()
{
    if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->isVisibleTo(this))
        FirstTabField->setFocus();
}

// Activation checks the lock request again for a window manager that activates the window after
// its show.
bool TF_DetailGrid5::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return FormBase::event(event);
}

void TF_DetailGrid5::FormActivate()
{
    if (SaveObjectsNow)
        bloqueia();
}

// A form without a table, or a user without update rights, closes without asking. A pending edit
// is first flushed from the focused control so its text counts. Only cached tables with pending
// updates or an altered record are asked about. The answer Cancela refuses the close.
bool TF_DetailGrid5::FormClose()
{
    if (!MainTable || NO_Update)
        return true;
    if (MainTable->isEditing())
        ExecutaOnExit();
    // Without cached updates the open edit is left to NovoRegistro and AlteraRegistro, which
    // cancel it after exec().
    if (!MainTable->cachedUpdates()
        || (!MainTable->updatesPending() && !session::RegistroAlterado(MainTable)))
        return true;
    switch (servicoPerguntaTripla().pergunta(tr("Dados alterados. Deseja gravar o registro?"))) {
    case RespostaTripla::Sim:
        Grava();
        return true;
    case RespostaTripla::Nao:
        Cancela();
        return true;
    case RespostaTripla::Cancela:
        break;
    }
    return false;
}

bool TF_DetailGrid5::podeFechar()
{
    return FormClose();
}

bool TF_DetailGrid5::FormKeyPress(QKeyEvent &tecla)
{
    // Enter handling leaves data grids and memo fields out.
    return trataEnter(*this, tecla, IsentaGradeDados | IsentaMemo);
}

// Save and new: the typed text is flushed and the row saved, and a failing save throws before the
// insert. A new row is then inserted, and OnShow runs again to refocus the first field.
void TF_DetailGrid5::B_NovoClick()
{
    ExecutaOnExit();
    Grava();
    Novo();
    if (OnShow)
        OnShow();
}

// close() goes through podeFechar and FormClose like any other close.
void TF_DetailGrid5::B_GravaClick()
{
    ExecutaOnExit();
    Grava();
    close();
}

void TF_DetailGrid5::B_SairClick()
{
    close();
}

// click() does nothing on a disabled button, so a menu item also obeys its button's state.
void TF_DetailGrid5::Novo1Click()
{
    B_Novo->click();
}

void TF_DetailGrid5::Grava1Click()
{
    B_Grava->click();
}

void TF_DetailGrid5::Sair1Click()
{
    B_Sair->click();
}

void TF_DetailGrid5::CliqueTitulo(TDBGrid *grid, int Column)
{
    // Column indexes grid->colunas(); the grid's own query is re-sorted by that column's field.
    reordena(*grid->dataSet(), grid->colunas().at(Column).FieldName,
             RegraMarcadorWhere::SemMarcadorOrderBy);
}

// Each button and its menu twin get the same text; the sub-grid items get only theirs.
void TF_DetailGrid5::retranslateUi()
{
    B_Novo->setText(tr("&Novo"));
    B_Novo->setToolTip(tr("Gravar e inserir um registro"));
    Novo1->setText(tr("&Novo"));
    B_Grava->setText(tr("&Grava"));
    B_Grava->setToolTip(tr("Gravar e fechar a tela"));
    Grava1->setText(tr("&Grava"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
    Sair1->setText(tr("&Sair"));
    Adiciona1->setText(tr("&Adiciona"));
    Modifica1->setText(tr("&Modifica"));
    Exclui1->setText(tr("&Exclui"));
}

} // namespace vorna::framework
