/*
 * The list screen of product import batches: it builds a filtered query over the batch headers,
 * shows them in a grid coloured by status, and hands creating, changing and deleting a row to the
 * detail window, which gets DS_MainTable. Every search rebuilds MainTable's statement from
 * sqlAntiga, captured in FormShow, appends a WHERE on the wrapped TMP query, and binds the
 * company, status and search parameters. Actions that change batches run under a BloqueioEntrada
 * and end in recarrega, which searches again and returns to the batch that was current.
 * MainTable's insert, post and delete events fill in defaults and check the header against the
 * database before anything is written.
 */
#include "telas/U_ImportacaoProduto.h"

#include "db/DataSet.h"
#include "db/DataSetModel.h"
#include "db/Database.h"
#include "frame/ServicoMensagens.h"
#include "framework/forms/GradeSuite.h"
#include "import/AcoesLote.h"
#include "import/ErroImportacao.h"
#include "import/LotesImportacao.h"
#include "session/U_VORNA.h"
#include "telas/BloqueioEntrada.h"
#include "telas/GravacaoCabecalhoTela.h"
#include "telas/U_ImportacaoProdutoDetalhe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace vorna::importacao::ui {

// Nothing in this file assigns it; this screen only reads it by its declared name.
TF_ImportacaoProduto *F_ImportacaoProduto = nullptr;

