/*
 * Builds the filter dialog and runs one filtering pass over a list query. The constructor shapes
 * Q_Criterio as an in-memory criteria set, then lays out the tool bar, a header of column titles
 * with the navigator, and the grid of row panels; the navigator and the grid both work on
 * Q_Criterio. Filtro gives the query's field names to the grid, saves the query's own parameter
 * values and runs the dialog modally. It then has montaClausulaFiltro turn the rows into WHERE
 * lines and bound values, checks the result with TestaCriterio, and only then rewrites and reopens
 * the query. The two value maps hold data only for the length of one Filtro call.
 */
#include "framework/filter/C_FiltroGlobal2.h"

#include "db/DataSet.h"
#include "db/Query.h"
#include "db/Statement.h"
#include "db/StatementMarkers.h"
#include "frame/Eventos.h"
#include "frame/ServicoMensagens.h"
#include "framework/componentes/Componentes.h"
#include "framework/filter/ClausulaFiltro.h"
#include "framework/filter/Criterios.h"
#include "framework/filter/GradeCriterios.h"
#include "framework/filter/NavegadorCriterios.h"
#include "framework/filter/PainelCriterio.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QStyle>
#include <QVBoxLayout>

namespace vorna::framework {

namespace {

// Both helpers only create a named child of `pai`; the caller sets layout and frame.
QFrame *novoPainel(const QString &nome, QWidget *pai)
{
    auto *painel = new QFrame(pai);
    painel->setObjectName(nome);
    return painel;
}

QLabel *novoRotulo(const QString &nome, int largura, QWidget *pai)
{
    auto *rotulo = new QLabel(pai);
    rotulo->setObjectName(nome);
    // A width of zero or less leaves the label free to size itself, which lets Label1 span five
    // columns.
    if (largura > 0)
        rotulo->setFixedWidth(largura);
    return rotulo;
}

} // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    // Q_Criterio is created, shaped and opened before any widget, because the navigator and the
    // grid take it by reference and the grid connects to it in its constructor.
    Q_Criterio = new db::DataSet(this);
    Q_Criterio->setObjectName(QStringLiteral("Q_Criterio"));
    defineConsultaCriterios(*Q_Criterio);
    // Every new row gets its default connective, operator and field through Q_CriterioAfterInsert.
    Q_Criterio->setHandler(db::DataSet::Event::AfterInsert,
                           [this](db::DataSet &) { Q_CriterioAfterInsert(); });
    Q_Criterio->open();

    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);
    principal->setSpacing(0);

    // The framework's white tool bar strip with the two buttons, caption beside the glyph.
    MolduraBarra moldura(this);
    // The frame pointers are copied out because moldura is a local that ends with the constructor;
    // buttons are added through it before then.
    Panel_ToolBar = moldura.Panel_ToolBar;
    Panel_TopToolBar = moldura.Panel_TopToolBar;
    ToolBar1 = moldura.ToolBar1;
    Bevel_Panel = moldura.Bevel_Panel;
    B_OK = criaBotao(QStringLiteral("B_OK"), QStyle::SP_DialogOkButton, ToolBar1,
                     [this] { B_OK1Click(); });
    B_Cancela = criaBotao(QStringLiteral("B_Cancela"), QStyle::SP_DialogCancelButton, ToolBar1,
                          [this] { B_Cancela1Click(); });
    for (TSpeedButton *botao : {B_OK, B_Cancela}) {
        botao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        botao->setIconSize(QSize(16, 16));
        // At least 80 wide; wider where a translated caption needs it.
        botao->setFixedHeight(25);
        botao->setMinimumWidth(80);
        botao->setMaximumWidth(QWIDGETSIZE_MAX);
        // The buttons go into the strip in order, OK then Cancela.
        moldura.adiciona(botao);
    }
    principal->addWidget(Panel_ToolBar);

    // The criteria: a header with the column titles and the navigator, then the panels.
    Panel1 = novoPainel(QStringLiteral("Panel1"), this);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    auto *corpo = new QVBoxLayout(Panel1);
    corpo->setContentsMargins(2, 2, 2, 2);
    corpo->setSpacing(0);
    Panel2 = novoPainel(QStringLiteral("Panel2"), Panel1);
    auto *cabecalho = new QGridLayout(Panel2);
    // The header uses the panels' margins and spacing, so each title sits over its box in every
    // row below.
    cabecalho->setContentsMargins(PainelCriterio::Margem, 2, PainelCriterio::Margem, 2);
    cabecalho->setHorizontalSpacing(PainelCriterio::Espaco);
    cabecalho->setVerticalSpacing(1);
    Label1 = novoRotulo(QStringLiteral("Label1"), 0, Panel2);
    QFont negrito = Label1->font();
    negrito.setBold(true);
    Label1->setFont(negrito);
    Label2 = novoRotulo(QStringLiteral("Label2"), PainelCriterio::LarguraCampo, Panel2);
    Label3 = novoRotulo(QStringLiteral("Label3"), PainelCriterio::LarguraOperador, Panel2);
    Label4 = novoRotulo(QStringLiteral("Label4"), PainelCriterio::LarguraValor, Panel2);
    Label5 = novoRotulo(QStringLiteral("Label5"), PainelCriterio::LarguraValor, Panel2);
    DBNavigator1 = new NavegadorCriterios(*Q_Criterio, Panel2);
    // Label1 spans the five columns of the row boxes, the navigator takes columns 5 and 6 aligned
    // right, and column 6 absorbs all spare width.
    cabecalho->addWidget(Label1, 0, 0, 1, 5);
    cabecalho->addWidget(DBNavigator1, 0, 5, 1, 2, Qt::AlignRight);
    // Column 0 is an empty spacer as wide as the connective box, which has no title, so Label2 to
    // Label5 fall over field, operator and the two values.
    cabecalho->addItem(new QSpacerItem(PainelCriterio::LarguraConector, 0), 1, 0);
    cabecalho->addWidget(Label2, 1, 1);
    cabecalho->addWidget(Label3, 1, 2);
    cabecalho->addWidget(Label4, 1, 3);
    cabecalho->addWidget(Label5, 1, 4);
    cabecalho->setColumnStretch(6, 1);
    // The grid gets the same Q_Criterio, so rows the navigator inserts or deletes appear as
    // panels.
    DBCtrlGrid1 = new GradeCriterios(*Q_Criterio, Panel1);
    corpo->addWidget(Panel2);
    corpo->addWidget(DBCtrlGrid1);
    // The stretch keeps the header and the grid at the top when the dialog is taller than they
    // need.
    corpo->addStretch();
    principal->addWidget(Panel1, 1);

    // A new row is ready to take its field.
    connect(DBNavigator1, &NavegadorCriterios::inserido, this, [this](int linha) {
        // painel returns null when no panel exists for that row, and then focus stays where it is.
        if (PainelCriterio *p = DBCtrlGrid1->painel(linha))
            p->DBComboBox1->setFocus();
    });
    // Captions are set before the size is fixed, so their translated widths already count in
    // sizeHint.
    retranslateUi();
    // At least the classic 602 × 309, and whatever the eight criteria rows need.
    setFixedSize(QSize(602, 309).expandedTo(sizeHint()));
}

