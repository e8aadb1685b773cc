/*
 * Implements the list screen, which owns MainTable: a cached-updates query on the given database,
 * exposed through DS_MainTable. Tool bar buttons, mirrored by a context menu, offer new, change,
 * delete, filter, print and close. Showing the form opens the saved filter criteria, reads the
 * user's rights and opens MainTable. After every open, post and delete, Ativa_Desativa_Botoes
 * enables the buttons by those rights and by whether rows exist, then copies each button's state
 * to its menu item. The filter dialog works on a copy of Q_Criterio_Filtro2, which is written back
 * only on OK.
 */
#include "framework/forms/C_EntryGrid5.h"

#include "db/DataSet.h"
#include "frame/Eventos.h"
#include "framework/filter/C_FiltroGlobal2.h"
#include "framework/filter/Criterios.h"
#include "framework/forms/Direitos.h"
#include "framework/forms/GradeSuite.h"
#include "framework/forms/OrdenacaoTitulo.h"
#include "framework/forms/TDBGrid.h"
#include "framework/forms/TeclaEnter.h"
#include "framework/report/Listagem.h"
#include "session/U_VORNA.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>
#include <QStyle>
#include <QVBoxLayout>

namespace vorna::framework {

// MainTable's handlers call Ativa_Desativa_Botoes, which uses buttons created further down;
// MainTable is first opened in FormShow, after the constructor has finished.
TF_EntryGrid5::TF_EntryGrid5(db::Database &db, QWidget *parent)
    : FormBase(parent), mDb(db), mAreaCliente(new QWidget(this))
{
    setObjectName(QStringLiteral("F_EntryGrid5"));
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 =
        criaItem(QStringLiteral("Novo1"), QKeySequence(Qt::Key_Insert), &TF_EntryGrid5::Novo1Click);
    Altera1 = criaItem(QStringLiteral("Altera1"), QKeySequence(Qt::ALT | Qt::Key_Return),
                       &TF_EntryGrid5::Altera1Click);
    Exclui1 = criaItem(QStringLiteral("Exclui1"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                       &TF_EntryGrid5::Exclui1Click);
    N1 = criaSeparadorMenu(QStringLiteral("N1"), PopupMenu1, this);
    Filtro1 = criaItem(QStringLiteral("Filtro1"), QKeySequence(Qt::CTRL | Qt::Key_F),
                       &TF_EntryGrid5::Filtro1Click);
    Imprime1 = criaItem(QStringLiteral("Imprime1"), QKeySequence(Qt::CTRL | Qt::Key_P),
                        &TF_EntryGrid5::Imprime1Click);
    N2 = criaSeparadorMenu(QStringLiteral("N2"), PopupMenu1, this);
    Sair1 = criaItem(QStringLiteral("Sair1"), QKeySequence(Qt::ALT | Qt::Key_F4),
                     &TF_EntryGrid5::Sair1Click);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &ponto) { PopupMenu1->popup(mapToGlobal(ponto)); });

    MainTable = new db::DataSet(db, this);
    MainTable->setObjectName(QStringLiteral("MainTable"));
    MainTable->setCachedUpdates(true);
    MainTable->setHandler(db::DataSet::Event::AfterOpen,
                          [this](db::DataSet &) { MainTableAfterOpen(); });
    MainTable->setHandler(db::DataSet::Event::AfterPost,
                          [this](db::DataSet &) { MainTableAfterPost(); });
    MainTable->setHandler(db::DataSet::Event::AfterDelete,
                          [this](db::DataSet &) { MainTableAfterDelete(); });
    DS_MainTable = new TDataSource(QStringLiteral("DS_MainTable"), MainTable, this);
    Q_Criterio_Filtro2 = new db::DataSet(this);
    Q_Criterio_Filtro2->setObjectName(QStringLiteral("Q_Criterio_Filtro2"));
    defineConsultaCriterios(*Q_Criterio_Filtro2);