namespace {

// The batch key: it keeps the current row across reloads, and it is the batch number shown in
// questions.
const QString CampoId = QStringLiteral("ID_IMPORTACAO_PRODUTO");

// The batches with their items' documents and series (one row per distinct pair, or one
// row without them), the names of company and supplier, for the bound filter values.
QStringList instrucaoLista(const db::Dialect &dialeto)
{
    // The dialect writes the permission call as its database expects it; the WHERE keeps only rows
    // for which it returns 1.
    const QString permissao = dialeto.functionCall(QStringLiteral("VORNA.PERMISSAO_EMPRESA"),
                                                   {QStringLiteral("IP.CODIGO_EMPRESA")});
    // The query is wrapped as TMP so that B_LocalizaClick can append its own WHERE and ORDER BY on
    // the result columns, aliases such as RAZAO_SOCIAL_EMPRESA included. Through the LEFT JOIN, a
    // batch without items gives one row with null document and series, and a batch with items
    // gives one row per distinct document and series. :CODIGO_EMPRESA = 0 admits every permitted
    // company. A status shows only when its flag is 1, so with all four flags at 0 no row comes
    // back. ORIGEM 'R' is excluded, and a null ORIGEM counts as 'P'.
    return {
        QStringLiteral("SELECT * FROM ("),
        QStringLiteral("SELECT IP.ID_IMPORTACAO_PRODUTO, IP.DATA_CRIACAO, IP.DATA_IMPORTACAO,"),
        QStringLiteral("       IP.USUARIO_CRIACAO, IP.USUARIO_PROCESSAMENTO, IP.CODIGO_EMPRESA,"),
        QStringLiteral(
            "       IP.CODIGO_FORNECEDOR, IP.SEQUENCIAL_ROMANEIO, IP.STATUS, IP.LAYOUT,"),
        QStringLiteral("       IT.NUMERO_DOCUMENTO, IT.SERIE,"),
        QStringLiteral("       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,"),
        QStringLiteral("       F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR"),
        QStringLiteral("  FROM VORNA_VEN.IMPORTACAO_PRODUTO IP"),
        QStringLiteral(" INNER JOIN VORNA_FIS.EMPRESA E ON IP.CODIGO_EMPRESA = E.CODIGO_EMPRESA"),
        QStringLiteral(" INNER JOIN VORNA_MAT.FORNECEDOR F"),
        QStringLiteral("    ON IP.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR"),
        QStringLiteral("  LEFT JOIN (SELECT DISTINCT IPA.ID_IMPORTACAO_PRODUTO,"),
        QStringLiteral("                    IPI.NUMERO_DOCUMENTO, IPI.SERIE"),
        QStringLiteral("               FROM VORNA_VEN.IMPORTACAO_PRODUTO_ARQUIVO IPA"),
        QStringLiteral("              INNER JOIN VORNA_VEN.IMPORTACAO_PRODUTO_ITEM IPI"),
        QStringLiteral("                 ON IPI.ID_IMPORTACAO_PRODUTO_ARQUIVO ="),
        QStringLiteral("                    IPA.ID_IMPORTACAO_PRODUTO_ARQUIVO) IT"),
        QStringLiteral("    ON IP.ID_IMPORTACAO_PRODUTO = IT.ID_IMPORTACAO_PRODUTO"),
        QStringLiteral(" WHERE IP.CODIGO_EMPRESA = CASE WHEN :CODIGO_EMPRESA = 0"),
        QStringLiteral("                               THEN IP.CODIGO_EMPRESA"),
        QStringLiteral("                               ELSE :CODIGO_EMPRESA END"),
        QStringLiteral("   AND ") + permissao + QStringLiteral(" = 1"),
        QStringLiteral("   AND COALESCE(IP.ORIGEM, 'P') <> 'R'"),
        QStringLiteral("   AND ((:PENDENTES = 1 AND IP.STATUS = 'P')"),
        QStringLiteral("     OR (:IMPORTADOS = 1 AND IP.STATUS = 'I')"),
        QStringLiteral("     OR (:DIVERGENTES = 1 AND IP.STATUS = 'D')"),
        QStringLiteral("     OR (:CANCELADOS = 1 AND IP.STATUS = 'C'))"),
        QStringLiteral(") TMP"),
    };
}

// Update, insert and delete for MainTable's header row. Only columns of IMPORTACAO_PRODUTO are
// written; the joined names and the items' document and series are not. The UPDATE and the DELETE
// find the row by the key as it was read (:OLD_ID_IMPORTACAO_PRODUTO), so a changed key still
// reaches its row.
db::UpdateSql instrucoesCabecalho()
{
    return {
        {QStringLiteral("UPDATE VORNA_VEN.IMPORTACAO_PRODUTO"),
         QStringLiteral("   SET ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO,"),
         QStringLiteral("       DATA_CRIACAO = :DATA_CRIACAO,"),
         QStringLiteral("       DATA_IMPORTACAO = :DATA_IMPORTACAO,"),
         QStringLiteral("       USUARIO_CRIACAO = :USUARIO_CRIACAO,"),
         QStringLiteral("       USUARIO_PROCESSAMENTO = :USUARIO_PROCESSAMENTO,"),
         QStringLiteral("       CODIGO_EMPRESA = :CODIGO_EMPRESA,"),
         QStringLiteral("       CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR,"),
         QStringLiteral("       SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO,"),
         QStringLiteral("       STATUS = :STATUS,"), QStringLiteral("       LAYOUT = :LAYOUT"),
         QStringLiteral(" WHERE ID_IMPORTACAO_PRODUTO = :OLD_ID_IMPORTACAO_PRODUTO")},
        {QStringLiteral("INSERT INTO VORNA_VEN.IMPORTACAO_PRODUTO"),
         QStringLiteral("  (ID_IMPORTACAO_PRODUTO, DATA_CRIACAO, DATA_IMPORTACAO,"),
         QStringLiteral("   USUARIO_CRIACAO, USUARIO_PROCESSAMENTO, CODIGO_EMPRESA,"),
         QStringLiteral("   CODIGO_FORNECEDOR, SEQUENCIAL_ROMANEIO, STATUS, LAYOUT)"),
         QStringLiteral("VALUES"),
         QStringLiteral("  (:ID_IMPORTACAO_PRODUTO, :DATA_CRIACAO, :DATA_IMPORTACAO,"),
         QStringLiteral("   :USUARIO_CRIACAO, :USUARIO_PROCESSAMENTO, :CODIGO_EMPRESA,"),
         QStringLiteral("   :CODIGO_FORNECEDOR, :SEQUENCIAL_ROMANEIO, :STATUS, :LAYOUT)")},
        {QStringLiteral("DELETE FROM VORNA_VEN.IMPORTACAO_PRODUTO"),
         QStringLiteral(" WHERE ID_IMPORTACAO_PRODUTO = :OLD_ID_IMPORTACAO_PRODUTO")},
    };
}

// The comparisons of the search, by the words the operator list shows.
const QStringList Operadores = {
    QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
    QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
    QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>"),
};

} // namespace