// The panels refer to the criteria rows: they go first, while the rows still exist.
TF_FiltroGlobal2::~TF_FiltroGlobal2()
{
    // Qt deletes children in creation order, and Q_Criterio was created before Panel1, so without
    // this line the data set would be destroyed first.
    delete Panel1;
}

void TF_FiltroGlobal2::B_OK1Click()
{
    // A row still in edit state is posted, so its last change counts before the dialog closes with
    // Accepted.
    if (Q_Criterio->isEditing())
        Q_Criterio->post();
    accept();
}

void TF_FiltroGlobal2::B_Cancela1Click()
{
    // Cancel only closes with Rejected; Filtro then returns before touching MTable.
    reject();
}

void TF_FiltroGlobal2::Q_CriterioAfterInsert()
{
    // The stored words are the ones the combo boxes hold as item data: connective E (AND) and
    // operator IGUAL (equal).
    Q_Criterio->fieldByName(criterio::Conector).setValue(QStringLiteral("E"));
    Q_Criterio->fieldByName(criterio::Operador).setValue(QStringLiteral("IGUAL"));
    // The new row's field box has nothing selected yet.
    if (Q_Criterio->fieldByName(criterio::Campo).asString().trimmed().isEmpty())
        Q_Criterio->fieldByName(criterio::Campo).setValue(CampoDefault);
}