    Template_Panel1 = new QFrame(this);
    Template_Panel1->setObjectName(QStringLiteral("Template_Panel1"));
    // A fixed strip of 41 pixels with a stretch under the bar keeps the tool bar's height when the
    // form grows.
    Template_Panel1->setFixedHeight(41);
    MolduraBarra moldura(Template_Panel1);
    Panel_ToolBar = moldura.Panel_ToolBar;
    Panel_TopToolBar = moldura.Panel_TopToolBar;
    ToolBar1 = moldura.ToolBar1;
    Bevel_Panel = moldura.Bevel_Panel;
    auto *painel = new QVBoxLayout(Template_Panel1);
    painel->setContentsMargins(0, 0, 0, 0);
    painel->addWidget(Panel_ToolBar);
    painel->addStretch();

    Template_Separator3 = criaSeparador(QStringLiteral("Template_Separator3"), 8, ToolBar1);
    moldura.adiciona(Template_Separator3);
    B_Novo = criaBotao(QStringLiteral("B_Novo"), QStyle::SP_FileIcon, ToolBar1,
                       [this] { B_NovoClick(); });
    B_Altera = criaBotao(QStringLiteral("B_Altera"), QStyle::SP_FileDialogDetailedView, ToolBar1,
                         [this] { B_AlteraClick(); });
    B_Exclui = criaBotao(QStringLiteral("B_Exclui"), QStyle::SP_TrashIcon, ToolBar1,
                         [this] { B_ExcluiClick(); });
    Template_Separator1 = criaSeparador(QStringLiteral("Template_Separator1"), 5, ToolBar1);
    B_Localiza = criaBotao(QStringLiteral("B_Localiza"), QStyle::SP_FileDialogContentsView,
                           ToolBar1, [this] { B_LocalizaClick(); });
    // Created hidden and with no click handler; retranslateUi still gives it texts.
    B_Pesquisa_Principal = criaBotao(QStringLiteral("B_Pesquisa_Principal"),
                                     QStyle::SP_FileDialogContentsView, ToolBar1);
    B_Pesquisa_Principal->setVisible(false);
    B_Filtro = criaBotao(QStringLiteral("B_Filtro"), QStyle::SP_FileDialogListView, ToolBar1,
                         [this] { B_FiltroClick(); });
    B_Print = criaBotao(QStringLiteral("B_Print"), QStyle::SP_DriveHDIcon, ToolBar1,
                        [this] { B_PrintClick(); });
    Template_Separator2 = criaSeparador(QStringLiteral("Template_Separator2"), 8, ToolBar1);
    B_Sair = criaBotao(QStringLiteral("B_Sair"), QStyle::SP_DialogCloseButton, ToolBar1,
                       [this] { B_SairClick(); });
    for (QWidget *item :
         {static_cast<QWidget *>(B_Novo), static_cast<QWidget *>(B_Altera),
          static_cast<QWidget *>(B_Exclui), static_cast<QWidget *>(Template_Separator1),
          static_cast<QWidget *>(B_Localiza), static_cast<QWidget *>(B_Pesquisa_Principal),
          static_cast<QWidget *>(B_Filtro), static_cast<QWidget *>(B_Print),
          static_cast<QWidget *>(Template_Separator2), static_cast<QWidget *>(B_Sair)})
        moldura.adiciona(item);

    setWindowTitle(QStringLiteral("EntryGrid5"));
    aplicaAparenciaForm(this);
    resize(619, 323);
    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    coluna->addWidget(Template_Panel1);
    coluna->addWidget(mAreaCliente, 1);
    retranslateUi();
}

// Closes MainTable before the form's children, the query among them, are destroyed.
TF_EntryGrid5::~TF_EntryGrid5()
{
    MainTable->close();
}

// Adds the item to PopupMenu1 and wires it to a member slot; each slot used here clicks the
// matching button.
QAction *TF_EntryGrid5::criaItem(const QString &nome, const QKeySequence &atalho,
                                 void (TF_EntryGrid5::*clique)())
{
    QAction *item = criaItemMenu(nome, atalho, PopupMenu1, this);
    connect(item, &QAction::triggered, this, clique);
    return item;
}