TF_ImportacaoProduto::TF_ImportacaoProduto(db::Database &db, QWidget *parent)
    : TF_EntryGrid5(db, parent)
{
    setObjectName(QStringLiteral("F_ImportacaoProduto"));
    // The statement is set before FormShow, which copies it into sqlAntiga as the base of every
    // search.
    MainTable->setSql(instrucaoLista(db.dialect()));
    UPD_MainTable() = instrucoesCabecalho();
    // SQLite reports no date types; document and series are typed text until the commit
    // reads them as numbers.
    MainTable->setFieldDefs({{QStringLiteral("DATA_CRIACAO"), QMetaType::QDateTime},
                             {QStringLiteral("DATA_IMPORTACAO"), QMetaType::QDateTime},
                             {QStringLiteral("NUMERO_DOCUMENTO"), QMetaType::QString, 20},
                             {QStringLiteral("SERIE"), QMetaType::QString, 20}});
    // These handlers run for every insert, post and delete on MainTable, whichever window starts
    // it.
    MainTable->setHandler(db::DataSet::Event::AfterInsert,
                          [this](db::DataSet &) { MainTableAfterInsert(); });
    MainTable->setHandler(db::DataSet::Event::BeforePost,
                          [this](db::DataSet &) { MainTableBeforePost(); });
    MainTable->setHandler(db::DataSet::Event::BeforeDelete,
                          [this](db::DataSet &) { MainTableBeforeDelete(); });

    // The companies the user may see, for the company filter; preencheEmpresas opens it each time
    // the screen is shown.
    Q_Empresa = new db::DataSet(db, this);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa->setSql({QStringLiteral("SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL"),
                       QStringLiteral("  FROM VORNA_FIS.EMPRESA E"),
                       QStringLiteral(" WHERE ")
                           + db.dialect().functionCall(QStringLiteral("VORNA.PERMISSAO_EMPRESA"),
                                                       {QStringLiteral("E.CODIGO_EMPRESA")})
                           + QStringLiteral(" = 1")});

    // The list offers no printout.
    B_Print->setVisible(false);
    // The filter and the grid exist before the layout places them. retranslateUi, called last,
    // looks up their labels and columns by name.
    montaFiltro();
    montaGrade();
    auto *layout = new QVBoxLayout(areaCliente());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(pnlFiltro);
    layout->addWidget(cxGridPrincipal, 1);
    resize(1000, 600);

    // Disabled tool buttons show grey text.
    for (framework::TSpeedButton *botao : findChildren<framework::TSpeedButton *>()) {
        QPalette paleta = botao->palette();
        paleta.setColor(QPalette::Disabled, QPalette::ButtonText, Qt::gray);
        botao->setPalette(paleta);
    }
    // Its own window, deleted with this screen.
    F_ImportacaoProdutoDetalhe = new TF_ImportacaoProdutoDetalhe(db, *DS_MainTable, nullptr);
    // Texts and grid columns are set once every widget they name exists; FormShow fills cmbCampo
    // from these columns.
    retranslateUi();
}

TF_ImportacaoProduto::~TF_ImportacaoProduto()
{
    // The detail screen edits MainTable's row: it goes first.
    delete F_ImportacaoProdutoDetalhe;
    // Clearing the global pointer means no later use of it reaches the deleted window.
    F_ImportacaoProdutoDetalhe = nullptr;
}

