/*
 * First-generation search dialog, plus two free functions that rewrite a statement for a
 * title-click sort. The constructor puts Panel1 (word box, search button, three match-mode radios)
 * above a read-only grid, and queryCriada binds the grid and rebuilds its columns after each open.
 * FormShow clears the word, shows Panel1 only when WordSearch is set, fills the WordSearch
 * parameter in that case, and reopens Query. Open runs the dialog modally and copies the current
 * row into Results. A title click goes through ordenaConsulta, which puts the old statement back
 * if the database refuses the new one.
 */
#include "search/C_PesquisaGlobal.h"

#include "db/DataSet.h"
#include "db/Error.h"
#include "db/Identifier.h"
#include "frame/ServicoMensagens.h"
#include "framework/forms/TDBGrid.h"
#include "search/PesquisaComum.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>

namespace vorna::search {

namespace {

// Name of the text parameter the caller's statement must hold when WordSearch is on.
const QLatin1String Parametro("WordSearch");
// The trailing comment makes each direction a recognisable text, so the next click can tell from
// the statement alone which direction is in force.
const QLatin1String Ascendente(" ASC /* ORDER ASC */");
const QLatin1String Descendente(" DESC /* ORDER DESC */");

QRadioButton *radio(const QString &nome, QWidget *pai)
{
    auto *r = new QRadioButton(pai);
    r->setObjectName(nome);
    return r;
}

} // namespace

QString ordenaPorPalavrasChave(const QString &texto, const QString &campo)
{
    const QString minusculo = texto.toLower();
    // Both keywords are searched in a lower-cased copy, so any case matches, and only the first
    // occurrence of each counts.
    const int onde = int(minusculo.indexOf(QLatin1String("where")));
    const int ordem = int(minusculo.indexOf(QLatin1String("order by")));
    // The statement's text ends in a line break, which neither tail keeps.
    int fim = int(texto.size());
    if (texto.endsWith(QLatin1Char('\n')))
        --fim;
    // The head ends at whichever keyword comes first, or at the end of the text when there is
    // neither.
    int corte = fim;
    if (onde >= 0)
        corte = onde;
    if (ordem >= 0 && ordem < corte)
        corte = ordem;
    const QString cabeca = texto.left(corte);
    QString condicao;
    if (onde >= 0) {
        // Plus 6 skips "where" and the character after it; plus 9 below skips "order by" and the
        // character after it.
        const int inicio = onde + 6;
        const int ate = ordem > onde ? ordem : fim;
        // The condition runs up to the ORDER BY when that comes after the WHERE, otherwise to the
        // end; std::max keeps the length from going negative.
        condicao = texto.mid(inicio, std::max(0, ate - inicio));
    }
    QString ordemAntiga;
    if (ordem >= 0)
        ordemAntiga = texto.mid(ordem + 9, std::max(0, fim - ordem - 9));

    const QString aspas = db::quoteIdentifier(campo);
    QString resultado = cabeca;
    if (!condicao.trimmed().isEmpty())
        resultado += QStringLiteral(" where ") + condicao.trimmed();
    // When the old ORDER BY is exactly the quoted column with no direction, the rebuilt statement
    // carries no ORDER BY.
    if (ordemAntiga != aspas) {
        const bool eraAscendente =
            texto.contains(QStringLiteral(" order by ") + aspas + Ascendente);
        resultado += QStringLiteral(" order by ") + aspas
            + (eraAscendente ? QString(Descendente) : QString(Ascendente));
    }
    return resultado;
}

void ordenaConsulta(db::DataSet &consulta, const QString &campo)
{
    // The scope guard restores the cursor on every way out, including the SilentAbort thrown
    // below.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restaura = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // The old lines are kept so they can be put back if the new statement is refused.
    const QStringList anterior = consulta.sql();
    // The trailing line break added here is the one ordenaPorPalavrasChave strips.
    const QString texto = anterior.join(QLatin1Char('\n')) + QLatin1Char('\n');
    consulta.close();
    // The rewritten statement replaces the whole line list as one line.
    consulta.setSql({ordenaPorPalavrasChave(texto, campo)});
    try {
        consulta.open();
    } catch (const db::Error &) {
        // Only a db::Error is handled here; the message is shown, the previous statement is
        // reopened, and SilentAbort ends the event without a further message.
        frame::servicoMensagens().erro(
            QCoreApplication::translate("vorna::search::TF_PesquisaGlobal", "Erro no filtro!"));
        consulta.close();
        consulta.setSql(anterior);
        // This reopen is outside the try, so an error here propagates as it is.
        consulta.open();
        throw db::SilentAbort();
    }
}

TF_PesquisaGlobal::TF_PesquisaGlobal(db::Database *banco, QWidget *parent)
    : DialogoPesquisa(QStringLiteral("F_PesquisaGlobal"), banco, parent)
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(62);
    Panel1->setFrameShape(QFrame::StyledPanel);
    B_Pesquisa = new TSpeedButton(QStringLiteral("B_Pesquisa"), Panel1);
    B_Pesquisa->setGlyph(QStyle::SP_FileDialogContentsView);
    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    // The box starts as "%", but FormShow clears it before every showing.
    Word_Search = new QLineEdit(QStringLiteral("%"), Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    RadioConteudo = radio(QStringLiteral("RadioConteudo"), Panel1);
    RadioConteudo->setChecked(true);
    RadioIniciado = radio(QStringLiteral("RadioIniciado"), Panel1);
    RadioFinalizado = radio(QStringLiteral("RadioFinalizado"), Panel1);
    auto *grade = new QGridLayout(Panel1);
    grade->setContentsMargins(6, 4, 6, 4);
    // The word box spans columns 0 to 3, and the button spans both rows of column 4.
    grade->addWidget(Word_Search, 0, 0, 1, 4);
    grade->addWidget(B_Pesquisa, 0, 4, 2, 1);
    grade->addWidget(Label1, 1, 0);
    grade->addWidget(RadioConteudo, 1, 1);
    grade->addWidget(RadioIniciado, 1, 2);
    grade->addWidget(RadioFinalizado, 1, 3);

    DBGrid1 = new framework::TDBGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setReadOnly(true);
    corpo()->addWidget(Panel1);
    corpo()->addWidget(DBGrid1, 1);

    liga(B_Pesquisa, &QToolButton::clicked, [this] { B_PesquisaClick(); });
    liga(DBGrid1, &QAbstractItemView::doubleClicked, [this] { DBGrid1DblClick(); });
    // Title clicks run through executaEvento with the clicked column index.
    connect(DBGrid1, &framework::TDBGrid::TitleClick, this,
            [this](int coluna) { executaEvento([&] { DBGrid1TitleClick(coluna); }); });
    resize(426, 336);
    retranslateUi();
}

void TF_PesquisaGlobal::queryCriada()
{
    DBGrid1->setDataSource(DataSource1());
    // After every open the grid gets one visible column per field, titled with the field name and
    // 100 wide, so the column set follows the statement.
    Query().setHandler(db::DataSet::Event::AfterOpen, [this](db::DataSet &q) {
        QList<framework::GradeDataSet::Coluna> colunas;
        for (int i = 0; i < q.fieldCount(); ++i)
            colunas.append({q.field(i).name(), q.field(i).name(), 100, true});
        DBGrid1->setColunas(colunas);
    });
}

QVariant TF_PesquisaGlobal::Open()
{
    db::DataSet &query = Query();
    // Centres the dialog on the available area of its screen before it is shown.
    if (const QScreen *tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    QVariant resultado;
    // Results is replaced only when the dialog is accepted on a real row; after a cancel, Results
    // keeps the previous row.
    if (exec() == QDialog::Accepted && query.recNo() >= 0) {
        Results.clear();
        for (int i = 0; i < query.fieldCount(); ++i)
            Results.append(query.field(i).value());
        // ResultField counts from 1: ResultField 1 reads field 0.
        resultado = query.field(ResultField - 1).value();
    }
    return resultado;
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    // Counts from 1: with three results, index 3 gives the last and indexes 0 and 4 give a null
    // QVariant.
    return index >= 1 && index <= Results.size() ? Results[index - 1] : QVariant();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(int Column)
{
    const QList<framework::GradeDataSet::Coluna> &colunas = DBGrid1->colunas();
    // Ignores indexes outside the grid's column list.
    if (Column >= 0 && Column < colunas.size())
        ordenaConsulta(Query(), colunas[Column].FieldName);
}

void TF_PesquisaGlobal::atribuiPalavra()
{
    // The trimmed word passes through maiusculasAscii before the wildcards are added.
    const QString palavra = maiusculasAscii(Word_Search->text().trimmed());
    // With word w: Conteúdo gives "%w%", Iniciado por gives "w%", Finalizado por gives "%w". An
    // empty word gives "%%", "%" and "%".
    QString valor = QLatin1Char('%') + palavra + QLatin1Char('%');
    if (RadioIniciado->isChecked())
        valor = palavra + QLatin1Char('%');
    else if (RadioFinalizado->isChecked())
        valor = QLatin1Char('%') + palavra;
    Query().setParam(Parametro, valor);
}

void TF_PesquisaGlobal::B_PesquisaClick()
{
    // The parameter is set before the reopen so the statement runs with the new word.
    atribuiPalavra();
    Query().close();
    Query().open();
}

void TF_PesquisaGlobal::FormShow()
{
    Word_Search->clear();
    // Pesquisar1 and Panel1 follow WordSearch; without it, no parameter is set, so the statement
    // must not need one.
    Pesquisar1->setEnabled(WordSearch);
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus();
        atribuiPalavra();
    }
    // The query reopens on every showing, whatever the mode.
    Query().close();
    Query().open();
}

void TF_PesquisaGlobal::retranslateUi()
{
    DialogoPesquisa::retranslateUi();
    B_Pesquisa->setText(tr("&Pesquisar"));
    Label1->setText(tr("Modo de Pesquisa:"));
    RadioConteudo->setText(tr("Conteúdo"));
    RadioConteudo->setToolTip(tr("Considera o conteúdo do campo para executar a pesquisa"));
    RadioIniciado->setText(tr("Iniciado por"));
    RadioIniciado->setToolTip(tr("Considera o início do campo para executar a pesquisa"));
    RadioFinalizado->setText(tr("Finalizado por"));
    RadioFinalizado->setToolTip(tr("Considera o final do campo para executar a pesquisa"));
}

} // namespace vorna::search