db::UpdateSql &TF_EntryGrid5::UPD_MainTable()
{
    return MainTable->updateSql();
}

// Only the program's own show runs FormShow, so restoring a minimised window does not run the
// queries again.
void TF_EntryGrid5::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    if (!event->spontaneous())
        executaEvento([this] { FormShow(); });
}

void TF_EntryGrid5::FormShow()
{
    Q_Criterio_Filtro2->open();
    // The form paints before the queries run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const Direitos direitos = leDireitos(mDb);
    NO_Insert = direitos.NO_Insert;
    NO_Update = direitos.NO_Update;
    NO_Delete = direitos.NO_Delete;
    MainTable->open();
    // Called again after open, so the rights just read apply even if open raises no AfterOpen.
    Ativa_Desativa_Botoes();
}

// Always allows the close; FormClose only closes the criteria query.
bool TF_EntryGrid5::podeFechar()
{
    executaEvento([this] { FormClose(); });
    return true;
}

void TF_EntryGrid5::FormClose()
{
    Q_Criterio_Filtro2->close();
}

bool TF_EntryGrid5::FormKeyPress(QKeyEvent &tecla)
{
    // Only data grids are left out of Enter handling here; memos get it, unlike on the detail
    // form.
    return trataEnter(*this, tecla, IsentaGradeDados);
}

void TF_EntryGrid5::B_SairClick()
{
    close();
}

// Only takes the focus from the focused control.
void TF_EntryGrid5::B_LocalizaClick()
{
    if (QWidget *ativo = focusWidget())
        ativo->clearFocus();
}

// The saved criteria are copied into the dialog, Filtro runs on MainTable, and only when OK is set
// are the dialog's criteria copied back. A cancelled dialog leaves Q_Criterio_Filtro2 as it was.
// The scope guard schedules deletion and clears the member even when Filtro throws.
void TF_EntryGrid5::B_FiltroClick()
{
    F_FiltroGlobal2 = new TF_FiltroGlobal2(this);
    const auto libera = qScopeGuard([this] {
        F_FiltroGlobal2->deleteLater();
        F_FiltroGlobal2 = nullptr;
    });
    CopiaCriterios(*F_FiltroGlobal2->Q_Criterio, *Q_Criterio_Filtro2);
    F_FiltroGlobal2->Filtro(*MainTable);
    if (F_FiltroGlobal2->OK)
        CopiaCriterios(*Q_Criterio_Filtro2, *F_FiltroGlobal2->Q_Criterio);
}

void TF_EntryGrid5::B_PrintClick()
{
    // The first grid the screen set is used, in the order Grid, cxGridTV, cxGridBandTV. The type
    // chain below tests the same pointers in the same order, so grade and tipo always match. With
    // none set, nothing is printed.
    const GradeDataSet *grade = Grid ? static_cast<GradeDataSet *>(Grid)
        : cxGridTV                   ? static_cast<GradeDataSet *>(cxGridTV)
                                     : static_cast<GradeDataSet *>(cxGridBandTV);
    if (!grade)
        return;
    const GradeImpressa::Tipo tipo = Grid ? GradeImpressa::Tipo::GradeDados
        : cxGridTV                        ? GradeImpressa::Tipo::TabelaSuite
                                          : GradeImpressa::Tipo::BandasSuite;
    mostraListagem(grade->impressao(tipo), tituloListagem(), this);
}

// Example: a window titled Clientes gives "Listagem Clientes" whether or not the translation ends
// in a blank.
QString TF_EntryGrid5::tituloListagem() const
{
    // The translations of "Listagem " do not all keep its trailing blank.
    return tr("Listagem ").trimmed() + QLatin1Char(' ') + windowTitle();
}

void TF_EntryGrid5::Novo1Click()
{
    B_Novo->click();
}

void TF_EntryGrid5::Altera1Click()
{
    B_Altera->click();
}