// The filter starts with pending and divergent marked and the other two statuses unmarked, so a
// first search lists only those two.
void TF_ImportacaoProduto::montaFiltro()
{
    pnlFiltro = new QFrame(areaCliente());
    pnlFiltro->setObjectName(QStringLiteral("pnlFiltro"));
    pnlFiltro->setFrameShape(QFrame::StyledPanel);
    cmbEmpresa = new QComboBox(pnlFiltro);
    cmbEmpresa->setObjectName(QStringLiteral("cmbEmpresa"));
    cmbEmpresa->setMaxVisibleItems(5);
    cmbEmpresa->setMinimumWidth(300);
    // A checkbox with its initial state and text colour. An invalid colour, as passed for pending,
    // leaves the palette as it is.
    const auto caixa = [this](const char *nome, bool marcada, const QColor &cor) {
        auto *ckb = new QCheckBox(pnlFiltro);
        ckb->setObjectName(QString::fromLatin1(nome));
        ckb->setChecked(marcada);
        if (cor.isValid()) {
            QPalette paleta = ckb->palette();
            paleta.setColor(QPalette::WindowText, cor);
            ckb->setPalette(paleta);
        }
        return ckb;
    };
    ckbPendentes = caixa("ckbPendentes", true, QColor());
    // Each status box takes the colour that corStatus gives that status's rows.
    ckbImportado = caixa("ckbImportado", false, corStatus(QStringLiteral("I")));
    ckbDivergente = caixa("ckbDivergente", true, corStatus(QStringLiteral("D")));
    ckbCancelados = caixa("ckbCancelados", false, corStatus(QStringLiteral("C")));
    cmbCampo = new QComboBox(pnlFiltro);
    cmbCampo->setObjectName(QStringLiteral("cmbCampo"));
    cmbCampo->setMinimumWidth(150);
    cmbOperador = new QComboBox(pnlFiltro);
    cmbOperador->setObjectName(QStringLiteral("cmbOperador"));
    // The item data keeps the key. retranslateUi changes only the shown text of the first three
    // entries, and B_LocalizaClick reads currentData, so montaCondicao gets the same key in every
    // language.
    for (const QString &operador : Operadores)
        cmbOperador->addItem(operador, operador);
    edtConteudo = new QLineEdit(pnlFiltro);
    edtConteudo->setObjectName(QStringLiteral("edtConteudo"));
    // What is typed is upper-cased as it is typed, and the cursor goes back where it was because
    // setText would put it at the end. textEdited is not emitted for setText, so this handler does
    // not call itself again.
    connect(edtConteudo, &QLineEdit::textEdited, this, [this](const QString &texto) {
        const int cursor = edtConteudo->cursorPosition();
        edtConteudo->setText(texto.toUpper());
        edtConteudo->setCursorPosition(cursor);
    });
    // Enter in the content searches.
    connect(edtConteudo, &QLineEdit::returnPressed, B_Localiza, &QToolButton::click);

    // The labels get object names so that retranslateUi can find them. The buddy lets a mnemonic
    // such as &Campo move the focus to its control.
    const auto rotulo = [this](const char *nome, QWidget *parceiro) {
        auto *l = new QLabel(pnlFiltro);
        l->setObjectName(QString::fromLatin1(nome));
        l->setBuddy(parceiro);
        return l;
    };
    // Two rows, so that the filter fits a window narrower than a maximised one.
    auto *linhas = new QVBoxLayout(pnlFiltro);
    linhas->setContentsMargins(6, 4, 6, 4);
    auto *situacao = new QHBoxLayout;
    situacao->addWidget(rotulo("lblEmpresa", cmbEmpresa));
    situacao->addWidget(cmbEmpresa);
    situacao->addSpacing(12);
    for (QCheckBox *ckb : {ckbPendentes, ckbImportado, ckbDivergente, ckbCancelados})
        situacao->addWidget(ckb);
    situacao->addStretch(1);
    auto *busca = new QHBoxLayout;
    busca->addWidget(rotulo("lblCampo", cmbCampo));
    busca->addWidget(cmbCampo);
    busca->addWidget(rotulo("lblOperador", cmbOperador));
    busca->addWidget(cmbOperador);
    busca->addWidget(rotulo("lblConteudo", edtConteudo));
    busca->addWidget(edtConteudo, 1);
    linhas->addLayout(situacao);
    linhas->addLayout(busca);
}

void TF_ImportacaoProduto::montaGrade()
{
    cxGridPrincipal =
        new framework::TcxGridDBTableView(QStringLiteral("cxGridPrincipal"), areaCliente());
    cxGridPrincipal->setDataSource(DS_MainTable);
    cxGridPrincipal->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridPrincipal->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    QPalette paleta = cxGridPrincipal->palette();
    // The same highlight is set for the active and inactive groups, so the selected row looks the
    // same when the focus leaves the grid.
    for (const auto grupo : {QPalette::Active, QPalette::Inactive}) {
        paleta.setColor(grupo, QPalette::Highlight, corSelecao());
        paleta.setColor(grupo, QPalette::HighlightedText, Qt::white);
    }
    cxGridPrincipal->setPalette(paleta);
    // Each row takes the colour of its STATUS. The rule is set only when the grid's model is a
    // DataSetModel.
    if (auto *modelo = qobject_cast<db::DataSetModel *>(cxGridPrincipal->model()))
        modelo->setForegroundRule([](const db::DataSet &ds, int linha) {
            return corStatus(ds.value(linha, QStringLiteral("STATUS")).toString());
        });
    // A click beside the rows clears the highlight but not the current row, on which cancel
    // and delete act: the current row stays highlighted.
    connect(cxGridPrincipal->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] {
                const QModelIndex atual = cxGridPrincipal->currentIndex();
                // Selecting again only when nothing is selected stops the loop: select() emits
                // selectionChanged again, but then hasSelection is true.
                if (atual.isValid() && !cxGridPrincipal->selectionModel()->hasSelection())
                    cxGridPrincipal->selectionModel()->select(
                        atual, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            });
    // A double click opens the current batch as Alterar does.
    connect(cxGridPrincipal, &QAbstractItemView::doubleClicked, this, [this] {
        framework::executaEvento([this] { cxGridPrincipalDBTableViewCellDblClick(); });
    });
}