void TF_FiltroGlobal2::Filtro(db::DataSet &MTable)
{
    // The field names, in the query's own field order, become every panel's field list; the first
    // one is the default for new rows.
    QStringList campos;
    for (int i = 0; i < MTable.fieldCount(); ++i)
        campos << MTable.field(i).name();
    CampoDefault = campos.value(0);
    DBCtrlGrid1->defineCampos(campos);

    // The fixed part and the sort part of the statement; the previous filter's parameters
    // are not the query's own.
    const db::MarkedStatement partes = db::splitAtMarkers(MTable.sql());
    // However Filtro leaves, including an exception from MTable.open(), both maps are emptied, so
    // no value outlives the call.
    const auto limpa = qScopeGuard([this] {
        ParametersValues.clear();
        mValoresCriterios.clear();
    });
    // The values are read from MTable now, while its statement still holds these parameters.
    for (const QString &nome : db::placeholders((partes.fixed + partes.sort).join('\n')))
        ParametersValues.insert(nome, MTable.param(nome));

    // OK is reset before exec, so every early return leaves it false.
    OK = false;
    // Starting on the first row makes it current and highlighted when the dialog opens; an empty
    // set has no row to move to.
    if (!Q_Criterio->isEmpty())
        Q_Criterio->first();
    if (exec() != QDialog::Accepted)
        return;

    // Example: rows NOME IGUAL ANA and OU CODIGO MAIOR 10, with CODIGO numeric, give the WHERE
    // marker line, "WHERE ", a line for the first condition and one starting with OR, with
    // FILTRO_1 bound to ANA and FILTRO_2 to the number 10.
    const ClausulaFiltro clausula = montaClausulaFiltro(*Q_Criterio, MTable);
    // A bad date gets its own message showing the expected format, and MTable stays as it was.
    if (clausula.falha == ClausulaFiltro::Falha::DataInvalida) {
        frame::servicoMensagens().erro(tr("Data Inválida!\n\rFormato válido : DD/MM/AAAA"));
        return;
    }
    const QStringList cabeca = partes.fixed + clausula.linhas;
    // The criteria values are stored before the test because TestaCriterio binds them from this
    // member.
    mValoresCriterios = clausula.valores;
    // Any other build failure and a statement the database refuses share one message; MTable keeps
    // its old statement in both cases.
    if (clausula.falha != ClausulaFiltro::Falha::Nenhuma || !TestaCriterio(MTable, cabeca)) {
        frame::servicoMensagens().erro(tr("Erro no Critério de Seleção!"));
        return;
    }
    // The sort part goes back after the new clause, so it still ends the statement.
    MTable.setSql(cabeca + partes.sort);
    // The query's saved parameters are bound first, then the FILTRO_n values.
    for (const QVariantMap &valores : {ParametersValues, mValoresCriterios}) {
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            MTable.setParam(it.key(), it.value());
    }
    MTable.open();
    OK = true;
}

bool TF_FiltroGlobal2::TestaCriterio(const db::DataSet &MTable, const QStringList &instrucao)
{
    // Without a connection nothing can be tested, and the statement counts as refused.
    if (!MTable.database())
        return false;
    // A separate query on the same connection runs the test, so MTable itself is never opened or
    // changed here.
    db::Query QryTeste(*MTable.database());
    QryTeste.add(instrucao);
    // An always-false condition is appended: with no criteria rows it is a new WHERE, otherwise it
    // is ANDed after the last row's condition.
    QryTeste.add(Q_Criterio->isEmpty() ? QStringLiteral("WHERE 1 = 0")
                                       : QStringLiteral("AND 1 = 0"));
    for (const QVariantMap &valores : {ParametersValues, mValoresCriterios}) {
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            QryTeste.bindIfPresent(it.key(), it.value());
    }
    try {
        QryTeste.open();
    } catch (const std::exception &) {
        return false;
    }
    // The active state is read before close, which ends it.
    const bool aberta = QryTeste.isActive();
    QryTeste.close();
    return aberta;
}

void TF_FiltroGlobal2::changeEvent(QEvent *event)
{
    // Captions follow a language change at run time.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TF_FiltroGlobal2::retranslateUi()
{
    setWindowTitle(tr("Filtro"));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    Label1->setText(tr("Critério de Seleção"));
    Label2->setText(tr("Campo"));
    Label3->setText(tr("Operador"));
    Label4->setText(tr("Valor"));
    Label5->setText(tr("Valor final"));
}

} // namespace vorna::framework
