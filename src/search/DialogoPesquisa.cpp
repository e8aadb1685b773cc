/*
 * Builds the frame every search dialog shares and routes its input. The constructor fills the tool
 * bar with a separator, OK and Cancel, and builds the popup menu, whose actions run through the
 * event guard. It installs a key preview that takes plain Enter and puts the tool bar above an
 * empty body layout for the derived dialog. The query and its data source are made on the first
 * Query call, which then calls queryCriada. FormShow is queued to run after the show.
 */
#include "search/DialogoPesquisa.h"

#include "db/DataSet.h"
#include "db/Error.h"
#include "frame/U_Datamodule_Library.h"
#include "framework/forms/TeclaEnter.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace vorna::search {

DialogoPesquisa::DialogoPesquisa(const QString &nome, db::Database *banco, QWidget *parent)
    : QDialog(parent), mBanco(banco), mMoldura(this)
{
    setObjectName(nome);
    framework::aplicaAparenciaForm(this);
    Panel_ToolBar = mMoldura.Panel_ToolBar;
    Panel_TopToolBar = mMoldura.Panel_TopToolBar;
    ToolBar2 = mMoldura.ToolBar1;
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    Bevel_Panel = mMoldura.Bevel_Panel;
    Panel2 = framework::criaSeparador(QStringLiteral("Panel2"), 1, ToolBar2);
    adicionaNaBarra(Panel2);
    B_OK = framework::criaBotao(QStringLiteral("B_OK"), QStyle::SP_DialogOkButton, ToolBar2,
                                [this] { B_OKClick(); });
    adicionaNaBarra(B_OK);
    B_Cancela = framework::criaBotao(QStringLiteral("B_Cancela"), QStyle::SP_DialogCancelButton,
                                     ToolBar2, [this] { B_CancelaClick(); });
    adicionaNaBarra(B_Cancela);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Pesquisar1 = framework::criaItemMenu(QStringLiteral("Pesquisar1"), QKeySequence(Qt::Key_F3),
                                         PopupMenu1, this);
    N1 = framework::criaSeparadorMenu(QStringLiteral("N1"), PopupMenu1, this);
    // Enter is routed by the key preview: the search box's own menu comes first there.
    OK1 = new QAction(this);
    OK1->setObjectName(QStringLiteral("OK1"));
    OK1->setShortcut(QKeySequence(Qt::Key_Return));
    PopupMenu1->addAction(OK1);
    Cancela1 = framework::criaItemMenu(QStringLiteral("Cancela1"), QKeySequence(Qt::Key_Escape),
                                       PopupMenu1, this);
    liga(Pesquisar1, &QAction::triggered, [this] { Pesquisar1Click(); });
    liga(OK1, &QAction::triggered, [this] { OK1Click(); });
    liga(Cancela1, &QAction::triggered, [this] { Cancela1Click(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &ponto) { PopupMenu1->popup(mapToGlobal(ponto)); });
    // Plain Enter reaches teclaPrevia before the focused widget gets it.
    new framework::PreVisualizacaoTeclas(*this, [this](QKeyEvent &t) { return teclaPrevia(t); });

    auto *coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    coluna->addWidget(Panel_ToolBar);
    mCorpo = new QVBoxLayout;
    mCorpo->setContentsMargins(0, 0, 0, 0);
    mCorpo->setSpacing(0);
    coluna->addLayout(mCorpo, 1);
    // The call is qualified because inside a constructor only this class's version can run anyway.
    DialogoPesquisa::retranslateUi();
}

DialogoPesquisa::~DialogoPesquisa() = default;

db::DataSet &DialogoPesquisa::Query()
{
    // Made once; every later call returns the same data set.
    if (!mQuery) {
        db::Database *banco = mBanco;
        // A connection given to the constructor wins. Otherwise Database1 of the data module is
        // used, if the data module exists by now.
        if (!banco && frame::DataModule_Library)
            banco = &frame::DataModule_Library->Database1();
        if (!banco)
            throw db::Error(QStringLiteral("O módulo não tem conexão com o banco de dados."));
        mQuery = new db::DataSet(*banco, this);
        mQuery->setObjectName(QStringLiteral("Query"));
        mDataSource1 = new TDataSource(QStringLiteral("DataSource1"), mQuery, this);
        // Runs only here, once per dialog, after both objects exist. Because mQuery is already
        // set, an override that calls DataSource1 or Query gets the new objects and does not
        // recurse.
        queryCriada();
    }
    return *mQuery;
}

TDataSource *DialogoPesquisa::DataSource1()
{
    // Forces creation, so the data source returned is the one made with the query.
    Query();
    return mDataSource1;
}

void DialogoPesquisa::B_OKClick()
{
    done(QDialog::Accepted);
}

void DialogoPesquisa::B_CancelaClick()
{
    done(QDialog::Rejected);
}

void DialogoPesquisa::OK1Click()
{
    B_OKClick();
}

void DialogoPesquisa::Cancela1Click()
{
    B_CancelaClick();
}

void DialogoPesquisa::Pesquisar1Click()
{
    pesquisa();
}

void DialogoPesquisa::DBGrid1DblClick()
{
    B_OKClick();
}

void DialogoPesquisa::DBGrid3D1DblClick()
{
    B_OKClick();
}

void DialogoPesquisa::B_SairClick()
{
    close();
}

void DialogoPesquisa::B_SairClick2()
{
    close();
}

void DialogoPesquisa::enter(QWidget *)
{
    OK1Click();
}

bool DialogoPesquisa::teclaPrevia(QKeyEvent &tecla)
{
    if (tecla.key() != Qt::Key_Return && tecla.key() != Qt::Key_Enter)
        return false;
    // Keypad Enter still counts; any other modifier lets the key through untouched.
    if ((tecla.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // The focus is read before the handler runs, so enter learns where Enter was pressed.
    QWidget *foco = focusWidget();
    executaEvento([&] { enter(foco); });
    // Returning true consumes the key, so the focused widget never sees a plain Enter.
    return true;
}

void DialogoPesquisa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // After the modal loop started: what FormShow does may close the dialog at once.
    QTimer::singleShot(0, this, [this] {
        // If the dialog was closed before the queued call ran, FormShow is skipped.
        if (isVisible())
            executaEvento([this] { FormShow(); });
    });
}

void DialogoPesquisa::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void DialogoPesquisa::retranslateUi()
{
    setWindowTitle(tr("Pesquisa "));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    Pesquisar1->setText(tr("&Localizar"));
    OK1->setText(tr("OK"));
    Cancela1->setText(tr("Cancela"));
}

} // namespace vorna::search