// For example, operator "Contendo" and valor "abc" hand "ABC" to search::predicado, which gives
// the text and the bound value.
search::CondicaoPesquisa TF_ImportacaoProduto::montaCondicao(const QString &operador,
                                                             const QString &valor)
{
    // The search dialogs' comparisons, on the content as the field is compared: upper case.
    return search::predicado(operador, valor.toUpper(), QStringLiteral("CONTEUDO"));
}

QColor TF_ImportacaoProduto::corStatus(const QString &status)
{
    if (status == QLatin1String("P"))
        return Qt::black;
    if (status == QLatin1String("C"))
        return Qt::red;
    if (status == QLatin1String("I"))
        return Qt::blue;
    if (status == QLatin1String("D"))
        return QColor(0x80, 0x00, 0x80);
    return QColor();
}

void TF_ImportacaoProduto::FormShow()
{
    TF_EntryGrid5::FormShow();
    // The list opens maximised every time it is shown.
    setWindowState(windowState() | Qt::WindowMaximized);
    cmbCampo->clear();
    // Captions are added in column order, so an index in cmbCampo is the same index in colunas();
    // B_LocalizaClick depends on this.
    for (const auto &coluna : cxGridPrincipal->colunas())
        cmbCampo->addItem(coluna.Caption);
    // Index 1 is the second column, Documento, under the columns retranslateUi sets.
    cmbCampo->setCurrentIndex(1);
    cmbOperador->setCurrentIndex(0);
    // The lines are joined with newlines, and B_LocalizaClick splits the text back at those
    // newlines.
    sqlAntiga = MainTable->sql().join(QLatin1Char('\n'));
    preencheEmpresas();
    // The session's company is selected when it is listed. Otherwise index 0, the "(00) < Todas >"
    // entry with code 0, which sorts ahead of every zero-padded code from 0 up.
    const int atual = cmbEmpresa->findData(qlonglong(session::EmpresaAtual(database())));
    cmbEmpresa->setCurrentIndex(std::max(atual, 0));
}

void TF_ImportacaoProduto::preencheEmpresas()
{
    Q_Empresa->open();
    // Code 0 stands for all companies, which the list query's :CODIGO_EMPRESA = 0 case handles.
    QList<QPair<QString, qlonglong>> empresas{{QStringLiteral("(00) ") + tr("< Todas >"), 0}};
    for (int i = 0; i < Q_Empresa->recordCount(); ++i) {
        const qlonglong codigo = Q_Empresa->value(i, 0).toLongLong();
        // The code is zero-padded to two digits: code 5 and the name give "(05) " plus the name,
        // while code 123 stays "(123)".
        empresas.append({QStringLiteral("(%1) %2")
                             .arg(codigo, 2, 10, QLatin1Char('0'))
                             .arg(Q_Empresa->value(i, 1).toString()),
                         codigo});
    }
    // Pairs compare by text first and then by code, so the list is ordered by its shown "(code)
    // name" text.
    std::sort(empresas.begin(), empresas.end());
    // The combo is cleared before refilling, so showing the screen again does not repeat
    // companies.
    cmbEmpresa->clear();
    for (const auto &[texto, codigo] : empresas)
        cmbEmpresa->addItem(texto, codigo);
}