void TF_EntryGrid5::Exclui1Click()
{
    B_Exclui->click();
}

void TF_EntryGrid5::Filtro1Click()
{
    B_Filtro->click();
}

void TF_EntryGrid5::Imprime1Click()
{
    B_Print->click();
}

void TF_EntryGrid5::Sair1Click()
{
    B_Sair->click();
}

void TF_EntryGrid5::MainTableAfterOpen()
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterPost()
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterDelete()
{
    Ativa_Desativa_Botoes();
}

// Example: with rows and NO_Delete true, Altera and Print are enabled and Exclui disabled. On a
// closed or empty MainTable all three are disabled, while Novo follows only the insert right.
// Items copy the buttons afterwards, so a hidden button's kept state also decides its item.
void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    // A button the screen hid keeps its state; isHidden() and not isVisible(), which is
    // false for every button while the form itself is not shown.
    const auto ajusta = [](TSpeedButton *botao, bool habilitado) {
        if (!botao->isHidden())
            botao->setEnabled(habilitado);
    };
    B_Novo->setEnabled(!NO_Insert);
    const bool temRegistros = MainTable->isOpen() && !MainTable->isEmpty();
    ajusta(B_Altera, temRegistros);
    ajusta(B_Exclui, temRegistros && !NO_Delete);
    ajusta(B_Print, temRegistros);
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::CliqueTitulo(TDBGrid *grid, int Column)
{
    // Sorts by the clicked column's field; Column indexes grid->colunas().
    reordena(*grid->dataSet(), grid->colunas().at(Column).FieldName,
             RegraMarcadorWhere::SemMarcadorWhere);
}

// The view is found again among the form's children by pGrid's name. The column is the view's
// focused one, and the clicked index is ignored. Example: a focused column sorted ascending is
// re-sorted DESC, while an unsorted or descending one gets ASC. Without a matching view, a query
// or a focused column, nothing changes.
void TF_EntryGrid5::CliqueTituloCxGrid(TcxGridDBTableView *pGrid, int)
{
    auto *visao = findChild<TcxGridDBTableView *>(pGrid->objectName());
    const int focada = pGrid->colunaAtual();
    if (!visao || !visao->dataSet() || focada < 0)
        return;
    const bool ascendente = pGrid->Sorted(focada) && pGrid->SortOrder(focada) == Qt::AscendingOrder;
    const QString direcao =
        session::IIF(ascendente, QStringLiteral("DESC"), QStringLiteral("ASC")).toString();
    reordena(*visao->dataSet(), pGrid->colunas().at(focada).FieldName,
             RegraMarcadorWhere::SemMarcadorWhere, direcao);
}

// One table pairs each button with its menu item so both share a text; Localiza and Pesquisa have
// no item, and their null entries are skipped.
void TF_EntryGrid5::retranslateUi()
{
    const struct
    {
        TSpeedButton *botao;
        QAction *item;
        QString texto;
        QString dica;
    } acoes[] = {
        {B_Novo, Novo1, tr("&Novo"), tr("Cria um novo registro")},
        {B_Altera, Altera1, tr("&Altera"), tr("Altera o registro corrente")},
        {B_Exclui, Exclui1, tr("&Exclui"), tr("Exclui o registro corrente")},
        {B_Localiza, nullptr, tr("&Localiza"), tr("Localiza um registro")},
        {B_Pesquisa_Principal, nullptr, tr("&Pesquisa"), tr("Localiza um registro")},
        {B_Filtro, Filtro1, tr("&Filtro"), tr("Filtra os dados")},
        {B_Print, Imprime1, tr("&Imprime"), tr("Imprime relatório de conferência")},
        {B_Sair, Sair1, tr("&Sair"), tr("Fechar a janela")},
    };
    for (const auto &acao : acoes) {
        acao.botao->setText(acao.texto);
        acao.botao->setToolTip(acao.dica);
        if (acao.item)
            acao.item->setText(acao.texto);
    }
}

} // namespace vorna::framework
