/*
 * A screen that lists the accounting inconsistency rows in a grid, shows their count under it, and
 * prints them through RelatorioInconsistenciaContabil. The constructor builds the toolbar button,
 * the data set with its statement, the grid, the footer label and the report; the report reads the
 * same data set and gets its header texts from the form through RelatorioBeforePrint. Company and
 * period are worked out once, in FormCreate. The count is refreshed whenever the data set's rows
 * are reset, the form is shown or its texts are retranslated.
 */
#include "search/U_ProcessarContabilizacaoInconsistencia.h"

#include "db/DataSet.h"
#include "framework/forms/GradeSuite.h"
#include "framework/report/ItemRelatorio.h"
#include "framework/report/U_Preview.h"
#include "search/RelatorioInconsistenciaContabil.h"
#include "session/U_VORNA.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QStyle>
#include <QVBoxLayout>

namespace vorna::search {

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(
    db::Database &banco, QWidget *parent)
    : TF_Single_Form5(parent), mBanco(banco)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    ToolButton1 = framework::criaSeparador(QStringLiteral("ToolButton1"), 8, ToolBar1);
    adicionaNaBarra(ToolButton1);
    B_Imprime = new framework::TSpeedButton(QStringLiteral("B_Imprime"), ToolBar1);
    B_Imprime->setGlyph(QStyle::SP_FileDialogDetailedView);
    adicionaNaBarra(B_Imprime);
    connect(B_Imprime, &QToolButton::clicked, this,
            [this] { framework::executaEvento([this] { B_ImprimeClick(); }); });

    Q_Inconsistencia = new db::DataSet(banco, this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    // Reads every row of the table, ordered by date and then species; descricao is the error text
    // cut to 250 characters for the grid, while the report reads the full DESCRICAO_ERRO.
    Q_Inconsistencia->setSql({QStringLiteral("select i.*,"),
                              QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
                              QStringLiteral("  from vorna_fis.inconsistencia_contabilizacao i"),
                              QStringLiteral(" order by i.data, i.especie")});
    DS_Inconsistencia =
        new framework::TDataSource(QStringLiteral("DS_Inconsistencia"), Q_Inconsistencia, this);
    cxGrid1DBTableView1 =
        new framework::TcxGridDBTableView(QStringLiteral("cxGrid1DBTableView1"), areaCliente());
    cxGrid1DBTableView1->setDataSource(DS_Inconsistencia);
    cxGrid1DBTableView1->horizontalHeader()->setStretchLastSection(true);
    lblRodape = new QLabel(areaCliente());
    lblRodape->setObjectName(QStringLiteral("lblRodape"));
    QFont negrito = lblRodape->font();
    negrito.setBold(true);
    lblRodape->setFont(negrito);
    lblRodape->setContentsMargins(6, 3, 6, 3);
    auto *layout = new QVBoxLayout(areaCliente());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(cxGrid1DBTableView1, 1);
    layout->addWidget(lblRodape);
    // Keeps the count in step with each reload of the rows.
    connect(Q_Inconsistencia, &db::DataSet::rowsReset, this,
            &TF_ProcessarContabilizacaoInconsistencia::atualizaRodape);

    Relatorio = new RelatorioInconsistenciaContabil(this);
    // The report reads this data set but does not own it; the data set and the report are both
    // children of the form.
    Relatorio->setDados(Q_Inconsistencia);
    Relatorio->setAntesDeImprimir([this] { RelatorioBeforePrint(); });

    resize(885, 560);
    // Must run after the label and the data set exist, since it ends by calling atualizaRodape.
    retranslateUi();
    FormCreate();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    // When the session's company is 0 or less, NomeEmpresa gives "<Todas>" without querying.
    sEmpresaContabil = session::NomeEmpresa(mBanco, session::EmpresaAtual(mBanco));
    const QString hoje = session::DataServidor(mBanco).toString(QStringLiteral("dd/MM/yyyy"));
    // The period is the server's date at both ends, in the form "dd/MM/yyyy a dd/MM/yyyy".
    sPeriodoContabil = hoje + QStringLiteral(" a ") + hoje;
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow()
{
    atualizaRodape();
}

void TF_ProcessarContabilizacaoInconsistencia::showEvent(QShowEvent *event)
{
    TF_Single_Form5::showEvent(event);
    framework::executaEvento([this] { FormShow(); });
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    // Straight to the printer: the grid above is the report's preview.
    Relatorio->prepara();
    // The pages are laid out just before this, since the dialog prints the pages prepara counted;
    // prepara also fills the header texts through RelatorioBeforePrint.
    framework::imprimeComDialogo(*Relatorio, this);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint()
{
    Relatorio->pplbEmpresa->setTexto(sEmpresaContabil);
    Relatorio->pplbPeriodo->setTexto(sPeriodoContabil);
}

void TF_ProcessarContabilizacaoInconsistencia::atualizaRodape()
{
    // A closed data set counts as 0; the number uses the locale's digit grouping and follows the
    // label with no space.
    const int total = Q_Inconsistencia->isOpen() ? Q_Inconsistencia->recordCount() : 0;
    lblRodape->setText(tr("Total:") + QLocale().toString(total));
}

void TF_ProcessarContabilizacaoInconsistencia::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Inconsistências Contábeis"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    cxGrid1DBTableView1->setColunas({{QStringLiteral("CODIGO_EMPRESA"), tr("Empresa"), 76},
                                     {QStringLiteral("DATA"), tr("Data"), 74},
                                     {QStringLiteral("CHAVE"), tr("Chave"), 69},
                                     {QStringLiteral("ESPECIE"), tr("Espécie"), 126},
                                     {QStringLiteral("DOCUMENTO"), tr("Documento"), 146},
                                     {QStringLiteral("DESCRICAO"), tr("Descrição"), 360}});
    // Rewrites the footer in the new language.
    atualizaRodape();
}

frame::FabricaInconsistenciaContabil fabricaInconsistenciaContabil(db::Database &banco)
{
    // The factory holds banco by reference, so the database must outlive it; each call builds a
    // new form.
    return [&banco] {
        auto form = std::make_unique<TF_ProcessarContabilizacaoInconsistencia>(banco);
        // Taken before the form is moved into the result, since form is empty after the move.
        db::DataSet *lista = form->Q_Inconsistencia;
        return frame::FormInconsistenciaContabil{std::move(form), lista};
    };
}

} // namespace vorna::search