void TF_ImportacaoProduto::B_LocalizaClick()
{
    const BloqueioEntrada bloqueio(*this);
    TF_EntryGrid5::B_LocalizaClick();
    const QList<framework::GradeDataSet::Coluna> &colunas = cxGridPrincipal->colunas();
    const int entrada = cmbCampo->currentIndex();
    // An index of -1, or one past the columns, gives no field, and the search then adds no
    // condition.
    const QString campo = entrada >= 0 && entrada < colunas.size() ? colunas.at(entrada).FieldName
                                                                   : QString();
    const db::Field *campoData = campo.isEmpty() ? nullptr : MainTable->findField(campo);
    // Only datetime and date fields get the second comparison, on the displayed form.
    const bool data = campoData
        && (campoData->type() == QMetaType::QDateTime || campoData->type() == QMetaType::QDate);
    // The table is closed before its statement and parameters change.
    MainTable->close();
    QString texto = sqlAntiga.trimmed();
    const QString conteudo = edtConteudo->text().trimmed();
    // Without both content and field, the search lists every row the status and company filters
    // allow.
    if (!conteudo.isEmpty() && !campo.isEmpty()) {
        // The field is one of the grid's own; numbers compare as the database writes them
        // as text, dates also as the grid shows them.
        const search::CondicaoPesquisa condicao =
            montaCondicao(cmbOperador->currentData().toString(), conteudo);
        // For field SERIE this gives "UPPER (CAST(SERIE AS VARCHAR(4000)))" followed by
        // condicao.texto; :CONTEUDO is bound to condicao.valor below.
        QString comparacao = QStringLiteral("UPPER (CAST(") + campo
            + QStringLiteral(" AS VARCHAR(4000)))") + condicao.texto;
        // A date matches if either its stored text or the dialect's displayed form of it satisfies
        // the condition.
        if (data)
            comparacao = QStringLiteral("(") + comparacao + QStringLiteral(" OR ")
                + database().dialect().displayedDateTime(campo) + condicao.texto
                + QStringLiteral(")");
        // The WHERE filters TMP's result columns; the inner query's own conditions stay as they
        // are.
        texto += QStringLiteral(" WHERE ") + comparacao;
        MainTable->setParam(QStringLiteral("CONTEUDO"), condicao.valor);
    }
    // Ordering by the key keeps the rows of one batch, one per document and series, next to each
    // other.
    texto += QStringLiteral(" ORDER BY TMP.ID_IMPORTACAO_PRODUTO ");
    MainTable->setSql(texto.split(QLatin1Char('\n')));
    // With no company selected (index -1), 0 is bound, which means all companies.
    MainTable->setParam(QStringLiteral("CODIGO_EMPRESA"),
                        cmbEmpresa->currentIndex() < 0 ? 0
                                                       : cmbEmpresa->currentData().toLongLong());
    // A marked box binds 1 and an unmarked one binds 0, the values the query's status tests
    // compare with.
    const auto marcada = [](const QCheckBox *ckb) { return ckb->isChecked() ? 1 : 0; };
    MainTable->setParam(QStringLiteral("PENDENTES"), marcada(ckbPendentes));
    MainTable->setParam(QStringLiteral("IMPORTADOS"), marcada(ckbImportado));
    MainTable->setParam(QStringLiteral("DIVERGENTES"), marcada(ckbDivergente));
    MainTable->setParam(QStringLiteral("CANCELADOS"), marcada(ckbCancelados));
    MainTable->open();
}

void TF_ImportacaoProduto::recarrega()
{
    // The key is taken only from an open table positioned on a row; otherwise it is null and no
    // locate follows.
    const QVariant atual = MainTable->isOpen() && MainTable->recNo() >= 0
        ? MainTable->fieldByName(CampoId).value()
        : QVariant();
    // With the filter as it stands: a batch just created shows even before a first search.
    B_LocalizaClick();
    if (!atual.isNull())
        MainTable->locate(CampoId, atual);
}

void TF_ImportacaoProduto::B_NovoClick()
{
    const BloqueioEntrada bloqueio(*this);
    // The detail window performs the insert on MainTable, so MainTableAfterInsert fills the new
    // row's defaults.
    F_ImportacaoProdutoDetalhe->NovoRegistro(*MainTable);
    // New files bring new documents and series; a batch outside the filter leaves the list.
    recarrega();
}

void TF_ImportacaoProduto::B_AlteraClick()
{
    const BloqueioEntrada bloqueio(*this);
    // The base handler runs first; a closed or empty table leaves nothing to edit.
    TF_EntryGrid5::B_AlteraClick();
    if (!MainTable->isOpen() || MainTable->isEmpty())
        return;
    F_ImportacaoProdutoDetalhe->AlteraRegistro(*MainTable);
    recarrega();
}

void TF_ImportacaoProduto::cxGridPrincipalDBTableViewCellDblClick()
{
    B_AlteraClick();
}

void TF_ImportacaoProduto::B_ExcluiClick()
{
    const BloqueioEntrada bloqueio(*this);
    TF_EntryGrid5::B_ExcluiClick();
    if (!MainTable->isOpen() || MainTable->isEmpty())
        return;
    // The count before deleting: if it is unchanged afterwards, the list is not reloaded.
    const int antes = MainTable->recordCount();
    // The question names the batch it acts on.
    if (!frame::servicoMensagens().pergunta(tr("Deseja excluir registro?") + QLatin1Char('\n')
                                            + descricaoLoteAtual()))
        return;
    // 6: the answer Yes, already given.
    F_ImportacaoProdutoDetalhe->ExcluiRegistro(*MainTable, false, 6);
    // The batch's rows of other documents went with it.
    if (MainTable->recordCount() != antes)
        recarrega();
}

void TF_ImportacaoProduto::B_FiltroClick()
{
    const BloqueioEntrada bloqueio(*this);
    // The guard on B_Filtro also covers a call that does not come from the button itself, such as
    // one from the Filtro1 entry.
    if (!B_Filtro->isEnabled() || !MainTable->isOpen() || MainTable->isEmpty())
        return;
    if (!frame::servicoMensagens().pergunta(tr("Deseja cancelar o registro selecionado?")
                                            + QLatin1Char('\n') + descricaoLoteAtual()))
        return;
    // The header is taken from the current row before the transaction.
    CabecalhoLote cabecalho = cabecalhoDaLinha(*MainTable);
    try {
        // Header and romaneio in one transaction, deciding on the batch's locked row.
        cancelaLote(database(), cabecalho);
    } catch (const ErroImportacao &e) {
        // The list is reloaded in every outcome so it shows the batch as the database now has it.
        // Only a refusal becomes a warning; any other import error goes on to the caller.
        recarrega();
        if (e.tipo() != ErroImportacao::Tipo::Recusa)
            throw;
        frame::servicoMensagens().aviso(e.message());
        return;
    }
    recarrega();
}

QString TF_ImportacaoProduto::descricaoLoteAtual() const
{
    const auto campo = [this](const char *nome) {
        return MainTable->fieldByName(QString::fromLatin1(nome)).asString();
    };
    // The fields are read from MainTable's current row, so callers first make sure the table is
    // open and not empty.
    return tr("Lote %1 (%2), fornecedor %3")
        .arg(campo("ID_IMPORTACAO_PRODUTO"), campo("STATUS"), campo("RAZAO_SOCIAL_FORNECEDOR"));
}

void TF_ImportacaoProduto::MainTableAfterInsert()
{
    // Runs right after MainTable inserts a row, before anything is shown or posted.
    db::Database &db = database();
    const auto campo = [this](const char *nome) -> db::Field & {
        return MainTable->fieldByName(QString::fromLatin1(nome));
    };
    // The key comes from the sequence at insert time, before the row is posted.
    campo("ID_IMPORTACAO_PRODUTO")
        .setValue(
            session::ProximoSequencial(db, QStringLiteral("VORNA_VEN.SQ_IMPORTACAO_PRODUTO")));
    // A company picked in the filter becomes the new batch's company; "< Todas >" (0) or no
    // selection falls back to the session's company.
    const qlonglong filtro =
        cmbEmpresa->currentIndex() < 0 ? 0 : cmbEmpresa->currentData().toLongLong();
    campo("CODIGO_EMPRESA").setValue(filtro != 0 ? filtro : qlonglong(session::EmpresaAtual(db)));
    // Date and user come from the server and the database session, not from this machine.
    campo("DATA_CRIACAO").setValue(session::DataServidor(db));
    campo("USUARIO_CRIACAO").setValue(session::UsuarioBanco(db));
    campo("STATUS").setValue(StatusPendente);
    // The detail window is set for a pending batch, and the company lookup fills
    // RAZAO_SOCIAL_EMPRESA for the code just set.
    F_ImportacaoProdutoDetalhe->habilitaControles(QLatin1Char('P'));
    F_ImportacaoProdutoDetalhe->edtEmpresaExit();
}

void TF_ImportacaoProduto::MainTableBeforePost()
{
    try {
        // A header the list cannot join would be lost for good.
        exigeEmpresaEFornecedor(
            database(), MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value(),
            MainTable->fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).value());
    } catch (const ErroImportacao &e) {
        // Only a refusal becomes a warning; any other error stops the post as it is.
        if (e.tipo() != ErroImportacao::Tipo::Recusa)
            throw;
        frame::servicoMensagens().aviso(e.message());
        // db::SilentAbort stops the post once the warning has been shown.
        throw db::SilentAbort();
    }
    // An empty layout combo (-1) leaves LAYOUT as it is; otherwise the combo's index is turned
    // into the header's code.
    const int entrada = F_ImportacaoProdutoDetalhe->cmbPadraoLayout->currentIndex();
    if (entrada < 0)
        return;
    MainTable->fieldByName(QStringLiteral("LAYOUT"))
        .setValue(codigoLayoutCabecalho(static_cast<PadraoLayout>(entrada)));
}

void TF_ImportacaoProduto::MainTableBeforeDelete()
{
    try {
        // The batch as it stands now: another clerk may have imported it meanwhile.
        exigeExclusaoPermitida(
            carregaCabecalho(database(), MainTable->fieldByName(CampoId).asInteger()).status);
    } catch (const ErroImportacao &e) {
        // Every import error here, refusal or not, becomes a warning and stops the delete.
        frame::servicoMensagens().aviso(e.message());
        throw db::SilentAbort();
    }
}

void TF_ImportacaoProduto::retranslateUi()
{
    TF_EntryGrid5::retranslateUi();
    setWindowTitle(tr("Importação de Produtos"));
    // B_Filtro and Filtro1 are labelled as the cancel action that B_FiltroClick performs.
    B_Filtro->setText(tr("&Cancelar"));
    B_Filtro->setToolTip(tr("Cancelar o Registro Selecionado"));
    Filtro1->setText(tr("&Cancelar"));
    ckbPendentes->setText(tr("Pendentes"));
    ckbImportado->setText(tr("Importado"));
    ckbDivergente->setText(tr("Divergente"));
    ckbCancelados->setText(tr("Cancelados"));
    findChild<QLabel *>(QStringLiteral("lblEmpresa"))->setText(tr("Empresa"));
    findChild<QLabel *>(QStringLiteral("lblCampo"))->setText(tr("&Campo"));
    findChild<QLabel *>(QStringLiteral("lblOperador"))->setText(tr("&Operador"));
    findChild<QLabel *>(QStringLiteral("lblConteudo"))->setText(tr("Co&nteúdo"));
    // The words of the pattern comparisons; the item data keeps the Portuguese key.
    const QString palavras[] = {tr("Contendo"), tr("Iniciado"), tr("Finalizado")};
    // Only the first three operators are words; the symbols read the same in every language.
    for (int i = 0; i < 3; ++i)
        cmbOperador->setItemText(i, palavras[i]);
    // Index 1, Documento, is the column FormShow selects in cmbCampo. STATUS is the only column
    // given false; its value still colours every row.
    cxGridPrincipal->setColunas({
        {CampoId, tr("Código"), 60},
        {QStringLiteral("NUMERO_DOCUMENTO"), tr("Documento"), 80},
        {QStringLiteral("SERIE"), tr("Série"), 50},
        {QStringLiteral("CODIGO_EMPRESA"), tr("Empresa"), 60},
        {QStringLiteral("RAZAO_SOCIAL_EMPRESA"), tr("Descrição"), 240},
        {QStringLiteral("CODIGO_FORNECEDOR"), tr("Fornecedor"), 70},
        {QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), tr("Descrição"), 240},
        {QStringLiteral("DATA_CRIACAO"), tr("Data Criação"), 130},
        {QStringLiteral("USUARIO_CRIACAO"), tr("Usuário Criação"), 110},
        {QStringLiteral("DATA_IMPORTACAO"), tr("Data Importação"), 130},
        {QStringLiteral("USUARIO_PROCESSAMENTO"), tr("Usuário Processamento"), 140},
        {QStringLiteral("STATUS"), QStringLiteral("STATUS"), 40, false},
    });
}

} // namespace vorna::importacao::ui
